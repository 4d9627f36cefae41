/*
 * Gives tests a real TCP peer on the loopback address. LocalSocket owns the listening or merely
 * bound descriptor, and the two functions borrow it, so it must outlive their calls. ServeOne
 * blocks until a client connects and has sent its request or hung up.
 */
#include "support/linux/LocalServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace brask::test {

LocalSocket::LocalSocket(std::optional<int> backlog) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in the address is still 0, so bind picks a free one and getsockname writes it back
  // for port_.
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      (backlog && ::listen(fd_, *backlog) != 0))
    throw std::runtime_error("no local socket");
  port_ = ntohs(address.sin_port);
}

LocalSocket::~LocalSocket() {
  ::close(fd_);
}

std::string LocalSocket::Url(const char* scheme) const {
  return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + "/ocsinventory";
}

int FillQueue(const LocalSocket& server) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  socklen_t length = sizeof address;
  ::getsockname(server.fd(), reinterpret_cast<sockaddr*>(&address), &length);
  // The kernel completes the connection without an accept, so it stays in the queue while the
  // returned descriptor is open.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0)
    throw std::runtime_error("cannot fill the queue");
  return fd;
}

std::string ServeOne(const LocalSocket& server, const std::string& answer) {
  const int client = ::accept4(server.fd(), nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return "no connection";
  std::string request;
  char buffer[4096];
  size_t wanted = std::string::npos;
  // Until the headers are complete, wanted is npos and the loop goes on.
  while (request.size() < wanted) {
    const ssize_t got = ::read(client, buffer, sizeof buffer);
    if (got <= 0) break;
    request.append(buffer, size_t(got));
    const size_t end = request.find("\r\n\r\n");
    if (wanted == std::string::npos && end != std::string::npos) {
      const size_t field = request.find("Content-Length: ");
      // With the blank line at 120 and "Content-Length: 30", wanted is 120 + 4 + 30 = 154. A
      // missing field is npos, which is not below end, and counts as no body.
      wanted = end + 4 + (field < end ? std::stoul(request.substr(field + 16)) : 0);
    }
  }
  // In pieces, as the client reads them; a client that hangs up early ends it (no SIGPIPE).
  for (size_t sent = 0; sent < answer.size();) {
    const ssize_t put = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
    if (put <= 0) {
      // The mark in the returned request lets a test tell a cut answer from a whole one.
      request += "(the answer was not sent whole)";
      break;
    }
    sent += size_t(put);
  }
  ::close(client);
  return request;
}

}  // namespace brask::test
