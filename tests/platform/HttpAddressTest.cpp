// The server's address read as the HTTP library reads it: what is sent is what was checked, a
// password is found however the address is spelt, and no message shows it.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "platform/HttpAddress.h"

namespace brask::platform {
namespace {

std::string Refusal(std::string_view text) {
  try {
    ReadHttpAddress(text);
    return "read";
  } catch (const base::Error& e) {
    return e.what();
  }
}

TEST(HttpAddress, IsReadAsTheLibraryReadsIt) {
  const struct {
    std::string text, url, host, user;
    bool secure;
  } cases[] = {
      {"http://ocs.example.lan/ocsinventory", "http://ocs.example.lan/ocsinventory",
       "ocs.example.lan", "", false},
      {"HTTPS://ocs.example.lan:8443/ocsinventory?x=1",
       "https://ocs.example.lan:8443/ocsinventory?x=1", "ocs.example.lan", "", true},
      {"https://s%C5%82u%C5%BCba@ocs.example.lan/ocsinventory",
       "https://ocs.example.lan/ocsinventory", "ocs.example.lan", "służba", true},
#ifndef _WIN32  // Wine's WinHttpCrackUrl reads no IPv6 address (a host "[" on port 0)
      {"http://[::1]:8080/ocs", "http://[::1]:8080/ocs", "[::1]", "", false},
#endif
      {"http://127.0.0.1", "http://127.0.0.1/", "127.0.0.1", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const HttpAddress address = ReadHttpAddress(c.text);
    EXPECT_EQ(address.url, c.url);
    EXPECT_EQ(address.host, c.host);
    EXPECT_EQ(address.userName, c.user);
    EXPECT_EQ(address.secure, c.secure);
    EXPECT_EQ(AddressInMessages(c.text), c.url);
  }
}

TEST(HttpAddress, APasswordIsFoundHoweverTheAddressIsSpelt) {
  const std::string kRefused =
      "the address holds a password; give it in BRASK_SERVER_PASSWORD instead";
  const std::string kNeverInAnAddress =
      "an address holds no blanks, no control characters and none of \" < > \\ ^ ` { | }";
  const struct {
    std::string text, refusal, shown;
  } cases[] = {
      {"http://tech:tajne@ocs/ocs", kRefused, "http://ocs/ocs"},
      {"http:/tech:tajne@ocs/ocs", kRefused, "http:/ocs/ocs"},
      {"http:///tech:tajne@ocs/ocs", kRefused, "http:///ocs/ocs"},
      {"tech:tajne@ocs/ocs", kRefused, "ocs/ocs"},
      {"http:tech:tajne@ocs", kRefused, "http:ocs"},
      {"http://tech:@ocs/", kRefused, "http://ocs/"},
      {"http://tech:tajne@ocs:99999/", kRefused, "http://ocs:99999/"},
      {"http://a@tech:tajne@ocs/", kRefused, "http://ocs/"},
      {"http:\\\\tech:tajne@ocs\\ocs", kNeverInAnAddress, "http:\\\\ocs\\ocs"},
      {"http://tech:tajne@ocs/\r", kNeverInAnAddress, "http://ocs/\\r"},
      {"ftp://tech:tajne@ocs/", kRefused, "ocs/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Refusal(c.text), c.refusal);
    EXPECT_EQ(AddressInMessages(c.text), c.shown);
  }
}

TEST(HttpAddress, WhatIsNoAddressToSendToIsRefused) {
  const struct {
    std::string text, refusal;
  } cases[] = {
      {"ftp://ocs/ocs", "the address must start with http:// or https://"},
      {"ocs.example.lan/ocs", "the address must start with http:// or https://"},
      {"http:/ocs/ocs", "the address must start with http:// or https://"},
      {"https:///ocs", "no server name in the address"},
      {"http://", "no server name in the address"},
      {"http://ocs:0/", "the port must be a number from 1 to 65535"},
      {"http://ocs:65536/", "the port must be a number from 1 to 65535"},
      {"http://ocs:/", "the port must be a number from 1 to 65535"},
      {"http://ocs/a b",
       "an address holds no blanks, no control characters and none of \" < > "
       "\\ ^ ` { | }"},
      {"http://ocs/\"x\"",
       "an address holds no blanks, no control characters and none of \" < "
       "> \\ ^ ` { | }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Refusal(c.text), c.refusal);
  }
}

TEST(HttpAddress, AUserOverPlainHttpIsWarnedOf) {
  EXPECT_EQ(UnencryptedPasswordWarning(ReadHttpAddress("http://tech@ocs/ocs")),
            "the password for http://ocs/ocs travels unencrypted over http://; an https:// "
            "address keeps it from others on the way");
  EXPECT_EQ(UnencryptedPasswordWarning(ReadHttpAddress("https://tech@ocs/ocs")), "");
  EXPECT_EQ(UnencryptedPasswordWarning(ReadHttpAddress("http://ocs/ocs")), "");
}

}  // namespace
}  // namespace brask::platform
