// Our report against dmidecode on every real table: the values both print must agree, except
// where our code tables intentionally say something else (listed below, each with its reason).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

#include "ReportBlocks.h"
#include "ReportLines.h"
#include "platform/CodePage.h"
#include "smbios/uSmbiosReader.h"
#include "support/Dmidecode.h"
#include "support/DmidecodeOutput.h"
#include "support/Fixtures.h"

namespace brask::test {
namespace {

using Opt = std::optional<std::string>;

// Values where our tables and dmidecode's differ on purpose: {field, dmidecode, ours}. Only the
// older texts of our tables belong here; a code named later must agree with dmidecode.
struct Intended {
  // Compared exactly with the field name a Compare function passes to Value, so the spelling and
  // case must match: "board type", not "Board Type".
  const char* field;
  // The complete text that dmidecode prints. One entry excuses this text against the one in `ours`
  // and nothing else.
  const char* dmidecode;
  const char* ours;
};
const Intended kIntended[] = {
    // Our board-type text for 0Ah is the long DSP0134 wording.
    {"board type", "Motherboard", "Motherboard (includes processor, memory, and I/O)"},
    // Chassis 09h: our capitalisation.
    {"chassis type", "Laptop", "LapTop"},
    // Connectors: our texts are DSP0134's wording ("DB-9 pin male"), dmidecode shortens them.
    {"connector type", "Other", "Other  Use Reference Designator Strings to supply information"},
    {"connector type", "Mini Jack (headphones)", "Mini-jack (headphones)"},
    {"connector type", "Mini Centronics Type-14", "Mini-Centronics Type-14"},
    {"connector type", "DB-9 male", "DB-9 pin male"},
    {"connector type", "DB-15 female", "DB-15 pin female"},
    {"connector type", "DB-25 female", "DB-25 pin female"},
    {"connector type", "9 Pin Dual Inline (pin 10 cut)", "9-pin Dual Inline (pin 10 cut)"},
    {"connector type", "25 Pin Dual Inline (pin 26 cut)", "25-pin Dual Inline (pin 26 cut)"},
};

// The listed differences that some fixture showed; every entry must be shown by one.
std::set<const Intended*>& IntendedSeen() {
  // Shared by the Differ objects of all fixtures and read once at the end of the test. It holds
  // addresses of entries in kIntended, which stay valid because that array lives as long as the
  // program.
  static std::set<const Intended*> seen;
  return seen;
}

// dmidecode shows characters outside printable ASCII as '.', byte by byte; the report widens
// them (the tests use US-ASCII, where each such byte is U+FFFD).
std::string AsDmidecodeShowsIt(const std::string& utf8) {
  std::string out;
  // U+FFFD takes three bytes in UTF-8 but stands for one byte of the table, so the three become
  // one dot: "A", EF BF BD, "B" gives "A.B". Skipping two bytes here and one in the loop header
  // passes the whole sequence.
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c == 0xEF && utf8.compare(i, 3, "\xEF\xBF\xBD") == 0) {
      out += '.';
      i += 2;
    } else {
      // Control characters and DEL also become dots. Other bytes from 80h up are copied unchanged,
      // so a character that was widened to something other than U+FFFD shows up as a mismatch.
      out += (c < 0x20 || c == 0x7F) ? '.' : static_cast<char>(c);
    }
  }
  return out;
}

// Compares the values of one fixture and reports each disagreement with the fixture's name. String
// and Number first settle missing lines and dmidecode's placeholder words, then hand the texts to
// Value, which counts them and looks up the intended differences. GatedOut has to be called before
// the comparisons it is meant to affect.
class Differ {
 public:
  explicit Differ(std::string fixture) : fixture_(std::move(fixture)) {}

  // A string of the structure: dmidecode says "Not Specified" for string number 0 and
  // "<BAD INDEX>" for a number past the set, where the report line holds its label alone.
  void String(const std::string& where, const std::string& field, const Opt& ours,
              const Opt& theirs) {
    // Past this line both optionals hold a value, which the dereferences below depend on.
    if (!Both(where, field, ours, theirs)) return;
    // Only an empty value matches the two placeholders. An empty value against real text goes on
    // to Value and fails there. A pair accepted here is not added to compared_.
    if (ours->empty() && (*theirs == "Not Specified" || *theirs == "<BAD INDEX>")) return;
    // Only our side is converted, because dmidecode's text already has its dots.
    Value(where, field, AsDmidecodeShowsIt(*ours), *theirs);
  }

