// HttpPost with a CA file against real TLS servers on 127.0.0.1 (tls_server.py, which ctest
// starts around these tests): a server whose certificate the file's CA issued gets the request,
// body and password included; one it did not issue, or made out to another name, is refused
// with its cause before it has seen the body or the password; a file that is no CA file is
// named before anything is sent.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "base/Error.h"
#include "platform/Http.h"

namespace brask::platform {
namespace {

namespace fs = std::filesystem;

const fs::path kServerDir = BRASK_TLS_SERVER_DIR;
// "technik:zażółć 1" in base64, as basic authentication sends it.
constexpr char kPassword[] = "zażółć 1";
constexpr char kAuthorization[] = "Authorization: Basic dGVjaG5pazp6YcW8w7PFgsSHIDE=";

std::string Text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Utf8(const fs::path& file) {
  const std::u8string text = file.u8string();
  return std::string(text.begin(), text.end());
}

std::string Url(const std::string& server) {
  std::istringstream ports(Text(kServerDir / "ports"));
  std::string name, port;
  while (ports >> name >> port)
    if (name == server) return "https://127.0.0.1:" + port + "/ocsinventory";
  throw std::runtime_error("no server " + server + " in " + Utf8(kServerDir / "ports"));
}

fs::path Received(const std::string& server, int n) {
  return kServerDir / (server + "-" + std::to_string(n) + ".received");
}

int ConnectionsSoFar(const std::string& server) {
  int n = 0;
  while (fs::exists(Received(server, n + 1))) ++n;
  return n;
}

// Everything the server got on the connections after the first `before`, once the first of
// them has closed.
std::string ReceivedSince(const std::string& server, int before) {
  for (int i = 0; i < 100 && !fs::exists(Received(server, before + 1)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(fs::exists(Received(server, before + 1))) << "no connection to " << server;
  std::string all;
  for (int n = before + 1; fs::exists(Received(server, n)); ++n) all += Text(Received(server, n));
  return all;
}

HttpRequest Request(const std::string& server, const fs::path& caFile) {
  HttpRequest request;
  request.url = Url(server);
  request.body = std::string("the-body\0\x01\xFF", 11);
  request.contentType = "application/x-compress";
  request.userName = "technik";
  request.password = kPassword;
  request.caFile = caFile;
  request.connectTimeout = std::chrono::seconds(5);
  request.totalTimeout = std::chrono::seconds(10);
  return request;
}

class TempFile {
 public:
  TempFile(const char* name, const std::string& text) : path_(fs::temp_directory_path() / name) {
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~TempFile() { fs::remove(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(HttpsWithCaFile, AServerTheFilesCaIssuedGetsTheRequest) {
  // The right certificate second in a file of two: every certificate of the file counts.
  const TempFile both("brask-two-cas.pem",
                      Text(kServerDir / "other-ca.pem") + Text(kServerDir / "ca.pem"));
  for (const fs::path& caFile : {kServerDir / "ca.pem", both.path()}) {
    SCOPED_TRACE(Utf8(caFile));
    const int before = ConnectionsSoFar("trusted");
    const HttpRequest request = Request("trusted", caFile);
    const HttpResponse response = HttpPost(request);
    EXPECT_EQ(response.status, 200);
    // The server answers with the request as it came.
    EXPECT_EQ(response.body.rfind("POST /ocsinventory HTTP/1.1\r\n", 0), 0u) << response.body;
    EXPECT_NE(response.body.find(kAuthorization), std::string::npos) << response.body;
    EXPECT_EQ(response.body.substr(response.body.size() - request.body.size()), request.body);
    ReceivedSince("trusted", before);  // its connection closed, so the next count holds
  }
}

TEST(HttpsWithCaFile, AServerThatDoesNotCheckOutGetsNeitherBodyNorPassword) {
  const fs::path otherCa = kServerDir / "other-ca.pem";
  const struct {
    const char* server;
    fs::path caFile;
    std::string message;
  } cases[] = {
      {"trusted", otherCa,
       "the server's certificate is not trusted (127.0.0.1 is issued by no certificate of " +
           Utf8(otherCa) + ")"},
      {"other-name", kServerDir / "ca.pem",
       "the server's certificate is not trusted (it is made out to another name)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    const int before = ConnectionsSoFar(c.server);
    const auto start = std::chrono::steady_clock::now();
    std::string message = "no error";
    try {
      HttpPost(Request(c.server, c.caFile));
    } catch (const base::Error& e) {
      message = e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(message, c.message);
    const std::string received = ReceivedSince(c.server, before);
    EXPECT_EQ(received.find("Authorization"), std::string::npos) << received;
    EXPECT_EQ(received.find("the-body"), std::string::npos) << received;
  }
}

TEST(HttpsWithCaFile, AFileThatHoldsNoCertificateIsNamed) {
  const TempFile empty("brask-empty.pem", "");
  const TempFile key("brask-key.pem", Text(kServerDir / "ca.key"));
  const TempFile broken("brask-broken.pem",
                        "-----BEGIN CERTIFICATE-----\nnot base64 at all!\n"
                        "-----END CERTIFICATE-----\n");
  std::string cut = Text(kServerDir / "ca.pem");
  cut.resize(cut.find("-----END"));
  const TempFile unended("brask-unended.pem", Text(kServerDir / "other-ca.pem") + cut);
  const fs::path missing = fs::temp_directory_path() / "brask-no-such-ca.pem";
  const struct {
    fs::path file;
    std::string message;
  } cases[] = {
      {missing, "cannot read the CA file " + Utf8(missing) + " (No such file or directory)"},
      {empty.path(), "the CA file " + Utf8(empty.path()) +
                         " holds no certificate (no line -----BEGIN CERTIFICATE-----)"},
      {key.path(), "the CA file " + Utf8(key.path()) +
                       " holds no certificate (no line -----BEGIN CERTIFICATE-----)"},
      {broken.path(), "the CA file " + Utf8(broken.path()) + ": certificate 1 is no certificate"},
      {unended.path(), "the CA file " + Utf8(unended.path()) + ": certificate 2 has no end line"},
  };
  const int before = ConnectionsSoFar("trusted");
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.file));
    std::string message = "no error";
    try {
      HttpPost(Request("trusted", c.file));
    } catch (const base::Error& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
  }
  EXPECT_EQ(ConnectionsSoFar("trusted"), before) << "a connection was made";
}

}  // namespace
}  // namespace brask::platform
