// What a save writes beside the label file and what a failed send keeps: the files the settings
// ask for, under the label file's name with the format's extension, whole, never in place of
// another file, and nothing else left in the folder. The send's failure is a real one: the
// server's port on 127.0.0.1 has nobody listening.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/Error.h"
#include "base/Utf.h"
#include "delivery/InventoryDelivery.h"
#include "inventory/GlpiInventory.h"
#include "inventory/OcsInventory.h"
#include "platform/ShellCommand.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::delivery {
namespace {

namespace fs = std::filesystem;
using test::Structure;
using test::TableBuilder;

// Port 1 of this machine: nobody listens there, so the connection is refused at once.
const std::string kNobodyListens = "http://127.0.0.1:1/ocsinventory";

smbios::TRawSMBIOSData Table() {
  TableBuilder t;
  t.Add(Structure(0, 0x18, 0x0000)
            .Byte(0x04, 1)
            .Byte(0x05, 2)
            .Byte(0x08, 3)
            .Strings({"Brask BIOS", "1.2", "03/07/2021"}));
  t.Add(Structure(1, 0x1B, 0x0100)
            .Byte(0x04, 1)
            .Byte(0x05, 2)
            .Byte(0x07, 3)
            .Strings({"Brask", "Serwis 1", "SN-1"}));
  t.Add(Structure(4, 0x2A, 0x0400).Byte(0x10, 1).Byte(0x23, 2).Byte(0x25, 4).Strings({"CPU"}));
  t.End();
  return t.Data(2, 8);
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry, hidden ones too, so a temporary file left behind shows.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inventory::OcsDeliveryOptions QuickOptions() {
  inventory::OcsDeliveryOptions options;
  options.connectTimeout = std::chrono::seconds(5);
  options.totalTimeout = std::chrono::seconds(10);
  return options;
}

class Delivery : public testing::Test {
 protected:
  void SetUp() override {
    label_ = temp_.path() / "2021-03-07 09_05_03.txt";
    std::ofstream(label_, std::ios::binary) << "Procesor: CPU\r\n\r\n\r\n";
  }
  test::TempDir temp_;
  fs::path label_;
  const smbios::TSmbiosReader reader_{Table()};
  const inventory::MachineInventory machine_{reader_, std::nullopt, std::nullopt, "SERWIS-1"};
};

struct Asked {
  const char* name;
  bool glpi, ocs, server;
  std::vector<std::string> files;  // written, in order
};

class FilesAsked : public Delivery, public testing::WithParamInterface<Asked> {};

TEST_P(FilesAsked, AreWrittenBesideTheLabelUnderItsName) {
  const Asked& c = GetParam();
  delivery::InventorySettings settings;
  settings.glpiFile = c.glpi;
  settings.ocsFile = c.ocs;
  if (c.server) settings.server = kNobodyListens;

  const WrittenInventory written = WriteInventoryFiles(settings, label_, machine_, QuickOptions());
  std::vector<std::string> names;
  for (const auto& f : written.files) {
    EXPECT_EQ(f.parent_path(), label_.parent_path());
    names.push_back(f.filename().string());
  }
  EXPECT_EQ(names, c.files);
  std::vector<std::string> expected = c.files;
  expected.push_back(label_.filename().string());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(temp_.path()), expected) << "nothing else in the folder";

  const fs::path json = temp_.path() / "2021-03-07 09_05_03.json";
  const fs::path xml = temp_.path() / "2021-03-07 09_05_03.xml";
  if (c.glpi) {
    EXPECT_EQ(ReadBytes(json), inventory::GlpiInventoryJson(machine_));
  }
  if (c.ocs) {
    EXPECT_EQ(ReadBytes(xml), inventory::OcsInventoryXml(machine_));
  }
  ASSERT_EQ(written.send.has_value(), c.server);
  if (c.server) {
    EXPECT_EQ(written.send->server, kNobodyListens);
    EXPECT_EQ(written.send->ocsXml, inventory::OcsInventoryXml(machine_));
    EXPECT_EQ(written.send->ocsFile, xml);
    EXPECT_EQ(written.send->ocsFileWritten, c.ocs);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FilesAsked,
    testing::Values(
        Asked{"Nothing", false, false, false, {}},
        Asked{"Glpi", true, false, false, {"2021-03-07 09_05_03.json"}},
        Asked{"Ocs", false, true, false, {"2021-03-07 09_05_03.xml"}},
        Asked{"Both", true, true, false, {"2021-03-07 09_05_03.json", "2021-03-07 09_05_03.xml"}},
        Asked{"ServerOnlyWritesNothingYet", false, false, true, {}},
        Asked{"ServerAndGlpi", true, false, true, {"2021-03-07 09_05_03.json"}},
        Asked{"ServerAndOcs", false, true, true, {"2021-03-07 09_05_03.xml"}}),
    [](const auto& info) { return info.param.name; });

// A file that holds the name already (another save's, or anything the technician put there)
// stays as it was: the error names it and no piece of the new one is left. The other file is
// written all the same.
TEST_F(Delivery, NeverReplacesAFileOfTheSameName) {
  const fs::path json = temp_.path() / "2021-03-07 09_05_03.json";
  std::ofstream(json, std::ios::binary) << "another save's";
  delivery::InventorySettings settings;
  settings.glpiFile = true;
  settings.ocsFile = true;
  try {
    WriteInventoryFiles(settings, label_, machine_, QuickOptions());
    FAIL() << "wrote over " << json;
  } catch (const base::Error& e) {
    EXPECT_EQ(e.what(),
              "Cannot create file \"" + json.string() + "\". A file of that name is there");
  }
  EXPECT_EQ(ReadBytes(json), "another save's");
  EXPECT_EQ(ReadBytes(temp_.path() / "2021-03-07 09_05_03.xml"),
            inventory::OcsInventoryXml(machine_));
  EXPECT_EQ(Entries(temp_.path()),
            (std::vector<std::string>{"2021-03-07 09_05_03.json", "2021-03-07 09_05_03.txt",
                                      "2021-03-07 09_05_03.xml"}));
}

// Inventory files that cannot be written do not stop the send, and its outcome says so: the
// files' messages, then what became of the inventory (here neither sent nor kept).
TEST_F(Delivery, FilesThatCannotBeWrittenDoNotStopTheSend) {
  const fs::path json = temp_.path() / "2021-03-07 09_05_03.json";
  const fs::path xml = temp_.path() / "2021-03-07 09_05_03.xml";
  std::ofstream(json, std::ios::binary) << "another save's";
  std::ofstream(xml, std::ios::binary) << "another save's";
  delivery::InventorySettings settings;
  settings.glpiFile = true;
  settings.ocsFile = true;
  settings.server = kNobodyListens;
  const WrittenInventory written = WriteInventoryFiles(settings, label_, machine_, QuickOptions());
  EXPECT_TRUE(written.files.empty());
  ASSERT_TRUE(written.send);
  EXPECT_FALSE(written.send->ocsFileWritten);
  const SendOutcome outcome = Send(*written.send);
  EXPECT_FALSE(outcome.taken);
  const std::string there = ". A file of that name is there; ";
  EXPECT_EQ(outcome.failure,
            "Cannot create file \"" + json.string() + "\"" + there + "Cannot create file \"" +
                xml.string() + "\"" + there + "cannot send to " + kNobodyListens +
                ": connection refused: nothing listens on that port; the inventory was neither "
                "sent nor kept: Cannot create file \"" +
                xml.string() + "\". A file of that name is there");
  EXPECT_EQ(ReadBytes(xml), "another save's");
}

// A folder that is gone by the time of the inventory (a stick pulled): the error names the file.
TEST_F(Delivery, FileThatCannotBeMadeIsNamed) {
  const fs::path gone = temp_.path() / "wyjety" / "2021-03-07 09_05_03.txt";
  delivery::InventorySettings settings;
  settings.ocsFile = true;
  try {
    WriteInventoryFiles(settings, gone, machine_, QuickOptions());
    FAIL() << "wrote into a missing folder";
  } catch (const base::Error& e) {
    const std::string expected = "Cannot create file \"" +
                                 (temp_.path() / "wyjety" / "2021-03-07 09_05_03.xml").string() +
                                 "\". ";
    EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << e.what();
  }
}

// The send fails: one message with the server and its cause, and the OCS document stays beside
// the label file, once, whether the settings asked for it or not.
TEST_F(Delivery, FailedSendKeepsTheOcsDocumentBesideTheLabel) {
  for (const bool ocsAsked : {false, true}) {
    SCOPED_TRACE(ocsAsked ? "OCS file asked for" : "server alone");
    const fs::path xml = temp_.path() / "2021-03-07 09_05_03.xml";
    fs::remove(xml);
    delivery::InventorySettings settings;
    settings.server = kNobodyListens;
    settings.ocsFile = ocsAsked;
    const WrittenInventory written =
        WriteInventoryFiles(settings, label_, machine_, QuickOptions());
    ASSERT_TRUE(written.send);

    const auto start = std::chrono::steady_clock::now();
    const SendOutcome outcome = Send(*written.send);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(outcome.taken);
    EXPECT_NE(outcome.failure.find(kNobodyListens), std::string::npos) << outcome.failure;
    // Pasted into the shell, the command gives brask exactly these words.
    const std::string kept = "; the inventory is kept in \"" + xml.string() +
                             "\" to send later with " +
                             platform::ShellCommand({"brask", "send", "--server", kNobodyListens,
                                                     "--file", base::Utf16ToUtf8(xml.u16string())});
    ASSERT_GE(outcome.failure.size(), kept.size()) << outcome.failure;
    EXPECT_EQ(outcome.failure.substr(outcome.failure.size() - kept.size()), kept);
    EXPECT_GT(outcome.failure.size(), kept.size() + kNobodyListens.size())
        << "the cause is in the message: " << outcome.failure;
    EXPECT_EQ(outcome.kept.has_value(), !ocsAsked);
    EXPECT_EQ(ReadBytes(xml), inventory::OcsInventoryXml(machine_));
    EXPECT_EQ(Entries(temp_.path()),
              (std::vector<std::string>{"2021-03-07 09_05_03.txt", "2021-03-07 09_05_03.xml"}));
  }
}

TEST(InventoryFileBeside, TakesTheLabelFilesNameAndTheFormatsExtension) {
  const fs::path label = fs::path("Komputery") / "2021-03-07 09_05_03.txt";
  EXPECT_EQ(InventoryFileBeside(label, kGlpiExtension),
            fs::path("Komputery") / "2021-03-07 09_05_03.json");
  EXPECT_EQ(InventoryFileBeside(label, kOcsExtension),
            fs::path("Komputery") / "2021-03-07 09_05_03.xml");
}

}  // namespace
}  // namespace brask::delivery
