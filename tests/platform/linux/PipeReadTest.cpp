// A table may come through a pipe (`brask report --from <(zcat table.gz)`): the whole file is
// read as it comes, in more pieces than one read takes, to the writer's end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/FileBytes.h"
#include "support/Fixtures.h"

namespace brask::platform {
namespace {

TEST(ReadWholeFile, ReadsANamedPipeToItsWritersEnd) {
  test::TempDir dir;
  const auto fifo = dir.path() / "table";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::vector<uint8_t> sent(200003);
  for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<uint8_t>(i * 7 + i / 251);
  // Written in small pieces, so that the reader often finds less than it asked for. Bounded
  // whatever the reader does: a reader that never opens the pipe, or leaves early, ends the
  // writer instead of hanging the test.
  std::thread writer([&] {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);  // a write to a closed pipe: EPIPE
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int fd;
    while ((fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 && errno == ENXIO &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, 0);
    for (size_t at = 0; at < sent.size();) {
      const ssize_t put = ::write(fd, sent.data() + at, std::min<size_t>(1000, sent.size() - at));
      if (put <= 0) break;
      at += size_t(put);
    }
    ::close(fd);
  });
  std::vector<uint8_t> got;
  EXPECT_NO_THROW(got = ReadWholeFile(fifo, 1 << 20));
  writer.join();
  EXPECT_EQ(got, sent);
}

}  // namespace
}  // namespace brask::platform
