// The main form's logic over plain components, without a window toolkit: what each handler
// writes, in which order, and what an error leaves behind. The machine is the fake WMI (its
// SMBIOS table and its adapters); the label files go to a folder of the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <regex>
#include <stdexcept>
#include <thread>

#include "app/BraskSerwisKod.h"
#include "app/FakeComponents.h"
#include "base/Error.h"
#include "base/Utf.h"
#include "graphics/GraphicsAdapters.h"
#include "label/LabelFile.h"
#include "platform/Locale.h"
#include "report/DetailReport.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::app {
namespace {

namespace fs = std::filesystem;
using test::FakeWmi;
using test::Structure;
using test::TableBuilder;
using test::WmiProperties;

// Derived from Machine() below: the name comes from string 1 of the processor structure, the 2
// cores from its byte 0x23 and the 4 threads from its byte 0x25. Change the table and this line
// together.
const std::u16string kProcessorLine = u"Procesor: CPU ( Rdzenie: 2 Wątki: 4 )";
// 2048 MB reads as 2 GB, and one module in an array of two sockets leaves 2 - 1 = 1 free of 2.
const std::u16string kMemoryLine = u"Pamięć: 2 GB - 2400 MHz ( Wolne sloty: 1 z 2 )";

// One processor, one module of 2048 MB in an array of two sockets, SMBIOS 2.8.
smbios::TRawSMBIOSData Machine() {
  TableBuilder t;
  // Structure takes type, length and handle. A byte that holds 1 at a string field means the first
  // entry of Strings, here "Brask".
  t.Add(Structure(1, 0x1B, 0x0100).Byte(0x04, 1).Strings({"Brask"}));
  t.Add(Structure(4, 0x2A, 0x0400).Byte(0x10, 1).Byte(0x23, 2).Byte(0x25, 4).Strings({"CPU"}));
  t.Add(Structure(16, 0x17, 0x1000).Word(0x0D, 2));
  // The word at 0x04 is the handle of the array above, 0x1000, which ties the module to its two
  // sockets. A new array handle has to be changed in both lines.
  t.Add(Structure(17, 0x28, 0x1100).Word(0x04, 0x1000).Word(0x0C, 2048).Word(0x15, 2400));
  t.End();
  return t.Data(2, 8);
}

// The memory size is 64-bit because the fixture's second adapter has 2147483648 bytes, one more
// than a signed 32-bit number holds.
WmiProperties Adapter(std::u16string name, int64_t ram = 1073741824) {
  return {{u"Name", std::move(name)},
          {u"AdapterDACType", std::u16string(u"Internal")},
          {u"AdapterRAM", ram},
          {u"PNPDeviceID", std::u16string(u"PCI\\VEN_8086")}};
}

// An adapter whose name is no text: the adapter queries fail on it.
WmiProperties BrokenAdapter() {
  WmiProperties adapter = Adapter(u"");
  // Replaces the text with a list of integers under the same key, so the property is present but
  // has the wrong type.
  adapter[u"Name"] = std::vector<int64_t>{1, 2};
  return adapter;
}

// Counts over the whole log of the fake, which also holds what FormCreate asked. A test interested
// in a later step takes the count first and compares the difference.
int Queries(FakeWmi& wmi, std::u16string_view nameSpace) {
  int count = 0;
  for (const auto& q : wmi.state().queries) count += q.nameSpace == nameSpace;
  return count;
}

std::string ReadBytes(const fs::path& file) {
  // Binary mode keeps line ends as they are on disk; text mode on Windows would turn CR LF into LF
  // and the byte comparison would fail.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  // Iterating a folder that does not exist throws, so a save that made no folder yields an empty
  // list and the test fails on its size check instead.
  if (!fs::exists(folder)) return files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  return files;
}

class Form : public testing::Test {
 protected:
  Form() {
    const smbios::TRawSMBIOSData table = Machine();
    wmi_.Objects(u"root\\WMI", {test::RawTablesObject(table.SMBIOSTableData, 2, 8)});
    wmi_.Objects(u"root\\CIMV2", {Adapter(u"GPU A"), Adapter(u"GPU B", 2147483648)});
  }

