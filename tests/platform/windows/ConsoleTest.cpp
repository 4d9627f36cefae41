// Windows: what brask.exe writes to a file or a pipe, and what becomes of a write that fails.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>

#include "base/Error.h"
#include "platform/windows/Console.h"
#include "support/Fixtures.h"

namespace brask::platform {
namespace {

using os_windows::OutputKind;
using os_windows::WriteToHandle;

// Returns the exact bytes that WriteToHandle leaves in a new file, so that line ending translation
// is judged by what reaches the disk and not by a return value.
std::string WrittenToAFile(std::string_view data, OutputKind kind) {
  test::TempDir dir;
  const auto path = dir.path() / "out.txt";
  // Share mode 0 locks everyone else out, so the handle has to be closed before the stream below
  // can open the same path.
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE);
  WriteToHandle(file, data, kind);
  ::CloseHandle(file);
  // Text mode would turn each CR LF back into LF on Windows and hide the very difference under
  // test.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ConsoleOnWindows, TextGetsCrLfAndBytesStayAsTheyAre) {
  EXPECT_EQ(WrittenToAFile("Pami\xC4\x99\xC4\x87\n\nend", OutputKind::Text),
            "Pami\xC4\x99\xC4\x87\r\n\r\nend");
  // The length is given because the data begins with a NUL: built from the pointer alone, the view
  // would be empty. The CR LF already in the data must not grow a second CR.
  EXPECT_EQ(WrittenToAFile(std::string_view("\0\n\r\n\xFF", 5), OutputKind::Bytes),
            std::string_view("\0\n\r\n\xFF", 5));
}

// `brask report | more`, left early: the rest of the report is simply not wanted.
TEST(ConsoleOnWindows, APipeWithoutItsReaderIsNoError) {
  HANDLE reader = nullptr, writer = nullptr;
  // With the read end closed before the first write, that write fails at once instead of waiting
  // for someone to make room for 100000 bytes.
  ASSERT_TRUE(::CreatePipe(&reader, &writer, nullptr, 0));
  ::CloseHandle(reader);
  for (const auto kind : {OutputKind::Text, OutputKind::Bytes})
    EXPECT_NO_THROW(WriteToHandle(writer, std::string(100000, 'x'), kind));
  ::CloseHandle(writer);
}

TEST(ConsoleOnWindows, AFailedWriteIsAnErrorWithTheSystemsReason) {
  test::TempDir dir;
  const auto path = dir.path() / "read-only.txt";
  std::ofstream(path) << "x";
  // The handle is valid but lacks write access, so opening succeeds and it is the write itself
  // that the system refuses.
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  try {
    WriteToHandle(file, "report\n", OutputKind::Text);
    ADD_FAILURE() << "no error";
  } catch (const base::Error& e) {
    const std::string message = e.what();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The size check after it requires some reason to follow the prefix.
    EXPECT_EQ(message.rfind("cannot write to standard output: ", 0), 0u) << message;
    EXPECT_GT(message.size(), std::string("cannot write to standard output: ").size());
  }
  ::CloseHandle(file);
}

}  // namespace
}  // namespace brask::platform
