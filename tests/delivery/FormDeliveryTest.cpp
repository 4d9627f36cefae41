// The button "Zapisz i zamknij" with a delivery after the label: the label file is saved first,
// the delivery runs on a worker thread while the button shows its step and the window stays
// open, and the window closes after the delivery (after its message, when it failed; its
// warnings on standard error). The label file is there whatever the delivery does.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "app/BraskSerwisKod.h"
#include "app/FakeComponents.h"
#include "app/LabelFile.h"
#include "base/Error.h"
#include "base/Utf.h"
#include "delivery/MachineDelivery.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::app {
namespace {

namespace fs = std::filesystem;

const std::vector<std::u16string> kLines = {u"Procesor: X", u"Pamięć: 8 GB", u"Karta graficzna: Y"};

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveWithDelivery : public testing::Test {
 protected:
  TBraskSerwisMenu& Make(SaveDelivery delivery) {
    form_ = std::make_unique<TBraskSerwisMenu>(
        c_.Components(), [this] { return folder_; }, std::move(delivery), ChecksSource{});
    c_.EdProcesor.text = kLines[0];
    c_.EdPamiec.text = kLines[1];
    c_.EdKartaGraficzna.text = kLines[2];
    return *form_;
  }
  // The one label file the save wrote.
  fs::path LabelFile() {
    std::vector<fs::path> labels;
    for (const auto& f : FilesIn(fs::path(folder_)))
      if (f.extension() == ".txt") labels.push_back(f);
    EXPECT_EQ(labels.size(), 1u);
    return labels.empty() ? fs::path() : labels.front();
  }

  test::TempDir temp_;
  std::u16string folder_ = (temp_.path() / "Komputery" / "").u16string();
  test::FakeControls c_;
  std::unique_ptr<TBraskSerwisMenu> form_;
};

struct Outcome {
  const char* name;
  bool sends;  // it comes to the send
  DeliveryOutcome outcome;
  bool throws = false;  // the delivery throws instead (none of ours does)
};

class DeliveryOutcomes : public SaveWithDelivery, public testing::WithParamInterface<Outcome> {};

TEST_P(DeliveryOutcomes, LabelFirstThenTheDeliveryBesideTheWindowThenClose) {
  const Outcome& o = GetParam();
  std::promise<void> atSend, release;
  std::shared_future<void> released = release.get_future().share();
  fs::path givenLabel;
  bool labelThereFirst = false;
  std::thread::id deliveryThread;
  TBraskSerwisMenu& form =
      Make([&](const fs::path& labelFile, const DeliveryProgress& progress) -> DeliveryOutcome {
        deliveryThread = std::this_thread::get_id();
        givenLabel = labelFile;
        labelThereFirst = ReadBytes(labelFile) == EncodeLabelFile(kLines);
        if (o.sends) progress(DeliveryStep::Sending);
        atSend.set_value();
        released.wait();  // the test looks at the window meanwhile
        if (o.throws) throw base::Error("Cannot create file \"x.json\". Disk full");
        return o.outcome;
      });

  HandleEvent(c_.Form, [&] { form.BtnZapiszClick(); });
  // The click has returned: the window is open, the button tells the first step.
  EXPECT_EQ(c_.Form.backgroundRuns, 1);
  EXPECT_FALSE(c_.BtnZapisz.enabled);
  EXPECT_EQ(c_.BtnZapisz.text, kReadingText);
  EXPECT_EQ(c_.Form.closes, 0);
  atSend.get_future().wait();
  c_.Form.RunTasks();
  EXPECT_EQ(c_.BtnZapisz.text, o.sends ? kSendingText : kReadingText);
  EXPECT_EQ(c_.Form.closes, 0);
  EXPECT_TRUE(c_.Form.errors.empty());

  release.set_value();
  ASSERT_TRUE(c_.Form.FinishBackground());
  EXPECT_NE(deliveryThread, std::this_thread::get_id());
  EXPECT_TRUE(labelThereFirst) << "the label file is saved before the delivery starts";
  EXPECT_EQ(givenLabel, LabelFile());
  std::vector<std::u16string> warnings, errors;
  for (const auto& w : o.outcome.warnings) warnings.push_back(base::Utf8ToUtf16(w));
  if (!o.outcome.failure.empty()) errors.push_back(base::Utf8ToUtf16(o.outcome.failure));
  if (o.throws) errors.push_back(u"Cannot create file \"x.json\". Disk full");
  EXPECT_EQ(c_.Form.warnings, warnings);
  EXPECT_EQ(c_.Form.errors, errors);
  EXPECT_EQ(c_.Form.closes, 1);
  EXPECT_EQ(ReadBytes(LabelFile()), EncodeLabelFile(kLines));
}

INSTANTIATE_TEST_SUITE_P(
    Deliveries, DeliveryOutcomes,
    testing::Values(
        Outcome{"NothingAsked", false, {}},
        Outcome{"BadSettings",
                false,
                {{}, "Settings file \"BraskSerwis.ini\", line 2: Files \"xml\": unknown"}},
        Outcome{"SentAndTaken", true, {}},
        Outcome{"SendFailed",
                true,
                {{}, "Cannot send the inventory to http://ocs/ocsinventory: timed out"}},
        Outcome{"SourcesThatFailedAreWarnings",
                true,
                {{"network adapters: cannot read /sys/class/net: Not a directory",
                  "graphics adapters: WMI is not available (0x80041014)"},
                 ""}},
        Outcome{"Throws", false, {}, true}),
    [](const auto& info) { return info.param.name; });

// Without a delivery the save is the label alone, and the window closes at once.
TEST_F(SaveWithDelivery, NoDeliveryClosesAtOnce) {
  TBraskSerwisMenu& form = Make({});
  HandleEvent(c_.Form, [&] { form.BtnZapiszClick(); });
  EXPECT_EQ(c_.Form.backgroundRuns, 0);
  EXPECT_EQ(c_.Form.closes, 1);
  EXPECT_EQ(c_.BtnZapisz.text, u"Zapisz i zamknij");
}

// A firmware table and the WMI classes the window reads besides (on Windows also the computer's
// name, which the inventory's device id falls back on).
void ServeMachine(test::FakeWmi& wmi) {
  test::TableBuilder t;
  t.Add(test::Structure(1, 0x1B, 0x0100).Byte(0x04, 1).Strings({"Brask"}));
  t.End();
  wmi.Objects(u"root\\WMI", {test::RawTablesObject(t.Bytes(), 2, 8)});
  wmi.Class(u"root\\CIMV2", u"Win32_VideoController", {})
      .Class(u"root\\CIMV2", u"Win32_ComputerSystem", {{{u"Name", std::u16string(u"SERWIS-1")}}});
}

void SettingsFile(const fs::path& file, const std::string& server) {
  std::ofstream(file, std::ios::binary)
      << "[Inventory]\r\nServer=" << server << "\r\nFiles=glpi\r\n";
}

// The window's own delivery (the settings, this machine, the files, the send) to a server
// nobody listens at: the GLPI file beside the label, and after the send's failure the message
// and the OCS document.
TEST_F(SaveWithDelivery, FailedSendOfTheCoreShowsTheServerAndKeepsTheDocument) {
  test::FakeWmi wmi;
  ServeMachine(wmi);
  const fs::path ini = temp_.path() / "BraskSerwis.ini";
  const std::string server = "http://127.0.0.1:1/ocsinventory";
  SettingsFile(ini, server);
  TBraskSerwisMenu& form = Make(delivery::WindowDelivery([&] { return ReadInventorySettings(ini); },
                                                         inventory::OcsDeliveryOptions{}));

  HandleEvent(c_.Form, [&] { form.BtnZapiszClick(); });
  ASSERT_EQ(c_.Form.backgroundRuns, 1);
  ASSERT_TRUE(c_.Form.FinishBackground());
  const fs::path label = LabelFile();
  const fs::path json = fs::path(label).replace_extension(".json");
  const fs::path xml = fs::path(label).replace_extension(".xml");
  ASSERT_EQ(c_.Form.errors.size(), 1u);
  const std::string message = base::Utf16ToUtf8(c_.Form.errors[0]);
  EXPECT_NE(message.find(server), std::string::npos) << message;
  EXPECT_NE(message.find("\"" + xml.string() + "\""), std::string::npos) << message;
  EXPECT_EQ(FilesIn(fs::path(folder_)), (std::vector<fs::path>{json, label, xml}));
  EXPECT_NE(ReadBytes(json).find("Brask"), std::string::npos);
  EXPECT_EQ(c_.Form.closes, 1);
}

// A WMI provider that never answers (here the graphics adapters', which every system reads
// through WMI): the click returns at once, the window answers while the delivery waits, and the
// delivery ends when the source's bound passes, with a warning that names it; the rest of the
// machine is delivered.
TEST_F(SaveWithDelivery, ASilentSourceHoldsNeitherTheWindowNorTheSaveBeyondItsBound) {
  test::FakeWmi wmi;
  ServeMachine(wmi);
  wmi.state().hangingClasses = {u"Win32_VideoController"};
  const fs::path ini = temp_.path() / "BraskSerwis.ini";
  std::ofstream(ini, std::ios::binary) << "[Inventory]\r\nFiles=glpi\r\n";
  constexpr std::chrono::milliseconds kBound{400};
  TBraskSerwisMenu& form = Make(
      delivery::WindowDelivery([&] { return ReadInventorySettings(ini); }, std::nullopt, kBound));

  const auto start = std::chrono::steady_clock::now();
  HandleEvent(c_.Form, [&] { form.BtnZapiszClick(); });
  EXPECT_LT(std::chrono::steady_clock::now() - start, kBound) << "the click waited for the source";
  EXPECT_EQ(c_.BtnZapisz.text, kReadingText);
  EXPECT_EQ(c_.Form.closes, 0);
  ASSERT_TRUE(c_.Form.FinishBackground());
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, kBound);
  EXPECT_LT(took, kBound + std::chrono::seconds(5));

  EXPECT_TRUE(c_.Form.errors.empty()) << base::Utf16ToUtf8(c_.Form.errors[0]);
  bool named = false;
  for (const auto& w : c_.Form.warnings)
    named = named || base::Utf16ToUtf8(w).starts_with(
                         "graphics adapters: The WMI query \"SELECT Name,AdapterDACType");
  EXPECT_TRUE(named) << "the warnings name the silent source";
  const fs::path json = fs::path(LabelFile()).replace_extension(".json");
  EXPECT_NE(ReadBytes(json).find("Brask"), std::string::npos);
  EXPECT_EQ(c_.Form.closes, 1);
}

}  // namespace
}  // namespace brask::app
