#pragma once
// Whether a TLS server's certificate checks out against the certificates of a CA file alone
// (not the system's store): its chain leads to one of them, every certificate up to that one is
// valid today, signed and meant for servers, and it is made out to the host addressed.
#include <windows.h>
// After windows.h, which it needs.
#include <wincrypt.h>

#include <string>

namespace brask::platform::os_windows {

// Empty when it checks out; otherwise the cause, "the server's certificate is not trusted (…)",
// naming the certificate and `caFileName` where they tell the technician what to fix.
std::string UntrustedBecause(PCCERT_CONTEXT server, HCERTSTORE caFile, const std::wstring& host,
                             const std::string& caFileName);

}  // namespace brask::platform::os_windows
