// The error dialog's title font: bold at height 20, and the Thai face only on
// systems before 4.0 whose "AsianEnv" is 8.
#include <gtest/gtest.h>

#include <cstring>

#include "printing/ui/alertmon/title_font.h"

namespace alertmon {
namespace {

// Each row gives the version word, the setting, and the height and face expected. Width 0 and
// weight 700 are checked for every row.
TEST(TitleFont, TheThaiFaceOnlyBeforeVersion4WithAsianEnv8) {
  LOGFONTA base{};
  // Height, width and weight differ from every expected result, so a value merely copied through
  // fails the test.
  base.lfHeight = -11;
  base.lfWidth = 5;
  base.lfWeight = 400;
  std::strcpy(base.lfFaceName, "MS Sans Serif");
  struct Case {
    const char* what;
    std::uint32_t version;
    std::uint16_t asian_env;
    LONG height;
    const char* face;
  };
  // The version words carry the minor in the second byte: 0x5F03 is major 3, minor 0x5F = 95, and
  // 0x5E03 is minor 94, the two sides of the limit.
  const Case cases[] = {
      {"4.0", 0x0004, 8, 20, "MS Sans Serif"},
      {"3.95 counts as 4.0", 0x5F03, 8, 20, "MS Sans Serif"},
      {"3.94", 0x5E03, 8, 30, "FreesiaUPC"},
      {"3.10", 0x0A03, 8, 30, "FreesiaUPC"},
      {"3.10 without the Asian setting", 0x0A03, 0, 20, "MS Sans Serif"},
      {"this system", kSystemVersion, 8, 20, "MS Sans Serif"},
  };
  for (const Case& c : cases) {
    LOGFONTA font = TitleFontOf(base, c.version, c.asian_env);
    EXPECT_EQ(font.lfHeight, c.height) << c.what;
    EXPECT_EQ(font.lfWidth, 0) << c.what;
    EXPECT_EQ(font.lfWeight, 700) << c.what;
    EXPECT_STREQ(font.lfFaceName, c.face) << c.what;
  }
}

}  // namespace
}  // namespace alertmon
