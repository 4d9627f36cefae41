// HttpPost over TLS against real servers on 127.0.0.1 (tls_server.py, which ctest starts around
// these tests): the server's certificate is checked against the system's store, or against the
// CA file alone, and so is the name it is made out to. A server that does not check out gets
// neither the body nor the password; only the server the CA file's CA issued for 127.0.0.1 does.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/Error.h"
#include "platform/Http.h"

namespace brask::platform {
namespace {

namespace fs = std::filesystem;

const fs::path kServerDir = BRASK_TLS_SERVER_DIR;
constexpr char kBody[] = "the-body";
constexpr char kPassword[] = "tajne";

std::string Text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Url(const std::string& server) {
  std::istringstream ports(Text(kServerDir / "ports"));
  std::string name, port;
  while (ports >> name >> port)
    if (name == server) return "https://127.0.0.1:" + port + "/ocsinventory";
  throw std::runtime_error("no server " + server + " in " + (kServerDir / "ports").string());
}

fs::path Received(const std::string& server, int n) {
  return kServerDir / (server + "-" + std::to_string(n) + ".received");
}

int ConnectionsSoFar(const std::string& server) {
  int n = 0;
  while (fs::exists(Received(server, n + 1))) ++n;
  return n;
}

// What the server got on the connections after the first `before`, once they have closed.
std::string ReceivedSince(const std::string& server, int before) {
  for (int i = 0; i < 100 && !fs::exists(Received(server, before + 1)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(fs::exists(Received(server, before + 1))) << "no connection to " << server;
  std::string all;
  for (int n = before + 1; fs::exists(Received(server, n)); ++n) all += Text(Received(server, n));
  return all;
}

// One test, so that no other test's connection to the servers comes between a case's count of
// connections and what it finds the server received.
TEST(Https, OnlyAServerWhoseCertificateChecksOutGetsTheRequest) {
  const fs::path ca = kServerDir / "ca.pem", otherCa = kServerDir / "other-ca.pem",
                 missing = kServerDir / "no-such-ca.pem";
  const std::string kUntrusted = "the server's certificate is not trusted (";
  const struct {
    const char* server;
    std::optional<fs::path> caFile;
    bool taken;
    std::string error;  // how the message starts; the rest is in curl's words
  } cases[] = {
      {"trusted", ca, true, ""},
      {"trusted", std::nullopt, false,
       kUntrusted + "SSL certificate problem: "},  // not in the store
      {"trusted", otherCa, false, kUntrusted + "SSL certificate problem: "},
      {"trusted", missing, false, "cannot read the CA file " + missing.string() + " ("},
      {"other-name", ca, false,
       kUntrusted + "SSL: no alternative certificate subject name matches"},
      {"other-name", std::nullopt, false, kUntrusted + "SSL certificate problem: "},
      {"other-name", otherCa, false, kUntrusted + "SSL certificate problem: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.server) + " with " + (c.caFile ? c.caFile->string() : "no CA file"));
    const int before = ConnectionsSoFar(c.server);
    HttpRequest request;
    request.url = Url(c.server);
    request.body = kBody;
    request.userName = "technik";
    request.password = kPassword;
    request.caFile = c.caFile;
    request.connectTimeout = std::chrono::seconds(5);
    request.totalTimeout = std::chrono::seconds(10);
    try {
      const HttpResponse response = HttpPost(request);
      EXPECT_TRUE(c.taken) << "taken by a server that does not check out";
      EXPECT_EQ(response.status, 200);
      // The server answers with the request as it came.
      EXPECT_NE(response.body.find("\r\nAuthorization: Basic dGVjaG5pazp0YWpuZQ==\r\n"),
                std::string::npos)
          << response.body;
      EXPECT_TRUE(response.body.ends_with(kBody)) << response.body;
      ReceivedSince(c.server, before);  // its connection closed, so the next case's count holds
    } catch (const base::Error& e) {
      EXPECT_FALSE(c.taken) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
      const std::string received = ReceivedSince(c.server, before);
      EXPECT_EQ(received.find("Authorization"), std::string::npos) << received;
      EXPECT_EQ(received.find(kBody), std::string::npos) << received;
    }
  }
}

}  // namespace
}  // namespace brask::platform
