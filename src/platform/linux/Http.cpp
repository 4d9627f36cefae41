// HTTP on Linux: libcurl (loaded at the first send), certificates checked by its TLS library
// against the system's store or the given CA file.
#include "platform/Http.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/HttpAddress.h"
#include "platform/HttpFailure.h"
#include "platform/linux/Curl.h"

namespace brask::platform {

namespace {

using os_linux::Curl;
using os_linux::CurlFunctions;

struct CurlDeleter {
  void operator()(CURL* curl) const { Curl().easy_cleanup(curl); }
};
struct HeadersDeleter {
  void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
};

size_t AppendAnswer(char* data, size_t size, size_t count, void* target) {
  auto& answer = *static_cast<std::string*>(target);
  const size_t bytes = size * count;
  if (answer.size() + bytes > kMaxHttpAnswerBytes) return 0;  // curl ends the transfer
  answer.append(data, bytes);
  return bytes;
}

// Which of the causes curl's code means; `detail` is curl's own words.
base::Error Failure(CURLcode code, CURL* curl, const HttpRequest& request, const std::string& host,
                    const char* detail) {
  const auto error = [&](HttpFailure failure, std::string_view more = {}) {
    return HttpError(failure, request, host, more);
  };
  long osError = 0;
  Curl().easy_getinfo(curl, CURLINFO_OS_ERRNO, &osError);
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return error(HttpFailure::kNameDoesNotResolve);
    case CURLE_COULDNT_CONNECT:
      if (osError == ECONNREFUSED) return error(HttpFailure::kConnectionRefused);
      return error(HttpFailure::kCannotConnect,
                   osError != 0 ? std::strerror(int(osError)) : detail);
    case CURLE_OPERATION_TIMEDOUT: {
      // An https connection stands once its TLS handshake is done.
      const char* scheme = nullptr;
      Curl().easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
      const bool tls = scheme && std::string_view(scheme) == "HTTPS";
      curl_off_t connected = 0;
      Curl().easy_getinfo(curl, tls ? CURLINFO_APPCONNECT_TIME_T : CURLINFO_CONNECT_TIME_T,
                          &connected);
      return error(connected == 0 ? HttpFailure::kNoConnectionInTime
                                  : HttpFailure::kNoAnswerInTime);
    }
    case CURLE_PEER_FAILED_VERIFICATION:
      return error(HttpFailure::kCertificateNotTrusted, detail);
    case CURLE_SSL_CACERT_BADFILE:
      return error(HttpFailure::kCaFileUnreadable, detail);
    case CURLE_SSL_CONNECT_ERROR:
      return error(HttpFailure::kTlsHandshake, detail);
    // The address was read before (ReadHttpAddress): these are the answer's, an answer that is
    // no HTTP/1.x or HTTP/2 (curl takes it for HTTP/0.9, which it does not allow).
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
      return error(HttpFailure::kAnswerIsNoHttp, detail);
    case CURLE_GOT_NOTHING:
      return error(HttpFailure::kClosedWithoutAnswer);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
      return error(HttpFailure::kConnectionBroke, detail);
    case CURLE_WRITE_ERROR:
      return error(HttpFailure::kAnswerTooLarge);
    default:
      return error(HttpFailure::kOther,
                   *detail ? std::string(detail) : std::string(Curl().easy_strerror(code)));
  }
}

}  // namespace

HttpResponse HttpPost(const HttpRequest& request) {
  // The one reading of the address: a user part in it never goes out, only request.userName.
  const HttpAddress address = ReadHttpAddress(request.url);
  const CurlFunctions& curl = Curl();
  const std::unique_ptr<CURL, CurlDeleter> handle(curl.easy_init());
  if (!handle)
    throw base::Error(std::string("The library ") + os_linux::kCurlLibrary + " cannot start");
  CURL* c = handle.get();

  char detail[CURL_ERROR_SIZE] = {};
  HttpResponse response{0, {}};
  std::unique_ptr<curl_slist, HeadersDeleter> headers;
  const auto add = [&](const std::string& line) {
    curl_slist* more = curl.slist_append(headers.get(), line.c_str());
    if (!more) throw std::bad_alloc();
    headers.release();
    headers.reset(more);
  };
  if (!request.contentType.empty()) add("Content-Type: " + request.contentType);
  add("Expect:");  // the body goes at once, without waiting for "100 Continue"

  curl.easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
  curl.easy_setopt(c, CURLOPT_URL, address.url.c_str());
  // A user part in the address is refused outright, should one ever get this far.
  curl.easy_setopt(c, CURLOPT_DISALLOW_USERNAME_IN_URL, 1L);
  curl.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(c, CURLOPT_POST, 1L);
  curl.easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
  curl.easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
  curl.easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl.easy_setopt(c, CURLOPT_USERAGENT, "BraskSerwis");
  curl.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(request.connectTimeout.count()));
  curl.easy_setopt(c, CURLOPT_TIMEOUT, long(request.totalTimeout.count()));
  curl.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (request.caFile) {
    // These certificates alone: the system's folder of certificates is not searched too.
    curl.easy_setopt(c, CURLOPT_CAINFO, request.caFile->c_str());
    curl.easy_setopt(c, CURLOPT_CAPATH, nullptr);
  }
  if (!request.userName.empty()) {
    curl.easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    curl.easy_setopt(c, CURLOPT_USERNAME, request.userName.c_str());
    curl.easy_setopt(c, CURLOPT_PASSWORD, request.password.c_str());
  }
  curl.easy_setopt(c, CURLOPT_WRITEFUNCTION, &AppendAnswer);
  curl.easy_setopt(c, CURLOPT_WRITEDATA, &response.body);

  const CURLcode result = curl.easy_perform(c);
  if (result != CURLE_OK) throw Failure(result, c, request, address.host, detail);
  curl.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

}  // namespace brask::platform
