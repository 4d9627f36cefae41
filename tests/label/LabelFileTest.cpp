// The label file: its name, its bytes, that it is written completely or not at all, and that
// it never replaces another file, not even one written by another save in the same second.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <latch>
#include <limits>
#include <set>
#include <thread>

#include "base/Error.h"
#include "label/LabelFile.h"
#include "label/LabelFileHelpers.h"
#include "platform/CodePage.h"

namespace brask::label {
namespace {

using namespace labeltest;

// Narrows the UTF-16 file name through fs::path, so that it can be joined to a folder, compared
// with the names Entries gives and streamed into a failure message.
std::string Name(const std::tm& t) {
  return fs::path(LabelFileName(t)).string();
}

// Each field after the year keeps two digits, so names sort in the order of their times. LocalTime
// has already shifted the fields: 1 January 2000 arrives as tm_year 100 and tm_mon 0, and the name
// has to undo both shifts.
TEST(LabelFileName, DateAndTimeWithLeadingZeros) {
  EXPECT_EQ(LabelFileName(kSaved), u"2021-03-07 09_05_03.txt");
  EXPECT_EQ(LabelFileName(LocalTime(1999, 12, 31, 23, 59, 59)), u"1999-12-31 23_59_59.txt");
  EXPECT_EQ(LabelFileName(LocalTime(2000, 1, 1, 0, 0, 0)), u"2000-01-01 00_00_00.txt");
}

// The sum is checked through LabelFileName, so only the fields that appear in the name are
// compared.
TEST(LabelFileName, SecondsLaterCarryIntoMinutesHoursDaysMonthsAndYears) {
  struct Case {
    std::tm from;
    int seconds;
    std::u16string name;
  };
  // The 999-second case starts 2 seconds before midnight; the other 997 are 16 minutes and 37
  // seconds, hence 00_16_37 on the next day. The leap second counts as second 60, so one more
  // makes 61, which carries over as 00_00_01. The two February rows differ only in the year: 2024
  // has a 29th, 2023 goes straight to March.
  const Case cases[] = {
      {kSaved, 0, u"2021-03-07 09_05_03.txt"},
      {kSaved, 1, u"2021-03-07 09_05_04.txt"},
      {LocalTime(2021, 3, 7, 9, 5, 59), 1, u"2021-03-07 09_06_00.txt"},
      {LocalTime(2021, 3, 7, 9, 59, 59), 1, u"2021-03-07 10_00_00.txt"},
      {LocalTime(2021, 3, 7, 23, 59, 59), 1, u"2021-03-08 00_00_00.txt"},
      {LocalTime(2024, 2, 28, 23, 59, 59), 1, u"2024-02-29 00_00_00.txt"},
      {LocalTime(2023, 2, 28, 23, 59, 59), 1, u"2023-03-01 00_00_00.txt"},
      {LocalTime(1999, 12, 31, 23, 59, 59), 1, u"2000-01-01 00_00_00.txt"},
      {LocalTime(2021, 3, 7, 23, 59, 58), 999, u"2021-03-08 00_16_37.txt"},
      // A leap second, as localtime may give it.
      {LocalTime(2016, 12, 31, 23, 59, 60), 1, u"2017-01-01 00_00_01.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LabelFileName(SecondsLater(c.from, c.seconds)), c.name)
        << Name(c.from) << " + " << c.seconds;
}

TEST(LocalTimeNow, IsTheClocksTimeOnTheLocalCalendar) {
  // Two clock readings bracket the call. All three times are whole seconds and may be equal, so
  // the bounds below are inclusive.
  const std::time_t before = std::time(nullptr);
  std::tm now = LocalTimeNow();
  const std::time_t after = std::time(nullptr);
  // mktime reads the fields as local time, the reverse of what LocalTimeNow did. It may also
  // normalise them in place, which is why `now` is not const.
  const std::time_t back = std::mktime(&now);
  EXPECT_GE(back, before);
  EXPECT_LE(back, after);
}

TEST(LocalTimeNow, ATimeTheSystemCannotPutOnItsCalendarIsAnErrorThatNamesIt) {
  // localtime gives no date for it; the save must say so, not read through a null pointer.
  const std::time_t far = std::numeric_limits<std::time_t>::max();
  try {
    LocalTimeOf(far);
    ADD_FAILURE() << "no error";
  } catch (const base::Error& e) {
    // The message carries the raw count of seconds, since there is no date to show for it.
    EXPECT_EQ(std::string(e.what()), "Cannot tell the local date and time of " +
                                         std::to_string(far) + " seconds since 1970");
  }
}

TEST(EncodeLabelFile, LinesInTheAnsiCodePageEachEndingInCrLf) {
  struct Case {
    const char* what;
    unsigned codePage;
    std::vector<std::u16string> lines;
    std::string bytes;
  };
  // The lines have 11, 12 and 18 characters; with three CR LF pairs that is 41 + 6 = 47 bytes in a
  // single-byte code page. In UTF-8 the two Polish letters take two bytes each and the BOM three,
  // which makes 52. A hex escape swallows every hex digit after it, so take care when changing the
  // text that follows one: here it is a colon or a "P", which end it.
  const Case cases[] = {
      {"the 47-byte example", 1250, kLines,
       "Procesor: X\r\nPami\xEA\xE6: 8 GB\r\nKarta graficzna: Y\r\n"},
      {"three empty lines", 1250, {u"", u"", u""}, "\r\n\r\n\r\n"},
      {"UTF-8 starts with a BOM", 65001, kLines,
       "\xEF\xBB\xBFProcesor: X\r\nPami\xC4\x99\xC4\x87: 8 GB\r\nKarta graficzna: Y\r\n"},
      {"no BOM for other code pages", 1252, {u"a"}, "a\r\n"},
      // No system has a best fit for it in 1252 (Windows would write "Pamiec" for "Pamięć").
      {"a character the code page lacks is replaced", 1252, {u"Pami日"}, "Pami?\r\n"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so that each case is encoded under its own code page.
    const platform::ScopedAnsiCodePage codePage(c.codePage);
    EXPECT_EQ(EncodeLabelFile(c.lines), c.bytes) << c.what;
  }
  const platform::ScopedAnsiCodePage cp1250(1250);
  EXPECT_EQ(EncodeLabelFile(kLines).size(), 47u);
  EXPECT_EQ(EncodeLabelFile({u"", u"", u""}).size(), 6u);
}

TEST(ForceDirectories, MakesTheFolderWithItsParents) {
  test::TempDir dir;
  const fs::path deep = dir.path() / "a" / "b" / "Komputery";
  // The folder may come with or without a closing separator; both forms are tried. These calls
  // have no EXPECT of their own: an exception is what would fail the test.
  ForceDirectories(Wide(deep) + u"/");
  EXPECT_TRUE(fs::is_directory(deep));
  ForceDirectories(Wide(deep));  // an existing folder is fine
#if !defined(_WIN32)             // Windows lets only privileged users make symbolic links
  fs::create_directory_symlink(deep, dir.path() / "link");
  ForceDirectories(Wide(dir.path() / "link" / ""));  // a link to a folder counts
#endif
}

// The folder named as the technician knows it, then the system's reason; nothing is made.
TEST(ForceDirectories, AFolderThatCannotBeMadeIsNamedWithTheReason) {
  test::TempDir dir;
  std::ofstream(dir.path() / "Serwis") << "a file where a folder should be";
  const fs::path folder = dir.path() / "Serwis" / "Komputery";
  // Appending an empty path adds a closing separator. The message is expected to name the folder
  // without it, as `folder` has none.
  const std::string message = ErrorOf([&] { ForceDirectories(Wide(folder / "")); });
  const std::string prefix = "Cannot create folder \"" + folder.string() + "\". ";
  // The reason is worded differently by each system, so only the start is compared exactly, and
  // the next check asks that something follows it. A message shorter than the prefix simply
  // compares unequal.
  EXPECT_EQ(message.substr(0, prefix.size()), prefix);
  EXPECT_GT(message.size(), prefix.size()) << "no reason given";
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"Serwis"});
}

TEST(WriteLabelFile, WritesTheBytesUnderTheNameOfTheTime) {
  test::TempDir dir;
  const platform::ScopedAnsiCodePage cp1250(1250);
  // The folder is passed with its closing separator, and the full path of the file actually
  // written comes back. Callers need that result, because the name may belong to a later second
  // than the one passed in.
  const std::u16string path = WriteLabelFile(Wide(dir.path() / ""), kSaved, kLines);
  const fs::path file = dir.path() / "2021-03-07 09_05_03.txt";
  EXPECT_EQ(fs::path(path), file);
  // The expected bytes are encoded under the same code page as the file, so cp1250 has to stay
  // alive until here.
  EXPECT_EQ(ReadBytes(file), EncodeLabelFile(kLines));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{file.filename().string()})
      << "no temporary file is left";
}

// Whatever has the name (a label of the same second, a folder) stays as it was; the new file
// takes the first free name of the seconds after, also across midnight.
TEST(WriteLabelFile, ATakenNameMovesToTheNextFreeSecond) {
  struct Case {
    const char* what;
    std::tm saved;
    std::vector<std::string> taken;  // files, and folders when ending in "/"
    std::string written;
  };
  // In the third case seconds 03, 04 and 05 are taken by a file, a folder and a file, so the label
  // lands on 06. In the fourth, 03 and 05 are taken and the gap at 04 is used: the search stops at
  // the first free name and does not go past the last taken one.
  const Case cases[] = {
      {"a file of the same second", kSaved, {"2021-03-07 09_05_03.txt"}, "2021-03-07 09_05_04.txt"},
      {"a folder of that name", kSaved, {"2021-03-07 09_05_03.txt/"}, "2021-03-07 09_05_04.txt"},
      {"the next seconds are taken too",
       kSaved,
       {"2021-03-07 09_05_03.txt", "2021-03-07 09_05_04.txt/", "2021-03-07 09_05_05.txt"},
       "2021-03-07 09_05_06.txt"},
      {"a later second is free",
       kSaved,
       {"2021-03-07 09_05_03.txt", "2021-03-07 09_05_05.txt"},
       "2021-03-07 09_05_04.txt"},
      {"across midnight",
       LocalTime(2021, 12, 31, 23, 59, 59),
       {"2021-12-31 23_59_59.txt"},
       "2022-01-01 00_00_00.txt"},
  };
  const platform::ScopedAnsiCodePage cp1250(1250);
  for (const auto& c : cases) {
    test::TempDir dir;
    for (const auto& name : c.taken) {
      if (name.ends_with('/')) {
        fs::create_directory(dir.path() / name);
        // The file inside gives the folder some content that can be compared after the save.
        std::ofstream(dir.path() / name / "inside") << "keep";
      } else {
        // This text has 51 characters and the new label 47 bytes, so even an overwrite that failed
        // to shorten the file would show.
        std::ofstream(dir.path() / name) << "an older label of that second, longer than this one";
      }
    }
    const std::u16string path = WriteLabelFile(Wide(dir.path() / ""), c.saved, kLines);
    EXPECT_EQ(fs::path(path), dir.path() / c.written) << c.what;
    EXPECT_EQ(ReadBytes(dir.path() / c.written), EncodeLabelFile(kLines)) << c.what;
    for (const auto& name : c.taken) {
      const fs::path entry = dir.path() / name;
      EXPECT_EQ(
          ReadBytes(name.ends_with('/') ? entry / "inside" : entry),
          name.ends_with('/') ? "keep" : "an older label of that second, longer than this one")
          << c.what << ": " << name;
    }
    // Entries does not descend into folders, so a taken folder counts once. The one extra entry is
    // the new label; a temporary file left behind would make it two.
    EXPECT_EQ(Entries(dir.path()).size(), c.taken.size() + 1) << c.what << ": a leftover";
  }
}

// Several windows (or PCs on a shared folder) saving in the same second: every label is
// there, complete, each under a name of its own, the names the consecutive seconds.
TEST(WriteLabelFile, WritersRacingInTheSameSecondAllKeepTheirLabels) {
  constexpr int kWriters = 6;
  // A collision depends on timing, so the race is run again in a fresh folder each round.
  constexpr int kRounds = 20;
  const platform::ScopedAnsiCodePage cp1250(1250);
  for (int round = 0; round < kRounds; ++round) {
    test::TempDir dir;
    const std::u16string folder = Wide(dir.path() / "");
    // All three vectors get their full size before a thread starts. Each writer touches only the
    // elements at its own index and nothing is reallocated, so no lock is needed.
    std::vector<std::vector<std::u16string>> lines(kWriters);
    std::vector<std::u16string> paths(kWriters);
    std::vector<std::string> errors(kWriters);
    // Holds every writer until the last one has arrived, so that the saves overlap. The count must
    // equal the number of threads, or they would wait forever.
    std::latch start(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
      // The last letter runs from A to F, so a label mixed up with another writer's shows in the
      // bytes.
      lines[w] = {u"Procesor: stanowisko " + std::u16string(1, static_cast<char16_t>(u'A' + w)),
                  u"Pamięć: 8 GB", u"Karta graficzna: Y"};
      // `w` is captured by value because the loop goes on changing it; the rest is shared by
      // reference and outlives the threads, which are joined below.
      writers.emplace_back([&, w] {
        start.arrive_and_wait();
        try {
          paths[w] = WriteLabelFile(folder, kSaved, lines[w]);
        } catch (const std::exception& e) {
          // An exception leaving a thread's function would end the whole program, so its text is
          // kept for the main thread to check.
          errors[w] = e.what();
        }
      });
    }
    // The results may be read only after the joins. They also come before the first ASSERT, which
    // can leave the test early, when no thread may still be joinable.
    for (auto& t : writers) t.join();

    std::set<std::string> names;
    for (int w = 0; w < kWriters; ++w) {
      ASSERT_EQ(errors[w], "") << "round " << round << ", writer " << w;
      names.insert(fs::path(paths[w]).filename().string());
      EXPECT_EQ(ReadBytes(fs::path(paths[w])), EncodeLabelFile(lines[w]))
          << "round " << round << ", writer " << w;
    }
    // Six writers starting at 09_05_03 must end on 03 to 08. Two writers given the same name would
    // make the set smaller and fail the comparison.
    std::set<std::string> expected;
    for (int s = 0; s < kWriters; ++s) expected.insert(Name(SecondsLater(kSaved, s)));
    EXPECT_EQ(names, expected) << "round " << round;
    EXPECT_EQ(Entries(dir.path()).size(), size_t{kWriters}) << "round " << round;
  }
}

TEST(WriteLabelFile, GivesUpWhenEveryNameItTriesIsTaken) {
  test::TempDir dir;
  // Takes the second of the save itself and the kLabelNameTries - 1 after it, which is why the
  // message counts one less than the constant.
  for (int s = 0; s < kLabelNameTries; ++s)
    std::ofstream(dir.path() / Name(SecondsLater(kSaved, s)));
  const auto before = Entries(dir.path());
  EXPECT_EQ(ErrorOf([&] { WriteLabelFile(Wide(dir.path() / ""), kSaved, kLines); }),
            "Cannot create file \"" + (dir.path() / "2021-03-07 09_05_03.txt").string() +
                "\". That name and the names of the " + std::to_string(kLabelNameTries - 1) +
                " seconds after it are all taken");
  EXPECT_EQ(Entries(dir.path()), before) << "the temporary file is gone";
  // One more free second and the label goes there.
  fs::remove(dir.path() / Name(SecondsLater(kSaved, kLabelNameTries - 1)));
  // Only the last name tried is free now, so this also shows that the search really reaches it.
  EXPECT_EQ(fs::path(WriteLabelFile(Wide(dir.path() / ""), kSaved, kLines)).filename().string(),
            Name(SecondsLater(kSaved, kLabelNameTries - 1)));
}

TEST(SaveLabelFile, MakesTheFolderAndWritesTheFile) {
  test::TempDir dir;
  const fs::path folder = dir.path() / "Serwis" / "Komputery";
  const std::u16string path = SaveLabelFile(Wide(folder / ""), kSaved, kLines);
  EXPECT_EQ(fs::path(path), folder / "2021-03-07 09_05_03.txt");
  // No code page is set in this test: the file and the expected bytes are both encoded under
  // whichever one is active.
  EXPECT_EQ(ReadBytes(fs::path(path)), EncodeLabelFile(kLines));
}

}  // namespace
}  // namespace brask::label
