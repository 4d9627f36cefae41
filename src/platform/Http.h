#pragma once
// One HTTP or HTTPS POST and its answer: how the program hands an inventory to a server.
// Linux through libcurl, Windows through WinHTTP. Certificates are always checked, against the
// system's store or, when given, against the certificates of `caFile` alone; there is no way to
// turn the check off.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Error.h"

namespace brask::platform {

struct HttpRequest {
  // http:// or https://, read by ReadHttpAddress (its base::Error is HttpPost's); a user part
  // in it never goes out, the user name goes in userName alone.
  std::string url;
  std::string body;
  std::string contentType;
  // HTTP basic authentication when userName is not empty. Neither ever goes into a message.
  std::string userName, password;
  // PEM certificates to trust instead of the system's store.
  std::optional<std::filesystem::path> caFile;
  // Until the connection stands (name, TCP and TLS), and for the whole exchange.
  std::chrono::seconds connectTimeout{10}, totalTimeout{60};
};

struct HttpResponse {
  long status;       // the server's HTTP status, whatever it is
  std::string body;  // the answer's bytes as sent
};

// Posts `request.body` and returns the server's answer, also a refusal (4xx, 5xx). base::Error
// when no answer came, its message the cause in plain words: the name does not resolve, the
// connection was refused, no answer in time, the certificate is not trusted, the CA file cannot
// be read, … It never names the password.
HttpResponse HttpPost(const HttpRequest& request);

}  // namespace brask::platform
