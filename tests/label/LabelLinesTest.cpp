// The three label lines of the core, which `brask label`, `brask save` and `brask json` share:
// what the graphics card line becomes with no adapter source, a source and a failing one.
#include <gtest/gtest.h>

#include <stdexcept>

#include "label/LabelLines.h"
#include "platform/Locale.h"
#include "support/TableBuilder.h"

namespace brask::label {
namespace {

using test::Structure;
using test::TableBuilder;

TEST(LabelLines, GraphicsLineBySource) {
  const platform::ScopedNumberSeparators separators({u",", u" "});
  TableBuilder t;
  t.Add(Structure(4, 0x2A, 0x0400).Byte(0x10, 1).Byte(0x23, 2).Byte(0x25, 4).Strings({"CPU"}));
  t.Add(Structure(16, 0x17, 0x1000).Word(0x0D, 2));
  t.Add(Structure(17, 0x28, 0x1100).Word(0x04, 0x1000).Word(0x0C, 2048).Word(0x15, 2400));
  t.End();
  const smbios::TSmbiosReader reader(t.Data(2, 8));
  const std::u16string processor = u"Procesor: CPU ( Rdzenie: 2 Wątki: 4 )";
  const std::u16string memory = u"Pamięć: 2 GB - 2400 MHz ( Wolne sloty: 1 z 2 )";

  struct Case {
    const char* what;
    GraphicsLineSource source;
    std::u16string graphics;
  };
  const Case cases[] = {
      {"no source: a table from a file", {}, u"Karta graficzna: "},
      {"the source's line", [] { return std::u16string(u"Karta graficzna: GPU"); },
       u"Karta graficzna: GPU"},
      {"a failing query leaves the line empty",
       []() -> std::u16string { throw std::runtime_error("WMI is down"); }, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LabelLines(reader, c.source),
              (std::vector<std::u16string>{processor, memory, c.graphics}));
  }
}

}  // namespace
}  // namespace brask::label
