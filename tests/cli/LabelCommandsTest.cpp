// `brask label` and `brask save` on the real dumps, whose lines were checked by hand against
// dmidecode --from-dump (processor version, core and thread counts, module sizes and speeds,
// array handles and their Number Of Devices).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "cli/Commands.h"
#include "platform/CodePage.h"
#include "platform/Locale.h"
#include "platform/ProgramFile.h"
#include "support/Fixtures.h"

namespace brask::cli {
namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Processor and memory lines of each dump.
const std::map<std::string, std::pair<std::string, std::string>>& ExpectedLines() {
  static const std::map<std::string, std::pair<std::string, std::string>> lines = {
      {"Asus-UX307LA.bin",
       {"Procesor: Intel(R) Core(TM) i7-5500U CPU @ 2.40GHz ( Rdzenie: 2 Wątki: 4 )",
        "Pamięć: 8 GB - 1600 MHz ( Wolne sloty: 0 z 2 )"}},
      // SMBIOS 2.4: below the version that carries core and thread counts.
      {"Gigabyte-GA-MA74GMT-S2.bin",
       {"Procesor: AMD Athlon(tm) II X2 240 Processor",
        "Pamięć: 2 GB - 1066 MHz ( Wolne sloty: 2 z 4 )"}},
      {"Laptop-SMBIOS-3.2.rawdata",
       {"Procesor: AMD Ryzen 7 Microsoft Surface (R) Edition ( Rdzenie: 4 Wątki: 8 )",
        "Pamięć: 16 GB - 2400 MHz ( Wolne sloty: 0 z 2 )"}},
      {"Lenovo-ThinkPad-T480.bin",
       {"Procesor: Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz ( Rdzenie: 4 Wątki: 8 )",
        "Pamięć: 24 GB - 2400 MHz ( Wolne sloty: 0 z 2 )"}},
      // Two arrays of three sockets: six sockets, not the last array's three.
      {"SuperMicro-X9DBL.bin",
       {Repeat("Procesor: Intel(R) Xeon(R) CPU E5-2403 v2 @ 1.80GHz ( Rdzenie: 4 Wątki: 4 )", 2),
        "Pamięć: 48 GB - 1333 MHz ( Wolne sloty: 0 z 6 )"}},
      // Thread Count 00h; the devices' array handle 0025h matches no array, all speeds 0.
      {"VMWare.bin",
       {Repeat("Procesor: Intel(R) Core(TM) i7-5500U CPU @ 2.40GHz ( Rdzenie: 1 Wątki: 0 )", 128),
        "Pamięć: 1 GB - 0 MHz"}},
  };
  return lines;
}

cli::Options From(const fs::path& file) {
  cli::Options options;
  options.from = file;
  return options;
}

TEST(LabelCommand, LinesOfEveryFixture) {
  BRASK_REQUIRE_FIXTURES();
  const platform::ScopedNumberSeparators separators({u",", u" "});
  const auto files = test::FixtureFiles();
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    const auto expected = ExpectedLines().find(file.filename().string());
    ASSERT_NE(expected, ExpectedLines().end())
        << file << ": a new dump; check its lines with dmidecode --from-dump and add them here";
    std::string warnings;
    EXPECT_EQ(cli::RunLabel(From(file), warnings),
              expected->second.first + "\n" + expected->second.second + "\nKarta graficzna: \n")
        << file;
  }
}

TEST(LabelCommand, TakesNoFileName) {
  cli::Options options;
  options.positional = {"table.bin"};
  std::string warnings;
  EXPECT_THROW(cli::RunLabel(options, warnings), cli::UsageError);
  EXPECT_THROW(cli::RunSave(options, warnings), cli::UsageError);
}

TEST(SaveCommand, WritesTheLabelFileBesideTheProgram) {
  BRASK_REQUIRE_FIXTURES();
  const platform::ScopedAnsiCodePage cp1250(1250);
  std::string warnings;
  std::string printed = cli::RunSave(From(test::Fixture("SuperMicro-X9DBL.bin")), warnings);

  ASSERT_FALSE(printed.empty());
  ASSERT_EQ(printed.back(), '\n');
  printed.pop_back();
  const fs::path file(printed);
  const fs::path folder = platform::RunningProgramFile().parent_path() / "Komputery";
  EXPECT_EQ(file.parent_path(), folder);
  EXPECT_TRUE(std::regex_match(file.filename().string(),
                               std::regex(R"(\d{4}-\d\d-\d\d \d\d_\d\d_\d\d\.txt)")))
      << file;

  // Closed before the file is removed below: Windows removes no open file.
  const std::string bytes = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }();
  EXPECT_EQ(bytes, Repeat("Procesor: Intel(R) Xeon(R) CPU E5-2403 v2 @ 1.80GHz ( Rdzenie: 4 "
                          "W\xB9tki: 4 )",
                          2) +
                       "\r\nPami\xEA\xE6: 48 GB - 1333 MHz ( Wolne sloty: 0 z 6 )\r\n"
                       "Karta graficzna: \r\n");
  fs::remove(file);
  std::error_code ec;
  fs::remove(folder, ec);  // only when empty: another save may have put a file there
}

}  // namespace
}  // namespace brask::cli