  // A number with a unit ("2400 MHz"): `unknown` is what the report prints where dmidecode
  // says "Unknown" (or another word instead of a number).
  void Number(const std::string& where, const std::string& field, const Opt& ours,
              const Opt& theirs, std::initializer_list<const char*> unknown = {}) {
    if (!Both(where, field, ours, theirs)) return;
    // Keeps the leading digits: "2400 MHz" gives "2400", and "Unknown" gives an empty string. For
    // a text of digits alone the search returns npos, and substr then keeps all of it. Units are
    // therefore not compared, so "2400 MHz" agrees with "2400 MT/s".
    const std::string ourNumber = ours->substr(0, ours->find_first_not_of("0123456789"));
    const std::string theirNumber = theirs->substr(0, theirs->find_first_not_of("0123456789"));
    if (theirNumber.empty()) {
      for (const char* u : unknown)
        if (ourNumber == u) return;
      Mismatch(where, field, *ours, *theirs);
      return;
    }
    Value(where, field, ourNumber, theirNumber);
  }

  void Value(const std::string& where, const std::string& field, const std::string& ours,
             const std::string& theirs) {
    // Counted before the outcome is known, so intended differences and mismatches count too. The
    // test uses the total to see that enough values were really compared.
    ++compared_;
    if (ours == theirs) return;
    // Field and both texts must all match an entry. The loop variable has to be a reference,
    // because the address stored below is later looked up by the address of the array's own entry.
    for (const auto& i : kIntended) {
      if (field == i.field && theirs == i.dmidecode && ours == i.ours) {
        IntendedSeen().insert(&i);
        return;
      }
    }
    Mismatch(where, field, ours, theirs);
  }

  void Mismatch(const std::string& where, const std::string& field, const std::string& ours,
                const std::string& theirs) {
    // ADD_FAILURE does not stop the function, so a single run lists every differing value it
    // reaches.
    ADD_FAILURE() << fixture_ << ", " << where << ": " << field << ": dmidecode \"" << theirs
                  << "\", report \"" << ours << "\"";
  }

  int compared() const { return compared_; }
  // Fields whose lines the report leaves out for this table's version.
  void GatedOut(std::initializer_list<const char*> fields) {
    // Adds to the names already there, so the test can call this once for each version limit.
    gatedOut_.insert(fields.begin(), fields.end());
  }

 private:
  // Both sides printed the value. A value that only dmidecode prints is a fault of the report,
  // unless the report's version gate leaves it out.
  bool Both(const std::string& where, const std::string& field, const Opt& ours,
            const Opt& theirs) {
    // A field that dmidecode does not print is passed over without a count, even when the report
    // has a value for it.
    if (!theirs.has_value()) return false;
    if (ours.has_value()) return true;
    // The gate excuses only a missing line. If the report prints a gated field all the same, its
    // value is compared as usual.
    if (!gatedOut_.count(field)) Mismatch(where, field, "(no line)", *theirs);
    return false;
  }

  std::string fixture_;
  // Holds field names without the structure they belong to, so "Serial Number" excuses a missing
  // line in a board as well as in a memory device.
  std::set<std::string> gatedOut_;
  int compared_ = 0;
};

std::string Where(const char* kind, size_t index) {
  // Gives names such as "board[0]". The index counts from zero in the order of the blocks, not by
  // handle.
  return std::string(kind).append("[").append(std::to_string(index)).append("]");
}

std::string UuidBytes(const std::string& dmi, int major, int minor) {
  // dmidecode replaces a UUID of all FFh bytes or all zero bytes with words, while the report is
  // expected to print the 32 digits. Both cases return before the byte swap, which needs real hex
  // digits.
  if (dmi == "Not Present") return std::string(32, 'F');
  if (dmi == "Not Settable") return std::string(32, '0');
  std::string hex;
  for (char c : dmi)
    if (c != '-') hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // From SMBIOS 2.6 on, dmidecode prints the first three fields as little-endian numbers;
  // the report prints the bytes as stored.
  if (major > 2 || (major == 2 && minor >= 6)) {
    // Reverses the bytes of one field in place. `from` and `bytes` count bytes, and each byte is
    // two characters of hex, hence the factor 2 and the inner loop over both digits. It expects
    // the dashes to be gone already.
    auto swap = [&](size_t from, size_t bytes) {
      for (size_t i = 0; i < bytes / 2; ++i)
        for (size_t d = 0; d < 2; ++d)
          std::swap(hex[2 * (from + i) + d], hex[2 * (from + bytes - 1 - i) + d]);
    };
    // The first three fields are 4, 2 and 2 bytes long and start at bytes 0, 4 and 6.
    // "00112233-4455-6677" becomes "33221100", "5544", "7766". The last eight bytes are plain
    // bytes in both outputs and stay as they are.
    swap(0, 4);
    swap(4, 2);
    swap(6, 2);
  }
  return hex;
}

