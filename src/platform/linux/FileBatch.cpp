#include "platform/linux/FileBatch.h"

#include <fcntl.h>
#include <liburing.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/linux/SmallFile.h"

namespace brask::platform::os_linux {

namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
// sysfs attributes and /proc values are far shorter; a file that fills the buffer is read
// again the plain way, whole.
constexpr unsigned kBuffer = 512;
constexpr unsigned kEntries = 512;
// A read opens its file into a slot of the ring's own table (a descriptor that is never in the
// process's), so that the read and the close can follow the open within one submission. Each
// read takes three entries.
constexpr unsigned kSlots = kEntries / 3;

// What a completion answers: the step's number and which of its parts.
enum Part : uint64_t { kOpen, kRead, kClose };

uint64_t Tag(size_t step, Part part) {
  return static_cast<uint64_t>(step) << 2 | part;
}

}  // namespace

struct FileBatch::Ring {
  io_uring ring{};
  bool ready = false;  // set up, so to be torn down
  // Waiting failed with entries under way: they may still write to the buffers and close
  // descriptors, so the ring is never freed, nor those descriptors closed here.
  bool lost = false;
  std::vector<char> buffers = std::vector<char>(size_t{kSlots} * kBuffer);

  ~Ring() {
    if (ready) io_uring_queue_exit(&ring);
  }

  // The ring, or none where the kernel cannot chain a read to the open before it, or would stop
  // a submission at its first bad entry.
  static std::unique_ptr<Ring> Create() {
    auto ring = std::make_unique<Ring>();
    ring->ready = io_uring_queue_init(kEntries, &ring->ring, IORING_SETUP_SUBMIT_ALL) == 0;
    if (!ring->ready) return nullptr;
    if (!(ring->ring.features & IORING_FEAT_LINKED_FILE) ||
        io_uring_register_files_sparse(&ring->ring, kSlots) < 0)
      return nullptr;
    return ring;
  }

  // Submits the queued entries and hands each completion to `complete`, waiting for all of
  // them. False when the kernel did not take every entry (those it took have completed), or
  // when waiting failed (`lost`).
  template <typename Complete>
  bool SubmitAndReap(Complete complete) {
    const unsigned queued = io_uring_sq_ready(&ring);
    for (int attempt = 0; attempt < 3 && io_uring_sq_ready(&ring) > 0; ++attempt)
      if (const int sent = io_uring_submit(&ring); sent < 0 && sent != -EINTR && sent != -EAGAIN)
        break;
    // Every entry taken gives one completion.
    const unsigned expected = queued - io_uring_sq_ready(&ring);
    for (unsigned reaped = 0; reaped < expected;) {
      io_uring_cqe* cqe = nullptr;
      if (const int waited = io_uring_wait_cqe(&ring, &cqe); waited == -EINTR) {
        continue;
      } else if (waited < 0) {
        lost = true;
        return false;
      }
      unsigned head, seen = 0;
      io_uring_for_each_cqe(&ring, head, cqe) {
        complete(cqe->user_data, cqe->res);
        ++seen;
      }
      io_uring_cq_advance(&ring, seen);
      reaped += seen;
    }
    return expected == queued;
  }
};

char* FileBatch::Buffer(unsigned slot) {
  return &ring_->buffers[size_t{slot} * kBuffer];
}

// The process keeps the ring of its last batch for the next (each source of the machine's
// facts reads on a thread of its own): setting one up and tearing it down, mapping and
// unmapping its memory, costs as much as a hundred steps in it. Never destroyed, as a batch
// on a thread left behind may end after main.
std::unique_ptr<FileBatch::Ring> FileBatch::SpareRing(std::unique_ptr<Ring> kept) {
  static auto* const lock = new std::mutex;
  static auto* const spare = new std::unique_ptr<Ring>;
  const std::lock_guard guard(*lock);
  if (!kept) return std::move(*spare);
  if (!*spare) *spare = std::move(kept);
  return kept;  // one is kept already: this one goes
}

FileBatch::FileBatch(Engine engine) {
  if (engine != Engine::Best) return;
  ring_ = SpareRing(nullptr);
  if (!ring_) ring_ = Ring::Create();
}

FileBatch::~FileBatch() {
  CloseFolders();
  // Every step has completed and every slot is closed again: the ring is as new.
  if (ring_) SpareRing(std::move(ring_));
}

size_t FileBatch::Add(Kind kind, int folder, std::string relative) {
  Step& step = steps_.emplace_back();
  step.kind = kind;
  step.folder = folder;
  step.relative = std::move(relative);
  return steps_.size() - 1;
}

size_t FileBatch::Read(int folder, std::string relative) {
  return Add(Kind::Read, folder, std::move(relative));
}

size_t FileBatch::Exists(int folder, std::string relative) {
  return Add(Kind::Exists, folder, std::move(relative));
}

size_t FileBatch::IsFolder(int folder, std::string relative) {
  return Add(Kind::IsFolder, folder, std::move(relative));
}

size_t FileBatch::OpenFolder(int folder, std::string relative) {
  return Add(Kind::OpenFolder, folder, std::move(relative));
}

