// The button "Zapisz i zamknij" with a delivery after the label: the label file is saved first,
// the send runs on a thread of its own while the button says so and the window stays open, and
// the window closes after the delivery (after its message, when it failed). The label file is
// there whatever the delivery does.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <iterator>

#include "app/BraskSerwisKod.h"
#include "app/FakeComponents.h"
#include "app/LabelFile.h"
#include "base/Error.h"
#include "base/Utf.h"
#include "delivery/InventoryDelivery.h"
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
        c_.Components(), [this] { return folder_; }, std::move(delivery));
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
  bool throws;            // the delivery's first step fails (a bad settings file)
  bool sends;             // it hands back a send
  std::string sendFails;  // the send's failure message; empty: the server took it
  std::vector<std::u16string> errors;
  int backgroundRuns;
};

class DeliveryOutcome : public SaveWithDelivery, public testing::WithParamInterface<Outcome> {};

TEST_P(DeliveryOutcome, LabelFirstThenTheDeliveryThenClose) {
  const Outcome& o = GetParam();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  fs::path givenLabel;
  bool labelThereFirst = false;
  TBraskSerwisMenu& form = Make([&](const fs::path& labelFile) -> InventorySend {
    givenLabel = labelFile;
    labelThereFirst = ReadBytes(labelFile) == EncodeLabelFile(kLines);
    if (o.throws)
      throw base::Error("Settings file \"BraskSerwis.ini\", line 2: Files \"xml\": unknown");
    if (!o.sends) return {};
    return [released, failure = o.sendFails] {
      released.wait();  // the test looks at the window meanwhile
      return failure;
    };
  });

  HandleEvent(c_.Form, [&] { form.BtnZapiszClick(); });
  EXPECT_TRUE(labelThereFirst) << "the label file is saved before the delivery starts";
  EXPECT_EQ(givenLabel, LabelFile());
  EXPECT_FALSE(c_.BtnZapisz.enabled);
  EXPECT_EQ(c_.Form.backgroundRuns, o.backgroundRuns);
  if (o.sends) {
    // Sending: the button says so, the window is open, nothing is shown yet.
    EXPECT_EQ(c_.BtnZapisz.text, kSendingText);
    EXPECT_EQ(c_.Form.closes, 0);
    EXPECT_TRUE(c_.Form.errors.empty());
    release.set_value();
    ASSERT_TRUE(c_.Form.FinishBackground());
  } else {
    EXPECT_EQ(c_.BtnZapisz.text, u"Zapisz i zamknij");
  }
  EXPECT_EQ(c_.Form.errors, o.errors);
  EXPECT_EQ(c_.Form.closes, 1);
  EXPECT_EQ(FilesIn(fs::path(folder_)).size(), 1u);
  EXPECT_EQ(ReadBytes(LabelFile()), EncodeLabelFile(kLines));
}

INSTANTIATE_TEST_SUITE_P(
    Deliveries, DeliveryOutcome,
    testing::Values(Outcome{"NothingAsked", false, false, "", {}, 0},
                    Outcome{"BadSettings",
                            true,
                            false,
                            "",
                            {u"Settings file \"BraskSerwis.ini\", line 2: Files \"xml\": unknown"},
                            0},
                    Outcome{"SentAndTaken", false, true, "", {}, 1},
                    Outcome{"SendFailed",
                            false,
                            true,
                            "Cannot send the inventory to http://ocs/ocsinventory: timed out",
                            {u"Cannot send the inventory to http://ocs/ocsinventory: timed out"},
                            1}),
    [](const auto& info) { return info.param.name; });

// The core's own delivery to a server nobody listens at, from the button: the GLPI file beside
// the label at once, and after the send's failure the message and the OCS document.
TEST_F(SaveWithDelivery, FailedSendOfTheCoreShowsTheServerAndKeepsTheDocument) {
  test::TableBuilder t;
  t.Add(test::Structure(1, 0x1B, 0x0100).Byte(0x04, 1).Strings({"Brask"}));
  t.End();
  const smbios::TSmbiosReader reader(t.Data(2, 8));
  const std::string server = "http://127.0.0.1:1/ocsinventory";
  TBraskSerwisMenu& form = Make([&](const fs::path& labelFile) {
    InventorySettings settings;
    settings.server = server;
    settings.glpiFile = true;
    auto written = delivery::WriteInventoryFiles(
        settings, labelFile, {reader, std::nullopt, std::nullopt, "SERWIS-1"}, {});
    return InventorySend([job = *written.send] { return delivery::Send(job).failure; });
  });

  HandleEvent(c_.Form, [&] { form.BtnZapiszClick(); });
  ASSERT_EQ(c_.Form.backgroundRuns, 1)
      << (c_.Form.errors.empty() ? std::string() : base::Utf16ToUtf8(c_.Form.errors[0]));
  const fs::path label = LabelFile();
  const fs::path json = fs::path(label).replace_extension(".json");
  const fs::path xml = fs::path(label).replace_extension(".xml");
  EXPECT_TRUE(fs::exists(json));
  ASSERT_TRUE(c_.Form.FinishBackground());
  ASSERT_EQ(c_.Form.errors.size(), 1u);
  const std::string message = base::Utf16ToUtf8(c_.Form.errors[0]);
  EXPECT_NE(message.find(server), std::string::npos) << message;
  EXPECT_NE(message.find("\"" + xml.string() + "\""), std::string::npos) << message;
  EXPECT_EQ(FilesIn(fs::path(folder_)), (std::vector<fs::path>{json, label, xml}));
  EXPECT_EQ(c_.Form.closes, 1);
}

}  // namespace
}  // namespace brask::app
