// HTTP on Windows: WinHTTP (winhttp.dll, part of Windows), certificates checked by the system
// against its store. WinHTTP bounds each step but not the whole exchange: a watchdog closes the
// request when the exchange's time is up, which ends the waiting call.
#include <windows.h>
#include <winhttp.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "base/Utf.h"
#include "platform/Http.h"
#include "platform/windows/SystemError.h"

namespace brask::platform {

namespace {

// Answers larger than this are no inventory server's reply; reading stops there.
constexpr size_t kMaxAnswerBytes = 16 * 1024 * 1024;

struct HandleCloser {
  void operator()(HINTERNET handle) const { ::WinHttpCloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

std::wstring Wide(std::string_view utf8) {
  const std::u16string text = base::Utf8ToUtf16(utf8);
  return std::wstring(text.begin(), text.end());
}

std::string Seconds(std::chrono::seconds s) {
  return std::to_string(s.count()) + " s";
}

// Closes the request when the exchange's time is up, unless the exchange ended first.
class Watchdog {
 public:
  Watchdog(HINTERNET request, std::chrono::seconds limit)
      : thread_([this, request, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            expired_ = true;
            ::WinHttpCloseHandle(request);
          }
        }) {}
  ~Watchdog() { Stop(); }
  // True when the watchdog closed the request (the caller must not close it again).
  bool Stop() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    if (thread_.joinable()) thread_.join();
    return expired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool expired_ = false;
  std::thread thread_;
};

// What WinHTTP found wrong with the server's certificate, handed to the status callback.
void CALLBACK NoteSecureFailure(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info,
                                DWORD length) {
  if (status == WINHTTP_CALLBACK_STATUS_SECURE_FAILURE && context && info &&
      length >= sizeof(DWORD))
    *reinterpret_cast<DWORD*>(context) |= *static_cast<DWORD*>(info);
}

std::string CertificateCause(DWORD flags) {
  if (flags & WINHTTP_CALLBACK_STATUS_FLAG_CERT_CN_INVALID)
    return "the server's certificate is not trusted (it is made out to another name)";
  if (flags & WINHTTP_CALLBACK_STATUS_FLAG_CERT_DATE_INVALID)
    return "the server's certificate is not trusted (expired or not yet valid)";
  if (flags & WINHTTP_CALLBACK_STATUS_FLAG_CERT_REVOKED)
    return "the server's certificate is not trusted (revoked)";
  return "the server's certificate is not trusted";
}

std::string Cause(DWORD error, bool connected, const HttpRequest& request, const std::wstring& host,
                  DWORD certificateFlags) {
  // Windows reports a refused certificate as a secure failure, Wine as a failed handshake;
  // the callback's flags say which check failed on both.
  if ((error == ERROR_WINHTTP_SECURE_FAILURE || error == ERROR_WINHTTP_SECURE_CHANNEL_ERROR) &&
      certificateFlags != 0)
    return CertificateCause(certificateFlags);
  switch (error) {
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      return "the name " + base::Utf16ToUtf8(std::u16string(host.begin(), host.end())) +
             " does not resolve";
    case ERROR_WINHTTP_CANNOT_CONNECT:
      return "connection refused: nothing listens on that port";
    case ERROR_WINHTTP_TIMEOUT:
      if (!connected) return "no connection within " + Seconds(request.connectTimeout);
      return "no answer within " + Seconds(request.totalTimeout);
    case ERROR_WINHTTP_OPERATION_CANCELLED:
      return "no answer within " + Seconds(request.totalTimeout);
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
      return "the server's certificate is not trusted";
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
      return "the server's certificate is not trusted (it is made out to another name)";
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
      return "the server's certificate is not trusted (expired or not yet valid)";
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
      return "the TLS handshake failed";
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
      return "the address must start with http:// or https://";
    case ERROR_WINHTTP_INVALID_URL:
      return "the address is malformed";
    case ERROR_WINHTTP_CONNECTION_ERROR:
      return "the connection broke";
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
      return "the server's answer is no HTTP";
    default: {
      const std::string text = os_windows::SystemErrorText(error);
      return text.empty() ? "WinHTTP error " + std::to_string(error) : text;
    }
  }
}

}  // namespace

HttpResponse HttpPost(const HttpRequest& request) {
  if (request.caFile)
    throw base::Error(
        "a CA file is not supported on Windows; add the certificate to the Windows certificate "
        "store instead");
  const std::wstring url = Wide(request.url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength =
      DWORD(-1);
  if (!::WinHttpCrackUrl(url.c_str(), DWORD(url.size()), 0, &parts)) {
    const DWORD error = ::GetLastError();
    throw base::Error(error == ERROR_WINHTTP_UNRECOGNIZED_SCHEME
                          ? "the address must start with http:// or https://"
                          : "the address is malformed");
  }
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
    throw base::Error("the address must start with http:// or https://");
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (path.empty()) path = L"/";

  DWORD certificateFlags = 0;
  const auto failure = [&](bool connected) {
    return base::Error(Cause(::GetLastError(), connected, request, host, certificateFlags));
  };
  const Handle session(::WinHttpOpen(L"BraskSerwis", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                     WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) throw failure(false);
  const int connectMs = int(std::chrono::milliseconds(request.connectTimeout).count());
  const int totalMs = int(std::chrono::milliseconds(request.totalTimeout).count());
  ::WinHttpSetTimeouts(session.get(), connectMs, connectMs, totalMs, totalMs);
  const Handle connection(::WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
  if (!connection) throw failure(false);
  HINTERNET requestHandle =
      ::WinHttpOpenRequest(connection.get(), L"POST", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                           WINHTTP_DEFAULT_ACCEPT_TYPES,
                           parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0);
  if (!requestHandle) throw failure(false);
  DWORD_PTR context = reinterpret_cast<DWORD_PTR>(&certificateFlags);
  ::WinHttpSetOption(requestHandle, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context);
  ::WinHttpSetStatusCallback(requestHandle, &NoteSecureFailure,
                             WINHTTP_CALLBACK_FLAG_SECURE_FAILURE, 0);
  DWORD redirects = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;  // a redirect is an answer to show
  ::WinHttpSetOption(requestHandle, WINHTTP_OPTION_REDIRECT_POLICY, &redirects, sizeof redirects);
  if (!request.userName.empty() &&
      !::WinHttpSetCredentials(requestHandle, WINHTTP_AUTH_TARGET_SERVER, WINHTTP_AUTH_SCHEME_BASIC,
                               Wide(request.userName).c_str(), Wide(request.password).c_str(),
                               nullptr)) {
    const base::Error error = failure(false);
    ::WinHttpCloseHandle(requestHandle);
    throw error;
  }

  Watchdog watchdog(requestHandle, request.totalTimeout);
  HttpResponse response{0, {}};
  bool connected = false;
  DWORD error = 0;
  const std::wstring headers =
      request.contentType.empty() ? std::wstring() : L"Content-Type: " + Wide(request.contentType);
  if (!::WinHttpSendRequest(requestHandle,
                            headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                            DWORD(headers.size()), const_cast<char*>(request.body.data()),
                            DWORD(request.body.size()), DWORD(request.body.size()), 0)) {
    error = ::GetLastError();
  } else {
    connected = true;
    if (!::WinHttpReceiveResponse(requestHandle, nullptr)) error = ::GetLastError();
  }
  if (error == 0) {
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!::WinHttpQueryHeaders(requestHandle, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                               WINHTTP_NO_HEADER_INDEX))
      error = ::GetLastError();
    response.status = long(status);
  }
  while (error == 0) {
    char buffer[16384];
    DWORD read = 0;
    if (!::WinHttpReadData(requestHandle, buffer, sizeof buffer, &read)) {
      error = ::GetLastError();
      break;
    }
    if (read == 0) break;
    if (response.body.size() + read > kMaxAnswerBytes) {
      const bool expired = watchdog.Stop();
      if (!expired) ::WinHttpCloseHandle(requestHandle);
      throw base::Error("the answer is larger than " + std::to_string(kMaxAnswerBytes) + " bytes");
    }
    response.body.append(buffer, read);
  }
  const bool expired = watchdog.Stop();
  if (!expired) ::WinHttpCloseHandle(requestHandle);
  if (expired && error != 0) error = ERROR_WINHTTP_OPERATION_CANCELLED;
  if (error != 0) {
    ::SetLastError(error);
    throw failure(connected);
  }
  return response;
}

}  // namespace brask::platform