void FileBatch::RunPlain(size_t first) {
  for (size_t i = first; i < steps_.size(); ++i) {
    Step& step = steps_[i];
    switch (step.kind) {
      case Kind::Read:
        step.text = ReadSmallFileAt(step.folder, step.relative.c_str());
        break;
      case Kind::Exists:
      case Kind::IsFolder: {
        struct stat st {};
        const bool follow = step.kind == Kind::IsFolder;
        step.found = ::fstatat(step.folder, step.relative.c_str(), &st,
                               follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
                     (!follow || S_ISDIR(st.st_mode));
        break;
      }
      case Kind::OpenFolder:
        // A folder the ring opened before it failed stays as it is.
        if (step.fd < 0) step.fd = ::openat(step.folder, step.relative.c_str(), kFolderFlags);
        break;
    }
  }
}

size_t FileBatch::Queue(size_t first) {
  io_uring& ring = ring_->ring;
  unsigned slots = 0;
  size_t next = first;
  for (; next < steps_.size() && io_uring_sq_space_left(&ring) >= 3 && slots < kSlots; ++next) {
    Step& step = steps_[next];
    const char* relative = step.relative.c_str();
    io_uring_sqe* sqe = io_uring_get_sqe(&ring);
    switch (step.kind) {
      case Kind::Read: {
        // Hard links: the read follows even a failed open (and fails on the empty slot), the
        // close even a short read, which every read of a small file is.
        step.slot = slots++;
        io_uring_prep_openat_direct(sqe, step.folder, relative, O_RDONLY, 0, step.slot);
        sqe->flags |= IOSQE_IO_HARDLINK;
        io_uring_sqe_set_data64(sqe, Tag(next, kOpen));
        sqe = io_uring_get_sqe(&ring);
        io_uring_prep_read(sqe, static_cast<int>(step.slot), Buffer(step.slot), kBuffer, 0);
        sqe->flags |= IOSQE_FIXED_FILE | IOSQE_IO_HARDLINK;
        io_uring_sqe_set_data64(sqe, Tag(next, kRead));
        sqe = io_uring_get_sqe(&ring);
        io_uring_prep_close_direct(sqe, step.slot);
        io_uring_sqe_set_data64(sqe, Tag(next, kClose));
        break;
      }
      case Kind::Exists:
      case Kind::IsFolder:
        // Opened without rights and closed again: unlike a stat, the ring does an open at once
        // rather than handing it to a worker thread.
        step.slot = slots++;
        io_uring_prep_openat_direct(sqe, step.folder, relative,
                                    O_PATH | (step.kind == Kind::Exists ? O_NOFOLLOW : O_DIRECTORY),
                                    0, step.slot);
        sqe->flags |= IOSQE_IO_HARDLINK;
        io_uring_sqe_set_data64(sqe, Tag(next, kOpen));
        sqe = io_uring_get_sqe(&ring);
        io_uring_prep_close_direct(sqe, step.slot);
        io_uring_sqe_set_data64(sqe, Tag(next, kClose));
        break;
      case Kind::OpenFolder:
        io_uring_prep_openat(sqe, step.folder, relative, kFolderFlags, 0);
        io_uring_sqe_set_data64(sqe, Tag(next, kOpen));
        break;
    }
  }
  return next;
}

void FileBatch::Complete(uint64_t tag, int result) {
  Step& step = steps_[static_cast<size_t>(tag >> 2)];
  switch (static_cast<Part>(tag & 3)) {
    case kOpen:
      if (step.kind == Kind::OpenFolder && result >= 0) step.fd = result;
      if (step.kind == Kind::Exists || step.kind == Kind::IsFolder) step.found = result >= 0;
      break;
    case kRead:
      // A failed open leaves the slot empty, and this read fails too.
      if (result < 0) break;
      if (static_cast<unsigned>(result) == kBuffer)
        step.text = ReadSmallFileAt(step.folder, step.relative.c_str());
      else
        step.text.emplace(Buffer(step.slot), static_cast<size_t>(result));
      break;
    case kClose:
      break;
  }
}

void FileBatch::Run() {
  const size_t first = done_;
  done_ = steps_.size();
  for (size_t next = first; ring_ && next < steps_.size();) {
    const size_t start = next;
    next = Queue(start);
    if (!ring_->SubmitAndReap([this](uint64_t tag, int result) { Complete(tag, result); })) {
      // The kernel is short of memory: from here on the plain way.
      DropRing();
      return RunPlain(start);
    }
  }
  if (!ring_) RunPlain(first);
}

void FileBatch::CloseFolders() {
  // The ring closes them in as few calls as it can; what it could not take is closed here.
  for (size_t next = 0; ring_ && next < steps_.size();) {
    for (; next < steps_.size() && io_uring_sq_space_left(&ring_->ring) > 0; ++next)
      if (steps_[next].fd >= 0) {
        io_uring_sqe* sqe = io_uring_get_sqe(&ring_->ring);
        io_uring_prep_close(sqe, steps_[next].fd);
        io_uring_sqe_set_data64(sqe, next);
      }
    if (!ring_->SubmitAndReap([this](uint64_t step, int) { steps_[step].fd = -1; })) {
      if (ring_->lost) return DropRing();
      DropRing();
    }
  }
  for (Step& step : steps_)
    if (step.fd >= 0) ::close(step.fd);
}

void FileBatch::DropRing() {
  if (ring_->lost) static_cast<void>(ring_.release());  // left to the entries under way
  ring_.reset();
}

}  // namespace brask::platform::os_linux
