// Which firmware texts count as filler: the table's texts without regard to case and padding,
// "#" as a run of digits, zeros alone; and the values that only look like them stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/FillerText.h"

namespace brask::test {
namespace {

TEST(FillerText, TheTablesTextsInAnyCaseAndPadding) {
  struct Case {
    std::string text;
    bool filler;
  };
  const std::vector<Case> cases = {
      {"To Be Filled By O.E.M.", true},
      {"To be filled by O.E.M.", true},
      {"  TO BE FILLED BY O.E.M.   ", true},
      {"Default string", true},
      {"System Serial Number", true},
      {"Not Available", true},
      {"None", true},
      {"0123456789", true},
      {"0", true},
      {"00000000", true},
      {"SerNum0", true},
      {"SerNum12", true},
      {"PartNum3", true},
      {"", false},  // blank is left out on its own rule
      {"Nonesuch", false},
      {"No", false},
      {"SerNum", false},  // "#" wants at least one digit
      {"SerNumA", false},
      {"SerNum0x", false},
      {"01234567890", false},
      {"10", false},
      {"0 0", false},
      {"To Be Filled By O.E.M. 2", false},
      {"PC131TBF", false},
      {"9000116105", false},
      {"Not Available Yet", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(inventory::IsFillerText(c.text), c.filler);
  }
}

}  // namespace
}  // namespace brask::test
