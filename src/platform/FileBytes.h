#pragma once
// A whole file read into memory, up to a limit: dumps, memory images, the kernel's copies of the
// firmware tables. The callers say what a failure means for them; the cause and the system's
// error number are kept for that.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Error.h"

namespace brask::platform {

class FileReadError : public base::Error {
 public:
  enum class Cause {
    kOpen,        // "Cannot open <file>: <the system's reason>"
    kTooLarge,    // "<file>: the file is larger than <limit> bytes"
    kRead,        // "Cannot read <file>: <the system's reason>"
    kNotRegular,  // "<file> is not a regular file but <a FIFO, a device, a folder, ...>"
  };
  FileReadError(Cause cause, int systemError, const std::string& message)
      : base::Error(message), cause_(cause), systemError_(systemError) {}
  Cause cause() const { return cause_; }
  // errno of the failed step; 0 when the system gave none.
  int systemError() const { return systemError_; }

 private:
  Cause cause_;
  int systemError_;
};

// Every byte of `file`. FileReadError when it cannot be opened or read, or as soon as it turns
// out to hold more than `limit` bytes.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& file, size_t limit);

// ReadWholeFile of a regular file (or a link to one) only. Anything else is refused at once and
// never waited on (kNotRegular): a FIFO, a terminal or a link to /dev/stdin would block the
// reader until someone writes to it.
std::vector<uint8_t> ReadRegularFile(const std::filesystem::path& file, size_t limit);

}  // namespace brask::platform
