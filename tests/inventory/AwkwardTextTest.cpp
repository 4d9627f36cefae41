// Texts from the firmware and from the system as both documents carry them: quotes, markup
// characters and Polish letters arrive whole; control characters and byte sequences that are
// not text arrive as U+FFFD; the JSON parses and the XML parses back with the same text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SampleMachine.h"
#include "XmlTree.h"
#include "inventory/GlpiInventory.h"
#include "inventory/OcsInventory.h"
#include "platform/CodePage.h"

namespace brask::test {
namespace {

using nlohmann::json;

struct Case {
  const char* what;
  unsigned codePage;     // the ANSI code page the firmware's bytes are read in
  std::string firmware;  // bytes of a firmware string
  std::string expected;  // UTF-8 in both documents; empty: the member is left out
};

const std::vector<Case> kCases = {
    {"quotes and markup", 1250, R"(He said "<b>" & 'co' </BIOS>)",
     R"(He said "<b>" & 'co' </BIOS>)"},
    {"an XML entity and a CDATA end", 1250, "&amp; ]]> &#0;", "&amp; ]]> &#0;"},
    {"Polish letters, code page 1250", 1250, "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1",
     "Zażółć gęślą jaźń"},
    {"Polish letters, UTF-8", 65001, "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "Zażółć"},
    {"control bytes", 1250,
     "A\x01"
     "B\x1F"
     "C\x7F"
     "D",
     "A\uFFFD"
     "B\uFFFD"
     "C\uFFFD"
     "D"},
    {"tab and line breaks", 1250, "a\tb\r\nc",
     "a\uFFFD"
     "b\uFFFD\uFFFD"
     "c"},
    {"invalid UTF-8", 65001, "ok \xC3\x28 \xFF end \xE2\x82", "ok \uFFFD( \uFFFD end \uFFFD"},
    {"an encoded surrogate", 65001, "x\xED\xA0\x80y", "x\uFFFD\uFFFD\uFFFDy"},
    {"padding blanks", 1250, "   Maker   ", "Maker"},
    {"only blanks", 1250, "    ", ""},
};

std::string OrEmpty(const json& object, const char* member) {
  return object.contains(member) ? object.at(member).get<std::string>() : "";
}

TEST(InventoryTexts, FirmwareStringsArriveWholeOrAsReplacementCharacters) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const platform::ScopedAnsiCodePage codePage(c.codePage);
    SampleOptions options;
    options.text = c.firmware;
    const SampleMachine sample(options);

    const json glpi = json::parse(inventory::GlpiInventoryJson(sample.FromFile()));
    EXPECT_EQ(OrEmpty(glpi["content"]["bios"], "smanufacturer"), c.expected);
    EXPECT_EQ(OrEmpty(glpi["content"]["memories"][0], "caption"), c.expected);

    const XmlNode ocs = ParseXml(inventory::OcsInventoryXml(sample.FromFile()));
    const XmlNode& content = *ocs.All("CONTENT").at(0);
    EXPECT_EQ(content.All("BIOS").at(0)->Text("SMANUFACTURER"), c.expected);
    EXPECT_EQ(content.All("MEMORIES").at(0)->Text("CAPTION"), c.expected);
    EXPECT_EQ(content.All("BIOS").at(0)->Has("SMANUFACTURER"), !c.expected.empty());
  }
}

// The system's facts are UTF-8 already; what is not UTF-8 or not text is replaced the same way.
TEST(InventoryTexts, FactsArriveWholeOrAsReplacementCharacters) {
  struct FactCase {
    std::string fact;
    std::string expected;
  };
  const std::vector<FactCase> cases = {
      {R"(Dysk "<SSD>" & co)", R"(Dysk "<SSD>" & co)"},
      {"Dysk \xC5\x82\xC3\xB3\x64\xC5\xBA", "Dysk łódź"},
      {"bad \xC3 \x80 x", "bad \uFFFD \uFFFD x"},
      {"nul\x01"
       "bell\x07",
       "nul\uFFFD"
       "bell\uFFFD"},
  };
  for (const FactCase& c : cases) {
    SCOPED_TRACE(c.expected);
    SampleOptions options;
    options.text = c.fact;  // also the disk's model, a fact
    const SampleMachine sample(options);
    auto machine = sample.Live();
    machine.name = c.fact;
    const json glpi = json::parse(inventory::GlpiInventoryJson(machine));
    EXPECT_EQ(glpi["content"]["storages"][0]["model"], c.expected);
    EXPECT_EQ(glpi["content"]["hardware"]["name"], c.expected);
    const XmlNode content = *ParseXml(inventory::OcsInventoryXml(machine)).All("CONTENT").at(0);
    EXPECT_EQ(content.All("STORAGES").at(0)->Text("MODEL"), c.expected);
    EXPECT_EQ(content.All("HARDWARE").at(0)->Text("NAME"), c.expected);
  }
}

// GLPI wants YYYY-MM-DD; OCS keeps the firmware's text. A date that is no date stays out of
// GLPI's document rather than breaking it.
TEST(InventoryTexts, BiosDates) {
  struct DateCase {
    std::string firmware;
    std::string glpi;  // empty: no bdate
  };
  const std::vector<DateCase> cases = {
      {"03/14/2024", "2024-03-14"},
      {"12/31/1999", "1999-12-31"},
      {"1/6/2019", "2019-01-06"},
      {"12/31/99", "1999-12-31"},
      {"03/04/05", "2005-03-04"},
      {" 01/16/2019 ", "2019-01-16"},
      {"13/01/2019", ""},
      {"00/10/2019", ""},
      {"01/32/2019", ""},
      {"01/00/2019", ""},
      {"2019-01-16", ""},
      {"01/16/019", ""},
      {"01-16-2019", ""},
      {"ab/cd/efgh", ""},
      {"01/16/2019/1", ""},
      {"", ""},
      {"   ", ""},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE("\"" + c.firmware + "\"");
    SampleOptions options;
    options.biosDate = c.firmware;
    const SampleMachine sample(options);
    const json bios =
        json::parse(inventory::GlpiInventoryJson(sample.FromFile()))["content"]["bios"];
    EXPECT_EQ(OrEmpty(bios, "bdate"), c.glpi);
    const XmlNode content =
        *ParseXml(inventory::OcsInventoryXml(sample.FromFile())).All("CONTENT").at(0);
    const size_t first = c.firmware.find_first_not_of(' ');
    const std::string trimmed =
        first == std::string::npos
            ? ""
            : c.firmware.substr(first, c.firmware.find_last_not_of(' ') - first + 1);
    EXPECT_EQ(content.All("BIOS").at(0)->Text("BDATE"), trimmed);
  }
}

}  // namespace
}  // namespace brask::test
