// Winsock (an address in a certificate) must come before windows.h, which the header brings.
#include <winsock2.h>
// The header.
#include "platform/windows/ServerCertificate.h"

#include <winhttp.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "base/Utf.h"
#include "platform/windows/CaFile.h"
#include "platform/windows/SystemError.h"

namespace brask::platform::os_windows {

namespace {

struct ChainFreer {
  void operator()(PCCERT_CHAIN_CONTEXT chain) const { ::CertFreeCertificateChain(chain); }
};

std::string DisplayName(PCCERT_CONTEXT certificate) {
  wchar_t name[256] = {};
  ::CertGetNameStringW(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name,
                       DWORD(std::size(name)));
  const std::wstring text(name);
  return base::Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

// The fault of one certificate of the chain, the worst when several; empty for none. Whatever
// concerns the root of the system's store or revocation lists is no fault here: the CA file alone
// is trusted, and a server's revocation list is often out of reach.
std::string ElementFault(DWORD status) {
  status &= ~DWORD(CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_PARTIAL_CHAIN |
                   CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION);
  if (status == 0) return {};
  if (status & CERT_TRUST_IS_REVOKED) return "revoked";
  if (status & CERT_TRUST_IS_NOT_SIGNATURE_VALID) return "its signature does not check out";
  if (status & CERT_TRUST_IS_NOT_TIME_VALID) return "expired or not yet valid";
  if (status & CERT_TRUST_IS_NOT_VALID_FOR_USAGE) return "it is not meant for a server";
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08lx", static_cast<unsigned long>(status));
  return std::string("chain status 0x") + hex;
}

// When `host` is an address (IPv4 or IPv6), whether the certificate's alternative names list it;
// nothing for a host name. The system's policy for servers compares host names; for an address
// Wine's does not look at the addresses listed at all.
std::optional<bool> MadeOutToAddress(PCCERT_CONTEXT certificate, const std::wstring& host) {
  std::wstring literal = host;
  if (literal.size() > 2 && literal.front() == L'[' && literal.back() == L']')
    literal = literal.substr(1, literal.size() - 2);
  BYTE address[16];
  DWORD length = 0;
  if (::InetPtonW(AF_INET, literal.c_str(), address) == 1)
    length = 4;
  else if (::InetPtonW(AF_INET6, literal.c_str(), address) == 1)
    length = 16;
  else
    return std::nullopt;  // a name, no address
  const CERT_INFO& info = *certificate->pCertInfo;
  const CERT_EXTENSION* names =
      ::CertFindExtension(szOID_SUBJECT_ALT_NAME2, info.cExtension, info.rgExtension);
  if (!names) return false;
  CERT_ALT_NAME_INFO* decoded = nullptr;
  DWORD size = 0;
  if (!::CryptDecodeObjectEx(X509_ASN_ENCODING, X509_ALTERNATE_NAME, names->Value.pbData,
                             names->Value.cbData, CRYPT_DECODE_ALLOC_FLAG, nullptr, &decoded,
                             &size))
    return false;
  bool listed = false;
  for (DWORD i = 0; i < decoded->cAltEntry && !listed; ++i) {
    const CERT_ALT_NAME_ENTRY& entry = decoded->rgAltEntry[i];
    listed = entry.dwAltNameChoice == CERT_ALT_NAME_IP_ADDRESS &&
             entry.IPAddress.cbData == length &&
             std::memcmp(entry.IPAddress.pbData, address, length) == 0;
  }
  ::LocalFree(decoded);
  return listed;
}

}  // namespace

std::optional<Untrusted> UntrustedBecause(PCCERT_CONTEXT server, HCERTSTORE caFile,
                                          const std::wstring& host, const std::string& caFileName) {
  const auto because = [](std::string detail) {
    return Untrusted{HttpFailure::kCertificateNotTrusted, std::move(detail)};
  };
  const Untrusted otherName{HttpFailure::kCertificateForOtherName, {}};
  // The chain is built from what the server sent along and the CA file.
  const CertificateStore candidates(::CertOpenStore(CERT_STORE_PROV_COLLECTION, 0, 0, 0, nullptr));
  if (!candidates) return because("no certificate store");
  ::CertAddStoreToCollection(candidates.get(), caFile, 0, 0);
  if (server->hCertStore) ::CertAddStoreToCollection(candidates.get(), server->hCertStore, 0, 0);
  LPSTR serverUsage[] = {const_cast<LPSTR>(szOID_PKIX_KP_SERVER_AUTH)};
  CERT_CHAIN_PARA para{};
  para.cbSize = sizeof para;
  para.RequestedUsage.dwType = USAGE_MATCH_TYPE_OR;
  para.RequestedUsage.Usage.cUsageIdentifier = 1;
  para.RequestedUsage.Usage.rgpszUsageIdentifier = serverUsage;
  PCCERT_CHAIN_CONTEXT built = nullptr;
  if (!::CertGetCertificateChain(nullptr, server, nullptr, candidates.get(), &para, 0, nullptr,
                                 &built) ||
      !built || built->cChain == 0) {
    if (built) ::CertFreeCertificateChain(built);
    return because(SystemErrorText(::GetLastError()));
  }
  const std::unique_ptr<const CERT_CHAIN_CONTEXT, ChainFreer> chain(built);

  // Up to the first certificate that is one of the file's: an intermediate there is trusted
  // as much as a root.
  const CERT_SIMPLE_CHAIN& simple = *chain->rgpChain[0];
  DWORD anchor = simple.cElement;
  for (DWORD i = 0; i < simple.cElement && anchor == simple.cElement; ++i) {
    PCCERT_CONTEXT found =
        ::CertFindCertificateInStore(caFile, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING,
                                     simple.rgpElement[i]->pCertContext, nullptr);
    if (found) {
      ::CertFreeCertificateContext(found);
      anchor = i;
    }
  }
  if (anchor == simple.cElement)
    return because(DisplayName(server) + " is issued by no certificate of " + caFileName);
  for (DWORD i = 0; i <= anchor; ++i) {
    const std::string fault = ElementFault(simple.rgpElement[i]->TrustStatus.dwErrorStatus);
    if (fault.empty()) continue;
    if (i == 0) return because(fault);
    return because("its issuer " + DisplayName(simple.rgpElement[i]->pCertContext) + ": " + fault);
  }

  const std::optional<bool> address = MadeOutToAddress(server, host);
  if (address && !*address) return otherName;

  // A name: the policy for servers, its root and dates already judged above.
  SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
  ssl.cbSize = sizeof ssl;
  ssl.dwAuthType = AUTHTYPE_SERVER;
  ssl.pwszServerName = const_cast<wchar_t*>(host.c_str());
  if (address) ssl.fdwChecks = SECURITY_FLAG_IGNORE_CERT_CN_INVALID;  // compared above
  CERT_CHAIN_POLICY_PARA policy{};
  policy.cbSize = sizeof policy;
  policy.dwFlags = CERT_CHAIN_POLICY_ALLOW_UNKNOWN_CA_FLAG |
                   CERT_CHAIN_POLICY_IGNORE_ALL_NOT_TIME_VALID_FLAGS |
                   CERT_CHAIN_POLICY_IGNORE_ALL_REV_UNKNOWN_FLAGS;
  policy.pvExtraPolicyPara = &ssl;
  CERT_CHAIN_POLICY_STATUS status{};
  status.cbSize = sizeof status;
  if (!::CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain.get(), &policy, &status))
    return because(SystemErrorText(::GetLastError()));
  switch (static_cast<HRESULT>(status.dwError)) {
    case S_OK:
    case CERT_E_UNTRUSTEDROOT:  // the file's root, judged above
    case CERT_E_CHAINING:       // the chain ends at an intermediate of the file
      return std::nullopt;
    case CERT_E_CN_NO_MATCH:
      return otherName;
    default: {
      const std::string text = SystemErrorText(status.dwError);
      return because(text.empty() ? "policy error" : text);
    }
  }
}

}  // namespace brask::platform::os_windows
