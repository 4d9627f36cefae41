#pragma once
// What HttpAddress asks of each system's HTTP library: the parts it reads in an address. One
// implementation per system (linux/, windows/); ReadHttpAddress alone calls it.
#include <optional>
#include <string>
#include <string_view>

namespace brask::platform {

struct LibraryUrl {
  enum class Fault { kNone, kMalformed, kBadPort, kBadIpv6, kNoHost };
  Fault fault = Fault::kNone;
  std::string detail;  // the library's words for a fault, where it has any

  std::string scheme;  // lower case
  std::string host;
  std::optional<long> port;  // as written; none when the address gives none
  std::string userName;      // percent-decoded
  bool hasPassword = false;  // also an empty one ("user:@host")
  std::string urlWithoutUser;
};

// `text` as the library reads it. A text it cannot read is no error (Fault says why);
// base::Error only when the library itself cannot be loaded.
LibraryUrl ReadWithHttpLibrary(std::string_view text);

}  // namespace brask::platform