// "D4 06 03 00 FF FB EB BF" read as one little-endian number, without leading zeros.
std::string ProcessorId(const std::string& dmi) {
  std::vector<std::string> bytes;
  // Each byte takes two digits and a space, hence the step of 3. The bound i + 1 makes sure that
  // both digits exist.
  for (size_t i = 0; i + 1 < dmi.size(); i += 3) bytes.push_back(dmi.substr(i, 2));
  std::string hex;
  // The lowest byte comes first in dmidecode's list, so joining from the back gives the number:
  // the example above becomes "BFEBFBFF000306D4".
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) hex += *it;
  const size_t first = hex.find_first_not_of('0');
  // An ID of zeros only has no first significant digit and is written as "0", not as an empty
  // string.
  return first == std::string::npos ? "0" : hex.substr(first);
}

// "32 Kb" or "2199023255552 bytes" as bytes; "Unknown" as it stands, as dmidecode prints it.
std::string ReportSizeInBytes(const std::string& ours) {
  if (ours == "Unknown") return ours;
  // stoull reads the leading digits and ignores the unit behind them. It throws on a text without
  // a number, which ends the test with a failure.
  const unsigned long long n = std::stoull(ours);
  // "32 Kb" gives 32 * 1024 = "32768". Without the " Kb" ending the number is taken as bytes
  // already.
  return std::to_string(ours.ends_with(" Kb") ? n * 1024 : n);
}

std::string DmiSize(const std::string& dmi) {
  // A text that is no size, such as "Unknown", is returned unchanged so that it can equal the same
  // word from ReportSizeInBytes.
  const auto bytes = DmiSizeInBytes(dmi);
  return bytes ? std::to_string(*bytes) : dmi;
}

