// HTTP on Linux: libcurl, certificates checked by its TLS library against the system's store or
// the given CA file.
#include "platform/Http.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace brask::platform {

namespace {

// Answers larger than this are no inventory server's reply; reading stops there.
constexpr size_t kMaxAnswerBytes = 16 * 1024 * 1024;

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeadersDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// libcurl may call this many times per answer, each with the next piece. Returning fewer bytes
// than were offered makes the transfer fail with CURLE_WRITE_ERROR, which Cause words as an answer
// too large. A body of exactly 16777216 bytes still passes; one byte more does not.
size_t AppendAnswer(char* data, size_t size, size_t count, void* target) {
  auto& answer = *static_cast<std::string*>(target);
  const size_t bytes = size * count;
  if (answer.size() + bytes > kMaxAnswerBytes) return 0;  // curl ends the transfer
  answer.append(data, bytes);
  return bytes;
}

std::string Seconds(std::chrono::seconds s) {
  return std::to_string(s.count()) + " s";
}

// Falls back to the whole address when curl cannot parse it, so the message still names something.
// The part curl hands out is its own allocation, copied and then freed with curl_free.
std::string HostOf(const HttpRequest& request) {
  CURLU* url = curl_url();
  std::string host = request.url;
  char* part = nullptr;
  if (url && curl_url_set(url, CURLUPART_URL, request.url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
    host = part;
    curl_free(part);
  }
  curl_url_cleanup(url);
  return host;
}

// What went wrong, in the technician's words; curl's own detail where it says more.
std::string Cause(CURLcode code, CURL* curl, const HttpRequest& request, const char* detail) {
  long osError = 0;
  curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osError);
  // Empty when curl left no detail, so it can be appended without a check.
  const std::string more = *detail ? std::string(" (") + detail + ")" : std::string();
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return "the name " + HostOf(request) + " does not resolve";
    case CURLE_COULDNT_CONNECT:
      if (osError == ECONNREFUSED) return "connection refused: nothing listens on that port";
      if (osError != 0) return std::string("cannot connect: ") + std::strerror(int(osError));
      return "cannot connect" + more;
    case CURLE_OPERATION_TIMEDOUT: {
      // curl reports every timeout with one code, so the recorded times tell which limit to name.
      // The TLS time stays 0 for plain http, hence the second question about the TCP connection.
      // With both 0 and a connectTimeout of 10, the text is "no connection within 10 s".
      curl_off_t connected = 0;
      curl_easy_getinfo(curl, CURLINFO_APPCONNECT_TIME_T, &connected);
      if (connected == 0) curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
      if (connected == 0) return "no connection within " + Seconds(request.connectTimeout);
      return "no answer within " + Seconds(request.totalTimeout);
    }
    case CURLE_PEER_FAILED_VERIFICATION:
      return "the server's certificate is not trusted" + more;
    case CURLE_SSL_CACERT_BADFILE:
      return "cannot read the CA file " + (request.caFile ? request.caFile->string() : "") + more;
    case CURLE_SSL_CONNECT_ERROR:
      return "the TLS handshake failed" + more;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "the address must start with http:// or https://";
    case CURLE_URL_MALFORMAT:
      return "the address is malformed";
    case CURLE_GOT_NOTHING:
      return "the server closed the connection without an answer";
    case CURLE_WRITE_ERROR:
      return "the answer is larger than " + std::to_string(kMaxAnswerBytes) + " bytes";
    default:
      return curl_easy_strerror(code) + more;
  }
}

}  // namespace

// Throws base::Error when no complete answer arrives. An HTTP error status is no exception: a 404
// or 500 comes back in the response with its body, for the caller to judge. Redirects are not
// followed, so a 302 is returned as it is.
HttpResponse HttpPost(const HttpRequest& request) {
  // Once per process, before the first handle; thread-safe since curl 7.84.
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (initialised != CURLE_OK) throw base::Error("libcurl cannot start");
  const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) throw base::Error("libcurl cannot start");
  CURL* c = curl.get();

  // curl writes here during the transfer, so it must live until Cause has read it. Zeroed, because
  // Cause takes an empty string to mean that there is no detail.
  char detail[CURL_ERROR_SIZE] = {};
  HttpResponse response{0, {}};
  std::unique_ptr<curl_slist, HeadersDeleter> headers;
  const auto add = [&headers](const std::string& line) {
    curl_slist* more = curl_slist_append(headers.get(), line.c_str());
    if (!more) throw base::Error("out of memory");
    // The append returns the head of the same list, so the old pointer is given up before the new
    // one is taken; a plain reset would free the list still in use. When the append fails, the old
    // list stays owned and is freed by the throw.
    headers.release();
    headers.reset(more);
  };
  if (!request.contentType.empty()) add("Content-Type: " + request.contentType);
  add("Expect:");  // the body goes at once, without waiting for "100 Continue"

  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  // Another scheme, such as ftp, ends in CURLE_UNSUPPORTED_PROTOCOL, which Cause explains.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  // curl keeps only the pointer, so the body must stay unchanged until the transfer ends. The size
  // set next lets it contain zero bytes.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_USERAGENT, "BraskSerwis");
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(request.connectTimeout.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT, long(request.totalTimeout.count()));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 demands that the certificate be issued for the host in the address; VERIFYPEER alone checks
  // only its chain.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (request.caFile) {
    // These certificates alone: the system's folder of certificates is not searched too.
    curl_easy_setopt(c, CURLOPT_CAINFO, request.caFile->c_str());
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  }
  if (!request.userName.empty()) {
    // With Basic as the one method allowed, curl sends the credentials in the first request
    // without waiting for a 401.
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(c, CURLOPT_USERNAME, request.userName.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, request.password.c_str());
  }
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &AppendAnswer);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);

  const CURLcode result = curl_easy_perform(c);
  if (result != CURLE_OK) throw base::Error(Cause(result, c, request, detail));
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

}  // namespace brask::platform
