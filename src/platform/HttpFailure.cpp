#include "platform/HttpFailure.h"

#include "base/Utf.h"
#include "base/VisibleText.h"

namespace brask::platform {

namespace {

// A library's detail is a line or two; anything longer is no explanation.
constexpr size_t kMaxDetailCharacters = 200;

std::string Seconds(std::chrono::seconds s) {
  return std::to_string(s.count()) + " s";
}

std::string Words(HttpFailure failure, const HttpRequest& request, std::string_view host) {
  constexpr std::string_view kUntrusted = "the server's certificate is not trusted";
  switch (failure) {
    case HttpFailure::kNameDoesNotResolve:
      return "the name " + base::VisibleText(host) + " does not resolve";
    case HttpFailure::kConnectionRefused:
      return "connection refused: nothing listens on that port";
    case HttpFailure::kCannotConnect:
      return "cannot connect";
    case HttpFailure::kNoConnectionInTime:
      return "no connection within " + Seconds(request.connectTimeout);
    case HttpFailure::kNoAnswerInTime:
      return "no answer within " + Seconds(request.totalTimeout);
    case HttpFailure::kCertificateNotTrusted:
      return std::string(kUntrusted);
    case HttpFailure::kCertificateForOtherName:
      return std::string(kUntrusted) + " (it is made out to another name)";
    case HttpFailure::kCertificateDates:
      return std::string(kUntrusted) + " (expired or not yet valid)";
    case HttpFailure::kCertificateRevoked:
      return std::string(kUntrusted) + " (revoked)";
    case HttpFailure::kCaFileUnreadable:
      return "cannot read the CA file " +
             base::VisibleText(request.caFile ? base::Utf16ToUtf8(request.caFile->u16string())
                                              : std::string());
    case HttpFailure::kTlsHandshake:
      return "the TLS handshake failed";
    case HttpFailure::kConnectionBroke:
      return "the connection broke";
    case HttpFailure::kClosedWithoutAnswer:
      return "the server closed the connection without an answer";
    case HttpFailure::kAnswerIsNoHttp:
      return "the server's answer is no HTTP";
    case HttpFailure::kAnswerTooLarge:
      return "the answer is larger than " + std::to_string(kMaxHttpAnswerBytes) + " bytes";
    case HttpFailure::kOther:
      break;
  }
  return {};
}

}  // namespace

std::string HttpFailureText(HttpFailure failure, const HttpRequest& request, std::string_view host,
                            std::string_view detail) {
  const std::string words = Words(failure, request, host);
  const std::string shownDetail = base::VisibleText(detail, kMaxDetailCharacters);
  if (words.empty()) return shownDetail.empty() ? "the exchange failed" : shownDetail;
  if (shownDetail.empty()) return words;
  return words + " (" + shownDetail + ")";
}

}  // namespace brask::platform
