// The rules of what the inventory documents send, each on a table built for it and read back
// from both documents: filler texts left out, the serial number's fallback, empty memory sockets
// as rows without a capacity, only the processors the system runs, a processor named by its
// family, a slot's width with its type, and DSP0134's names of codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "SampleMachine.h"
#include "XmlTree.h"
#include "inventory/GlpiInventory.h"
#include "inventory/OcsInventory.h"
#include "smbios/uSmbiosReader.h"
#include "support/TableBuilder.h"

namespace brask::test {
namespace {

using nlohmann::json;

// Both documents of a table, named "test-pc": GLPI's content and OCS's CONTENT.
struct Documents {
  // Tests read this through a const Documents, where operator[] requires the key to exist; Member
  // looks for the key first.
  json glpi;
  XmlNode ocs;
};

Documents Read(const TableBuilder& table) {
  const smbios::TSmbiosReader reader(table.Data(3, 2));
  // The two nullopts stand where a live machine's adapters and system facts go, so the documents
  // hold what the table supplies and the name given here.
  const inventory::MachineInventory machine{reader, std::nullopt, std::nullopt, "test-pc"};
  // ParseXml returns a temporary and All points into it, so the node is copied here, before the
  // temporary ends with the statement. at(0) throws if the request has no CONTENT.
  return {json::parse(inventory::GlpiInventoryJson(machine))["content"],
          *ParseXml(inventory::OcsInventoryXml(machine)).All("CONTENT").at(0)};
}

// Gives nullopt for an absent member, so one EXPECT_EQ against an optional covers both a value and
// its omission.
std::optional<std::string> Member(const json& object, const char* name) {
  if (!object.is_object() || !object.contains(name)) return std::nullopt;
  const json& value = object.at(name);
  // Other values come back as their JSON text: the number 4096 becomes "4096" and compares with
  // the XML element's text. The JSON type is therefore not checked.
  return value.is_string() ? value.get<std::string>() : value.dump();
}

std::optional<std::string> Element(const XmlNode& node, const char* name) {
  if (!node.Has(name)) return std::nullopt;
  return node.Text(name);
}

Structure Processor(uint16_t handle, const std::string& socket, const std::string& version,
                    uint8_t family, uint8_t status, uint16_t family2 = 0) {
  return WithStrings(Structure(4, 0x30, handle)
                         .Byte(0x05, 0x03)
                         .Byte(0x06, family)
                         .Word(0x16, 2400)
                         .Byte(0x18, status)
                         .Word(0x28, family2),
                     {{0x04, socket}, {0x10, version}});
}

void Strings(const json& value, std::vector<std::string>& out) {
  if (value.is_string()) out.push_back(value.get<std::string>());
  // Iterating an object yields its values, not its keys, so member names never enter the list.
  if (value.is_structured())
    for (const auto& item : value) Strings(item, out);
}

void Strings(const XmlNode& node, std::vector<std::string>& out) {
  if (!node.text.empty()) out.push_back(node.text);
  for (const XmlNode& child : node.children) Strings(child, out);
}

std::string Lower(std::string text) {
  // tolower is undefined for a negative char, which a byte above 0x7F is where char is signed; the
  // unsigned char parameter prevents that.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Puts filler into text fields of nine structure types, then searches the strings of both
// documents for it, so a field that skips the filter fails wherever it is sent.
TEST(InventoryRules, FillerInEveryTextMemberIsLeftOut) {
  // The entries vary in case and one is padded, so the filter has to ignore both. An entry needs a
  // character other than a space, because the trimming below relies on finding one.
  const std::vector<std::string> fillers = {
      "To Be Filled By O.E.M.",
      "Default string",
      "System manufacturer",
      "System Product Name",
      "System Serial Number",
      "DEFAULT STRING",
      "  Not Available  ",
      "None",
      "Not Specified",
      "Base Board Serial Number",
      "Chassis Serial Number",
      "No Asset Tag",
      "Unknown",
      "N/A",
      "0123456789",
      "SerNum0",
      "PartNum0",
      "Manufacturer0",
      "00000000",
      "OEM",
      "Not Applicable",
      "To be filled by O.E.M.",
  };
  // Counts the calls without wrapping; only the index wraps. The 28 calls below use the 22 entries
  // once and the first six again, which the check after End relies on.
  size_t next = 0;
  const auto filler = [&] { return fillers.at(next++ % fillers.size()); };
  TableBuilder t;
  t.Add(WithStrings(Structure(0, 0x12, 0x0000), {{0x04, filler()}, {0x05, filler()}}));
  t.Add(WithStrings(Structure(1, 0x1B, 0x0001),
                    {{0x04, filler()}, {0x05, filler()}, {0x07, filler()}, {0x19, filler()}}));
  t.Add(WithStrings(Structure(2, 0x0F, 0x0002),
                    {{0x04, filler()}, {0x05, filler()}, {0x07, filler()}}));
  t.Add(WithStrings(Structure(3, 0x15, 0x0003).Byte(0x05, 0x03),
                    {{0x07, filler()}, {0x08, filler()}}));
  // 0x41 is a populated socket with an enabled processor, which keeps the row. Family 0x01 gives
  // no name to fall back on, so the filler version leaves the processor unnamed.
  t.Add(WithStrings(Structure(4, 0x30, 0x0004).Byte(0x06, 0x01).Byte(0x18, 0x41),
                    {{0x04, filler()}, {0x07, filler()}, {0x10, filler()}, {0x20, filler()}}));
  t.Add(WithStrings(
      Structure(17, 0x28, 0x0011).Word(0x0C, 4096).Byte(0x12, 0x1A),
      {{0x10, filler()}, {0x11, filler()}, {0x17, filler()}, {0x18, filler()}, {0x1A, filler()}}));
  t.Add(WithStrings(Structure(9, 0x11, 0x0009).Byte(0x05, 0xA5).Byte(0x07, 0x03),
                    {{0x04, filler()}}));
  t.Add(WithStrings(Structure(8, 0x09, 0x0008).Byte(0x08, 0x10),
                    {{0x04, filler()}, {0x06, filler()}}));
  t.Add(WithStrings(
      Structure(22, 0x1A, 0x0016).Byte(0x09, 0x02),
      {{0x04, filler()}, {0x05, filler()}, {0x07, filler()}, {0x08, filler()}, {0x14, filler()}}));
  t.End();
  // Fails if the list outgrows the fields that carry it, since the search would then pass for a
  // text that was never in the table.
  ASSERT_GE(next, fillers.size()) << "every filler used";
  const Documents d = Read(t);

  std::vector<std::string> sent;
  Strings(d.glpi, sent);
  Strings(d.ocs, sent);
  for (const std::string& text : sent)
    for (std::string f : fillers) {
      // For the padded entry the first character kept is at 2 and the last at 14, so 13 characters
      // remain: Not Available.
      f = f.substr(f.find_first_not_of(' '),
                   f.find_last_not_of(' ') - f.find_first_not_of(' ') + 1);
      EXPECT_NE(Lower(text), Lower(f)) << "sent: " << text;
    }
  // The rows stay, without the filler: the module, the processor, the port.
  ASSERT_EQ(d.glpi["memories"].size(), 1u);
  EXPECT_EQ(Member(d.glpi["memories"][0], "capacity"), "4096");
  EXPECT_EQ(Member(d.glpi["memories"][0], "type"), "DDR4");
  EXPECT_EQ(d.ocs.All("CPUS").size(), 1u);
  EXPECT_EQ(Member(d.glpi["ports"][0], "type"), "USB");
  EXPECT_EQ(Member(d.glpi["hardware"], "chassis_type"), "Desktop");
  // GLPI requires a slot's name: a slot whose designation is filler is not sent there.
  EXPECT_FALSE(d.glpi.contains("slots"));
  ASSERT_EQ(d.ocs.All("SLOTS").size(), 1u);
  EXPECT_EQ(Element(*d.ocs.All("SLOTS")[0], "STATUS"), "Available");
}

TEST(InventoryRules, TheSerialNumberFallsBackToTheChassis) {
  struct Case {
    const char* what;
    std::string system;
    std::optional<std::string> chassis;    // none: no chassis structure
    std::optional<std::string> serial;     // ssn, SSN
    std::optional<std::string> enclosure;  // enclosureserial: the chassis's alone
  };
  // In the third case the system's serial is empty and the chassis's is padded, and CH-1 must come
  // out trimmed. In the fourth neither is usable, so the member is left out rather than sent
  // empty.
  const std::vector<Case> cases = {
      {"the system's", "SYS-1", "CH-1", "SYS-1", "CH-1"},
      {"filler: the chassis's", "System Serial Number", "CH-1", "CH-1", "CH-1"},
      {"blank: the chassis's", "", " CH-1 ", "CH-1", "CH-1"},
      {"both filler", "To Be Filled By O.E.M.", "Chassis Serial Number", std::nullopt,
       std::nullopt},
      {"no chassis", "Default string", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableBuilder t;
    t.Add(WithStrings(Structure(1, 0x1B, 0x0001), {{0x05, "Model 7"}, {0x07, c.system}}));
    // Adding the structure conditionally keeps a missing chassis apart from one with an unusable
    // serial; both must end without ssn when the system's is filler.
    if (c.chassis)
      t.Add(WithStrings(Structure(3, 0x15, 0x0003).Byte(0x05, 0x03), {{0x07, *c.chassis}}));
    t.End();
    const Documents d = Read(t);
    EXPECT_EQ(Member(d.glpi["bios"], "ssn"), c.serial);
    EXPECT_EQ(Element(*d.ocs.All("BIOS").at(0), "SSN"), c.serial);
    EXPECT_EQ(Member(d.glpi["bios"], "enclosureserial"), c.enclosure);
  }
}

// An empty socket is a row of the socket alone: what firmware leaves in the module's fields
// there (a speed, a maker) describes no module.
TEST(InventoryRules, EmptyMemorySocketsAreRowsWithoutACapacity) {
  TableBuilder t;
  t.Add(WithStrings(Structure(17, 0x28, 0x0011)
                        .Word(0x0C, 8192)
                        .Byte(0x0E, 0x09)
                        .Byte(0x12, 0x1A)
                        .Word(0x15, 3200),
                    {{0x10, "DIMM A"}, {0x17, "Example RAM Inc."}, {0x18, "RAMSN001"}}));
  // Speed, maker and serial are filled in as for a real module, so their absence from the row
  // shows that the zero size suppresses them.
  t.Add(WithStrings(
      Structure(17, 0x28, 0x0012).Word(0x0C, 0).Byte(0x0E, 0x09).Byte(0x12, 0x1A).Word(0x15, 3200),
      {{0x10, "DIMM B"}, {0x17, "Example RAM Inc."}, {0x18, "RAMSN002"}}));
  // 0xFFFF marks a size the firmware cannot tell, which is neither an empty socket nor 65535 MB;
  // type 0x02 likewise gives no type name.
  t.Add(WithStrings(Structure(17, 0x28, 0x0013).Word(0x0C, 0xFFFF).Byte(0x12, 0x02),
                    {{0x10, "DIMM C"}, {0x18, "Not Specified"}}));
  t.End();
  const Documents d = Read(t);
  const json& glpi = d.glpi["memories"];
  const auto ocs = d.ocs.All("MEMORIES");
  // Asserted because the loop indexes both lists by row; the documents must keep the table's
  // order.
  ASSERT_EQ(glpi.size(), 3u);
  ASSERT_EQ(ocs.size(), 3u);
  struct Row {
    const char* caption;
    std::optional<std::string> capacity, type, speed, maker, serial;
  };
  // The empty socket still carries its type and, as checked after the loop, its DIMM description;
  // what it loses is the speed, maker and serial.
  const Row rows[] = {
      {"DIMM A", "8192", "DDR4", "3200", "Example RAM Inc.", "RAMSN001"},
      {"DIMM B", std::nullopt, "DDR4", std::nullopt, std::nullopt, std::nullopt},  // empty
      // A module of a size the firmware does not know.
      {"DIMM C", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].caption);
    EXPECT_EQ(Member(glpi[i], "caption"), rows[i].caption);
    EXPECT_EQ(Element(*ocs[i], "CAPTION"), rows[i].caption);
    EXPECT_EQ(Member(glpi[i], "capacity"), rows[i].capacity);
    EXPECT_EQ(Element(*ocs[i], "CAPACITY"), rows[i].capacity);
    EXPECT_EQ(Member(glpi[i], "type"), rows[i].type);
    EXPECT_EQ(Element(*ocs[i], "TYPE"), rows[i].type);
    EXPECT_EQ(Member(glpi[i], "speed"), rows[i].speed);
    EXPECT_EQ(Element(*ocs[i], "SPEED"), rows[i].speed);
    EXPECT_EQ(Member(glpi[i], "manufacturer"), rows[i].maker);
    EXPECT_EQ(Member(glpi[i], "serialnumber"), rows[i].serial);
    EXPECT_EQ(Element(*ocs[i], "SERIALNUMBER"), rows[i].serial);
    EXPECT_EQ(Member(glpi[i], "numslots"), std::to_string(i + 1));
    EXPECT_EQ(Element(*ocs[i], "NUMSLOTS"), std::to_string(i + 1));
  }
  EXPECT_EQ(Member(glpi[1], "description"), "DIMM");
  EXPECT_EQ(Element(*ocs[1], "DESCRIPTION"), "DIMM");
  // The total takes in DIMM A alone: counting 0xFFFF as a size would give 73727.
  EXPECT_EQ(Member(d.glpi["hardware"], "memory"), "8192");
  EXPECT_EQ(Element(*d.ocs.All("HARDWARE").at(0), "MEMORY"), "8192");
}

// Bit 6 of the status byte says whether the socket is filled, and the low three bits say how the
// processor stands. A row is sent when the bit is set and the code is neither 2 nor 3.
TEST(InventoryRules, OnlyTheProcessorsTheSystemRunsAreCpus) {
  // Has to stay a constant: populated | 1 is an int, and a braced list accepts it for a uint8_t
  // because the compiler can see that the value fits.
  const uint8_t populated = 0x40;
  struct Socket {
    const char* socket;
    uint8_t status;
    bool sent;
  };
  // CPU3 has the code for enabled, so it is the clear bit 6 that keeps it out. Idle, other and
  // unknown still count: leaving a populated socket out needs a definite disabled code.
  const Socket sockets[] = {
      {"CPU0", populated | 1, true},   // enabled
      {"CPU1", populated | 3, false},  // disabled by the BIOS (POST error)
      {"CPU2", populated | 2, false},  // disabled by the user in setup
      {"CPU3", 0x01, false},           // an empty socket
      {"CPU4", populated | 4, true},   // idle, waiting to be enabled
      {"CPU5", populated | 7, true},   // other
      {"CPU6", populated | 0, true},   // unknown
      {"CPU7", 0x03 | 0x80, false},    // an empty socket, the reserved bit set
  };
  TableBuilder t;
  uint16_t handle = 0x0400;
  for (const Socket& s : sockets)
    t.Add(Processor(handle++, s.socket, "Example CPU 3000", 0xC6, s.status));
  t.End();
  const Documents d = Read(t);
  std::vector<std::string> expected, glpi, ocs;
  for (const Socket& s : sockets)
    if (s.sent) expected.push_back(s.socket);
  for (const XmlNode* cpu : d.ocs.All("CPUS")) ocs.push_back(cpu->Text("SOCKET"));
  EXPECT_EQ(ocs, expected);
  // GLPI's cpus carry no socket: the count, each with the processor's name.
  ASSERT_EQ(d.glpi["cpus"].size(), expected.size());
  for (const json& cpu : d.glpi["cpus"]) EXPECT_EQ(Member(cpu, "name"), "Example CPU 3000");
  // The count in HARDWARE must follow the same rule: four, not the table's eight sockets.
  EXPECT_EQ(Element(*d.ocs.All("HARDWARE").at(0), "PROCESSORN"), std::to_string(expected.size()));
}

TEST(InventoryRules, AProcessorWithoutAVersionIsNamedByItsFamily) {
  struct Case {
    const char* version;
    uint8_t family;
    uint16_t family2;
    std::optional<std::string> name, familyName;
  };
  // 0xFE in the one-byte field refers to the two-byte one, so the third case gets its name from
  // 0x0118. In the fourth the two members part: the name is the version text, while familyname
  // still comes from the code. Other will do for familyname but not for a name.
  const Case cases[] = {
      {"", 0x11, 0, "Pentium III", "Pentium III"},
      {"Not Specified", 0x11, 0, "Pentium III", "Pentium III"},
      {"  ", 0xFE, 0x0118, "ARM", "ARM"},  // Processor Family 2
      {"Intel(R) Pentium(R) III", 0x11, 0, "Intel(R) Pentium(R) III", "Pentium III"},
      {"", 0x01, 0, std::nullopt, "Other"},       // no name from "Other"
      {"", 0x02, 0, std::nullopt, std::nullopt},  // nor from "Unknown"
      {"", 0xFF, 0, std::nullopt, std::nullopt},  // reserved: DSP0134 names no family
  };
  TableBuilder t;
  uint16_t handle = 0x0400;
  // Status 0x41 keeps all the cases in the documents, so row i belongs to case i, including the
  // rows that end up without a name.
  for (const Case& c : cases) t.Add(Processor(handle++, "", c.version, c.family, 0x41, c.family2));
  t.End();
  const Documents d = Read(t);
  const auto ocs = d.ocs.All("CPUS");
  ASSERT_EQ(d.glpi["cpus"].size(), std::size(cases));
  ASSERT_EQ(ocs.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Member(d.glpi["cpus"][i], "name"), cases[i].name);
    EXPECT_EQ(Element(*ocs[i], "TYPE"), cases[i].name);
    EXPECT_EQ(Member(d.glpi["cpus"][i], "familyname"), cases[i].familyName);
  }
  EXPECT_EQ(Element(*d.ocs.All("HARDWARE").at(0), "PROCESSORT"), "Pentium III");
}

// Width and type are joined with a space when both have a name. An unusable width leaves the type
// alone, but a type without a name drops the whole description, even with a known width.
TEST(InventoryRules, ASlotDescriptionHasItsWidthBeforeItsType) {
  struct Case {
    uint8_t type, width;
    uint16_t id;
    uint8_t usage;
    std::optional<std::string> description, designation, glpiStatus, ocsStatus;
  };
  // The id goes out in decimal: 0x0103 is 1 x 256 + 3 = 259, and 0 gives no designation. GLPI gets
  // a status just for usage codes 3 and 4, free and used; OCS also gets words for 1 and 5, and
  // neither gets one for 2.
  const Case cases[] = {
      {0xC3, 0x0B, 1, 0x04, "x8 PCI Express Gen 5 x16", "1", "used", "In Use"},
      {0xC3, 0x0D, 2, 0x03, "x16 PCI Express Gen 5 x16", "2", "free", "Available"},
      {0x06, 0x05, 0, 0x03, "32 bit PCI", std::nullopt, "free", "Available"},  // no id
      {0x0E, 0x05, 0x0103, 0x05, "32 bit PCI \u2013 66MHz Capable", "259", std::nullopt,
       "Unavailable"},
      {0xA5, 0x02, 3, 0x02, "PCI Express", "3", std::nullopt, std::nullopt},  // width unknown
      {0xA5, 0x01, 4, 0x01, "PCI Express", "4", std::nullopt, "Other"},       // width "Other"
      {0x02, 0x0B, 5, 0x04, std::nullopt, "5", "used", "In Use"},             // type unknown
      {0x37, 0x0B, 6, 0x04, std::nullopt, "6", "used", "In Use"},             // type unnamed
  };
  TableBuilder t;
  uint16_t handle = 0x0900;
  // String number 1 gives the slots the name SLOT; without a usable name GLPI's document would
  // leave them out and its rows would no longer match the cases.
  for (const Case& c : cases)
    t.Add(Structure(9, 0x11, handle++)
              .Byte(0x04, 1)
              .Byte(0x05, c.type)
              .Byte(0x06, c.width)
              .Byte(0x07, c.usage)
              .Word(0x09, c.id)
              .Strings({"SLOT"}));
  t.End();
  const Documents d = Read(t);
  const auto ocs = d.ocs.All("SLOTS");
  ASSERT_EQ(d.glpi["slots"].size(), std::size(cases));
  ASSERT_EQ(ocs.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const json& glpi = d.glpi["slots"][i];
    EXPECT_EQ(Member(glpi, "description"), cases[i].description);
    EXPECT_EQ(Element(*ocs[i], "DESCRIPTION"), cases[i].description);
    EXPECT_EQ(Member(glpi, "designation"), cases[i].designation);
    EXPECT_EQ(Element(*ocs[i], "DESIGNATION"), cases[i].designation);
    EXPECT_EQ(Member(glpi, "status"), cases[i].glpiStatus);
    EXPECT_EQ(Element(*ocs[i], "STATUS"), cases[i].ocsStatus);
  }
}

// The report keeps its own spellings; the documents carry DSP0134's names.
TEST(InventoryRules, CodesGoOutByDsp0134sNames) {
  struct ChassisCase {
    uint8_t type;
    std::string report;
    std::optional<std::string> sent;
  };
  // 0x89 is 0x09 with the top bit set, which must be masked off before the name is looked up.
  // Codes 0x02 and 0x00 both read Unknown in the report and are left out of the documents.
  const ChassisCase chassis[] = {
      {0x09, "LapTop", "Laptop"},      {0x89, "LapTop", "Laptop"},  // with the chassis lock
      {0x10, "Lunc Box", "Lunch Box"}, {0x0A, "Notebook", "Notebook"},
      {0x02, "Unknown", std::nullopt}, {0x00, "Unknown", std::nullopt},
  };
  for (const ChassisCase& c : chassis) {
    SCOPED_TRACE(c.report);
    TableBuilder t;
    t.Add(Structure(3, 0x15, 0x0003).Byte(0x05, c.type)).End();
    const smbios::TSmbiosReader reader(t.Data(3, 2));
    // Pins the reader's own spelling, Lunc Box included, so a correction made there for the
    // documents' sake fails here.
    EXPECT_EQ(reader.EnclosureInfo().at(0).TypeStr(), c.report);
    const Documents d = Read(t);
    EXPECT_EQ(Member(d.glpi["hardware"], "chassis_type"), c.sent);
    EXPECT_EQ(Element(*d.ocs.All("BIOS").at(0), "TYPE"), c.sent);
  }

  struct PortCase {
    std::string internal, external;
    uint8_t internalConnector, externalConnector, type;
    std::optional<std::string> name, description, caption, portType;
  };
  // The internal name comes first and the external one steps in when it is blank or filler, so J2
  // wins over Ethernet but USB 1 replaces Not Available. The internal connector gives the
  // description and the external one the caption; 0x00 gives no text, while 0xFF gives Other.
  const PortCase ports[] = {
      {"Not Available", "USB 1", 0x00, 0x12, 0x10, "USB 1", std::nullopt, "Access Bus (USB)",
       "USB"},
      {"J1", "", 0x04, 0xFF, 0x12, "J1", "DB-25 pin male", "Other", "PCMCIA Type I"},
      {"J2", "Ethernet", 0xFF, 0x0B, 0x1F, "J2", "Other", "RJ-45", "Network Port"},
      {"", "Serial", 0x00, 0x09, 0x0C, "Serial", std::nullopt, "DB-9 pin female", "Joy Stick Port"},
      {"J4", "None", 0x00, 0x00, 0x00, "J4", std::nullopt, std::nullopt, std::nullopt},
  };
  TableBuilder t;
  uint16_t handle = 0x0800;
  for (const PortCase& p : ports)
    t.Add(WithStrings(Structure(8, 0x09, handle++)
                          .Byte(0x05, p.internalConnector)
                          .Byte(0x07, p.externalConnector)
                          .Byte(0x08, p.type),
                      {{0x04, p.internal}, {0x06, p.external}}));
  t.End();
  const Documents d = Read(t);
  const auto ocs = d.ocs.All("PORTS");
  ASSERT_EQ(ocs.size(), std::size(ports));
  // GLPI requires a port's type: the last is not sent there.
  ASSERT_EQ(d.glpi["ports"].size(), std::size(ports) - 1);
  for (size_t i = 0; i < std::size(ports); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Element(*ocs[i], "NAME"), ports[i].name);
    EXPECT_EQ(Element(*ocs[i], "DESCRIPTION"), ports[i].description);
    EXPECT_EQ(Element(*ocs[i], "CAPTION"), ports[i].caption);
    EXPECT_EQ(Element(*ocs[i], "TYPE"), ports[i].portType);
    // Relies on the port without a type being the last case, so that the rows before it have the
    // same index in both documents. Its OCS checks above still run.
    if (i + 1 == std::size(ports)) continue;
    const json& glpi = d.glpi["ports"][i];
    EXPECT_EQ(Member(glpi, "name"), ports[i].name);
    EXPECT_EQ(Member(glpi, "description"), ports[i].description);
    EXPECT_EQ(Member(glpi, "caption"), ports[i].caption);
    EXPECT_EQ(Member(glpi, "type"), ports[i].portType);
  }
}

}  // namespace
}  // namespace brask::test
