#pragma once
// Whether a TLS server's certificate checks out against the certificates of a CA file alone
// (not the system's store): its chain leads to one of them, every certificate up to that one is
// valid today, signed and meant for servers, and it is made out to the host addressed.
#include <windows.h>
// After windows.h, which it needs.
#include <wincrypt.h>

#include <optional>
#include <string>

#include "platform/HttpFailure.h"

namespace brask::platform::os_windows {

// Why a server's certificate does not check out: one of the certificate failures of the one
// list, with the detail that tells the technician what to fix.
struct Untrusted {
  HttpFailure failure = HttpFailure::kCertificateNotTrusted;
  std::string detail;
};

// None when it checks out; otherwise the cause, naming the certificate and `caFileName` where
// they tell the technician what to fix.
std::optional<Untrusted> UntrustedBecause(PCCERT_CONTEXT server, HCERTSTORE caFile,
                                          const std::wstring& host, const std::string& caFileName);

}  // namespace brask::platform::os_windows
