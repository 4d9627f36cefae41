#pragma once
// The address of an inventory server, read once the way the HTTP library itself reads it
// (libcurl's URL parser on Linux, WinHttpCrackUrl on Windows), so that what is checked is what
// is sent: no spelling of an address (one slash or three, backslashes, no scheme, a user part
// the library finds where a plain split would not) carries a password past the check.
#include <string>
#include <string_view>

namespace brask::platform {

struct HttpAddress {
  // scheme://host[:port]/path?query as the library reads it, without any user part: what is
  // sent and what messages name.
  std::string url;
  std::string host;      // the server's name or address, as the library reads it
  std::string userName;  // percent-decoded; empty when the address names none
  bool secure = false;   // https://
};

// The address `text` (UTF-8). base::Error with the cause, which never quotes the text:
//   "an address holds no blanks, no control characters and none of " < > \ ^ ` { | }"
//   "the address must start with http:// or https://"
//   "the address holds a password; give it in BRASK_SERVER_PASSWORD instead"
//   "no server name in the address"
//   "the port must be a number from 1 to 65535"
//   "the server's IPv6 address is malformed"
//   "the address is malformed (<the library's words>)"
HttpAddress ReadHttpAddress(std::string_view text);

// `text` as a message may name it: ReadHttpAddress's url when it reads, otherwise the text
// without anything that could be a user part (all before its last @), shown visibly and cut
// short. Never a password, however the text is spelt.
std::string AddressInMessages(std::string_view text);

// A user name over plain http:// sends the password readable by anyone on the way: the warning
// line for such an address, empty for any other.
std::string UnencryptedPasswordWarning(const HttpAddress& address);

}  // namespace brask::platform
