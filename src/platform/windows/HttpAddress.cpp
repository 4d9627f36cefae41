// A server's address read by WinHttpCrackUrl, the parser WinHTTP itself reads an address with,
// so that HttpAddress finds exactly the user part WinHTTP would take from it.
#include <windows.h>
#include <winhttp.h>

#include <string>

#include "base/Utf.h"
#include "platform/HttpLibraryUrl.h"

namespace brask::platform {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// WinHTTP hands the user name over as written; curl decodes it, and so must this.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Utf8(const wchar_t* text, DWORD length) {
  if (text == nullptr) return {};
  return base::Utf16ToUtf8(std::u16string(text, text + length));
}

}  // namespace

LibraryUrl ReadWithHttpLibrary(std::string_view text) {
  LibraryUrl read;
  const std::u16string wide = base::Utf8ToUtf16(text);
  const std::wstring url(wide.begin(), wide.end());
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUserNameLength = parts.dwPasswordLength =
      parts.dwUrlPathLength = parts.dwExtraInfoLength = DWORD(-1);
  if (!::WinHttpCrackUrl(url.c_str(), DWORD(url.size()), 0, &parts)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_WINHTTP_UNRECOGNIZED_SCHEME) return read;  // no scheme to send with
    read.fault = LibraryUrl::Fault::kMalformed;
    read.detail = error == ERROR_WINHTTP_INVALID_URL ? "WinHTTP cannot read it"
                                                     : "WinHTTP error " + std::to_string(error);
    return read;
  }
  read.scheme = parts.nScheme == INTERNET_SCHEME_HTTPS ? "https"
                : parts.nScheme == INTERNET_SCHEME_HTTP
                    ? "http"
                    : Utf8(parts.lpszScheme, parts.dwSchemeLength);
  read.host = Utf8(parts.lpszHostName, parts.dwHostNameLength);
  if (read.host.find(':') != std::string::npos && !read.host.starts_with('[')) {
    // An IPv6 address, written in brackets in an address. Appended: g++ 12 -O3 warns wrongly
    // about "[" + string.
    std::string bracketed(1, '[');
    bracketed += read.host;
    bracketed += ']';
    read.host = bracketed;
  }
  const INTERNET_PORT defaultPort = parts.nScheme == INTERNET_SCHEME_HTTPS
                                        ? INTERNET_DEFAULT_HTTPS_PORT
                                        : INTERNET_DEFAULT_HTTP_PORT;
  if (parts.nPort != defaultPort) read.port = parts.nPort;
  read.userName = PercentDecoded(Utf8(parts.lpszUserName, parts.dwUserNameLength));
  // A colon after the user name starts a password, also an empty one.
  read.hasPassword =
      parts.dwPasswordLength > 0 ||
      (parts.lpszUserName != nullptr && parts.lpszUserName[parts.dwUserNameLength] == L':');
  const std::string path = Utf8(parts.lpszUrlPath, parts.dwUrlPathLength) +
                           Utf8(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  std::string& shown = read.urlWithoutUser;
  shown = read.scheme;
  shown += "://";
  shown += read.host;
  if (read.port) {
    shown += ':';
    shown += std::to_string(*read.port);
  }
  if (!path.starts_with('/')) shown += '/';
  shown += path;
  return read;
}

}  // namespace brask::platform
