// The processor and memory lines of the label, over tables that show the bytes that matter.
#include <gtest/gtest.h>

#include "label/LabelSummary.h"
#include "platform/CodePage.h"
#include "platform/Locale.h"
#include "smbios/uSmbiosReader.h"
#include "support/TableBuilder.h"

namespace brask::label {
namespace {

using test::Structure;
using test::TableBuilder;

// Status 00h, as firmware that fills in no status leaves it.
Structure Processor(uint16_t handle, const std::string& name, uint8_t cores, uint8_t threads,
                    uint8_t status = 0x00) {
  // The byte at 0x10 is a string number, not text: 1 picks the first entry of Strings. The cores
  // and threads are single bytes, so 255 is the highest count a test can give here.
  return Structure(4, 0x2A, handle)
      .Byte(0x10, 1)
      .Byte(0x18, status)
      .Byte(0x23, cores)
      .Byte(0x25, threads)
      .Strings({name});
}

// Status bit 6: CPU Socket Populated; bits 2..0: 1 enabled, 3 disabled by BIOS, 0 unknown.
constexpr uint8_t kPopulatedEnabled = 0x41;
// 0x43 is bit 6 plus the value 3: the socket is filled although its processor is switched off.
constexpr uint8_t kPopulatedDisabledByBios = 0x43;
// The same value as Processor's default status. One structure alone therefore cannot tell an empty
// socket from firmware that reports no status; the rest of the table has to decide.
constexpr uint8_t kUnpopulated = 0x00;
// An empty socket's structure: no name, no cores, no threads.
Structure EmptySocket(uint16_t handle, uint8_t status = kUnpopulated) {
  // The name's string number and both counts are left unset, so if this structure does reach the
  // label it shows a blank name and two zeros.
  return Structure(4, 0x2A, handle).Byte(0x18, status);
}

// The handle is what a Device names as its array; the socket count only matters to the label once
// some device links to it.
Structure Array(uint16_t handle, uint16_t sockets) {
  return Structure(16, 0x17, handle).Word(0x0D, sockets);
}

// `array` must equal the handle of an Array for the device to be linked. A size of 0 stands for an
// empty socket: such a device adds no memory and is not counted as installed, but its link still
// brings in the array.
Structure Device(uint16_t handle, uint16_t array, uint16_t sizeMb, uint16_t speed) {
  return Structure(17, 0x28, handle).Word(0x04, array).Word(0x0C, sizeMb).Word(0x15, speed);
}

// Kept as two numbers for the table's header, though the line for processors compares them as
// text.
struct Version {
  uint8_t major, minor;
};

TEST(ProcessorLine, NameAndCountsPerProcessor) {
  struct Case {
    const char* what;
    Version version;
    std::vector<Structure> processors;
    std::u16string line;
  };
  const Structure n48 = Processor(0x0400, "N", 4, 8);
  // Counts appear from version "2.5" on, compared character by character: "2.4" is below it, "3.0"
  // above, and "2.10" below because '1' comes before '5'. Entries are joined with nothing between
  // them, each with its own "Procesor: ". With no processor structure at all, the notice replaces
  // the whole line, label included.
  const Case cases[] = {
      {"2.8 has counts", {2, 8}, {n48}, u"Procesor: N ( Rdzenie: 4 Wątki: 8 )"},
      {"2.5 is the first with counts", {2, 5}, {n48}, u"Procesor: N ( Rdzenie: 4 Wątki: 8 )"},
      {"3.0", {3, 0}, {n48}, u"Procesor: N ( Rdzenie: 4 Wątki: 8 )"},
      {"2.4 has none", {2, 4}, {n48}, u"Procesor: N"},
      {"2.10 sorts before 2.5 as text", {2, 10}, {n48}, u"Procesor: N"},
      {"two processors run on without a gap",
       {2, 8},
       {n48, Processor(0x0401, "M", 2, 2)},
       u"Procesor: N ( Rdzenie: 4 Wątki: 8 )Procesor: M ( Rdzenie: 2 Wątki: 2 )"},
      {"FFh threads is 255",
       {3, 2},
       {Processor(0x0400, "N", 0xFF, 0xFF)},
       u"Procesor: N ( Rdzenie: 255 Wątki: 255 )"},
      {"the firmware's blanks stay",
       {2, 4},
       {Processor(0x0400, "  Xeon  ", 1, 1)},
       u"Procesor:   Xeon  "},
      {"no name string", {2, 4}, {Structure(4, 0x2A, 0x0400)}, u"Procesor: "},
      {"no processor", {3, 0}, {}, u"Nie wykryto."},
  };
  for (const auto& c : cases) {
    TableBuilder t;
    // Structures are added in the order in which their entries are expected on the line, and End
    // closes the table before the reader gets its data.
    for (const auto& p : c.processors) t.Add(p);
    t.End();
    const smbios::TSmbiosReader reader(t.Data(c.version.major, c.version.minor));
    EXPECT_EQ(ProcessorLine(reader), c.line) << c.what;
  }
}

// Empty sockets stay off the label when the firmware marks the populated ones; when it marks
// none (Status left 00h), every structure stays on it.
TEST(ProcessorLine, EmptySocketsLeftOutWhenAnySocketIsMarkedPopulated) {
  struct Case {
    const char* what;
    Version version;
    std::vector<Structure> processors;
    std::u16string line;
  };
  const std::string xeon = "Intel(R) Xeon(R) CPU E5-2630 v3 @ 2.40GHz";
  const Structure populated = Processor(0x0400, xeon, 8, 16, kPopulatedEnabled);
  const std::u16string xeonEntry =
      u"Procesor: Intel(R) Xeon(R) CPU E5-2630 v3 @ 2.40GHz ( Rdzenie: 8 Wątki: 16 )";
  // One structure with bit 6 set turns the filter on for the whole table, and then only those with
  // the bit stay. 0x41 and 0x43 have it; 0x07 sets only lower bits and is dropped. The case with
  // the empty socket first shows that the choice cannot be made while walking the table once: the
  // structure that turns the filter on comes after the one to leave out. Without any marked
  // structure the filter stays off, even for a lone empty socket.
  const Case cases[] = {
      {"two sockets, one processor", {2, 8}, {populated, EmptySocket(0x0401)}, xeonEntry},
      {"the empty socket first", {2, 8}, {EmptySocket(0x0400), populated}, xeonEntry},
      {"below 2.5, without counts",
       {2, 4},
       {populated, EmptySocket(0x0401)},
       u"Procesor: Intel(R) Xeon(R) CPU E5-2630 v3 @ 2.40GHz"},
      {"a processor disabled by the BIOS is still in its socket",
       {2, 7},
       {populated, Processor(0x0401, "M", 2, 2, kPopulatedDisabledByBios)},
       xeonEntry + u"Procesor: M ( Rdzenie: 2 Wątki: 2 )"},
      {"other status bits do not make a socket populated",
       {2, 8},
       {populated, EmptySocket(0x0401, 0x07)},
       xeonEntry},
      {"no structure marks its socket: all stay, as before",
       {2, 8},
       {Processor(0x0400, xeon, 8, 16), EmptySocket(0x0401)},
       xeonEntry + u"Procesor:  ( Rdzenie: 0 Wątki: 0 )"},
      {"a single empty socket stays: nothing else to show",
       {2, 8},
       {EmptySocket(0x0400)},
       u"Procesor:  ( Rdzenie: 0 Wątki: 0 )"},
      {"four sockets, two processors",
       {3, 0},
       {populated, EmptySocket(0x0401), Processor(0x0402, "M", 2, 4, kPopulatedEnabled),
        EmptySocket(0x0403)},
       xeonEntry + u"Procesor: M ( Rdzenie: 2 Wątki: 4 )"},
  };
  for (const auto& c : cases) {
    TableBuilder t;
    for (const auto& p : c.processors) t.Add(p);
    t.End();
    const smbios::TSmbiosReader reader(t.Data(c.version.major, c.version.minor));
    EXPECT_EQ(ProcessorLine(reader), c.line) << c.what;
  }
}

TEST(ProcessorLine, NameWidenedFromTheAnsiCodePage) {
  TableBuilder t;
  t.Add(Processor(0x0400, "Procesor \xB9\xE6 \xAE", 1, 2)).End();  // ą ć ® in code page 1250
  // The reader is built before the code page is set, so the name must stay as bytes until
  // ProcessorLine asks for it; widening it while the table is parsed would use the wrong page.
  const smbios::TSmbiosReader reader(t.Data(2, 4));
  const platform::ScopedAnsiCodePage cp1250(1250);
  EXPECT_EQ(ProcessorLine(reader), u"Procesor: Procesor ąć ®");
}

TEST(MemoryLine, SizeSpeedAndSockets) {
  struct Case {
    const char* what;
    std::vector<Structure> structures;
    std::u16string line;
  };
  // Free sockets are the sockets of the linked arrays minus the devices with a size. The first
  // case gives 4 - 2 = 2, with 16384 MB / 1024 = 16 GB and 2666 as the highest speed. An array
  // counts once however many devices link to it, so two arrays of 3 make 6. Installed devices
  // count even without a link, so 1 - 2 gives -1, and the negative number is shown as it is. The
  // 2.1 device is 0x15 bytes long, so its speed at offset 0x15 lies outside it and reads as 0. A
  // size of 0x7FFF sends the reader to the field at 0x1C: 32768 MB are 32 GB.
  const Case cases[] = {
      {"two of four sockets",
       {Array(0x1000, 4), Device(0x1100, 0x1000, 8192, 2400), Device(0x1101, 0x1000, 0, 0),
        Device(0x1102, 0x1000, 8192, 2666), Device(0x1103, 0x1000, 0, 0)},
       u"Pamięć: 16 GB - 2666 MHz ( Wolne sloty: 2 z 4 )"},
      {"the highest speed, not the last",
       {Array(0x1000, 2), Device(0x1100, 0x1000, 4096, 3200), Device(0x1101, 0x1000, 4096, 2133)},
       u"Pamięć: 8 GB - 3200 MHz ( Wolne sloty: 0 z 2 )"},
      {"no array linked: no socket part",
       {Device(0x1100, 0, 8192, 2400), Device(0x1101, 0x0999, 0, 0)},
       u"Pamięć: 8 GB - 2400 MHz"},
      {"all sockets empty",
       {Array(0x1000, 2), Device(0x1100, 0x1000, 0, 0), Device(0x1101, 0x1000, 0, 0)},
       u"Pamięć: 0 GB - 0 MHz ( Wolne sloty: 2 z 2 )"},
      {"two arrays count once each",
       {Array(0x1000, 3), Array(0x2000, 3), Device(0x1100, 0x1000, 4096, 1333),
        Device(0x1101, 0x1000, 4096, 1333), Device(0x1102, 0x1000, 4096, 1333),
        Device(0x2100, 0x2000, 4096, 1333), Device(0x2101, 0x2000, 4096, 1333),
        Device(0x2102, 0x2000, 4096, 1333)},
       u"Pamięć: 24 GB - 1333 MHz ( Wolne sloty: 0 z 6 )"},
      {"an array no device links to is not counted",
       {Array(0x1000, 2), Array(0x2000, 8), Device(0x1100, 0x1000, 2048, 800)},
       u"Pamięć: 2 GB - 800 MHz ( Wolne sloty: 1 z 2 )"},
      {"more modules than the array admits to",
       {Array(0x1000, 2), Device(0x1100, 0x1000, 1024, 0), Device(0x1101, 0x1000, 1024, 0),
        Device(0x1102, 0x1000, 1024, 0)},
       u"Pamięć: 3 GB - 0 MHz ( Wolne sloty: -1 z 2 )"},
      {"unlinked modules still count as installed",
       {Array(0x1000, 1), Device(0x1100, 0x1000, 1024, 0), Device(0x1101, 0, 1024, 0)},
       u"Pamięć: 2 GB - 0 MHz ( Wolne sloty: -1 z 1 )"},
      {"an array of zero sockets shows no socket part",
       {Array(0x1000, 0), Device(0x1100, 0x1000, 1024, 0)},
       u"Pamięć: 1 GB - 0 MHz"},
      {"a 2.1 device ends before Speed",
       {Array(0x1000, 1), Structure(17, 0x15, 0x1100).Word(0x04, 0x1000).Word(0x0C, 1024)},
       u"Pamięć: 1 GB - 0 MHz ( Wolne sloty: 0 z 1 )"},
      {"extended size",
       {Structure(17, 0x28, 0x1100).Word(0x0C, 0x7FFF).Dword(0x1C, 32768)},
       u"Pamięć: 32 GB - 0 MHz"},
      {"no memory device", {Array(0x1000, 4)}, u"Nie wykryto."},
  };
  // Fixed for all cases, so the lines do not depend on the locale of the machine running the
  // tests. The sizes here are whole gigabytes and need no decimal separator.
  const platform::ScopedNumberSeparators separators({u",", u"\u00A0"});
  for (const auto& c : cases) {
    TableBuilder t;
    for (const auto& s : c.structures) t.Add(s);
    t.End();
    const smbios::TSmbiosReader reader(t.Data(2, 8));
    EXPECT_EQ(MemoryLine(reader), c.line) << c.what;
  }
}

TEST(MemoryLine, GigabytesWithOneDecimalRoundedHalfAwayFromZero) {
  struct Case {
    uint16_t megabytes;
    std::u16string decimal;
    std::u16string size;
  };
  // The size is divided by 1024 and rounded to one decimal, and a zero decimal is dropped together
  // with its separator: 3072 gives "3". Rounding halves to even would turn 256 and 1280 MB into
  // 0,2 and 1,2, so those two rows fix the direction. 51 and 52 MB are 0.0498 and 0.0508, either
  // side of the first step. 32766 is the largest size below 0x7FFF, the value that points to the
  // extended field.
  const Case cases[] = {
      {1536, u",", u"1,5"}, {1536, u".", u"1.5"}, {3072, u",", u"3"},
      {4095, u",", u"4"},   {256, u",", u"0,3"},  // 0.25: the half goes up
      {1280, u",", u"1,3"}, {1075, u",", u"1"},   // 1.0498 stays below the half
      {1076, u",", u"1,1"}, {51, u",", u"0"},     {52, u",", u"0,1"},
      {32766, u",", u"32"}, {0, u",", u"0"},
  };
  for (const auto& c : cases) {
    TableBuilder t;
    // The device links to array 0 and the table holds no array, so the line ends after the speed
    // and only the size varies.
    t.Add(Device(0x1100, 0, c.megabytes, 0)).End();
    const smbios::TSmbiosReader reader(t.Data(2, 8));
    // Set anew for each case, because the first two rows differ only in the decimal separator.
    const platform::ScopedNumberSeparators separators({c.decimal, u" "});
    EXPECT_EQ(MemoryLine(reader), u"Pamięć: " + c.size + u" GB - 0 MHz") << c.megabytes << " MB";
  }
}

}  // namespace
}  // namespace brask::label
