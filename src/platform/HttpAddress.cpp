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
  const LibraryUrl read = ReadWithHttpLibrary(text);
  switch (read.fault) {
    case LibraryUrl::Fault::kNone:
      break;
    case LibraryUrl::Fault::kBadPort:
      throw base::Error("the port must be a number from 1 to 65535");
    case LibraryUrl::Fault::kBadIpv6:
      throw base::Error("the server's IPv6 address is malformed");
    case LibraryUrl::Fault::kNoHost:
      throw base::Error("no server name in the address");
    case LibraryUrl::Fault::kMalformed:
      throw base::Error(
          "the address is malformed" +
          (read.detail.empty() ? std::string() : " (" + base::VisibleText(read.detail) + ")"));
  }
  // Whatever else is wrong, a password is the first thing to say: it must go.
  if (read.hasPassword) throw base::Error(kPasswordRefused);
  // The scheme written out, not guessed by the library from a bare name: which of the two
  // is meant decides whether the exchange is encrypted.
  const bool http = StartsIgnoringCase(text, "http://") && read.scheme == "http";
  const bool https = StartsIgnoringCase(text, "https://") && read.scheme == "https";
  if (!http && !https) throw base::Error("the address must start with http:// or https://");
  // A third slash is read by some libraries as the start of the host name, by others as an
  // empty one: which server is meant is not plain.
  const size_t authority = text.find("//") + 2;
  if (authority >= text.size() || text[authority] == '/' || text[authority] == '\\' ||
      read.host.empty())
    throw base::Error("no server name in the address");
  // "host:" with no number after the colon: the library takes its scheme's port, but what
  // the technician meant to write is not plain.
  const size_t authorityEnd = text.find_first_of("/?#", authority);
  const std::string_view hostAndPort = text.substr(authority, authorityEnd - authority);
  if ((read.port && (*read.port < 1 || *read.port > 65535)) || hostAndPort.ends_with(':'))
    throw base::Error("the port must be a number from 1 to 65535");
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
