// The number separators and their test override.
#include <gtest/gtest.h>

#include "platform/Locale.h"

namespace brask::platform {
namespace {

TEST(NumberSeparatorsOverride, IsInForceWhileItLivesAndRestoresTheOuterOnes) {
  // A copy taken before any override, because the system's separators differ between machines and
  // the last checks need them to compare with.
  const NumberSeparators system = UserNumberSeparators();
  {
    ScopedNumberSeparators polish({u",", u"\u00A0"});
    EXPECT_EQ(UserNumberSeparators().decimal, u",");
    EXPECT_EQ(UserNumberSeparators().thousands, u"\u00A0");
    {
      // An empty thousands separator is a value of its own: it must come back empty, not fall back
      // to the outer U+00A0.
      ScopedNumberSeparators none({u".", u""});
      EXPECT_EQ(UserNumberSeparators().decimal, u".");
      EXPECT_EQ(UserNumberSeparators().thousands, u"");
    }
    EXPECT_EQ(UserNumberSeparators().decimal, u",");
    EXPECT_EQ(UserNumberSeparators().thousands, u"\u00A0");
  }
  EXPECT_EQ(UserNumberSeparators().decimal, system.decimal);
  EXPECT_EQ(UserNumberSeparators().thousands, system.thousands);
}

// The thousands separator is not checked, since a locale may have none.
TEST(NumberSeparatorsOfSystem, AreNeverWithoutADecimalSeparator) {
  EXPECT_FALSE(UserNumberSeparators().decimal.empty());
}

}  // namespace
}  // namespace brask::platform
