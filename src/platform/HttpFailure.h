#pragma once
// Why an HTTP exchange brought no answer, one list for every system: each system's HttpPost only
// says which of these its own error codes mean, and the words are written here once.
#include <string>
#include <string_view>

#include "base/Error.h"
#include "platform/Http.h"

namespace brask::platform {

enum class HttpFailure {
  kNameDoesNotResolve,       // "the name <host> does not resolve"
  kConnectionRefused,        // "connection refused: nothing listens on that port"
  kCannotConnect,            // "cannot connect"
  kNoConnectionInTime,       // "no connection within <connect bound>"
  kNoAnswerInTime,           // "no answer within <total bound>"
  kCertificateNotTrusted,    // "the server's certificate is not trusted"
  kCertificateForOtherName,  // "… (it is made out to another name)"
  kCertificateDates,         // "… (expired or not yet valid)"
  kCertificateRevoked,       // "… (revoked)"
  kCaFileUnreadable,         // "cannot read the CA file <file>"
  kTlsHandshake,             // "the TLS handshake failed"
  kConnectionBroke,          // "the connection broke"
  kClosedWithoutAnswer,      // "the server closed the connection without an answer"
  kAnswerIsNoHttp,           // "the server's answer is no HTTP"
  kAnswerTooLarge,           // "the answer is larger than <limit> bytes"
  kOther,                    // the system's own words alone
};

// Answers larger than this are no inventory server's reply; reading stops there.
inline constexpr size_t kMaxHttpAnswerBytes = 16 * 1024 * 1024;

// The failure in the technician's words, with `detail` (the system's own words, where they say
// more) shown visibly in parentheses after them. `host` is the server's name as the request
// addressed it.
std::string HttpFailureText(HttpFailure failure, const HttpRequest& request, std::string_view host,
                            std::string_view detail = {});

inline base::Error HttpError(HttpFailure failure, const HttpRequest& request, std::string_view host,
                             std::string_view detail = {}) {
  return base::Error(HttpFailureText(failure, request, host, detail));
}

}  // namespace brask::platform
