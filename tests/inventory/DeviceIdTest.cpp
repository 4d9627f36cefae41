// The device id: the form OCS requires, the same on every run and from every copy, different
// across machines; a UUID that is all 00h or all FFh bytes or a placeholder is no id and the
// serial number (the system's, else the chassis's) with the product, then the computer's name,
// stand in for it.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "SampleMachine.h"
#include "base/Error.h"
#include "inventory/DeviceId.h"
#include "inventory/InventoryModel.h"
#include "support/Dmidecode.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::test {
namespace {

// What the OCS server accepts (anything else is answered 400).
const std::regex kOcsForm(R"(^.+-\d{4}(-\d{2}){5}$)");

constexpr std::array<uint8_t, 16> kZeros{};
constexpr std::array<uint8_t, 16> kOnes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

std::string IdOf(const std::filesystem::path& file) {
  const smbios::TSmbiosReader reader(file);
  return inventory::ReadInventory({reader, std::nullopt, std::nullopt, std::nullopt}).deviceId;
}

// Each real table its own id, the same from a second reading and from a copy of the table in
// the other dump form (dmidecode's, which carries the SMBIOS version in its entry point).
TEST(DeviceId, EveryFixtureHasItsOwnLastingId) {
  BRASK_REQUIRE_FIXTURES();
  const TempDir temp;
  std::map<std::string, std::string> owners;
  for (const auto& file : FixtureFiles()) {
    SCOPED_TRACE(file.filename().string());
    const std::string id = IdOf(file);
    EXPECT_TRUE(std::regex_match(id, kOcsForm)) << id;
    EXPECT_EQ(IdOf(file), id) << "a second reading of the same table";
    const smbios::TSmbiosReader reader(file);
    EXPECT_EQ(IdOf(WriteDmidecodeDump(reader.RawData(), temp.path(), "copy.bin")), id);
    const auto [owner, added] = owners.emplace(id, file.filename().string());
    EXPECT_TRUE(added) << id << " is also the id of " << owner->second;
  }
}

// The id is stored nowhere: a later version of the program must derive the same one, or the
// server would take the PC for a new machine. Fixed here, worked out apart from the program
// (FNV-1a 64 of "uuid:" and the UUID as dmidecode prints it, computed in Python).
TEST(DeviceId, StaysTheSameAcrossVersions) {
  BRASK_REQUIRE_FIXTURES();
  EXPECT_EQ(IdOf(Fixture("Lenovo-ThinkPad-T480.bin")),
            "brask-32ed09ef007acd45-2000-01-01-00-00-00");
}

// The UUID firmware of many unrelated machines carries (AMI's default), read in either byte
// order (SMBIOS 2.6 on, and before).
constexpr std::array<uint8_t, 16> kAmiDefault = {0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05,
                                                 0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00, 0x09};

TEST(DeviceId, SourceFallsBackFromUuidToSerialToName) {
  struct Case {
    const char* what;
    std::array<uint8_t, 16> uuid;
    std::string serial;
    std::string chassisSerial;
    std::optional<std::string> name;      // --name
    std::optional<std::string> hostName;  // the system's
    std::string sameAs;                   // the case whose id this one must have; "" none
  };
  const std::array<uint8_t, 16> real = SampleOptions{}.uuid;
  const std::vector<Case> cases = {
      {"uuid", real, "SYS-SN-0001", "CH-1", std::nullopt, std::nullopt, ""},
      {"uuid, other serial and a name", real, "OTHER", "", "pc-1", "host", "uuid"},
      {"all-00 uuid: serial", kZeros, "SYS-SN-0001", "CH-1", std::nullopt, std::nullopt, ""},
      {"all-FF uuid: serial", kOnes, "SYS-SN-0001", "", "pc-1", "host", "all-00 uuid: serial"},
      {"AMI's uuid: serial", kAmiDefault, "SYS-SN-0001", "CH-2", "pc-2", std::nullopt,
       "all-00 uuid: serial"},
      {"AMI's uuid: another serial", kAmiDefault, "SYS-SN-0002", "CH-1", std::nullopt, std::nullopt,
       ""},
      {"all-00 uuid: another serial", kZeros, "SYS-SN-0002", "", std::nullopt, std::nullopt,
       "AMI's uuid: another serial"},
      {"filler serial: the chassis's", kAmiDefault, "System Serial Number", "CH-1", "pc-1",
       std::nullopt, ""},
      {"blank serial: the chassis's", kZeros, "", "CH-1", std::nullopt, "host",
       "filler serial: the chassis's"},
      {"filler serial: name", kZeros, "To Be Filled By O.E.M.", "Default string", "pc-1", "host",
       ""},
      {"blank serial: name", kOnes, "   ", "", "pc-1", std::nullopt, "filler serial: name"},
      {"filler in other case: host name", kAmiDefault, "default STRING", "0123456789", std::nullopt,
       "pc-1", "filler serial: name"},
      {"another host name", kZeros, "", "Not Available", std::nullopt, "pc-2", ""},
  };
  std::map<std::string, std::string> ids;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleOptions options;
    options.uuid = c.uuid;
    options.serial = c.serial;
    options.chassisSerial = c.chassisSerial;
    const SampleMachine sample(options);
    inventory::MachineInventory machine = sample.FromFile();
    machine.name = c.name;
    if (c.hostName) {
      machine.facts.emplace();
      machine.facts->computer = machine::ComputerFacts{c.hostName, std::nullopt, std::nullopt};
    }
    const std::string id = inventory::ReadInventory(machine).deviceId;
    EXPECT_TRUE(std::regex_match(id, kOcsForm)) << id;
    if (!c.sameAs.empty()) {
      EXPECT_EQ(id, ids.at(c.sameAs));
    } else {
      for (const auto& [other, otherId] : ids) EXPECT_NE(id, otherId) << "same id as " << other;
    }
    ids.emplace(c.what, id);
  }
}

TEST(DeviceId, NothingToTellTheMachineByIsAnErrorThatAsksForAName) {
  SampleOptions options;
  options.uuid = kAmiDefault;
  options.serial = "To be filled by O.E.M.";
  options.chassisSerial = "Chassis Serial Number";
  const SampleMachine sample(options);
  try {
    static_cast<void>(inventory::ReadInventory(sample.FromFile()));
    FAIL() << "an id without a source";
  } catch (const base::Error& e) {
    EXPECT_NE(std::string(e.what()).find("--name"), std::string::npos) << e.what();
  }
}

// The UUID is also the documents' own member: a placeholder one is no UUID of this machine. The
// sample is an SMBIOS 3.2 table; AMI's default in an older one reads in the other byte order.
TEST(DeviceId, SystemUuidIsTheTablesUuidUnlessItTellsNoMachineApart) {
  const SampleMachine real;
  EXPECT_EQ(inventory::SystemUuid(real.Reader()), "4c4c4544-0042-3510-8052-b2c04f4e3432");
  for (const auto& bytes : {kZeros, kOnes, kAmiDefault}) {
    SampleOptions options;
    options.uuid = bytes;
    EXPECT_EQ(inventory::SystemUuid(SampleMachine(options).Reader()), std::nullopt);
  }
  TableBuilder old;
  Structure system(1, 0x19, 0x0001);
  for (size_t i = 0; i < kAmiDefault.size(); ++i) system.Byte(0x08 + i, kAmiDefault[i]);
  old.Add(system).End();
  const smbios::TSmbiosReader oldReader(old.Data(2, 5));
  EXPECT_EQ(inventory::SystemUuid(oldReader), std::nullopt);
}

}  // namespace
}  // namespace brask::test
