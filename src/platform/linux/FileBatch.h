#pragma once
// Many small files read, looked at or opened at once. Each file costs three system calls (open,
// read, close), and on a virtual machine whose kernel entries are dear each of those costs
// microseconds: a batch hands its steps to the kernel through io_uring, a few calls for
// hundreds of steps. Where the kernel refuses io_uring (too old, turned off by
// kernel.io_uring_disabled, blocked by a container's seccomp filter) each step is its own
// system call, with the same results.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brask::platform::os_linux {

class FileBatch {
 public:
  // Plain: one system call per step even where io_uring works (to test both ways alike).
  enum class Engine { Best, Plain };

  explicit FileBatch(Engine engine = Engine::Best);
  ~FileBatch();
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;

  // Steps queued until Run; each gives the number its result goes by. `folder` is a folder's
  // descriptor (OpenFolder::fd(), or Folder() of an earlier run) kept open until Run returns.
  // The file's text as ReadSmallFile gives it.
  size_t Read(int folder, std::string relative);
  // Whether the entry is there; a link counts without being followed.
  size_t Exists(int folder, std::string relative);
  // Whether it is a folder, or a link to one.
  size_t IsFolder(int folder, std::string relative);
  // A folder opened as OpenFolder does; the batch closes it when it ends.
  size_t OpenFolder(int folder, std::string relative);

  // Does every step queued since the last run. Steps of one run go in no set order.
  void Run();

  const std::optional<std::string>& Text(size_t step) const { return steps_[step].text; }
  bool Found(size_t step) const { return steps_[step].found; }  // of Exists and IsFolder
  int Folder(size_t step) const { return steps_[step].fd; }     // -1: it could not be opened

 private:
  enum class Kind { Read, Exists, IsFolder, OpenFolder };
  struct Step {
    Kind kind = Kind::Read;
    int folder = -1;
    std::string relative;
    std::optional<std::string> text;
    bool found = false;
    int fd = -1;
    unsigned slot = 0;  // its place in the ring's table of files and in its buffers
  };
  struct Ring;

  // Gives the spare ring (`kept` none), or keeps `kept` as the spare and gives what is left.
  static std::unique_ptr<Ring> SpareRing(std::unique_ptr<Ring> kept);
  size_t Add(Kind kind, int folder, std::string relative);
  void RunPlain(size_t first);
  size_t Queue(size_t first);  // queues steps from `first` while the ring has room; the next
  void Complete(uint64_t tag, int result);
  char* Buffer(unsigned slot);
  void CloseFolders();
  void DropRing();  // after a failure: the plain way from then on

  std::vector<Step> steps_;
  size_t done_ = 0;  // steps before this one have run
  std::unique_ptr<Ring> ring_;
};

}  // namespace brask::platform::os_linux
