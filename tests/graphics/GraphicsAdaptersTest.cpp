// The two adapter queries over a fake WMI: what is asked, and what is made of the answers.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "graphics/GraphicsAdapters.h"
#include "support/FakeWmi.h"

namespace brask::graphics {
namespace {

using platform::WmiNull;
using platform::WmiValue;
using test::FakeWmi;
using test::WmiProperties;

// Builds one row with the four properties that the details query selects. The defaults describe a
// complete adapter with 1 GiB (1073741824 bytes), so a case spells out only what it varies. The
// arguments are positional: to change the RAM, a case must also pass the name and the DAC type.
WmiProperties Adapter(WmiValue name, WmiValue dac = std::u16string(u"i915"),
                      WmiValue ram = int64_t{1073741824},
                      WmiValue pnp = std::u16string(u"PCI\\VEN_8086&DEV_5917")) {
  return {{u"Name", std::move(name)},
          {u"AdapterDACType", std::move(dac)},
          {u"AdapterRAM", std::move(ram)},
          {u"PNPDeviceID", std::move(pnp)}};
}

// Builds the std::u16string explicitly, so that the WmiValue holds text and not a pointer to the
// literal.
WmiValue Text(const char16_t* text) {
  return std::u16string(text);
}

// No objects are registered here, because only the recorded calls matter. The order of the two
// calls below decides the indexes: connection and query 0 belong to the line, 1 to the details.
TEST(GraphicsQueries, AskRootCimv2OnLocalhostWithTheExactQueryTexts) {
  FakeWmi wmi;
  GraphicsCardLine();
  GraphicsCardDetails();
  const auto& s = wmi.state();
  ASSERT_EQ(s.connects.size(), 2u);
  for (const auto& c : s.connects) {
    EXPECT_EQ(c.server, u"localhost");
    EXPECT_EQ(c.nameSpace, u"root\\CIMV2");
    EXPECT_EQ(c.user, u"");
    EXPECT_EQ(c.password, u"");
  }
  ASSERT_EQ(s.queries.size(), 2u);
  // The comparison is exact, down to the two blanks before FROM. The line query leaves out the DAC
  // type and the RAM, which its text does not show.
  EXPECT_EQ(s.queries[0].query, u"SELECT Name,PNPDeviceID  FROM Win32_VideoController");
  EXPECT_EQ(s.queries[1].query,
            u"SELECT Name,AdapterDACType,AdapterRAM,PNPDeviceID  FROM Win32_VideoController");
  for (const auto& q : s.queries) {
    EXPECT_EQ(q.language, u"WQL");
    EXPECT_EQ(q.flags, 32);
  }
  EXPECT_EQ(s.locatorsCreated, 2) << "each call opens its own connection";
}

TEST(GraphicsCardLine, JoinsTheNamesThatAreThere) {
  struct Case {
    const char* what;
    std::vector<WmiValue> names;
    std::u16string line;
  };
  // All rows fit one rule: a null name is skipped, and any other name gets ", " in front once the
  // text after the label is no longer empty. So A, "", B gives "A, , B", while "", A gives just
  // "A", since nothing stood before A.
  const Case cases[] = {
      {"no adapter", {}, u"Karta graficzna: "},
      {"one", {Text(u"Intel UHD 620")}, u"Karta graficzna: Intel UHD 620"},
      {"two", {Text(u"A"), Text(u"B")}, u"Karta graficzna: A, B"},
      {"empty first", {Text(u""), Text(u"A")}, u"Karta graficzna: A"},
      {"empty between", {Text(u"A"), Text(u""), Text(u"B")}, u"Karta graficzna: A, , B"},
      {"empty last", {Text(u"A"), Text(u"")}, u"Karta graficzna: A, "},
      {"null between", {Text(u"A"), WmiNull{}, Text(u"B")}, u"Karta graficzna: A, B"},
      {"null first (basic display adapter)", {WmiNull{}, Text(u"A")}, u"Karta graficzna: A"},
      {"null last", {Text(u"A"), WmiNull{}}, u"Karta graficzna: A"},
      {"only null", {WmiNull{}}, u"Karta graficzna: "},
      {"number as name", {int64_t{-7}}, u"Karta graficzna: -7"},
  };
  for (const auto& c : cases) {
    // A new fake for each case keeps the adapters of one row out of the next. It must exist before
    // the call, since GraphicsCardLine takes no argument through which to receive it.
    FakeWmi wmi;
    std::vector<WmiProperties> adapters;
    // PNPDeviceID is null throughout: the line query selects it, yet it must leave no trace in the
    // result.
    for (const auto& n : c.names) adapters.push_back({{u"Name", n}, {u"PNPDeviceID", WmiNull{}}});
    wmi.Objects(u"root\\CIMV2", adapters);
    EXPECT_EQ(GraphicsCardLine(), c.line) << c.what;
  }
}

TEST(GraphicsCardDetails, FiveLinesPerAdapterEachEndingInCrLf) {
  struct Case {
    const char* what;
    std::vector<WmiProperties> adapters;
    std::u16string text;
  };
  // Unlike in the one-line text, a null here keeps its place: the label stays with nothing after
  // it, so every adapter has the same five lines, the last one empty. 4294967295, the largest
  // 32-bit value, must come out positive.
  const Case cases[] = {
      {"no adapter", {}, u""},
      {"one",
       {Adapter(Text(u"A"))},
       u"NAME: A\r\nTYPE: i915\r\nAdapterRAM: 1073741824\r\nPNPDeviceID: PCI\\VEN_8086&DEV_5917"
       u"\r\n\r\n"},
      {"two back to back",
       {Adapter(Text(u"A")), Adapter(Text(u"B"), Text(u"amdgpu"), int64_t{0}, Text(u"X"))},
       u"NAME: A\r\nTYPE: i915\r\nAdapterRAM: 1073741824\r\nPNPDeviceID: PCI\\VEN_8086&DEV_5917"
       u"\r\n\r\nNAME: B\r\nTYPE: amdgpu\r\nAdapterRAM: 0\r\nPNPDeviceID: X\r\n\r\n"},
      {"null values keep their labels",
       {Adapter(WmiNull{}, WmiNull{}, WmiNull{}, WmiNull{}), Adapter(Text(u"B"))},
       u"NAME: \r\nTYPE: \r\nAdapterRAM: \r\nPNPDeviceID: \r\n\r\n"
       u"NAME: B\r\nTYPE: i915\r\nAdapterRAM: 1073741824\r\nPNPDeviceID: PCI\\VEN_8086&DEV_5917"
       u"\r\n\r\n"},
      {"values unchanged, blanks included",
       {Adapter(Text(u"  A  "), Text(u""), int64_t{4294967295}, Text(u"p"))},
       u"NAME:   A  \r\nTYPE: \r\nAdapterRAM: 4294967295\r\nPNPDeviceID: p\r\n\r\n"},
  };
  for (const auto& c : cases) {
    FakeWmi wmi;
    wmi.Objects(u"root\\CIMV2", c.adapters);
    EXPECT_EQ(GraphicsCardDetails(), c.text) << c.what;
  }
}

TEST(GraphicsQueries, FailuresLeaveAsErrors) {
  struct Case {
    const char* what;
    void (*arrange)(test::FakeWmiState&);
  };
  const Case cases[] = {
      {"locator", [](test::FakeWmiState& s) { s.failCreate = "no locator"; }},
      {"connect", [](test::FakeWmiState& s) { s.failConnect = "access denied"; }},
      {"query", [](test::FakeWmiState& s) { s.failQuery = "invalid query"; }},
      {"array value",
       [](test::FakeWmiState& s) {
         // The first three cases fail before any object is read. This one connects and queries
         // normally and fails only when the Name, an array of bytes, has to become text.
         s.objects[u"root\\CIMV2"] = {Adapter(std::vector<uint8_t>{1, 2})};
       }},
  };
  for (const auto& c : cases) {
    FakeWmi wmi;
    // The failure is set once and must hold for both calls below, as each opens its own
    // connection.
    c.arrange(wmi.state());
    EXPECT_THROW(GraphicsCardLine(), base::Error) << c.what;
    EXPECT_THROW(GraphicsCardDetails(), base::Error) << c.what;
  }
}

}  // namespace
}  // namespace brask::graphics
