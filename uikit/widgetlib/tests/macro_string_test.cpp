// Macro strings loaded from a module's string tables and expanded.
#include <gtest/gtest.h>

#include "uikit/widgetlib/macro_string.h"
#include "uikit/widgetlib/tests/fixture.h"

using namespace widgetlib_test;

class MacroStringTest : public FixtureTest {};

TEST_F(MacroStringTest, LoadStringExExpandsByTheFlagWord) {
  struct Case {
    UINT id;
    UINT extra;
    WORD flags;
    const char* expected;
  } cases[] = {
      {1, 0, 0x3C00, "QX Lumaro"},
      {2, 0, 0x3C00, "QX Lumaro Series 5300"},  // through ModelSeriesStr; cut at the semicolon, trimmed
      {3, 0, 0x3C00, "$Nope$ stays"},
      {4, 0, 0x3C00, "QXL Corvatek \"a"},
      {4, 0, 0x3D00, "QXL Corvatek \"a; b\" c"},  // a quoted semicolon does not cut
      {1, 13000, 0x3C00, "QX Other"},            // the extra table is searched first
  };
  for (const Case& c : cases) {
    CMacroString s;
    EXPECT_TRUE(s.LoadStringEx(c.id, c.extra, c.flags, module_)) << c.id;
    EXPECT_STREQ(s, c.expected) << c.id << " " << std::hex << c.flags;
  }
}

TEST_F(MacroStringTest, MissingStringIsNotExpanded) {
  CMacroString s("$ProdName$");
  EXPECT_FALSE(s.LoadStringEx(999, 0, 0x3C00, module_));
  EXPECT_STREQ(s, "$ProdName$");
}

TEST_F(MacroStringTest, TheResourceHandleIsRestored) {
  HINSTANCE resource = AfxGetResourceHandle();
  CMacroString s("$ProdShortName$");
  EXPECT_EQ(s.ExpandMacroStrings(0, 0x3C00, module_), 9);
  EXPECT_STREQ(s, "QX Lumaro");
  EXPECT_TRUE(s.LoadString(1, module_));
  EXPECT_EQ(AfxGetResourceHandle(), resource);
  // Without a module the current resource module's tables are used.
  AfxSetResourceHandle(module_);
  CMacroString t("$MfgAbbrevName$");
  t.ExpandMacroStrings(0, 0x3C00);
  EXPECT_STREQ(t, "QX");
  AfxSetResourceHandle(resource);
}

TEST_F(MacroStringTest, ExpansionIsCutAt511Characters) {
  std::string many;
  for (int i = 0; i < 60; ++i) many += "$ProdName$ ";  // 60 x 7 after expansion, more before
  CMacroString s(many.c_str());
  int length = s.ExpandMacroStrings(0, 0x0800, module_);  // macros only
  EXPECT_LE(length, 511);
  EXPECT_EQ(std::string(static_cast<LPCSTR>(s)).substr(0, 14), "Lumaro Lumaro ");
  CMacroString copy(s);
  EXPECT_STREQ(copy, s);
  EXPECT_STREQ(CMacroString('x', 3), "xxx");
}
