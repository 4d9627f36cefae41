// HttpPost over real sockets on 127.0.0.1 that misbehave the ways a server can: a port nobody
// listens on, a server that takes the connection and never answers, one whose queue is full so
// the connection never stands, a TLS server that never finishes its handshake. Each ends with
// its own cause within the bound given. And what goes over the wire: the body byte for byte,
// its type, basic authentication, and the server's status and answer as they came.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "base/Error.h"
#include "platform/Http.h"
#include "support/linux/LocalServer.h"

namespace brask::platform {
namespace {

using test::LocalSocket;
using test::ServeOne;

using Clock = std::chrono::steady_clock;

struct Outcome {
  std::string message;
  double seconds;
};

Outcome Failure(HttpRequest request) {
  const auto start = Clock::now();
  std::string message = "no error";
  try {
    HttpPost(request);
  } catch (const base::Error& e) {
    message = e.what();
  }
  return {message, std::chrono::duration<double>(Clock::now() - start).count()};
}

TEST(HttpPost, EachFailureHasItsCauseWithinTheBound) {
  LocalSocket notListening(std::nullopt);  // bound, so no one else takes the port meanwhile
  LocalSocket silent(8);                   // takes connections, never reads or answers
  LocalSocket full(0);                     // one waiting connection fills its queue
  const int queued = test::FillQueue(full);
  const struct {
    const char* what;
    std::string url;
    const char* message;
    double atLeast, below;
  } cases[] = {
      {"a port nobody listens on", notListening.Url(),
       "connection refused: nothing listens on that port", 0, 1},
      {"no answer", silent.Url(), "no answer within 2 s", 2, 4},
      {"a connection that never stands", full.Url(), "no connection within 1 s", 1, 3},
      {"a TLS handshake that never ends", silent.Url("https"), "no connection within 1 s", 1, 3},
      {"another scheme", "ftp://127.0.0.1/ocsinventory",
       "the address must start with http:// or https://", 0, 1},
      {"a password in the address", "http:/technik:tajne@127.0.0.1:1/ocsinventory",
       "the address holds a password; give it in BRASK_SERVER_PASSWORD instead", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HttpRequest request;
    request.url = c.url;
    request.body = "body";
    request.connectTimeout = std::chrono::seconds(1);
    request.totalTimeout = std::chrono::seconds(2);
    const Outcome outcome = Failure(request);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_GE(outcome.seconds, c.atLeast * 0.95);
    EXPECT_LT(outcome.seconds, c.below);
  }
  ::close(queued);
}

// Answers that are no HTTP, or break off, each with its cause: an SSH server's banner is no
// address fault, and an endless answer is cut off at the bound.
TEST(HttpPost, AnAnswerThatIsNoHttpHasItsCause) {
  const struct {
    const char* what;
    std::string answer;
    std::string message;
  } cases[] = {
      {"an SSH server", "SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n", "the server's answer is no HTTP ("},
      {"nothing", "", "the server closed the connection without an answer"},
      {"cut off in the body",
       "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nabc",
       "the connection broke ("},
      {"larger than the bound",
       "HTTP/1.1 200 OK\r\nContent-Length: 17000000\r\nConnection: close\r\n\r\n" +
           std::string(17000000, 'x'),
       "the answer is larger than 16777216 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LocalSocket server(4);
    auto served = std::async(std::launch::async, [&] { return ServeOne(server, c.answer); });
    HttpRequest request;
    request.url = server.Url();
    request.body = "body";
    request.totalTimeout = std::chrono::seconds(10);
    const Outcome outcome = Failure(request);
    EXPECT_EQ(outcome.message.rfind(c.message, 0), 0u) << outcome.message;
    EXPECT_LT(outcome.seconds, 5);
    served.get();
  }
}

// A request as the program makes it, with the bounds it does not change: 10 s until the
// connection stands, 60 s for the whole exchange.
TEST(HttpPost, TheDefaultBoundsAreTenSecondsToConnectAndSixtyInAll) {
  LocalSocket silent(8);
  LocalSocket full(0);
  const int queued = test::FillQueue(full);
  const auto defaultRequest = [](const std::string& url) {
    HttpRequest request;
    request.url = url;
    request.body = "body";
    return request;
  };
  auto neverConnects =
      std::async(std::launch::async, [&] { return Failure(defaultRequest(full.Url())); });
  const Outcome neverAnswers = Failure(defaultRequest(silent.Url()));
  const Outcome connects = neverConnects.get();
  EXPECT_EQ(connects.message, "no connection within 10 s");
  EXPECT_GE(connects.seconds, 9.5);
  EXPECT_LT(connects.seconds, 13);
  EXPECT_EQ(neverAnswers.message, "no answer within 60 s");
  EXPECT_GE(neverAnswers.seconds, 59.5);
  EXPECT_LT(neverAnswers.seconds, 65);
  ::close(queued);
}

TEST(HttpPost, TheRequestAsSentAndTheAnswerAsItCame) {
  const std::string kBinaryAnswer("\x78\x9C\0ab", 5);
  std::string body = "zlib";
  body += std::string("\0\x01\xFF\r\n", 5);  // bytes, not text
  const struct {
    const char* what;
    std::string user, password;
    std::string answer;
    long status;
    std::string answerBody;
    std::string authorization;  // the header line expected, or empty for none
  } cases[] = {
      {"a reply", "", "",
       "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n" + kBinaryAnswer, 200,
       kBinaryAnswer, ""},
      {"a refusal with basic authentication", "technik", "zażółć:1",
       "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\nConnection: close\r\n\r\noops",
       500, "oops", "Authorization: Basic dGVjaG5pazp6YcW8w7PFgsSHOjE=\r\n"},
      {"a redirect is not followed", "", "",
       "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n"
       "Connection: close\r\n\r\n",
       302, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LocalSocket server(4);
    auto served = std::async(std::launch::async, [&] { return ServeOne(server, c.answer); });
    HttpRequest request;
    request.url = server.Url();
    request.body = body;
    request.contentType = "application/x-compress";
    request.userName = c.user;
    request.password = c.password;
    request.totalTimeout = std::chrono::seconds(10);
    const HttpResponse response = HttpPost(request);
    const std::string sent = served.get();
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, c.answerBody);
    EXPECT_EQ(sent.rfind("POST /ocsinventory HTTP/1.1\r\n", 0), 0u) << sent;
    EXPECT_NE(sent.find("\r\nContent-Type: application/x-compress\r\n"), std::string::npos);
    EXPECT_EQ(sent.substr(sent.size() - body.size()), body);
    if (c.authorization.empty())
      EXPECT_EQ(sent.find("Authorization:"), std::string::npos) << sent;
    else
      EXPECT_NE(sent.find(c.authorization), std::string::npos) << sent;
  }
}

}  // namespace
}  // namespace brask::platform