std::string Unhex(const std::string& dmi) {  // "0x0003" -> "0003"
  std::string hex = dmi.starts_with("0x") ? dmi.substr(2) : dmi;
  // Letters are raised to upper case to match the report's hex: "0x00ff" gives "00FF". Leading
  // zeros stay, so the number of digits is compared as well.
  for (auto& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return hex;
}

void CompareSystemAndBoards(const std::vector<std::string>& report, const DmiOutput& dmi,
                            Differ& d) {
  const auto systems = dmi.OfType(1);
  // A table without a type 1 structure has no system values to compare. With several, only the
  // first is compared, against the single block the report must have.
  if (!systems.empty()) {
    // The labels are listed with their padding, while Get takes them without it.
    const auto ours =
        BlocksOf(SectionOf(report, "System Information"),
                 {"Manufacter    ", "Product Name  ", "Version       ", "Serial Number ",
                  "UUID          ", "SKU Number    ", "Family        "});
    // A fatal assertion leaves only this function. The test goes on with the next Compare
    // function, but the base boards below are not compared.
    ASSERT_EQ(ours.size(), 1u);
    const auto& s = ours[0];
    const auto& t = *systems[0];
    d.String("system", "Manufacturer", s.Get("Manufacter"), t.Get("Manufacturer"));
    d.String("system", "Product Name", s.Get("Product Name"), t.Get("Product Name"));
    d.String("system", "Version", s.Get("Version"), t.Get("Version"));
    d.String("system", "Serial Number", s.Get("Serial Number"), t.Get("Serial Number"));
    d.String("system", "SKU Number", s.Get("SKU Number"), t.Get("SKU Number"));
    d.String("system", "Family", s.Get("Family"), t.Get("Family"));
    // Value takes plain strings, so a missing report line has to be given some text. "-" can equal
    // no UUID and therefore shows up as a mismatch. This path does not ask the version gate.
    if (const auto uuid = t.Get("UUID"))
      d.Value("system", "UUID", s.Get("UUID").value_or("-"),
              UuidBytes(*uuid, dmi.major, dmi.minor));
  }

  const auto boards = dmi.OfType(2);
  const auto ours = BlocksOf(
      SectionOf(report, "Base Board Information"),
      {"Manufacter          ", "Product             ", "Version             ",
       "Serial Number       ", "Asset Tag           ", "Location in Chassis ",
       "Chassis Handle      ", "Board Type          ", "Number of Contained Object Handles "});
  // Blocks and records are paired by position, so unequal counts would compare unrelated boards or
  // run past the end of one list.
  ASSERT_EQ(ours.size(), boards.size()) << "base boards";
  for (size_t i = 0; i < ours.size(); ++i) {
    const auto where = Where("board", i);
    const auto& b = ours[i];
    const auto& t = *boards[i];
    d.String(where, "Manufacturer", b.Get("Manufacter"), t.Get("Manufacturer"));
    d.String(where, "Product Name", b.Get("Product"), t.Get("Product Name"));
    d.String(where, "Version", b.Get("Version"), t.Get("Version"));
    d.String(where, "Serial Number", b.Get("Serial Number"), t.Get("Serial Number"));
    d.String(where, "Asset Tag", b.Get("Asset Tag"), t.Get("Asset Tag"));
    d.String(where, "Location In Chassis", b.Get("Location in Chassis"),
             t.Get("Location In Chassis"));
    // The report prints the handle without a prefix, so "0x0003" is compared as "0003".
    if (const auto handle = t.Get("Chassis Handle"))
      d.Value(where, "Chassis Handle", b.Get("Chassis Handle").value_or("-"), Unhex(*handle));
    // The text starts after three characters in the report's line. The fallback is exactly three
    // characters long, so a missing line gives an empty string, where a shorter fallback would
    // make substr throw.
    if (const auto type = t.Get("Type"))
      d.Value(where, "board type", b.Get("Board Type").value_or("---").substr(3), *type);
    d.Number(where, "Contained Object Handles", b.Get("Number of Contained Object Handles"),
             t.Get("Contained Object Handles"));
  }
}

void CompareEnclosuresAndBios(const std::vector<std::string>& report, const DmiOutput& dmi,
                              Differ& d) {
  const auto chassis = dmi.OfType(3);
  const auto ours = BlocksOf(
      SectionOf(report, "Enclosure Information"),
      {"Manufacter         ", "Version            ", "Serial Number      ", "Asset Tag Number   ",
       "Type               ", "Power Supply State ", "BootUp State       "});
  ASSERT_EQ(ours.size(), chassis.size()) << "enclosures";
  for (size_t i = 0; i < ours.size(); ++i) {
    const auto where = Where("enclosure", i);
    const auto& e = ours[i];
    const auto& t = *chassis[i];
    d.String(where, "Manufacturer", e.Get("Manufacter"), t.Get("Manufacturer"));
    d.String(where, "Version", e.Get("Version"), t.Get("Version"));
    d.String(where, "Serial Number", e.Get("Serial Number"), t.Get("Serial Number"));
    d.String(where, "Asset Tag", e.Get("Asset Tag Number"), t.Get("Asset Tag"));
    // The field name "chassis type" is the key of the "LapTop" entry in kIntended. Renaming it
    // here alone would turn that accepted difference into a failure.
    d.String(where, "chassis type", e.Get("Type"), t.Get("Type"));
    d.String(where, "Boot-up State", e.Get("BootUp State"), t.Get("Boot-up State"));
    d.String(where, "Power Supply State", e.Get("Power Supply State"), t.Get("Power Supply State"));
  }

  const auto version = SectionOf(report, "SMBIOS Version ");
  // Guards version[0] below. The same section also supplies the BIOS block further down.
  ASSERT_FALSE(version.empty());
  // "SMBIOS Version " is 15 characters long, so the rest of the line is the version, such as
  // "2.6".
  d.Value("table", "SMBIOS version", version[0].substr(15),
          std::to_string(dmi.major) + "." + std::to_string(dmi.minor));

  const auto bioses = dmi.OfType(0);
  // Without a type 0 structure the function ends here, and the OEM strings further down are not
  // compared either.
  if (bioses.empty()) return;
  const auto& t = *bioses[0];
  const auto b = BlocksOf(version, {"Vendor        ", "Version       ", "Start Segment ",
                                    "ReleaseDate   ", "Bios Rom Size ",
                                    "System BIOS Major Release ", "System BIOS Minor Release ",
                                    "Embedded Controller Firmware Major Release ",
                                    "Embedded Controller Firmware Minor Releasee "})
                     .at(0);
  d.String("bios", "Vendor", b.Get("Vendor"), t.Get("Vendor"));
  d.String("bios", "Version", b.Get("Version"), t.Get("Version"));
  d.String("bios", "Release Date", b.Get("ReleaseDate"), t.Get("Release Date"));
  // The report prints the segment and dmidecode the linear address. Appending one hex zero is the
  // shift by four bits: "E000" becomes "E0000", to match "0xE0000". A missing line gives "-0",
  // which matches no address.
  if (const auto address = t.Get("Address"))  // the segment shifted left by four bits
    d.Value("bios", "Address", b.Get("Start Segment").value_or("-") + "0", Unhex(*address));
  if (const auto rom = t.Get("ROM Size")) {
    // The report's number is in units of 1024 bytes, so "1024 k" becomes "1048576", the same as
    // dmidecode's "1 MB". "Unknown" must skip stoull, which would throw on it.
    const std::string kb = b.Get("Bios Rom Size").value_or("0 k");
    d.Value("bios", "ROM Size", kb == "Unknown" ? kb : std::to_string(std::stoull(kb) * 1024),
            DmiSize(*rom));
  }
  // The report prints major and minor on two lines, dmidecode as one "4.6". If either line is
  // missing there is no value, and the callers turn that into "-", a mismatch.
  const auto release = [&](const char* major, const char* minor) -> Opt {
    const auto ma = b.Get(major), mi = b.Get(minor);
    if (!ma || !mi) return std::nullopt;
    return *ma + "." + *mi;
  };
  if (const auto revision = t.Get("BIOS Revision"))
    d.Value("bios", "BIOS Revision",
            release("System BIOS Major Release", "System BIOS Minor Release").value_or("-"),
            *revision);
  if (const auto firmware = t.Get("Firmware Revision"))
    d.Value("bios", "Firmware Revision",
            release("Embedded Controller Firmware Major Release",
                    "Embedded Controller Firmware Minor Releasee")
                .value_or("-"),
            *firmware);

  // The strings of all type 11 structures are joined into one list in table order, since the
  // report shows them in a single section. Other fields of those records are left out by the key's
  // prefix.
  std::vector<std::string> theirOem;
  for (const auto* r : dmi.OfType(11))
    for (const auto& [key, value] : r->fields)
      if (key.starts_with("String ")) theirOem.push_back(value);
  auto ourOem = SectionOf(report, "OEM Strings");
  // Drops the heading and its underline. The check for an empty section is needed because erasing
  // two lines from an empty list is undefined.
  if (!ourOem.empty()) ourOem.erase(ourOem.begin(), ourOem.begin() + 2);
  ASSERT_EQ(ourOem.size(), theirOem.size()) << "OEM strings";
  for (size_t i = 0; i < ourOem.size(); ++i)
    d.String(Where("oem", i), "String", ourOem[i], theirOem[i]);
}

void CompareProcessors(const std::vector<std::string>& report, const DmiOutput& dmi, Differ& d) {
  const auto processors = dmi.OfType(4);
  // Each entry holds the processor's own lines and, separately, its cache blocks keyed by level.
  const auto ours = ProcessorBlocksOf(SectionOf(report, "Processor Information"));
  ASSERT_EQ(ours.size(), processors.size()) << "processors";
  for (size_t i = 0; i < ours.size(); ++i) {
    const auto where = Where("processor", i);
    const auto& p = ours[i].processor;
    const auto& t = *processors[i];
    d.String(where, "Socket Designation", p.Get("Socket Designation"), t.Get("Socket Designation"));
    d.String(where, "Manufacturer", p.Get("Manufacter"), t.Get("Manufacturer"));
    d.String(where, "Version", p.Get("Version"), t.Get("Version"));
    // dmidecode lists the ID byte by byte and the report prints one number, so ProcessorId brings
    // theirs into our form first.
    if (const auto id = t.Get("ID"))
      d.Value(where, "ID", p.Get("Processor ID").value_or("-"), ProcessorId(*id));
    // Where dmidecode says "Unknown" for a clock or speed, the report prints the stored 0.
    d.Number(where, "External Clock", p.Get("External Clock"), t.Get("External Clock"), {"0"});
    d.Number(where, "Max Speed", p.Get("Maximum processor speed"), t.Get("Max Speed"), {"0"});
    d.Number(where, "Current Speed", p.Get("Current processor speed"), t.Get("Current Speed"),
             {"0"});
    d.String(where, "Serial Number", p.Get("Serial Number"), t.Get("Serial Number"));
    d.String(where, "Asset Tag", p.Get("Asset Tag"), t.Get("Asset Tag"));
    d.String(where, "Part Number", p.Get("Part Number"), t.Get("Part Number"));
    d.Number(where, "Core Count", p.Get("Core Count"), t.Get("Core Count"));
    d.Number(where, "Core Enabled", p.Get("Cores Enabled"), t.Get("Core Enabled"));
    d.Number(where, "Thread Count", p.Get("Threads Count"), t.Get("Thread Count"));

    for (int level = 1; level <= 3; ++level) {
      const std::string number = std::to_string(level);
      const auto cacheWhere = where + " L" + number;
      // A handle is followed only when it is a hex number. Any other text leaves `cache` null, the
      // same as a handle that is not there. stoi with base 16 accepts the "0x" in front.
      const auto handle = t.Get("L" + number + " Cache Handle");
      const DmiRecord* cache = handle && handle->starts_with("0x")
                                   ? dmi.WithHandle(std::stoi(*handle, nullptr, 16))
                                   : nullptr;
      const auto ourCache = ours[i].caches.find(level);
      const bool ourHas = ourCache != ours[i].caches.end();
      // The report must show a cache block exactly when the handle leads to a type 7 structure. A
      // handle that leads to another type counts as no cache. Once this check has passed, ourHas
      // also proves that `cache` is not null, which the code below relies on.
      if (ourHas != (cache != nullptr && cache->type == 7)) {
        d.Mismatch(cacheWhere, "linked cache", ourHas ? "block" : "none", handle.value_or("none"));
        continue;
      }
      if (!ourHas) continue;
      const auto& c = ourCache->second;
      d.String(cacheWhere, "Socket Designation", c.Get("Socket Designation"),
               cache->Get("Socket Designation"));
      // The same size goes by different names on the two sides. Both are turned into bytes, so
      // "256 Kb" and "256 kB" agree as "262144". A missing report line counts as 0 bytes.
      for (const auto& [ourLabel, theirKey] : {std::pair{"Installed Cache Size", "Installed Size"},
                                               std::pair{"Maximum Cache Size", "Maximum Size"}}) {
        if (const auto size = cache->Get(theirKey))
          d.Value(cacheWhere, theirKey, ReportSizeInBytes(c.Get(ourLabel).value_or("0")),
                  DmiSize(*size));
      }
    }
  }
}

std::string ArrayCapacity(const ReportBlock& array) {
  return ReportSizeInBytes(array.Get("Maximum Capacity").value_or("0"));
}

// Used both for the array printed under a memory device and for the section of arrays, so an array
// with devices is compared in more than one place.
void CompareArray(const std::string& where, const ReportBlock& ours, const DmiRecord& theirs,
                  Differ& d) {
  if (const auto capacity = theirs.Get("Maximum Capacity"))
    d.Value(where, "Maximum Capacity", ArrayCapacity(ours), DmiSize(*capacity));
  d.Number(where, "Number Of Devices", ours.Get("Memory devices"), theirs.Get("Number Of Devices"));
}

void CompareMemory(const std::vector<std::string>& report, const DmiOutput& dmi, Differ& d) {
  const auto devices = dmi.OfType(17);
  const auto ours = MemoryDeviceBlocksOf(SectionOf(report, "Memory Device Information"));
  ASSERT_EQ(ours.size(), devices.size()) << "memory devices";
  for (size_t i = 0; i < ours.size(); ++i) {
    const auto where = Where("memory", i);
    const auto& m = ours[i].device;
    const auto& t = *devices[i];
    // The report prints the raw number where dmidecode says "Unknown": 0, or 65535, which is
    // FFFFh, SMBIOS's value for an unknown width.
    d.Number(where, "Total Width", m.Get("Total Width"), t.Get("Total Width"), {"0", "65535"});
    d.Number(where, "Data Width", m.Get("Data Width"), t.Get("Data Width"), {"0", "65535"});
    // dmidecode: "4 GB", "No Module Installed"; the report: "4096 Mbytes", "0 Mbytes".
    if (const auto size = t.Get("Size")) {
      const auto bytes = DmiSizeInBytes(*size);
      // Shifting right by 20 turns bytes into megabytes: "4 GB" is 4294967296 bytes and gives
      // "4096". An empty socket becomes "0". Any other word is kept as it is, so it fails against
      // a number from the report.
      const std::string theirMb = bytes                            ? std::to_string(*bytes >> 20)
                                  : *size == "No Module Installed" ? "0"
                                                                   : *size;
      // This `ours` hides the list of blocks until the end of the if. The unit is cut off at the
      // first space, so "4096 Mbytes" leaves "4096".
      const std::string ours = m.Get("Size").value_or("-");
      d.Value(where, "Size", ours.substr(0, ours.find(' ')), theirMb);
    }
    d.String(where, "Locator", m.Get("Device Locator"), t.Get("Locator"));
    d.String(where, "Bank Locator", m.Get("Bank Locator"), t.Get("Bank Locator"));
    d.String(where, "memory type", m.Get("Memory Type"), t.Get("Type"));
    d.String(where, "Form Factor", m.Get("Form Factor"), t.Get("Form Factor"));
    d.Number(where, "Speed", m.Get("Speed"), t.Get("Speed"), {"0"});
    d.String(where, "Manufacturer", m.Get("Manufacturer"), t.Get("Manufacturer"));
    d.String(where, "Serial Number", m.Get("Serial Number"), t.Get("Serial Number"));
    d.String(where, "Asset Tag", m.Get("Asset Tag"), t.Get("Asset Tag"));
    d.String(where, "Part Number", m.Get("Part Number"), t.Get("Part Number"));

    // The array printed under the device is the one its handle names.
    const auto handle = t.Get("Array Handle");
    const DmiRecord* array = handle && handle->starts_with("0x")
                                 ? dmi.WithHandle(std::stoi(*handle, nullptr, 16))
                                 : nullptr;
    // A handle that leads to a structure other than type 16 is treated like no handle, so the
    // report must not print a sub-block for it.
    if (array != nullptr && array->type != 16) array = nullptr;
    // Checked in both directions: a missing sub-block and a surplus one both fail. After this
    // check a non-null `array` means that ours[i].array holds a value.
    if (ours[i].array.has_value() != (array != nullptr)) {
      d.Mismatch(where, "linked array", ours[i].array ? "sub-block" : "none",
                 handle.value_or("none"));
      continue;
    }
    if (array != nullptr) CompareArray(where + " array", *ours[i].array, *array, d);
  }

  // The arrays are compared again from their own section, which also covers those that no device
  // refers to.
  const auto arrays = dmi.OfType(16);
  const auto ourArrays = BlocksOf(SectionOf(report, "Physical Memory Array Information"),
                                  {"Location         ", "Use              ", "Error Correction ",
                                   "Maximum Capacity ", "Memory devices   "});
  ASSERT_EQ(ourArrays.size(), arrays.size()) << "memory arrays";
  for (size_t i = 0; i < ourArrays.size(); ++i)
    CompareArray(Where("array", i), ourArrays[i], *arrays[i], d);
}

void CompareSlotsAndPorts(const std::vector<std::string>& report, const DmiOutput& dmi, Differ& d) {
  const auto slots = dmi.OfType(9);
  const auto ours = BlocksOf(SectionOf(report, "System Slot Information"),
                             {"Slot Designation    ", "Slot ID             "});
  ASSERT_EQ(ours.size(), slots.size()) << "slots";
  for (size_t i = 0; i < ours.size(); ++i) {
    const auto where = Where("slot", i);
    d.String(where, "Designation", ours[i].Get("Slot Designation"), slots[i]->Get("Designation"));
    const auto id = slots[i]->Get("ID");
    if (!id) continue;  // dmidecode shows the ID only for the slot types that define it
    // The report's slot ID is one hexadecimal word that holds two bytes. Base 16 is needed to read
    // it, and a missing line counts as 0.
    const unsigned word = std::stoul(ours[i].Get("Slot ID").value_or("0"), nullptr, 16);
    unsigned adapter = 0, socket = 0;
    // For a slot with two parts, the low byte is the adapter and the high byte the socket: the
    // word 0201h gives "1/2", to match "Adapter 1, Socket 2". In the other form dmidecode prints
    // one number, and only the low byte is compared.
    if (std::sscanf(id->c_str(), "Adapter %u, Socket %u", &adapter, &socket) == 2)
      d.Value(where, "ID", std::to_string(word & 0xFF) + "/" + std::to_string(word >> 8),
              std::to_string(adapter) + "/" + std::to_string(socket));
    else
      d.Value(where, "ID", std::to_string(word & 0xFF), *id);
  }

  const auto ports = dmi.OfType(8);
  const auto ourPorts =
      BlocksOf(SectionOf(report, "Port Connector Information"),
               {"Internal Reference Designator ", "Internal Connector Type       ",
                "External Reference Designator ", "External Connector Type       ",
                "Port Type                     "});
  ASSERT_EQ(ourPorts.size(), ports.size()) << "ports";
  for (size_t i = 0; i < ourPorts.size(); ++i) {
    const auto where = Where("port", i);
    for (const char* key : {"Internal Reference Designator", "External Reference Designator"})
      d.String(where, key, ourPorts[i].Get(key), ports[i]->Get(key));
    // Both keys use the field name "connector type", so one entry in kIntended covers internal and
    // external connectors. The key goes into the place instead, so that a failure still tells
    // which one it was.
    for (const char* key : {"Internal Connector Type", "External Connector Type"})
      d.String(where + " " + key, "connector type", ourPorts[i].Get(key), ports[i]->Get(key));
    d.String(where, "port type", ourPorts[i].Get("Port Type"), ports[i]->Get("Port Type"));
  }
}

void CompareBatteries(const std::vector<std::string>& report, const DmiOutput& dmi, Differ& d) {
  const auto batteries = dmi.OfType(22);
  const auto ours = BlocksOf(
      SectionOf(report, "Battery Information"),
      {"Location           ", "Manufacturer       ", "Manufacturer Date  ", "Serial Number      ",
       "Device Name        ", "Device Chemistry   ", "Design Capacity    ", "Design Voltage     ",
       "SBDS Version Number  ", "Maximum Error in Battery Data ", "SBDS Serial Number            ",
       "SBDS Manufacture Date  ", "SBDS Device Chemistry  ", "OEM Specific                  "});
  ASSERT_EQ(ours.size(), batteries.size()) << "batteries";
  for (size_t i = 0; i < ours.size(); ++i) {
    const auto where = Where("battery", i);
    const auto& b = ours[i];
    const auto& t = *batteries[i];
    d.String(where, "Location", b.Get("Location"), t.Get("Location"));
    d.String(where, "Manufacturer", b.Get("Manufacturer"), t.Get("Manufacturer"));
    d.String(where, "Manufacture Date", b.Get("Manufacturer Date"), t.Get("Manufacture Date"));
    d.String(where, "Serial Number", b.Get("Serial Number"), t.Get("Serial Number"));
    d.String(where, "Name", b.Get("Device Name"), t.Get("Name"));
    d.String(where, "battery Chemistry", b.Get("Device Chemistry"), t.Get("Chemistry"));
    // The report says "Unknown" (no number) where dmidecode does.
    d.Number(where, "Design Capacity", b.Get("Design Capacity"), t.Get("Design Capacity"), {""});
    // Here an unknown voltage is the stored 0, unlike the capacity above, where the report prints
    // a word.
    d.Number(where, "Design Voltage", b.Get("Design Voltage"), t.Get("Design Voltage"), {"0"});
    d.String(where, "SBDS Version", b.Get("SBDS Version Number"), t.Get("SBDS Version"));
    // 255 is FFh, the value SMBIOS uses for an unknown error, which the report prints as a number.
    d.Number(where, "Maximum Error", b.Get("Maximum Error in Battery Data"), t.Get("Maximum Error"),
             {"255"});
    if (const auto serial = t.Get("SBDS Serial Number"))
      d.Value(where, "SBDS Serial Number", b.Get("SBDS Serial Number").value_or("-"), *serial);
    if (const auto date = t.Get("SBDS Manufacture Date")) {  // yyyy-mm-dd against dd-mm-yyyy
      const std::string ourDate = b.Get("SBDS Manufacture Date").value_or("");
      // "15-03-2010" is cut into year, month and day and becomes "2010-03-15". The length check
      // keeps substr within the text. A value of another length, or a missing line, is compared as
      // it stands and fails.
      const std::string isoDate =
          ourDate.size() == 10
              ? ourDate.substr(6, 4) + "-" + ourDate.substr(3, 2) + "-" + ourDate.substr(0, 2)
              : ourDate;
      d.Value(where, "SBDS Manufacture Date", isoDate, *date);
    }
    d.String(where, "SBDS Chemistry", b.Get("SBDS Device Chemistry"), t.Get("SBDS Chemistry"));
    if (const auto oem = t.Get("OEM-specific Information"))
      d.Value(where, "OEM-specific Information", b.Get("OEM Specific").value_or("-"), Unhex(*oem));
  }
}

TEST(DmidecodeDifferential, EveryFixtureAgreesWithDmidecode) {
  BRASK_REQUIRE_FIXTURES();
  BRASK_REQUIRE_DMIDECODE();
  // Must stay in force while the reports are made. Under another code page bytes from 80h up could
  // become letters, which AsDmidecodeShowsIt does not turn into dots.
  platform::ScopedAnsiCodePage ascii(20127);
  // Declared outside the loop, so the folder outlives each dump that dmidecode reads from it.
  TempDir temp;
  for (const auto& file : FixtureFiles()) {
    SCOPED_TRACE(file.filename().string());
    const smbios::TSmbiosReader reader(file);
    // dmidecode reads --dump-bin files itself; our 8-byte-header dumps are rewritten for it.
    const auto dump = file.extension() == ".bin"
                          ? file
                          : WriteDmidecodeDump(reader.RawData(), temp.path(), "fixture.bin");
    const DmiOutput dmi = ParseDmidecode(RunDmidecode({"--from-dump", dump.string()}));
    // Fatal in the test body itself, so it ends the whole test and not just this fixture. Without
    // records nearly all comparisons would be skipped or fail on their counts.
    ASSERT_FALSE(dmi.records.empty()) << "dmidecode read nothing from " << dump;
    const auto report = ReportOf(reader);

    // A new Differ for each fixture, so that the gates of an old table do not excuse missing lines
    // in a newer one and the count below belongs to this fixture alone.
    Differ d(file.filename().string());
    // The version gates, compared as text like the report does.
    const std::string version = SectionOf(report, "SMBIOS Version ").at(0).substr(15);
    // The gates have to be set before the first Compare call, since Both consults them as each
    // value comes up.
    if (version < "2.3") d.GatedOut({"Serial Number", "Asset Tag", "Part Number"});
    if (version < "2.3" || version < "2.5")
      d.GatedOut({"Core Count", "Core Enabled", "Thread Count"});
    if (version < "2.4") d.GatedOut({"SKU Number", "Family"});
    CompareSystemAndBoards(report, dmi, d);
    CompareEnclosuresAndBios(report, dmi, d);
    CompareProcessors(report, dmi, d);
    CompareMemory(report, dmi, d);
    CompareSlotsAndPorts(report, dmi, d);
    CompareBatteries(report, dmi, d);
    // Fields that dmidecode does not print are skipped silently, so a renamed key would otherwise
    // let the test pass while comparing nothing.
    EXPECT_GT(d.compared(), 20) << "too few values compared: the report or dmidecode changed form";
  }
  // A listed difference that no fixture shows any more is no longer true: drop it.
  for (const auto& i : kIntended)
    EXPECT_TRUE(IntendedSeen().count(&i))
        << "listed difference not seen: " << i.field << " \"" << i.dmidecode << "\"";
}

}  // namespace
}  // namespace brask::test