  // The form as the program makes it, its label files in a folder of the test and the settings
  // `settings_` (none: no settings file), or a settings file that cannot be read
  // (`settingsFault`).
  // The checks come from `checks_`, on the form's own worker; the tests that look at them
  // hold it with `releaseChecks` until they let it go.
  TBraskSerwisMenu& Make() {
    form_.emplace(
        c_.Components(),
        [this] {
          if (onFolderAsked) onFolderAsked();
          return labelFolder_;
        },
        delivery::DeliverySources{[this] {
          if (settingsFault) throw base::Error(*settingsFault);
          return settings_;
        }},
        [this] {
          if (releaseChecks.valid()) releaseChecks.wait();
          return checks_;
        });
    return *form_;
  }
  machine::FactsReading checks_;
  std::shared_future<void> releaseChecks;
  std::optional<delivery::InventorySettings> settings_;
  std::optional<std::string> settingsFault;

  FakeWmi wmi_;
  test::FakeControls c_;
  test::TempDir temp_;
  // Neither "stick" nor "Komputery" is created here, so saving has to make both. The empty last
  // part gives the path a trailing separator.
  std::u16string labelFolder_ = (temp_.path() / "stick" / "Komputery" / "").u16string();
  std::function<void()> onFolderAsked;
  const platform::ScopedNumberSeparators separators_{{u",", u" "}};
  std::optional<TBraskSerwisMenu> form_;
};

TEST_F(Form, CreateFillsTheThreeLinesOnTheFirstPage) {
  // What had been asked of the adapters when each table line was written.
  int adapterQueriesAtProcessor = -1, adapterQueriesAtMemory = -1;
  // The hook runs inside SetText, so it records the count at that moment. The starting value -1
  // would remain if the line were never written, and the checks for 0 below would then fail too.
  c_.EdProcesor.onWrite = [&] { adapterQueriesAtProcessor = Queries(wmi_, u"root\\CIMV2"); };
  c_.EdPamiec.onWrite = [&] { adapterQueriesAtMemory = Queries(wmi_, u"root\\CIMV2"); };

  Make().FormCreate();
  // The fake page control starts at -1, so 0 shows that FormCreate selected the page itself.
  EXPECT_EQ(c_.AMenu.active, 0);
  EXPECT_EQ(c_.EdProcesor.text, kProcessorLine);
  EXPECT_EQ(c_.EdPamiec.text, kMemoryLine);
  EXPECT_EQ(c_.EdKartaGraficzna.text, u"Karta graficzna: GPU A, GPU B");
  EXPECT_EQ(adapterQueriesAtProcessor, 0);
  EXPECT_EQ(adapterQueriesAtMemory, 0) << "the graphics card line is tried only after the others";
  // One table read, one adapter query; the report waits for the second page.
  EXPECT_EQ(Queries(wmi_, u"root\\WMI"), 1);
  EXPECT_EQ(Queries(wmi_, u"root\\CIMV2"), 1);
  EXPECT_TRUE(c_.Szczegoly.calls.empty());
}

TEST_F(Form, CreateWithoutATableSaysNothingWasFound) {
  wmi_.Objects(u"root\\WMI", {});  // WMI answers, but holds no SMBIOS table
  wmi_.Objects(u"root\\CIMV2", {});
  Make().FormCreate();
  EXPECT_EQ(c_.EdProcesor.text, u"Nie wykryto.");
  EXPECT_EQ(c_.EdPamiec.text, u"Nie wykryto.");
  // No adapters is a valid answer, so the label is written with nothing after it. A failed query
  // is different: it leaves the box unwritten.
  EXPECT_EQ(c_.EdKartaGraficzna.text, u"Karta graficzna: ");
}

TEST_F(Form, ReaderFailureWritesNoLineAndAsksNoAdapter) {
  wmi_.state().failConnect = "Cannot connect to WMI namespace root\\WMI: access denied";
  TBraskSerwisMenu& form = Make();
  try {
    form.FormCreate();
    ADD_FAILURE() << "no error";
  } catch (const base::Error& e) {
    // Compares the whole message, which a plain check for the exception type would not do.
    EXPECT_STREQ(e.what(), "Cannot connect to WMI namespace root\\WMI: access denied");
  }
  // The write counters only go up, so a sum of 0 means that none of the three boxes was touched,
  // not even with an empty text.
  EXPECT_EQ(c_.EdProcesor.writes + c_.EdPamiec.writes + c_.EdKartaGraficzna.writes, 0);
  for (const auto& connect : wmi_.state().connects) EXPECT_NE(connect.nameSpace, u"root\\CIMV2");

  // Through the default error handler the message reaches the error box, and nothing else leaves.
  HandleEvent(c_.Form, [&] { form.FormCreate(); });
  // Exactly one entry: the first FormCreate threw straight to the test, and only this second run
  // went through HandleEvent.
  EXPECT_EQ(c_.Form.errors, std::vector<std::u16string>{
                                u"Cannot connect to WMI namespace root\\WMI: access denied"});
  EXPECT_EQ(c_.EdProcesor.text, u"");
}

// A failing adapter query is dropped silently and costs the graphics card line only; not even
// the names read before the failure are written.
TEST_F(Form, FailingAdapterQueryLeavesOnlyTheGraphicsLineEmpty) {
  const struct {
    const char* what;
    std::vector<WmiProperties> adapters;
  } cases[] = {
      {"the only adapter fails", {BrokenAdapter()}},
      {"the second adapter fails", {Adapter(u"GPU A"), BrokenAdapter()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::FakeControls controls;
    wmi_.Objects(u"root\\CIMV2", c.adapters);
    TBraskSerwisMenu form(controls.Components(), TBraskSerwisMenu::DefaultLabelFolder(), {}, {});
    EXPECT_NO_THROW(form.FormCreate());
    EXPECT_EQ(controls.EdProcesor.text, kProcessorLine);
    EXPECT_EQ(controls.EdPamiec.text, kMemoryLine);
    EXPECT_EQ(controls.EdKartaGraficzna.writes, 0);
    EXPECT_EQ(controls.EdKartaGraficzna.text, u"");
  }
}

TEST_F(Form, SecondPageGetsTheReportEveryTimeItIsEntered) {
  TBraskSerwisMenu& form = Make();
  form.FormCreate();
  const int tableReadsAtStart = Queries(wmi_, u"root\\WMI");

  // The first page: nothing happens.
  c_.AMenu.active = 0;
  form.AMenuChange();
  EXPECT_TRUE(c_.Szczegoly.calls.empty());
  EXPECT_EQ(Queries(wmi_, u"root\\WMI"), tableReadsAtStart);

  std::vector<std::u16string> expected;
  {
    struct Lines final : report::ReportSink {
      explicit Lines(std::vector<std::u16string>& l) : lines(l) {}
      void AddLine(std::u16string_view line) override { lines.emplace_back(line); }
      std::vector<std::u16string>& lines;
    } sink(expected);
    const smbios::TSmbiosReader reader(Machine());
    // The checks' section says they are being read until the window's thread has them.
    report::WriteDetailReport(reader, sink, [] { return graphics::GraphicsCardDetails(); },
                              {true, nullptr});
  }
  const std::vector<std::u16string> calls = {u"SetText " + std::u16string(kWaitText), u"Clear",
                                             u"AddLines"};

  c_.AMenu.active = 1;
  form.AMenuChange();
  EXPECT_EQ(c_.Szczegoly.calls, calls);
  EXPECT_EQ(c_.Szczegoly.lines, expected);
  // The adapters' lines one by one, with the empty line after the last block.
  const auto title = std::find(expected.begin(), expected.end(), u"Graphics Card Information");
  ASSERT_NE(title, expected.end());
  EXPECT_EQ(
      std::vector<std::u16string>(title + 2, title + 15),
      (std::vector<std::u16string>{u"NAME: GPU A", u"TYPE: Internal", u"AdapterRAM: 1073741824",
                                   u"PNPDeviceID: PCI\\VEN_8086", u"", u"NAME: GPU B",
                                   u"TYPE: Internal", u"AdapterRAM: 2147483648",
                                   u"PNPDeviceID: PCI\\VEN_8086", u"", u"", u" ", u"PC Checks"}));

  // Back and again: read afresh into a cleared memo, the same lines, not added below.
  c_.AMenu.active = 0;
  form.AMenuChange();
  c_.AMenu.active = 1;
  c_.Szczegoly.calls.clear();
  form.AMenuChange();
  EXPECT_EQ(c_.Szczegoly.calls, calls);
  EXPECT_EQ(c_.Szczegoly.lines, expected);
  EXPECT_EQ(Queries(wmi_, u"root\\WMI"), tableReadsAtStart + 2);
}

// The checks are read on a worker while the window goes on answering: the report says they are
// being read; once the window's thread has them their warnings go to standard error and the
// report on show is written again with them.
TEST_F(Form, TheChecksAreReadOffTheWindowsThreadAndShownWhenRead) {
  machine::BatteryWear battery;
  battery.name = "BAT0";
  checks_.facts.batteries = {battery};
  checks_.warnings = {"displays: cannot list /sys/class/drm: Not a directory"};
  std::promise<void> release;
  releaseChecks = release.get_future().share();
  TBraskSerwisMenu& form = Make();
  form.FormCreate();  // returns while the checks are still being read
  EXPECT_EQ(c_.EdProcesor.text, kProcessorLine);
  c_.AMenu.active = 1;
  form.AMenuChange();
  const auto has = [&](std::u16string_view line) {
    return std::find(c_.Szczegoly.lines.begin(), c_.Szczegoly.lines.end(), line) !=
           c_.Szczegoly.lines.end();
  };
  EXPECT_TRUE(has(u"Reading the disks' health, the batteries, the displays and the firmware..."));
  EXPECT_FALSE(has(u"Battery              BAT0"));

  release.set_value();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!has(u"Battery              BAT0") && std::chrono::steady_clock::now() < until) {
    c_.Form.RunTasks();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(has(u"Battery              BAT0")) << "the report on show, written again";
  EXPECT_FALSE(has(u"Reading the disks' health, the batteries, the displays and the firmware..."));
  EXPECT_EQ(c_.Form.warnings,
            std::vector<std::u16string>{u"displays: cannot list /sys/class/drm: Not a directory"});
  EXPECT_TRUE(c_.Form.errors.empty());
}

TEST_F(Form, ReportThatCannotReadTheTableLeavesAnEmptyMemo) {
  TBraskSerwisMenu& form = Make();
  form.FormCreate();
  // Set after FormCreate, so the first table read succeeds and the one for the report fails.
  wmi_.state().failQuery = "WMI query of MSSmBios_RawSMBiosTables failed: quota exceeded";
  c_.AMenu.active = 1;
  HandleEvent(c_.Form, [&] { form.AMenuChange(); });
  EXPECT_EQ(c_.Form.errors, std::vector<std::u16string>{
                                u"WMI query of MSSmBios_RawSMBiosTables failed: quota exceeded"});
  EXPECT_TRUE(c_.Szczegoly.lines.empty()) << "no wait text is left behind";
  EXPECT_EQ(c_.EdProcesor.text, kProcessorLine);
}

TEST_F(Form, ButtonSavesTheLinesAsTheyStandAndCloses) {
  TBraskSerwisMenu& form = Make();
  form.FormCreate();
  const std::vector<std::u16string> typed = {u"Procesor: ręcznie", u"", u"Karta: żadna"};
  c_.EdProcesor.SetText(typed[0]);
  c_.EdPamiec.SetText(typed[1]);
  c_.EdKartaGraficzna.SetText(typed[2]);
  bool enabledWhileSaving = true;
  onFolderAsked = [&] { enabledWhileSaving = c_.BtnZapisz.enabled; };

  form.BtnZapiszClick();
  EXPECT_FALSE(enabledWhileSaving) << "a second press must not save twice";
  // The window closes once the delivery (here none asked for) has ended on its worker.
  EXPECT_EQ(c_.Form.closes, 0);
  ASSERT_TRUE(c_.Form.FinishBackground());
  const auto files = FilesIn(fs::path(labelFolder_));
  ASSERT_EQ(files.size(), 1u) << "the folder and its missing parent are made";
  EXPECT_TRUE(std::regex_match(files[0].filename().string(),
                               std::regex(R"(\d{4}-\d\d-\d\d \d\d_\d\d_\d\d\.txt)")))
      << files[0];
  EXPECT_EQ(ReadBytes(files[0]), label::EncodeLabelFile(typed));
  EXPECT_EQ(c_.Form.closes, 1);
  EXPECT_TRUE(c_.Form.errors.empty());
}

// Where the settings ask for the disk line, EdDysk shows and takes the main disk's line once the
// checks have read the disks, unless the technician wrote there first; the file has it fourth.
// Otherwise (no settings, or a file that cannot be read) the box stays hidden and the file has
// the three lines.
TEST_F(Form, TheDiskLineWhereTheSettingsAskForIt) {
  machine::DiskFacts disk;
  disk.name = "nvme0n1";
  disk.interfaceType = "NVMe";
  disk.kind = machine::DiskKind::SSD;
  disk.sizeBytes = 512110190592ull;
  disk.removable = false;
  checks_.facts.disks = {disk};
  delivery::InventorySettings diskLine;
  diskLine.diskLine = true;
  struct Case {
    const char* what;
    std::optional<delivery::InventorySettings> settings;
    std::optional<std::string> fault;
    std::optional<std::u16string> typed;  // into EdDysk before the checks are read
    bool shown;
    std::u16string line;  // EdDysk's once the checks are read; the file's fourth where shown
  };
  const Case cases[] = {
      {"asked for", diskLine, std::nullopt, std::nullopt, true, u"Dysk: SSD 512 GB NVMe"},
      {"typed before the disks were read", diskLine, std::nullopt, u"Dysk: HDD 1 TB SATA", true,
       u"Dysk: HDD 1 TB SATA"},
      {"no settings file", std::nullopt, std::nullopt, std::nullopt, false, u""},
      {"a settings file that cannot be read", std::nullopt,
       "Settings file \"BraskSerwis.ini\", line 2: Disk \"tak\": write yes or no", std::nullopt,
       false, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c_.EdDysk = test::FakeEditBox();
    c_.EdDysk.visible = false;
    c_.Form.errors.clear();
    c_.Form.closes = 0;
    for (const auto& file : FilesIn(fs::path(labelFolder_))) fs::remove(file);
    settings_ = c.settings;
    settingsFault = c.fault;
    std::promise<void> release;
    releaseChecks = release.get_future().share();
    TBraskSerwisMenu& form = Make();
    form.FormCreate();
    EXPECT_EQ(c_.EdDysk.visible, c.shown);
    EXPECT_EQ(c_.EdDysk.text, c.shown ? u"Dysk: " : u"") << "until the disks are read";
    if (c.typed) c_.EdDysk.SetText(*c.typed);
    release.set_value();
    // Until the checks' worker has handed its reading to the window's thread, which takes it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      const std::lock_guard lock(c_.Form.tasksLock);
      if (!c_.Form.tasks.empty()) break;
    }
    c_.Form.RunTasks();
    EXPECT_EQ(c_.EdDysk.text, c.line);

    form.BtnZapiszClick();
    ASSERT_TRUE(c_.Form.FinishBackground());
    const auto files = FilesIn(fs::path(labelFolder_));
    ASSERT_EQ(files.size(), 1u);
    std::vector<std::u16string> lines = {kProcessorLine, kMemoryLine,
                                         u"Karta graficzna: GPU A, GPU B"};
    if (c.shown) lines.push_back(c.line);
    EXPECT_EQ(ReadBytes(files[0]), label::EncodeLabelFile(lines));
    // A settings file that cannot be read is named after the save, as it always was.
    EXPECT_EQ(c_.Form.errors, c.fault ? std::vector<std::u16string>{base::Utf8ToUtf16(*c.fault)}
                                      : std::vector<std::u16string>{});
    form_.reset();  // its checks' worker ends before the next form
  }
}

TEST_F(Form, FailedSaveKeepsTheLinesAndLetsTheButtonTryAgain) {
  TBraskSerwisMenu& form = Make();
  form.FormCreate();
  c_.EdPamiec.SetText(u"Pamięć: poprawiona");
  // The folder would have to be made below a file.
  const fs::path blocker = temp_.path() / "plik";
  std::ofstream(blocker) << "x";
  const std::u16string good = labelFolder_;
  labelFolder_ = (blocker / "Komputery" / "").u16string();

  HandleEvent(c_.Form, [&] { form.BtnZapiszClick(); });
  ASSERT_EQ(c_.Form.errors.size(), 1u);
  EXPECT_TRUE(c_.Form.errors[0].starts_with(u"Cannot create folder \""))
      << base::Utf16ToUtf8(c_.Form.errors[0]);
  EXPECT_TRUE(c_.BtnZapisz.enabled);
  EXPECT_EQ(c_.Form.closes, 0);
  EXPECT_EQ(c_.EdProcesor.text, kProcessorLine);
  EXPECT_EQ(c_.EdPamiec.text, u"Pamięć: poprawiona");
  EXPECT_EQ(c_.EdKartaGraficzna.text, u"Karta graficzna: GPU A, GPU B");

  // The technician frees the folder and presses again: the lines as they stand are saved.
  labelFolder_ = good;
  HandleEvent(c_.Form, [&] { form.BtnZapiszClick(); });
  ASSERT_TRUE(c_.Form.FinishBackground());
  EXPECT_EQ(c_.Form.errors.size(), 1u);
  const auto files = FilesIn(fs::path(good));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(ReadBytes(files[0]), label::EncodeLabelFile({kProcessorLine, u"Pamięć: poprawiona",
                                                         u"Karta graficzna: GPU A, GPU B"}));
  EXPECT_EQ(c_.Form.closes, 1);
}

TEST(HandleEvent, TurnsWhatLeavesAHandlerIntoTheErrorBox) {
  // The last case throws an int, which has no message to show, so a fixed text takes its place.
  // The Polish case would come out garbled if the UTF-8 bytes were widened one by one.
  const struct {
    const char* what;
    std::function<void()> handler;
    std::vector<std::u16string> errors;
  } cases[] = {
      {"nothing thrown", [] {}, {}},
      {"the program's error, its UTF-8 message as it reads",
       [] { throw base::Error("Nie można utworzyć pliku \"C:\\Komputery\\a.txt\""); },
       {u"Nie można utworzyć pliku \"C:\\Komputery\\a.txt\""}},
      {"any standard exception", [] { throw std::out_of_range("index 3"); }, {u"index 3"}},
      {"something that is no exception", [] { throw 42; }, {u"Unknown error."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::FakeFormWindow window;
    EXPECT_NO_THROW(HandleEvent(window, c.handler));
    EXPECT_EQ(window.errors, c.errors);
    // An error is reported without closing the form, so the user can try again.
    EXPECT_EQ(window.closes, 0);
  }
}

}  // namespace
}  // namespace brask::app
