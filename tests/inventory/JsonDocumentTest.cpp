// The document of `brask json` over tables built to show the bytes that matter: fields past a
// structure's Length are left out, texts round-trip through a JSON parser, the label member is
// `brask label`'s, the adapters, broken tables and the two layouts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "cli/Commands.h"
#include "inventory/InventoryDocument.h"
#include "platform/CodePage.h"
#include "platform/Locale.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"
#include "support/TableBuilder.h"

namespace brask::inventory {
namespace {

// Ordered, so that a test sees the fields in the order of the document.
using json = nlohmann::ordered_json;
using test::Structure;
using test::TableBuilder;

// Small SMBIOS tables are built byte by byte, read by TSmbiosReader, written by InventoryJson and
// parsed back, so that members can be checked against known bytes. A Structure takes type, length
// and handle, then values at offsets from its own start; End closes the table before its bytes are
// taken. The field tests go through Document and FieldsOfHandle, the layout tests compare the raw
// text of JsonText, and the label, adapter and usage tests enter through the cli functions.
// JsonText passes empty label and adapter providers.
std::string JsonText(const smbios::TSmbiosReader& reader,
                     inventory::Layout layout = inventory::Layout::Pretty) {
  return inventory::InventoryJson(reader, {}, {}, layout);
}

json Document(const smbios::TRawSMBIOSData& data) {
  const smbios::TSmbiosReader reader(data);
  return json::parse(JsonText(reader));
}

// Returns a reference into doc, so the document must be a named object that outlives the result,
// not a temporary. With duplicate handles the first structure wins; a missing handle throws, which
// fails the test with a clear text.
const json& FieldsOfHandle(const json& doc, int handle) {
  for (const json& s : doc.at("structures"))
    if (s.at("handle") == handle) return s.at("fields");
  throw std::runtime_error("no structure with handle " + std::to_string(handle));
}

// The list follows the order of the document, so comparing two lists checks the order of the
// fields as well as their presence.
std::vector<std::string> Keys(const json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(JsonFields, ShortStructuresLeaveTheirLateFieldsOut) {
  TableBuilder t;
  // SMBIOS 2.0 processor: ends before the cache handles.
  t.Add(Structure(4, 0x1A, 0x0400).Byte(0x06, 0xC6).Word(0x14, 3000).Byte(0x19, 0x04));
  // A memory device that ends after Part Number: before Extended Size came (SMBIOS 2.7) a Size
  // of 7FFFh was 32767 MB like any other, so it is that, neither unknown nor 0.
  t.Add(Structure(17, 0x1B, 0x1100).Word(0x0C, 0x7FFF).Byte(0x12, 0x1A).Word(0x15, 2666));
  // A memory device that ends in the middle of Speed (15h-16h).
  t.Add(Structure(17, 0x16, 0x1101).Word(0x0C, 0x0800).Byte(0x15, 0x55));
  // A cache of SMBIOS 2.0 whose sizes are FFFFh: no size 2 to hand over to.
  t.Add(Structure(7, 0x13, 0x0700).Word(0x07, 0xFFFF).Word(0x09, 0x8001));
  // An enclosure with two contained elements of three bytes, but room for only one.
  t.Add(Structure(3, 0x18, 0x0300).Byte(0x13, 2).Byte(0x14, 3).Bytes(0x15, {0x04, 1, 2}));
  t.End();
  const json doc = Document(t.Data(2, 0));

  const json& cpu = FieldsOfHandle(doc, 0x0400);
  // A Length of 1Ah makes 19h the last byte. Processor Upgrade stands there and closes the list;
  // the first cache handle would start at 1Ah and is left out.
  EXPECT_EQ(Keys(cpu),
            (std::vector<std::string>{"socket_designation", "processor_type", "processor_family",
                                      "processor_manufacturer", "processor_id", "processor_version",
                                      "voltage", "external_clock", "max_speed", "current_speed",
                                      "status", "processor_upgrade"}));
  EXPECT_EQ(cpu["max_speed"], 3000);
  // Pairs that start with a string make an object in nlohmann's brace notation. ordered_json
  // compares members in sequence, so the expected value must list them in the document's order.
  EXPECT_EQ(cpu["processor_upgrade"], (json{{"value", 4}, {"text", "ZIF Socket"}}));

  const json& device = FieldsOfHandle(doc, 0x1100);
  EXPECT_EQ(device["size"], uint64_t{0x7FFF} << 20);
  // A Length of 1Bh ends with Part Number at 1Ah, so Attributes at 1Bh is already outside, and
  // Extended Size with it.
  EXPECT_FALSE(device.contains("extended_size"));
  EXPECT_FALSE(device.contains("attributes"));
  EXPECT_TRUE(device.contains("part_number"));
  EXPECT_EQ(device["speed"], 2666);
  EXPECT_EQ(device["memory_type"], (json{{"value", 0x1A}, {"text", "DDR4"}}));

  const json& cut = FieldsOfHandle(doc, 0x1101);
  EXPECT_EQ(cut["size"], 2048ull << 20);
  // Type Detail fills 13h and 14h, both inside a Length of 16h, which makes it the last complete
  // field.
  EXPECT_TRUE(cut.contains("type_detail"));
  EXPECT_FALSE(cut.contains("speed")) << "a WORD with one byte inside the Length is absent";

  const json& cache = FieldsOfHandle(doc, 0x0700);
  // Bit 15 of FFFFh selects units of 64 KB and the other 15 bits give 32767. In the same way 8001h
  // below is one unit, 64 KB.
  EXPECT_EQ(cache["maximum_cache_size"], 32767ull * 64 * 1024);
  EXPECT_EQ(cache["installed_size"], 64ull * 1024);
  EXPECT_TRUE(cache.contains("associativity"));
  EXPECT_FALSE(cache.contains("maximum_cache_size_2"));

  const json& enclosure = FieldsOfHandle(doc, 0x0300);
  // The elements start at 15h and take three bytes each. The first ends at 17h, the last byte of a
  // Length of 18h; the second would need 18h to 1Ah, so the count of 2 in the table must not be
  // believed.
  ASSERT_EQ(enclosure["contained_elements"].size(), 1u);
  EXPECT_EQ(enclosure["contained_elements"][0],
            (json{{"contained_element_type", {{"value", 4}, {"text", "Processor Information"}}},
                  {"contained_element_minimum", 1},
                  {"contained_element_maximum", 2}}));
  EXPECT_FALSE(enclosure.contains("sku_number")) << "SKU Number stands after both elements";
}

// Groups whose length other fields give: the fields after them move, their elements are read by
// code, not at a decoder's fixed offset.
TEST(JsonFields, VariableLengthGroups) {
  TableBuilder t;
  // Two on-board devices: the second is an enabled Ethernet controller.
  t.Add(Structure(10, 0x08, 0x0A00).Bytes(0x04, {0x03, 1, 0x85, 2}).Strings({"VGA", "LAN"}));
  // A slot with one peer group: the later slot fields stand five bytes further on.
  t.Add(Structure(9, 0x1D, 0x0900)
            .Byte(0x06, 0x0D)
            .Byte(0x12, 1)
            .Bytes(0x13, {0x00, 0x00, 0x02, 0x08, 0x10})
            .Byte(0x19, 0x0B)
            .Byte(0x1C, 0x04));
  // A base board with two contained handles, and a controller with one module handle before
  // its enabled error correcting capabilities.
  t.Add(Structure(2, 0x13, 0x0200).Byte(0x0E, 2).Word(0x0F, 0x0300).Word(0x11, 0x0400));
  // One handle of two bytes from 0Fh moves the capabilities byte to 0Fh + 2 × 1 = 11h.
  t.Add(Structure(5, 0x12, 0x0500).Byte(0x0E, 1).Word(0x0F, 0x0600).Byte(0x11, 0x08));
  // A group of two items.
  t.Add(Structure(14, 0x0B, 0x0E00)
            .Byte(0x04, 1)
            .Bytes(0x05, {4, 0x00, 0x04, 7, 0x00, 0x07})
            .Strings({"Cpu Cache"}));
  t.End();
  const json doc = Document(t.Data(3, 5));

  // There is no count field: the Length of 8 less the header of 4 leaves four bytes, two per
  // device. Bit 7 of the type byte is the enabled flag and the rest the type, so 85h is an enabled
  // device of type 5 and 03h a disabled one of type 3.
  EXPECT_EQ(FieldsOfHandle(doc, 0x0A00)["devices"],
            (json{{{"device_type",
                    {{"value", 0x03},
                     {"device_enabled", false},
                     {"device_type", {{"value", 3}, {"text", "Video"}}}}},
                   {"description_string", "VGA"}},
                  {{"device_type",
                    {{"value", 0x85},
                     {"device_enabled", true},
                     {"device_type", {{"value", 5}, {"text", "Ethernet"}}}}},
                   {"description_string", "LAN"}}}));

  const json& slot = FieldsOfHandle(doc, 0x0900);
  ASSERT_EQ(slot["peer_groups"].size(), 1u);
  // The upper five bits are the device and the lower three the function: 08h is device 1, function
  // 0.
  EXPECT_EQ(slot["peer_groups"][0]["device_function_number"],
            (json{{"value", 0x08}, {"device", 1}, {"function", 0}}));
  EXPECT_EQ(slot["peer_groups"][0]["data_bus_width"], 0x10);
  // Without peer groups this field would stand at 14h; one group of five bytes moves it to 19h.
  // The height moves from 17h to 1Ch in the same way.
  EXPECT_EQ(slot["slot_physical_width"], (json{{"value", 0x0B}, {"text", "8x or x8"}}));
  EXPECT_EQ(slot["slot_height"], (json{{"value", 0x04}, {"text", "Low-profile"}}));

  EXPECT_EQ(FieldsOfHandle(doc, 0x0200)["contained_object_handles"], (json{0x0300, 0x0400}));
  const json& controller = FieldsOfHandle(doc, 0x0500);
  // Braces around a single value make an array of one element, so a bare number in the document
  // would not match.
  EXPECT_EQ(controller["memory_module_configuration_handles"], (json{0x0600}));
  // The byte is a set of bits and becomes a list of names: 08h has only bit 3 set and so gives one
  // entry.
  EXPECT_EQ(controller["enabled_error_correcting_capabilities"],
            (json{"Single-Bit Error Correcting"}));

  // Each item is a type byte and a little-endian handle: 4, 00h, 04h gives type 4 and handle
  // 0400h. The Length of 0Bh leaves six bytes after offset 5, hence two items.
  EXPECT_EQ(FieldsOfHandle(doc, 0x0E00)["items"],
            (json{{{"item_type", 4}, {"item_handle", 0x0400}},
                  {{"item_type", 7}, {"item_handle", 0x0700}}}));
}

TEST(JsonFields, SizesInBytesByTheirExtensionRules) {
  TableBuilder t;
  // 7FFFh hands over to Extended Size, which counts megabytes: 00010000h is 65536 MB.
  t.Add(Structure(17, 0x28, 0x1100).Word(0x0C, 0x7FFF).Dword(0x1C, 0x00010000));  // 64 GB
  // Bit 15 switches the unit to kilobytes, and the remaining 200h is 512.
  t.Add(Structure(17, 0x28, 0x1101).Word(0x0C, 0x8200));                          // 512 KB
  t.Add(Structure(17, 0x28, 0x1102).Word(0x0C, 0xFFFF));                          // unknown
  // Size needs no extension here, as 4000h is 16384 MB, but a Speed of FFFFh hands over to the
  // double word at 54h.
  t.Add(Structure(17, 0x5C, 0x1103).Word(0x0C, 0x4000).Word(0x15, 0xFFFF).Dword(0x54, 8000));
  // 80000000h hands over to the field at 0Fh, which is in bytes already and must not be scaled
  // again.
  t.Add(Structure(16, 0x17, 0x1000).Dword(0x07, 0x80000000u).Qword(0x0F, 1ull << 42));
  // Size 2 has its unit flag in bit 31, so the flag is set and 4096 units of 64 KB give 256 MB.
  t.Add(Structure(7, 0x1B, 0x0700).Word(0x07, 0xFFFF).Dword(0x13, 0x80000000u | 4096));
  // FFh hands over to the word at 18h, whose top two bits give the unit: 4002h is unit 1,
  // gigabytes, times 2.
  t.Add(Structure(0, 0x1A, 0x0000).Byte(0x09, 0xFF).Word(0x18, 0x4002));  // 2 GB
  // Only the core count is FFh and reads its wide field. The thread count of 8 must come from its
  // own byte, although the structure is long enough for the wide one.
  t.Add(Structure(4, 0x30, 0x0400).Byte(0x23, 0xFF).Word(0x2A, 288).Byte(0x25, 8));
  t.End();
  const json doc = Document(t.Data(3, 7));
  EXPECT_EQ(FieldsOfHandle(doc, 0x1100)["size"], 64ull << 30);
  EXPECT_EQ(FieldsOfHandle(doc, 0x1101)["size"], 512ull << 10);
  EXPECT_TRUE(FieldsOfHandle(doc, 0x1102)["size"].is_null());
  EXPECT_EQ(FieldsOfHandle(doc, 0x1103)["size"], 16ull << 30);
  EXPECT_EQ(FieldsOfHandle(doc, 0x1103)["speed"], 8000);
  EXPECT_EQ(FieldsOfHandle(doc, 0x1000)["maximum_capacity"], 1ull << 42);
  EXPECT_EQ(FieldsOfHandle(doc, 0x0700)["maximum_cache_size"], 4096ull * 64 * 1024);
  EXPECT_EQ(FieldsOfHandle(doc, 0x0000)["bios_rom_size"], 2ull << 30);
  EXPECT_EQ(FieldsOfHandle(doc, 0x0400)["core_count"], 288);
  EXPECT_EQ(FieldsOfHandle(doc, 0x0400)["thread_count"], 8);
}

TEST(JsonFields, ProbeReadingsAreSignedOr8000hUnknown) {
  TableBuilder t;
  t.Add(Structure(28, 0x16, 0x1C00)
            .Byte(0x05, 0x67)    // status OK (3), location motherboard (7)
            .Word(0x06, 0xFF9C)  // maximum -100: -10.0 degrees
            .Word(0x08, 0x8000)  // minimum unknown
            .Word(0x0A, 0x8000)  // resolution unknown
            .Word(0x0E, 50)      // accuracy 0.50 %
            .Word(0x14, 350));   // nominal 35.0 degrees
  t.Add(Structure(27, 0x0F, 0x1B00).Word(0x0C, 0x8000));
  t.End();
  const json doc = Document(t.Data(3, 0));
  const json& probe = FieldsOfHandle(doc, 0x1C00);
  // 67h is 011 00111 in binary: the upper three bits give status 3, the lower five location 7.
  EXPECT_EQ(probe["location_and_status"],
            (json{{"value", 0x67},
                  {"status", {{"value", 3}, {"text", "OK"}}},
                  {"location", {{"value", 7}, {"text", "Motherboard"}}}}));
  // FF9Ch read as a signed word is 65436 - 65536 = -100. The document keeps the table's units,
  // tenths of a degree, and does not turn the value into -10.0; accuracy stays in hundredths of a
  // percent likewise.
  EXPECT_EQ(probe["maximum_value"], -100);
  EXPECT_TRUE(probe["minimum_value"].is_null());
  EXPECT_TRUE(probe["resolution"].is_null());
  EXPECT_EQ(probe["accuracy"], 50);
  EXPECT_EQ(probe["nominal_value"], 350);
  EXPECT_TRUE(FieldsOfHandle(doc, 0x1B00)["nominal_speed"].is_null());
}

TEST(JsonText, StringsRoundTripThroughAParser) {
  // The bytes from 80h up below are Polish letters in this code page, BFh being ż and B9h ą. The
  // scope must last until the text has been written, or the expected letters change with the
  // machine.
  const platform::ScopedAnsiCodePage cp1250(1250);
  TableBuilder t;
  t.Add(Structure(1, 0x1B, 0x0100)
            .Byte(0x04, 1)
            .Byte(0x05, 2)
            .Byte(0x06, 3)
            .Strings({"Say \"hi\" \\ bye", "tab\there\x01\x1F\x7F",
                      "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9"}));
  // The second string is split into two literals because a hex escape takes in all hex digits that
  // follow: F3h and the letter d would otherwise become one escape.
  t.Add(Structure(200, 0x06, 0x0200)
            .Bytes(0x04, {0xAB, 0x01})
            .Strings({"\"x\"",
                      "\xA3\xF3"
                      "d\x9F"}));
  t.End();
  const smbios::TSmbiosReader reader(t.Data(3, 0));
  const std::string text = JsonText(reader);
  // Checked on the raw text, since parsing undoes the escapes and would hide how they were
  // written.
  EXPECT_NE(text.find(R"(tab\there\u0001\u001f)"), std::string::npos) << "control bytes escaped";
  const json doc = json::parse(text);
  const json& system = FieldsOfHandle(doc, 0x0100);
  EXPECT_EQ(system["manufacturer"], "Say \"hi\" \\ bye");
  EXPECT_EQ(system["product_name"], "tab\there\x01\x1F\x7F");
  EXPECT_EQ(system["version"], "Zażółć gęślą");
  const json& vendor = doc["structures"][1];
  EXPECT_EQ(vendor["type_name"], "OEM-specific");
  // The dump starts with the header: C8h is type 200, 06h the Length, and 00 02 the handle 0200h
  // with its low byte first. The strings are not part of it.
  EXPECT_EQ(vendor["bytes"], "C8 06 00 02 AB 01");
  EXPECT_EQ(vendor["strings"], (json{"\"x\"", "Łódź"}));
}

TEST(JsonText, BytesThatAreNoTextInUtf8BecomeReplacementCharacters) {
  const platform::ScopedAnsiCodePage utf8(platform::kCodePageUtf8);
  TableBuilder t;
  t.Add(Structure(2, 0x0F, 0x0200).Byte(0x04, 1).Strings({"A\xFF\xC3"}));
  t.End();
  const json doc = Document(t.Data(3, 0));
  // FFh can never occur in UTF-8, and C3h opens a sequence that has no second byte. Each gives one
  // U+FFFD, written EF BF BD, while the A before them stays.
  EXPECT_EQ(FieldsOfHandle(doc, 0x0200)["manufacturer"], "A\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(JsonDocument, BrokenTablesGiveTheStructuresThatCouldBeRead) {
  TableBuilder t;
  t.Add(Structure(1, 0x1B, 0x0100).Byte(0x04, 1).Strings({"Maker"}));
  t.Add(Structure(17, 0x28, 0x1100).Word(0x0C, 4096));
  t.End();
  auto data = t.Data(3, 0);
  // Cut in the middle of the memory device's formatted area.
  data.SMBIOSTableData.resize(data.SMBIOSTableData.size() - 30);
  // Length has to follow the shortened data; otherwise the header would promise more bytes than
  // there are, which is a different case.
  data.Length = static_cast<uint32_t>(data.SMBIOSTableData.size());
  const json doc = Document(data);
  // The cut device still counts as a structure, while the end of the table behind it is gone.
  ASSERT_EQ(doc["structures"].size(), 2u);
  EXPECT_EQ(FieldsOfHandle(doc, 0x0100)["manufacturer"], "Maker");
  const json& device = FieldsOfHandle(doc, 0x1100);
  // The checks need the cut to fall after Size at 0Ch-0Dh and before the end of Speed at 15h-16h.
  // A change in the number of bytes taken off must keep to that.
  EXPECT_EQ(device["size"], 4096ull << 20);
  EXPECT_FALSE(device.contains("speed")) << "past the end of the table";

  const smbios::TSmbiosReader empty{smbios::TRawSMBIOSData{}};
  const json none = json::parse(JsonText(empty));
  EXPECT_EQ(none["structures"], json::array());
  // The label is present even without a single structure and says in Polish that nothing was
  // detected.
  EXPECT_EQ(none["label"]["processor"], "Nie wykryto.");
}

TEST(JsonDocument, CompactIsOneLineWithTheSameContent) {
  TableBuilder t;
  t.Add(Structure(17, 0x28, 0x1100).Word(0x0C, 4096).Strings({"DIMM 0"}));
  t.End();
  const smbios::TSmbiosReader reader(t.Data(3, 0));
  const std::string pretty = JsonText(reader, inventory::Layout::Pretty);
  const std::string compact = JsonText(reader, inventory::Layout::Compact);
  // If the first line break is the last character, there is exactly one, at the end.
  EXPECT_EQ(compact.find('\n'), compact.size() - 1);
  EXPECT_GT(std::count(pretty.begin(), pretty.end(), '\n'), 20);
  EXPECT_EQ(json::parse(pretty), json::parse(compact));
  EXPECT_EQ(json::parse(compact)["format_version"], inventory::kFormatVersion);
}

// The document is written directly, not through nlohmann's tree: its text must still be exactly
// what nlohmann itself writes for the same content, in both layouts, escapes included.
TEST(JsonDocument, LayoutIsNlohmannsOwn) {
  const platform::ScopedAnsiCodePage cp1250(1250);
  TableBuilder t;
  t.Add(Structure(4, 0x30, 0x0400).Byte(0x11, 0x8C).Byte(0x04, 1).Strings({"\"CPU\"\t\xB9"}));
  // No strings at all, so that empty lists are compared too; nlohmann writes these on one line
  // even in the indented layout.
  t.Add(Structure(11, 0x05, 0x0B00).Byte(0x04, 0).Strings({}));
  t.Add(Structure(222, 0x04, 0xDE00).Strings({}));
  t.End();
  std::vector<smbios::TRawSMBIOSData> tables = {t.Data(3, 0)};
  // The fixture only adds a larger table: without it the test still runs on the built one instead
  // of being skipped.
  if (test::HaveFixtures())
    tables.push_back(smbios::TSmbiosReader(test::Fixture("VMWare.bin")).RawData());
  for (const auto& data : tables) {
    const smbios::TSmbiosReader reader(data);
    const std::string pretty = JsonText(reader, inventory::Layout::Pretty);
    const std::string compact = JsonText(reader, inventory::Layout::Compact);
    // This works only because json is the ordered type here: the default one sorts its members, so
    // its dump would differ from the document. dump adds no final line break, hence the one added
    // by hand.
    EXPECT_EQ(pretty, json::parse(pretty).dump(2) + "\n");
    EXPECT_EQ(compact, json::parse(compact).dump() + "\n");
    EXPECT_EQ(json::parse(pretty), json::parse(compact));
  }
}

TEST(JsonDocument, LabelMemberIsWhatBraskLabelPrints) {
  BRASK_REQUIRE_FIXTURES();
  const platform::ScopedNumberSeparators separators({u",", u" "});
  for (const auto& file : test::FixtureFiles()) {
    cli::Options options;
    options.from = file;
    std::string warnings;
    const std::string label = cli::RunLabel(options, warnings);
    const json doc = json::parse(cli::RunJson(options, warnings));
    const json& l = doc.at("label");
    // Three lines in a fixed order, each closed by a line break, so an extra or missing line in
    // the command's output fails as well.
    EXPECT_EQ(label, l.at("processor").get<std::string>() + "\n" +
                         l.at("memory").get<std::string>() + "\n" +
                         l.at("graphics_card").get<std::string>() + "\n")
        << file;
    EXPECT_FALSE(doc.contains("graphics_adapters")) << "a file has no adapters of this machine";
  }
}

TEST(JsonDocument, AdaptersOfThisMachine) {
  TableBuilder t;
  t.Add(Structure(4, 0x2A, 0x0400).Byte(0x10, 1).Byte(0x23, 2).Byte(0x25, 4).Strings({"CPU"}));
  t.End();
  test::FakeWmi wmi;
  // Without a file in the options, RunJson takes the table from root\WMI and the adapters from
  // root\CIMV2, so both have to be set before the call.
  wmi.Objects(u"root\\WMI", {test::RawTablesObject(t.Bytes(), 3, 2)});
  // 4294967295 is 2^32 - 1 and would turn negative in a signed 32-bit integer. The second adapter
  // has only nulls, which must reach the document as null, not as empty texts or 0.
  wmi.Objects(u"root\\CIMV2", {{{u"Name", std::u16string(u"Radeon")},
                                {u"AdapterDACType", std::u16string(u"Internal")},
                                {u"AdapterRAM", int64_t{4294967295}},
                                {u"PNPDeviceID", std::u16string(u"PCI\\VEN_1002&DEV_1638")}},
                               {{u"Name", platform::WmiNull{}},
                                {u"AdapterDACType", platform::WmiNull{}},
                                {u"AdapterRAM", platform::WmiNull{}},
                                {u"PNPDeviceID", platform::WmiNull{}}}});
  std::string warnings;
  const json doc = json::parse(cli::RunJson(cli::Options{}, warnings));
  // The adapter without a name adds nothing to the label.
  EXPECT_EQ(doc["label"]["graphics_card"], "Karta graficzna: Radeon");
  EXPECT_EQ(doc["graphics_adapters"], (json{{{"name", "Radeon"},
                                             {"dac_type", "Internal"},
                                             {"adapter_ram", 4294967295},
                                             {"pnp_device_id", "PCI\\VEN_1002&DEV_1638"}},
                                            {{"name", nullptr},
                                             {"dac_type", nullptr},
                                             {"adapter_ram", nullptr},
                                             {"pnp_device_id", nullptr}}}));

  // An adapter whose RAM is no number fails the adapter list, which costs the adapters only.
  wmi.Objects(u"root\\CIMV2", {{{u"Name", std::u16string(u"Odd")},
                                {u"AdapterDACType", platform::WmiNull{}},
                                {u"AdapterRAM", std::u16string(u"lots")},
                                {u"PNPDeviceID", platform::WmiNull{}}}});
  const json oddDoc = json::parse(cli::RunJson(cli::Options{}, warnings));
  // An empty list stands for adapters that could not be read; a document made from a file has no
  // such member at all.
  EXPECT_EQ(oddDoc["graphics_adapters"], json::array());
  EXPECT_EQ(oddDoc["label"]["graphics_card"], "Karta graficzna: Odd");

  // A failing adapter query costs the adapters, not the document.
  const smbios::TSmbiosReader reader(t.Data(3, 2));
  // Called directly, with providers that stand in for WMI: the exception must not leave
  // InventoryJson.
  const json failed = json::parse(inventory::InventoryJson(
      reader, [] { return std::u16string(u"Karta graficzna: X"); },
      []() -> std::vector<graphics::GraphicsAdapterInfo> {
        throw std::runtime_error("WMI is down");
      },
      inventory::Layout::Compact));
  EXPECT_EQ(failed["graphics_adapters"], json::array());
  // The second structure is the end-of-table one that End adds after the processor.
  EXPECT_EQ(failed["structures"].size(), 2u);
}

TEST(JsonCommand, Usage) {
  cli::Options options;
  options.positional = {"table.bin"};
  std::string warnings;
  EXPECT_THROW(cli::RunJson(options, warnings), cli::UsageError);
  // The flag belongs to one command: label refuses it, json takes it.
  EXPECT_THROW(cli::ParseOptions({"label", "--compact"}), cli::UsageError);
  EXPECT_TRUE(cli::ParseOptions({"json", "--compact"}).compact);
  // Left in place, the positional argument would bring the usage error again and the missing file
  // would never be tried.
  options.positional.clear();
  // The temporary directory object lasts only to the end of this statement, but the joined path is
  // a value of its own. Nothing creates the file.
  options.from = test::TempDir().path() / "missing.bin";
  EXPECT_THROW(cli::RunJson(options, warnings), std::exception);
}

}  // namespace
}  // namespace brask::inventory
