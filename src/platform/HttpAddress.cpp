#include "platform/HttpAddress.h"

#include "base/Error.h"
#include "base/VisibleText.h"
#include "platform/HttpLibraryUrl.h"

namespace brask::platform {

namespace {

// A server's address is a line; a longer text in a message only hides the cause after it.
constexpr size_t kMaxShownCharacters = 200;

constexpr char kPasswordRefused[] =
    "the address holds a password; give it in BRASK_SERVER_PASSWORD instead";

constexpr char kNoHost[] = "no server name in the address";
constexpr char kBadPort[] = "the port must be a number from 1 to 65535";
constexpr char kBadIpv6[] = "the server's IPv6 address is malformed";

// The signs that an address must percent-encode.
constexpr char kNeverInAnAddress[] = "\" < > \\ ^ ` { | }";

bool StartsIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != start[i]) return false;
  }
  return true;
}

// How much of a text that may be no address at all can be shown before its last @: an http or
// https scheme, its colon and the slashes or backslashes after it; nothing else, since what a
// library takes for a user part (and a password) differs with the spelling.
size_t SchemePrefix(std::string_view text) {
  size_t at = 0;
  if (StartsIgnoringCase(text, "http:"))
    at = 5;
  else if (StartsIgnoringCase(text, "https:"))
    at = 6;
  while (at > 0 && at < text.size() && (text[at] == '/' || text[at] == '\\')) ++at;
  return at;
}

// Where a library could take the authority to start: after any scheme followed by a slash or
// backslash, or after an http or https scheme with or without them; else at the start.
size_t AuthorityStart(std::string_view text) {
  if (const size_t http = SchemePrefix(text); http > 0) return http;
  size_t at = 0;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  while (at < text.size() &&
         (letter(text[at]) || (at > 0 && ((text[at] >= '0' && text[at] <= '9') || text[at] == '+' ||
                                          text[at] == '-' || text[at] == '.'))))
    ++at;
  if (at == 0 || at + 1 >= text.size() || text[at] != ':' ||
      (text[at + 1] != '/' && text[at + 1] != '\\'))
    return 0;
  ++at;
  while (at < text.size() && (text[at] == '/' || text[at] == '\\')) ++at;
  return at;
}

// The host and port as written after the scheme's slashes, the same rules on every system
// (before the library's own reading): a name, a port from 1 to 65535 after a colon, an IPv6
// address in brackets. A third slash is read by some libraries as the start of the host name,
// by others as an empty one, and "host:" without a number as the scheme's port: which server
// is meant is not plain.
void CheckHostAndPort(std::string_view afterSlashes) {
  const std::string_view authority = afterSlashes.substr(0, afterSlashes.find_first_of("/?#"));
  const size_t at = authority.rfind('@');
  const std::string_view hostAndPort =
      at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view host = hostAndPort, port;
  bool hasPort = false;
  if (hostAndPort.starts_with('[')) {
    const size_t close = hostAndPort.find(']');
    if (close == std::string_view::npos) throw base::Error(kBadIpv6);
    host = hostAndPort.substr(0, close + 1);
    const std::string_view after = hostAndPort.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) throw base::Error(kBadPort);
    hasPort = !after.empty();
    if (hasPort) port = after.substr(1);
  } else if (const size_t colon = hostAndPort.rfind(':'); colon != std::string_view::npos) {
    host = hostAndPort.substr(0, colon);
    port = hostAndPort.substr(colon + 1);
    hasPort = true;
  }
  if (host.empty()) throw base::Error(kNoHost);
  if (!hasPort) return;
  unsigned number = 0;
  for (const char c : port) {
    if (c < '0' || c > '9' || number > 65535) throw base::Error(kBadPort);
    number = number * 10 + static_cast<unsigned>(c - '0');
  }
  if (number < 1 || number > 65535) throw base::Error(kBadPort);
}

}  // namespace

HttpAddress ReadHttpAddress(std::string_view text) {
  // What no address may hold unencoded: one library would refuse it, another send it as it is,
  // and no shell takes a quote in a quoted word.
  for (const char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F ||
        std::string_view(kNeverInAnAddress).find(c) != std::string_view::npos)
      throw base::Error(
          std::string("an address holds no blanks, no control characters and none of ") +
          kNeverInAnAddress);
  // A user part with a password, however the rest is spelt: in whatever some library could take
  // for the authority, a colon before its last @ would be read as a password by one of them.
  const size_t authorityStart = AuthorityStart(text);
  const std::string_view authorityAsWritten =
      text.substr(authorityStart, text.find_first_of("/?#", authorityStart) - authorityStart);
  if (const size_t at = authorityAsWritten.rfind('@');
      at != std::string_view::npos &&
      authorityAsWritten.substr(0, at).find(':') != std::string::npos)
    throw base::Error(kPasswordRefused);
  // The scheme written out, not guessed by a library from a bare name: which of the two is
  // meant decides whether the exchange is encrypted.
  const bool https = StartsIgnoringCase(text, "https://");
  if (!https && !StartsIgnoringCase(text, "http://"))
    throw base::Error("the address must start with http:// or https://");
  CheckHostAndPort(text.substr(text.find("//") + 2));

  // Then the library's own reading, which is what is sent.
  const LibraryUrl read = ReadWithHttpLibrary(text);
  switch (read.fault) {
    case LibraryUrl::Fault::kNone:
      break;
    case LibraryUrl::Fault::kBadPort:
      throw base::Error(kBadPort);
    case LibraryUrl::Fault::kBadIpv6:
      throw base::Error(kBadIpv6);
    case LibraryUrl::Fault::kNoHost:
      throw base::Error(kNoHost);
    case LibraryUrl::Fault::kMalformed:
      throw base::Error(
          "the address is malformed" +
          (read.detail.empty() ? std::string() : " (" + base::VisibleText(read.detail) + ")"));
  }
  if (read.hasPassword) throw base::Error(kPasswordRefused);
  if (read.scheme != (https ? "https" : "http"))
    throw base::Error("the address must start with http:// or https://");
  if (read.host.empty()) throw base::Error(kNoHost);
  if (read.port && (*read.port < 1 || *read.port > 65535)) throw base::Error(kBadPort);
  return HttpAddress{read.urlWithoutUser, read.host, read.userName, https};
}

std::string AddressInMessages(std::string_view text) {
  try {
    return base::VisibleText(ReadHttpAddress(text).url, kMaxShownCharacters);
  } catch (const base::Error&) {
  }
  std::string shown(text);
  if (const size_t at = text.rfind('@'); at != std::string_view::npos)
    shown = std::string(text.substr(0, SchemePrefix(text))) + std::string(text.substr(at + 1));
  return base::VisibleText(shown, kMaxShownCharacters);
}

std::string UnencryptedPasswordWarning(const HttpAddress& address) {
  if (address.secure || address.userName.empty()) return {};
  return "the password for " + base::VisibleText(address.url, kMaxShownCharacters) +
         " travels unencrypted over http://; an https:// address keeps it from others on the way";
}

}  // namespace brask::platform
