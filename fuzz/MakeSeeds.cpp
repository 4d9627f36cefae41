// Writes the seed corpora of the fuzz targets:
//   OUT/dump   dump files: the malformed inputs of the tests and sample tables as dumps
//   OUT/table  the table targets' layout (version, options, table): the same tables, and the
//              real dumps of FIXTURE_DIR when given (they are read, never copied elsewhere)
//   OUT/xml    XML documents as a server answers or a saved inventory holds
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "TableInput.h"
#include "base/Error.h"
#include "robust/MalformedInputs.h"
#include "smbios/DumpFile.h"
#include "support/TableBuilder.h"

namespace {

namespace fs = std::filesystem;
using brask::test::Structure;
using brask::test::TableBuilder;

// Replaces a file of the same name; the parent directory must already exist, since opening a
// stream creates none. An empty vector leaves an empty file.
void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state and turns the write into a no-op, so
  // this one test covers both.
  if (!out) throw brask::base::Error("cannot write " + file.string());
}

// One structure of every kind the report and the label read, with plausible values, so the
// fuzzer starts from tables that reach every section.
std::vector<uint8_t> SampleMachine(uint16_t batteryDate) {
  // Handles follow one scheme, type times 256 plus an ordinal: the third cache (type 7) is 0x0702.
  // Links between structures are written as these literal values, so changing a handle means
  // changing each field that refers to it. String fields hold 1-based positions in the structure's
  // own Strings list.
  TableBuilder t;
  t.Add(Structure(0, 0x1A, 0x0000)
            .Byte(0x04, 1)
            .Byte(0x05, 2)
            .Word(0x06, 0xE800)
            .Byte(0x08, 3)
            .Byte(0x09, 0x0F)
            .Qword(0x0A, 0x0000000108099880ull)
            .Bytes(0x12, {0x03, 0x0D})
            .Bytes(0x14, {1, 2, 0xFF, 0xFF})
            .Strings({"Vendor", "1.02", "03/07/2021"}));
  // The UUID's first eight bytes show which byte order was used: with the little-endian fields of
  // SMBIOS 2.6 and later it reads 76543210-BA98-FEDC-0102-030405060708, while in plain byte order
  // it would start 10325476.
  t.Add(Structure(1, 0x1B, 0x0100)
            .Bytes(0x04, {1, 2, 3, 4})
            .Bytes(0x08, {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 1, 2, 3, 4, 5, 6, 7, 8})
            .Byte(0x18, 6)
            .Byte(0x19, 5)
            .Byte(0x1A, 6)
            .Strings({"Maker", "Model", "1.0", "SN1", "SKU", "Family"}));
  // The word at 0Bh is the handle of the enclosure added next, 0x0300.
  t.Add(Structure(2, 0x11, 0x0200)
            .Bytes(0x04, {1, 2, 3, 4, 5})
            .Byte(0x09, 0x09)
            .Byte(0x0A, 6)
            .Word(0x0B, 0x0300)
            .Byte(0x0D, 0x0A)
            .Strings({"Board maker", "Board", "R1", "BSN", "Tag", "Slot 0"}));
  // In the type byte 0x83, bit 7 says a lock is present and the low seven bits give the type, 3
  // for a desktop.
  t.Add(Structure(3, 0x15, 0x0300)
            .Byte(0x04, 1)
            .Byte(0x05, 0x83)
            .Bytes(0x06, {2, 3, 4})
            .Bytes(0x09, {3, 3, 3, 2})
            .Strings({"Case maker", "C1", "CSN", "CTag"}));
  // The low three bits of the configuration word hold the level minus one, so 0x0180, 0x0181 and
  // 0x0182 are L1, L2 and L3. Bit 15 of a size selects the unit: 0x0020 is 32 KB in 1 KB units.
  t.Add(Structure(7, 0x13, 0x0700)
            .Byte(0x04, 1)
            .Word(0x05, 0x0180)
            .Word(0x07, 0x0020)
            .Word(0x09, 0x0020)
            .Strings({"L1"}));
  t.Add(Structure(7, 0x13, 0x0701)
            .Byte(0x04, 1)
            .Word(0x05, 0x0181)
            .Word(0x07, 0x0100)
            .Word(0x09, 0x0100)
            .Strings({"L2"}));
  // The sizes here have bit 15 set and count 64 KB units: 0x8080 is 128 * 64 KB = 8 MB. The longer
  // structure also has room for the 32-bit size at 13h, whose unit bit is bit 31.
  t.Add(Structure(7, 0x1B, 0x0702)
            .Byte(0x04, 1)
            .Word(0x05, 0x0182)
            .Word(0x07, 0x8080)
            .Word(0x09, 0x8080)
            .Dword(0x13, 0x80000800)
            .Strings({"L3"}));
  // The words at 1Ah, 1Ch and 1Eh link to the three caches above. Voltage 0x8A has bit 7 set, so
  // the rest is tenths of a volt: 10 means 1.0 V.
  t.Add(Structure(4, 0x30, 0x0400)
            .Bytes(0x04, {1, 3, 0xC6, 2})
            .Qword(0x08, 0xBFEBFBFF000906EAull)
            .Bytes(0x10, {3, 0x8A})
            .Word(0x12, 100)
            .Word(0x14, 4700)
            .Word(0x16, 3600)
            .Bytes(0x18, {0x41, 0x01})
            .Word(0x1A, 0x0700)
            .Word(0x1C, 0x0701)
            .Word(0x1E, 0x0702)
            .Bytes(0x20, {4, 5, 6, 6, 6, 12})
            .Word(0x26, 0x00FC)
            .Word(0x28, 0x00C6)
            .Strings({"CPU0", "Intel(R) Corporation", "Core i7", "PSN", "PTag", "PPN"}));
  t.Add(Structure(11, 5, 0x0B00).Byte(0x04, 2).Strings({"OEM one", "OEM two"}));
  t.Add(Structure(8, 9, 0x0800).Bytes(0x04, {1, 0x0B, 2, 0x0B, 0x1F}).Strings({"J1", "USB"}));
  // Bus 0 with device/function byte 0x10 is device 2, function 0: the device is in the upper five
  // bits.
  t.Add(Structure(9, 0x11, 0x0900)
            .Bytes(0x04, {1, 0xA5, 0x0D, 3, 4})
            .Word(0x09, 1)
            .Bytes(0x0B, {0x04, 0x03})
            .Word(0x0D, 0)
            .Bytes(0x0F, {0, 0x10})
            .Strings({"PCIE1"}));
  t.Add(Structure(13, 0x16, 0x0D00)
            .Byte(0x04, 2)
            .Byte(0x15, 1)
            .Strings({"en|US|iso8859-1", "pl|PL|iso8859-2"}));
  // The manufacture date is given packed (12h), not as a string.
  t.Add(Structure(22, 0x1A, 0x1600)
            .Bytes(0x04, {1, 2, 0, 3, 4, 6})
            .Word(0x0A, 4800)
            .Word(0x0C, 11100)
            .Bytes(0x0E, {5, 2})
            .Word(0x10, 0x1234)
            .Word(0x12, batteryDate)
            .Byte(0x14, 6)
            .Byte(0x15, 10)
            .Dword(0x16, 0)
            .Strings({"Front", "Cells Inc", "BSN", "Battery", "1.1", "LiP"}));
  // A capacity of 0x80000000 sends the reader to the 64-bit field at 0Fh, in bytes: 0x800000000 is
  // 32 GB. The device count of 2 matches the two type 17 structures below.
  t.Add(Structure(16, 0x17, 0x1000)
            .Bytes(0x04, {3, 3, 3})
            .Dword(0x07, 0x80000000)
            .Word(0x0B, 0xFFFE)
            .Word(0x0D, 2)
            .Qword(0x0F, 0x0000000800000000ull));
  // Size 0x7FFF likewise defers to the extended size at 1Ch, 32768 MB. The word at 04h links to
  // the array above.
  t.Add(Structure(17, 0x54, 0x1100)
            .Word(0x04, 0x1000)
            .Word(0x06, 0xFFFE)
            .Word(0x08, 64)
            .Word(0x0A, 64)
            .Word(0x0C, 0x7FFF)
            .Bytes(0x0E, {0x09, 0, 1, 2, 0x1A})
            .Word(0x13, 0x0080)
            .Word(0x15, 2666)
            .Bytes(0x17, {3, 4, 5, 6, 2})
            .Dword(0x1C, 32768)
            .Word(0x20, 2666)
            .Strings({"DIMM0", "BANK 0", "Memory maker", "MSN", "MTag", "MPN"}));
  // Size 0 marks an empty socket, so the sample has both a filled and an empty one.
  t.Add(Structure(17, 0x28, 0x1101)
            .Word(0x04, 0x1000)
            .Word(0x0C, 0)
            .Byte(0x12, 0x1A)
            .Strings({"DIMM1"}));
  t.Add(Structure(6, 0x0C, 0x0600)
            .Bytes(0x04, {1, 0x01, 0x1F})
            .Word(0x07, 0x0040)
            .Bytes(0x09, {0x0A, 0x0A, 0})
            .Strings({"SIMM0"}));
  t.Add(Structure(10, 6, 0x0A00).Bytes(0x04, {0x83, 1}).Strings({"Onboard video"}));
  // The group's single item is the processor, by its handle 0x0400.
  t.Add(Structure(14, 8, 0x0E00).Bytes(0x04, {1, 4}).Word(0x06, 0x0400).Strings({"CPU group"}));
  t.Add(Structure(12, 5, 0x0C00).Byte(0x04, 1).Strings({"Jumper J1"}));
  // Must come after every Add: the reader indexes nothing beyond End-of-Table.
  t.End();
  return t.Bytes();
}

