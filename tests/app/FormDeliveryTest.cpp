// The button "Zapisz i zamknij" with a delivery after the label: the label file is saved first,
// the delivery runs on a worker thread while the button shows its step and the window stays
// open, and the window closes after the delivery (after its message, when it failed; its
// warnings on standard error). The label file is there whatever the delivery does. The
// delivery is the program's own, over the fake WMI, with the settings the test gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "app/BraskSerwisKod.h"
#include "app/FakeComponents.h"
#include "base/Error.h"
#include "base/Utf.h"
#include "delivery/LabelDelivery.h"
#include "label/LabelFile.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::app {
namespace {

namespace fs = std::filesystem;
using delivery::InventorySettings;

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

class SaveWithDelivery : public testing::Test {
 protected:
  SaveWithDelivery() { ServeMachine(wmi_); }

  TBraskSerwisMenu& Make(delivery::DeliverySources delivery) {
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

  test::FakeWmi wmi_;
  test::TempDir temp_;
  std::u16string folder_ = (temp_.path() / "Komputery" / "").u16string();
  test::FakeControls c_;
  std::unique_ptr<TBraskSerwisMenu> form_;
};

struct Outcome {
  const char* name;
  std::optional<InventorySettings> settings;  // what the settings file asks for
  std::string settingsError;                  // thrown by the settings' reader instead
  std::vector<std::string> besideLabel;       // the extensions written beside the label file
};

class DeliveryOutcomes : public SaveWithDelivery, public testing::WithParamInterface<Outcome> {};

// The settings are the delivery's first step: the test holds the worker there to look at the
// window meanwhile.
TEST_P(DeliveryOutcomes, LabelFirstThenTheDeliveryBesideTheWindowThenClose) {
  const Outcome& o = GetParam();
  std::promise<void> atSettings, release;
  std::shared_future<void> released = release.get_future().share();
  bool labelThereFirst = false;
  std::thread::id deliveryThread;
  TBraskSerwisMenu& form = Make({[&]() -> std::optional<InventorySettings> {
    deliveryThread = std::this_thread::get_id();
    labelThereFirst = ReadBytes(LabelFile()) == label::EncodeLabelFile(kLines);
    atSettings.set_value();
    released.wait();
    if (!o.settingsError.empty()) throw base::Error(o.settingsError);
    return o.settings;
  }});

  HandleEvent(c_.Form, [&] { form.BtnZapiszClick(); });
  // The click has returned: the window is open, the button tells the first step.
  EXPECT_EQ(c_.Form.backgroundRuns, 1);
  EXPECT_FALSE(c_.BtnZapisz.enabled);
  EXPECT_EQ(c_.BtnZapisz.text, kReadingText);
  EXPECT_EQ(c_.Form.closes, 0);
  atSettings.get_future().wait();
  EXPECT_EQ(c_.Form.closes, 0);
  EXPECT_TRUE(c_.Form.errors.empty());

  release.set_value();
  ASSERT_TRUE(c_.Form.FinishBackground());
  EXPECT_NE(deliveryThread, std::this_thread::get_id());
  EXPECT_TRUE(labelThereFirst) << "the label file is saved before the delivery starts";
  EXPECT_EQ(c_.BtnZapisz.text, kReadingText) << "nothing was sent";
  std::vector<std::u16string> errors;
  if (!o.settingsError.empty()) errors.push_back(base::Utf8ToUtf16(o.settingsError));
  EXPECT_EQ(c_.Form.errors, errors);
  EXPECT_EQ(c_.Form.closes, 1);
  const fs::path label = LabelFile();
  EXPECT_EQ(ReadBytes(label), label::EncodeLabelFile(kLines));
  std::vector<fs::path> expected = {label};
  for (const std::string& extension : o.besideLabel)
    expected.push_back(fs::path(label).replace_extension(extension));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(fs::path(folder_)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Deliveries, DeliveryOutcomes,
    testing::Values(
        Outcome{"NoSettingsFile", std::nullopt, "", {}},
        Outcome{"NothingAsked", InventorySettings{}, "", {}},
        Outcome{"BadSettings",
                std::nullopt,
                "Settings file \"BraskSerwis.ini\", line 2: Files \"xml\": unknown",
                {}},
        Outcome{"FilesOnly", InventorySettings{std::nullopt, true, true}, "", {".json", ".xml"}}),
    [](const auto& info) { return info.param.name; });

void SettingsFile(const fs::path& file, const std::string& server) {
  std::ofstream(file, std::ios::binary)
      << "[Inventory]\r\nServer=" << server << "\r\nFiles=glpi\r\n";
}

// The window's own delivery (the settings, this machine, the files, the send) to a server
// nobody listens at: the button says it is sending, the GLPI file is beside the label, and
// after the send's failure come the message and the OCS document.
TEST_F(SaveWithDelivery, FailedSendOfTheCoreShowsTheServerAndKeepsTheDocument) {
  const fs::path ini = temp_.path() / "BraskSerwis.ini";
  const std::string server = "http://127.0.0.1:1/ocsinventory";
  SettingsFile(ini, server);
  TBraskSerwisMenu& form =
      Make({[&] { return delivery::ReadInventorySettings(ini); }, inventory::OcsDeliveryOptions{}});

  HandleEvent(c_.Form, [&] { form.BtnZapiszClick(); });
  ASSERT_EQ(c_.Form.backgroundRuns, 1);
  ASSERT_TRUE(c_.Form.FinishBackground());
  EXPECT_EQ(c_.BtnZapisz.text, kSendingText);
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
  wmi_.state().hangingClasses = {u"Win32_VideoController"};
  const fs::path ini = temp_.path() / "BraskSerwis.ini";
  std::ofstream(ini, std::ios::binary) << "[Inventory]\r\nFiles=glpi\r\n";
  constexpr std::chrono::milliseconds kBound{400};
  TBraskSerwisMenu& form =
      Make({[&] { return delivery::ReadInventorySettings(ini); }, std::nullopt, kBound});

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
