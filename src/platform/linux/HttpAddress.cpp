// A server's address read by libcurl's own URL parser, with the flags libcurl itself reads
// CURLOPT_URL with, so that HttpAddress finds exactly the user part libcurl would send.
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "platform/HttpLibraryUrl.h"
#include "platform/linux/Curl.h"

namespace brask::platform {

namespace {

using os_linux::Curl;

struct UrlDeleter {
  void operator()(CURLU* url) const { Curl().url_cleanup(url); }
};

// The part, or none when the address has none.
std::optional<std::string> Part(CURLU* url, CURLUPart which, unsigned flags = 0) {
  char* text = nullptr;
  if (Curl().url_get(url, which, &text, flags) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string part(text);
  Curl().free(text);
  return part;
}

}  // namespace

LibraryUrl ReadWithHttpLibrary(std::string_view text) {
  LibraryUrl read;
  const std::unique_ptr<CURLU, UrlDeleter> url(Curl().url());
  if (!url) throw std::bad_alloc();
  const std::string whole(text);
  // What libcurl's transfer does with CURLOPT_URL: a scheme it cannot send with is still read,
  // a missing one guessed from the name.
  const CURLUcode code = Curl().url_set(url.get(), CURLUPART_URL, whole.c_str(),
                                        CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME);
  switch (code) {
    case CURLUE_OK:
      break;
    case CURLUE_BAD_PORT_NUMBER:
      read.fault = LibraryUrl::Fault::kBadPort;
      return read;
    case CURLUE_BAD_IPV6:
      read.fault = LibraryUrl::Fault::kBadIpv6;
      return read;
    case CURLUE_NO_HOST:
      read.fault = LibraryUrl::Fault::kNoHost;
      return read;
    default:
      read.fault = LibraryUrl::Fault::kMalformed;
      read.detail = Curl().url_strerror(code);
      return read;
  }
  read.scheme = Part(url.get(), CURLUPART_SCHEME).value_or("");
  read.host = Part(url.get(), CURLUPART_HOST).value_or("");
  if (const auto port = Part(url.get(), CURLUPART_PORT)) read.port = std::stol(*port);
  read.userName = Part(url.get(), CURLUPART_USER, CURLU_URLDECODE).value_or("");
  read.hasPassword = Part(url.get(), CURLUPART_PASSWORD).has_value();
  Curl().url_set(url.get(), CURLUPART_USER, nullptr, 0);
  Curl().url_set(url.get(), CURLUPART_PASSWORD, nullptr, 0);
  Curl().url_set(url.get(), CURLUPART_OPTIONS, nullptr, 0);
  read.urlWithoutUser = Part(url.get(), CURLUPART_URL).value_or("");
  return read;
}

}  // namespace brask::platform
