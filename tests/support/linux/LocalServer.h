#pragma once
// Plain TCP on 127.0.0.1 for the tests of sending: a socket with a port of its own that listens
// or not, and a one-request HTTP server that answers whatever the test says.
#include <optional>
#include <string>

namespace brask::test {

class LocalSocket {
 public:
  // Listening with that queue length, or only bound (its port refuses connections).
  explicit LocalSocket(std::optional<int> backlog);
  ~LocalSocket();
  LocalSocket(const LocalSocket&) = delete;
  LocalSocket& operator=(const LocalSocket&) = delete;
  int fd() const { return fd_; }
  // scheme://127.0.0.1:PORT/ocsinventory
  std::string Url(const char* scheme = "http") const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Connects a plain client to the socket, which fills a queue of length 0. The caller closes it.
int FillQueue(const LocalSocket& server);

// Accepts one connection, reads the request whole (headers, then as many body bytes as it
// announced), sends `answer` and closes. Returns the request as it came.
std::string ServeOne(const LocalSocket& server, const std::string& answer);

}  // namespace brask::test
