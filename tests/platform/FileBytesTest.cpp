// Reading a whole file with a limit: every byte, the limit itself allowed and one byte more
// refused, and a file that cannot be opened, each with the cause its callers word it by.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "platform/FileBytes.h"
#include "support/Fixtures.h"

namespace brask::platform {
namespace {

std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return bytes;
}

void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

FileReadError FailureOf(const std::filesystem::path& file, size_t limit) {
  try {
    ReadWholeFile(file, limit);
  } catch (const FileReadError& e) {
    return e;
  }
  ADD_FAILURE() << "no error reading " << file;
  return FileReadError(FileReadError::Cause::kRead, 0, "");
}

// Larger than one read of the buffer, so the pieces must be put together in order.
TEST(ReadWholeFile, EveryByteUpToTheLimit) {
  test::TempDir dir;
  for (const size_t size : {size_t{0}, size_t{1}, size_t{65536}, size_t{200003}}) {
    SCOPED_TRACE(size);
    const auto file = dir.path() / "bytes.bin";
    Write(file, Pattern(size));
    EXPECT_EQ(ReadWholeFile(file, size), Pattern(size));
    if (size == 0) continue;
    const FileReadError e = FailureOf(file, size - 1);
    EXPECT_EQ(e.cause(), FileReadError::Cause::kTooLarge);
    EXPECT_EQ(std::string(e.what()),
              file.string() + ": the file is larger than " + std::to_string(size - 1) + " bytes");
  }
}

TEST(ReadWholeFile, AFileThatCannotBeOpened) {
  test::TempDir dir;
  const auto file = dir.path() / "missing.bin";
  const FileReadError e = FailureOf(file, 100);
  EXPECT_EQ(e.cause(), FileReadError::Cause::kOpen);
  EXPECT_EQ(e.systemError(), ENOENT);
  EXPECT_EQ(std::string(e.what()).rfind("Cannot open " + file.string() + ": ", 0), 0u) << e.what();
}

}  // namespace
}  // namespace brask::platform
