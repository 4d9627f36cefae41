// HTTP on Windows: WinHTTP (winhttp.dll, part of Windows), certificates checked by the system
// against its store, or with a CA file by this code against the file's certificates alone.
// WinHTTP bounds each step but not the whole exchange: a watchdog closes the request when the
// exchange's time is up, which ends the waiting call.
#include <windows.h>
#include <winhttp.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "base/Utf.h"
#include "platform/Http.h"
#include "platform/HttpAddress.h"
#include "platform/HttpFailure.h"
#include "platform/windows/CaFile.h"
#include "platform/windows/ServerCertificate.h"
#include "platform/windows/SystemError.h"

namespace brask::platform {

namespace {

struct HandleCloser {
  void operator()(HINTERNET handle) const { ::WinHttpCloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

std::wstring Wide(std::string_view utf8) {
  const std::u16string text = base::Utf8ToUtf16(utf8);
  return std::wstring(text.begin(), text.end());
}

// The request's handle, closed once by whoever comes first: the watchdog, the certificate check
// or the end of the exchange. Closing it ends the call that waits on it.
class RequestHandle {
 public:
  explicit RequestHandle(HINTERNET handle) : handle_(handle) {}
  ~RequestHandle() { Close(); }
  RequestHandle(const RequestHandle&) = delete;
  RequestHandle& operator=(const RequestHandle&) = delete;
  void Close() {
    std::lock_guard lock(mutex_);
    if (!closed_) ::WinHttpCloseHandle(handle_);
    closed_ = true;
  }

 private:
  std::mutex mutex_;
  HINTERNET handle_;
  bool closed_ = false;
};

// Closes the request when the exchange's time is up, unless the exchange ended first.
class Watchdog {
 public:
  Watchdog(RequestHandle& request, std::chrono::seconds limit)
      : thread_([this, &request, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            expired_ = true;
            request.Close();
          }
        }) {}
  ~Watchdog() { Stop(); }
  // True when the watchdog closed the request.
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

// What the status callback shares with HttpPost.
struct Exchange {
  RequestHandle* request = nullptr;
  DWORD certificateFlags = 0;  // what WinHTTP found wrong with the server's certificate
  // With a CA file: its certificates, and the outcome of the last check of the server's.
  HCERTSTORE caFile = nullptr;
  std::string caFileName;
  std::wstring host;
  std::optional<os_windows::Untrusted> untrusted;  // none when the certificate checked out
};

void CheckServerCertificate(HINTERNET request, Exchange& exchange) {
  PCCERT_CONTEXT certificate = nullptr;
  DWORD size = sizeof certificate;
  if (!::WinHttpQueryOption(request, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &certificate, &size) ||
      !certificate) {
    exchange.untrusted =
        os_windows::Untrusted{HttpFailure::kCertificateNotTrusted, "WinHTTP shows none"};
    return;
  }
  exchange.untrusted = os_windows::UntrustedBecause(certificate, exchange.caFile, exchange.host,
                                                    exchange.caFileName);
  ::CertFreeCertificateContext(certificate);
}

// Notes WinHTTP's certificate faults; with a CA file, checks the server's certificate on each
// connection before the request goes out, and closes the request when it does not check out,
// which on Windows stops it before the first byte of the headers (and so the password) is sent.
void CALLBACK OnStatus(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID info,
                       DWORD length) {
  if (!context) return;
  Exchange& exchange = *reinterpret_cast<Exchange*>(context);
  if (status == WINHTTP_CALLBACK_STATUS_SECURE_FAILURE && info && length >= sizeof(DWORD))
    exchange.certificateFlags |= *static_cast<DWORD*>(info);
  if (status == WINHTTP_CALLBACK_STATUS_SENDING_REQUEST && exchange.caFile) {
    CheckServerCertificate(handle, exchange);
    if (exchange.untrusted) exchange.request->Close();
  }
}

HttpFailure CertificateFailure(DWORD flags) {
  if (flags & WINHTTP_CALLBACK_STATUS_FLAG_CERT_CN_INVALID)
    return HttpFailure::kCertificateForOtherName;
  if (flags & WINHTTP_CALLBACK_STATUS_FLAG_CERT_DATE_INVALID) return HttpFailure::kCertificateDates;
  if (flags & WINHTTP_CALLBACK_STATUS_FLAG_CERT_REVOKED) return HttpFailure::kCertificateRevoked;
  return HttpFailure::kCertificateNotTrusted;
}

// Which of the causes WinHTTP's error means.
base::Error Failure(DWORD error, bool connected, const HttpRequest& request,
                    const std::string& host, DWORD certificateFlags) {
  const auto failure = [&](HttpFailure f, std::string_view detail = {}) {
    return HttpError(f, request, host, detail);
  };
  // Windows reports a refused certificate as a secure failure, Wine as a failed handshake;
  // the callback's flags say which check failed on both.
  if ((error == ERROR_WINHTTP_SECURE_FAILURE || error == ERROR_WINHTTP_SECURE_CHANNEL_ERROR) &&
      certificateFlags != 0)
    return failure(CertificateFailure(certificateFlags));
  switch (error) {
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      return failure(HttpFailure::kNameDoesNotResolve);
    case ERROR_WINHTTP_CANNOT_CONNECT:
      return failure(HttpFailure::kConnectionRefused);
    case ERROR_WINHTTP_TIMEOUT:
      return failure(connected ? HttpFailure::kNoAnswerInTime : HttpFailure::kNoConnectionInTime);
    case ERROR_WINHTTP_OPERATION_CANCELLED:
      return failure(HttpFailure::kNoAnswerInTime);
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
      return failure(HttpFailure::kCertificateNotTrusted);
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
      return failure(HttpFailure::kCertificateRevoked);
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
      return failure(HttpFailure::kCertificateForOtherName);
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
      return failure(HttpFailure::kCertificateDates);
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
      return failure(HttpFailure::kTlsHandshake);
    case ERROR_WINHTTP_CONNECTION_ERROR:
      return failure(HttpFailure::kConnectionBroke);
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
      return failure(HttpFailure::kAnswerIsNoHttp);
    default: {
      const std::string text = os_windows::SystemErrorText(error);
      return failure(HttpFailure::kOther,
                     text.empty() ? "WinHTTP error " + std::to_string(error) : text);
    }
  }
}

}  // namespace

HttpResponse HttpPost(const HttpRequest& request) {
  // The one reading of the address: a user part in it never goes out, only request.userName.
  const HttpAddress address = ReadHttpAddress(request.url);
  const std::wstring url = Wide(address.url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength =
      DWORD(-1);
  if (!::WinHttpCrackUrl(url.c_str(), DWORD(url.size()), 0, &parts))
    throw base::Error("the address is malformed");  // read a moment ago: cannot happen
  const bool secure = address.secure;
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (path.empty()) path = L"/";

  Exchange exchange;
  // A plain http:// address has no certificate to check, and the file is not read, as on Linux.
  os_windows::CertificateStore caFile;
  if (request.caFile && secure) {
    caFile = os_windows::ReadCaFile(*request.caFile);
    exchange.caFile = caFile.get();
    exchange.caFileName = os_windows::PathText(*request.caFile);
    exchange.host = host;
  }
  const auto failure = [&](bool connected) {
    if (exchange.untrusted)
      return HttpError(exchange.untrusted->failure, request, address.host,
                       exchange.untrusted->detail);
    return Failure(::GetLastError(), connected, request, address.host, exchange.certificateFlags);
  };
  const Handle session(::WinHttpOpen(L"BraskSerwis", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                     WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) throw failure(false);
  const int connectMs = int(std::chrono::milliseconds(request.connectTimeout).count());
  const int totalMs = int(std::chrono::milliseconds(request.totalTimeout).count());
  ::WinHttpSetTimeouts(session.get(), connectMs, connectMs, totalMs, totalMs);
  const Handle connection(::WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
  if (!connection) throw failure(false);
  HINTERNET opened =
      ::WinHttpOpenRequest(connection.get(), L"POST", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                           WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0);
  if (!opened) throw failure(false);
  RequestHandle requestHandle(opened);
  exchange.request = &requestHandle;
  DWORD_PTR context = reinterpret_cast<DWORD_PTR>(&exchange);
  ::WinHttpSetOption(opened, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context);
  ::WinHttpSetStatusCallback(
      opened, &OnStatus, WINHTTP_CALLBACK_FLAG_SECURE_FAILURE | WINHTTP_CALLBACK_FLAG_SEND_REQUEST,
      0);
  if (exchange.caFile) {
    // The file's CA is unknown to the system: WinHTTP lets it pass (still checking the dates)
    // and OnStatus judges the chain and the name, which Wine's WinHTTP cannot match to an
    // address.
    DWORD flags = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_CN_INVALID;
    if (!::WinHttpSetOption(opened, WINHTTP_OPTION_SECURITY_FLAGS, &flags, sizeof flags))
      throw failure(false);
  }
  DWORD redirects = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;  // a redirect is an answer to show
  ::WinHttpSetOption(opened, WINHTTP_OPTION_REDIRECT_POLICY, &redirects, sizeof redirects);
  const auto setCredentials = [&] {
    if (!::WinHttpSetCredentials(opened, WINHTTP_AUTH_TARGET_SERVER, WINHTTP_AUTH_SCHEME_BASIC,
                                 Wide(request.userName).c_str(), Wide(request.password).c_str(),
                                 nullptr))
      throw failure(false);
  };
  // WinHTTP sends the password with the request's headers. Windows stops them when OnStatus
  // closes the request, Wine sends them all the same: with a CA file the password waits until
  // the server's certificate has checked out and the server asks for it.
  const bool passwordWhenAsked = exchange.caFile && !request.userName.empty();
  if (!request.userName.empty() && !passwordWhenAsked) setCredentials();

  Watchdog watchdog(requestHandle, request.totalTimeout);
  HttpResponse response{0, {}};
  bool connected = false;
  DWORD error = 0;
  const std::wstring headers =
      request.contentType.empty() ? std::wstring() : L"Content-Type: " + Wide(request.contentType);
  for (int attempt = 0;; ++attempt) {
    // The headers first, the body only once the server's certificate has checked out.
    if (!::WinHttpSendRequest(
            opened, headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
            DWORD(headers.size()), WINHTTP_NO_REQUEST_DATA, 0, DWORD(request.body.size()), 0)) {
      error = ::GetLastError();
      break;
    }
    connected = true;
    // Also when OnStatus was not called; when it closed the request, its cause stands.
    if (exchange.caFile && !exchange.untrusted) CheckServerCertificate(opened, exchange);
    if (exchange.untrusted) {
      watchdog.Stop();
      throw failure(connected);
    }
    DWORD written = 0;
    if ((!request.body.empty() &&
         !::WinHttpWriteData(opened, request.body.data(), DWORD(request.body.size()), &written)) ||
        !::WinHttpReceiveResponse(opened, nullptr)) {
      error = ::GetLastError();
      break;
    }
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!::WinHttpQueryHeaders(opened, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                               WINHTTP_NO_HEADER_INDEX)) {
      error = ::GetLastError();
      break;
    }
    response.status = long(status);
    if (status != HTTP_STATUS_DENIED || !passwordWhenAsked || attempt > 0) break;
    setCredentials();  // and the same request again, the answer to the first one left unread
  }
  while (error == 0) {
    char buffer[16384];
    DWORD read = 0;
    if (!::WinHttpReadData(opened, buffer, sizeof buffer, &read)) {
      error = ::GetLastError();
      break;
    }
    if (read == 0) break;
    if (response.body.size() + read > kMaxHttpAnswerBytes) {
      watchdog.Stop();
      throw HttpError(HttpFailure::kAnswerTooLarge, request, address.host);
    }
    response.body.append(buffer, read);
  }
  const bool expired = watchdog.Stop();
  if (expired && error != 0 && !exchange.untrusted) error = ERROR_WINHTTP_OPERATION_CANCELLED;
  if (error != 0) {
    ::SetLastError(error);
    throw failure(connected);
  }
  return response;
}

}  // namespace brask::platform
