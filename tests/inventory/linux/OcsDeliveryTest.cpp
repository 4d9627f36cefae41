// The OCS delivery around one POST, against a local HTTP server that answers as the test says:
// the document goes compressed in zlib's format under its DEVICEID, a reply counts only when it
// is an OCS reply that took the inventory, and every message names the server without the
// user part of its address.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

#include "base/Error.h"
#include "inventory/OcsDelivery.h"
#include "inventory/ZlibFormat.h"
#include "support/linux/LocalServer.h"

namespace brask::inventory {
namespace {

using test::LocalSocket;
using test::ServeOne;

const std::string kDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<REQUEST>\n"
    "  <DEVICEID>PC &amp; Co-2026-01-02-03-04-05</DEVICEID>\n  <QUERY>INVENTORY</QUERY>\n"
    "  <CONTENT><HARDWARE><CHECKSUM>2097151</CHECKSUM></HARDWARE></CONTENT>\n</REQUEST>\n";

std::string Answer(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) +
         " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
         body;
}

std::string Reply(const std::string& response) {
  return ZlibCompress("<?xml version='1.0' encoding='UTF-8'?>\n<REPLY>\n  <RESPONSE>" + response +
                      "</RESPONSE>\n</REPLY>\n");
}

TEST(SendOcsInventory, TheDocumentGoesCompressedAndTheReplyIsRead) {
  for (const char* response : {"NO_ACCOUNT_UPDATE", "ACCOUNT_UPDATE"}) {
    SCOPED_TRACE(response);
    LocalSocket server(4);
    auto served = std::async(std::launch::async,
                             [&] { return ServeOne(server, Answer(200, Reply(response))); });
    const OcsDeliveryResult result = SendOcsInventory(server.Url(), kDocument, {});
    const std::string request = served.get();
    EXPECT_EQ(result.deviceId, "PC & Co-2026-01-02-03-04-05");
    EXPECT_EQ(result.response, response);
    const size_t bodyStart = request.find("\r\n\r\n") + 4;
    EXPECT_EQ(ZlibInflate(request.substr(bodyStart), 1 << 20), kDocument);
  }
}

TEST(SendOcsInventory, AnAnswerThatDoesNotTakeTheInventoryFails) {
  const struct {
    const char* what;
    std::string answer;
    std::string cause;
  } cases[] = {
      {"a refusal", Answer(400, ""),
       "the server answered HTTP 400 (the server refused the document)"},
      {"a server error", Answer(500, "<html>"),
       "the server answered HTTP 500 (the server failed on the document)"},
      {"a login page", Answer(401, ""),
       "the server answered HTTP 401 (the user name or password was not accepted)"},
      {"another status", Answer(418, ""), "the server answered HTTP 418"},
      {"an uncompressed page", Answer(200, "<html>it works</html>"),
       "the answer is no OCS Inventory reply: not in zlib's format: "},
      {"a reply without RESPONSE", Answer(200, ZlibCompress("<REPLY/>")),
       "the answer is no OCS Inventory reply: no RESPONSE in it"},
      {"another answer", Answer(200, Reply("STOP")),
       "the server did not take the inventory, it answered STOP"},
      // Shown, not obeyed: a CR would send the terminal's cursor back over the line.
      {"an answer with a CR", Answer(200, Reply("STOP&#13;NO_ACCOUNT_UPDATE")),
       "the server did not take the inventory, it answered STOP\\rNO_ACCOUNT_UPDATE"},
      {"an answer of 3 MB", Answer(200, Reply(std::string(3 << 20, 'x'))),
       "the server did not take the inventory, it answered " + std::string(100, 'x') +
           "\u2026 (3145728 bytes in all)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LocalSocket server(4);
    auto served = std::async(std::launch::async, [&] { return ServeOne(server, c.answer); });
    try {
      SendOcsInventory(server.Url(), kDocument, {});
      ADD_FAILURE() << "taken";
    } catch (const base::Error& e) {
      const std::string prefix = "cannot send to " + server.Url() + ": " + c.cause;
      EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
      EXPECT_LT(std::string(e.what()).size(), 500u);
    }
    served.get();
  }
}

// Refused before anything is sent: the server would take the connection and say so.
TEST(SendOcsInventory, WhatIsWrongOnOurSideIsRefusedWithoutSending) {
  LocalSocket server(4);
  const std::string host = server.Url().substr(7);  // 127.0.0.1:PORT/ocsinventory
  const struct {
    const char* what;
    std::string url, document;
    std::optional<std::string> password;
    std::string message;
  } cases[] = {
      {"a password in the address", "http://technik:tajne%21@" + host, kDocument, std::nullopt,
       "cannot send to http://" + host +
           ": the address holds a password; give it in BRASK_SERVER_PASSWORD instead"},
      {"a password after one slash", "http:/technik:tajne@" + host, kDocument, std::nullopt,
       "cannot send to http:/" + host +
           ": the address holds a password; give it in BRASK_SERVER_PASSWORD instead"},
      {"a password after three slashes", "http:///technik:tajne@" + host, kDocument, "x",
       "cannot send to http:///" + host +
           ": the address holds a password; give it in BRASK_SERVER_PASSWORD instead"},
      {"a password without a scheme", "technik:tajne@" + host, kDocument, "x",
       "cannot send to " + host +
           ": the address holds a password; give it in BRASK_SERVER_PASSWORD instead"},
      {"a user without password", "http://technik@" + host, kDocument, std::nullopt,
       "cannot send to http://" + host +
           ": the address names a user, but no password was given (BRASK_SERVER_PASSWORD)"},
      {"no DEVICEID", "http://" + host, "<REQUEST><QUERY>INVENTORY</QUERY></REQUEST>", "x",
       "cannot send to http://" + host + ": the document has no REQUEST with a DEVICEID"},
      {"another document", "http://" + host,
       "<REPLY><DEVICEID>x-2026-01-02-03-04-05</DEVICEID></REPLY>", std::nullopt,
       "cannot send to http://" + host + ": the document has no REQUEST with a DEVICEID"},
      {"not XML", "http://" + host, "DEVICEID=x", std::nullopt,
       "cannot send to http://" + host + ": the document is not well-formed XML: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OcsDeliveryOptions options;
    options.password = c.password;
    try {
      SendOcsInventory(c.url, c.document, options);
      ADD_FAILURE() << "taken";
    } catch (const base::Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
      EXPECT_EQ(std::string(e.what()).find("tajne"), std::string::npos);
    }
  }
  // Nothing came to the server: no connection waits to be taken.
  ::fcntl(server.fd(), F_SETFL, O_NONBLOCK);
  const int connection = ::accept(server.fd(), nullptr, nullptr);
  EXPECT_LT(connection, 0) << "a connection was made";
  if (connection >= 0) ::close(connection);
}

// A user and password go as basic authentication; the message of a failure names neither.
TEST(SendOcsInventory, TheUserGoesAsBasicAuthenticationAndNeverIntoAMessage) {
  LocalSocket server(4);
  const std::string url = "http://s%C5%82u%C5%BCba@" + server.Url().substr(7);
  auto served = std::async(std::launch::async, [&] { return ServeOne(server, Answer(401, "")); });
  OcsDeliveryOptions options;
  options.password = "tajne hasło";
  try {
    SendOcsInventory(url, kDocument, options);
    ADD_FAILURE() << "taken";
  } catch (const base::Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot send to " + server.Url() +
                  ": the server answered HTTP 401 (the user name or password was not accepted)");
  }
  // służba:tajne hasło
  EXPECT_NE(served.get().find("\r\nAuthorization: Basic c8WCdcW8YmE6dGFqbmUgaGFzxYJv\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace brask::inventory