// Replies of an OCS Inventory NG server and the start of a saved document, with the markup a
// reader must get through: a declaration, comments, instructions, CDATA, references, attributes.
constexpr std::string_view kXmlSeeds[] = {
    "<?xml version='1.0' encoding='UTF-8'?>\n<REPLY>\n  <RESPONSE>NO_ACCOUNT_UPDATE</RESPONSE>\n"
    "</REPLY>\n",
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<REPLY>\n"
    "  <RESPONSE>ACCOUNT_UPDATE</RESPONSE>\n  <ACCOUNTINFO>\n    <KEYNAME>TAG</KEYNAME>\n"
    "    <KEYVALUE>NA</KEYVALUE>\n  </ACCOUNTINFO>\n  <PROLOG_FREQ>24</PROLOG_FREQ>\n</REPLY>\n",
    "\xEF\xBB\xBF<!-- c --><?pi data?><REPLY a='1' b=\"&lt;&#x41;\"><RESPONSE>a &amp; "
    "<![CDATA[<b>]]>&#243;\r\n<X/></RESPONSE></REPLY>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<REQUEST>\n  <DEVICEID>brask-0123456789abcdef-"
    "2024-01-02-03-04-05</DEVICEID>\n  <QUERY>INVENTORY</QUERY>\n  <CONTENT>\n    <BIOS>\n"
    "      <SMANUFACTURER>Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 &quot;&amp;&quot;</SMANUFACTURER>\n"
    "    </BIOS>\n  </CONTENT>\n</REQUEST>\n",
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: brask_fuzz_seeds OUT_DIR [FIXTURE_DIR]\n";
    return 2;
  }
  try {
    const fs::path out = argv[1];
    fs::create_directories(out / "dump");
    fs::create_directories(out / "table");
    // The options byte keeps its default of 0, so each seed is major version, minor version, 0,
    // then the table.
    const auto table = [&](const std::string& name, const brask::smbios::TRawSMBIOSData& raw) {
      Write(out / "table" / (name + ".bin"), brask::fuzz::JoinTableInput(raw));
    };

    for (const auto& row : brask::test::MalformedInputs()) {
      if (row.wmiSize) continue;
      Write(out / "dump" / (row.name + ".bin"), row.file);
      // Refused rows still serve as dump seeds. They must not be parsed here, because an exception
      // would reach the outer catch and end the whole run.
      if (!row.Refused()) table(row.name, brask::smbios::ParseDump(row.file, row.name));
    }
    // Around every version gate of the label and the report, and both battery date forms.
    const std::pair<int, int> versions[] = {{2, 3}, {2, 4}, {2, 6}, {2, 10}, {3, 2}};
    for (const auto& [major, minor] : versions)
      for (const uint16_t date : {0x0000, 0x5267}) {
        // 0x5267 unpacks to year 1980 + 41, month 3, day 7, the same day as the BIOS date string;
        // 0 stands for no date. Five versions with two dates give ten machines, each written in
        // both layouts.
        const auto bytes = SampleMachine(date);
        const std::string name = "sample-" + std::to_string(major) + "." + std::to_string(minor) +
                                 (date ? "" : "-no-date");
        Write(out / "dump" / (name + ".bin"),
              brask::test::HeaderDump(bytes, static_cast<uint8_t>(major),
                                      static_cast<uint8_t>(minor)));
        table(name, brask::smbios::FromBareTable(bytes, static_cast<uint8_t>(major),
                                                 static_cast<uint8_t>(minor)));
      }

    fs::create_directories(out / "xml");
    // These are written without a header, as the XML target takes its input whole.
    for (size_t i = 0; i < std::size(kXmlSeeds); ++i) {
      const std::string_view text = kXmlSeeds[i];
      Write(out / "xml" / ("document-" + std::to_string(i) + ".xml"),
            std::vector<uint8_t>(text.begin(), text.end()));
    }

    if (argc > 2 && fs::is_directory(argv[2]))
      for (const auto& e : fs::directory_iterator(argv[2])) {
        // Subdirectories are not descended into.
        if (!e.is_regular_file() || e.path().extension() == ".md") continue;
        // The extension is dropped from the name, so fixtures need distinct stems or the later one
        // replaces the earlier.
        table("fixture-" + e.path().stem().string(), brask::smbios::LoadDumpFile(e.path()));
      }
  } catch (const std::exception& e) {
    // Seeds written before the failure stay on disk. Status 1 means a failed run, 2 wrong usage.
    std::cerr << "brask_fuzz_seeds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
