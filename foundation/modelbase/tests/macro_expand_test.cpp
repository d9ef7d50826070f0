#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/modelbase/modelbase.h"

namespace {

// Knows "name" (= "value"), "self" (= "$self$") and "long" (60 characters).
SHORT TestLookup(LPCSTR name, WORD flags, LPSTR out, SHORT room, LPVOID context) {
  std::string value;
  if (std::strcmp(name, "name") == 0) value = "value";
  else if (std::strcmp(name, "self") == 0) value = "$self$";
  else if (std::strcmp(name, "long") == 0) value = std::string(60, 'L');
  else if (std::strcmp(name, "fan") == 0) value = "$fan$$fan$$fan$$fan$";
  else return 0;
  CopyStringN(out, value.c_str(), room);
  return MacroExpandString(out, room, flags, TestLookup, context);
}

std::string Expand(const std::string& text, WORD flags, SHORT size = 256) {
  char buffer[512] = {};
  std::memcpy(buffer, text.c_str(), std::min<std::size_t>(text.size() + 1, sizeof buffer - 1));
  SHORT n = MacroExpandString(buffer, size, flags, TestLookup, nullptr);
  EXPECT_EQ(n, static_cast<SHORT>(std::strlen(buffer)));
  return buffer;
}

TEST(MacroExpandTest, FlagWords) {
  struct Case {
    const char* text;
    WORD flags;
    const char* want;
  } cases[] = {
      {"abc ; a note", 0x3500, "abc"},
      {"\"a;b\" ; note", 0x3500, "\"a;b\""},  // quotes kept, the semicolon inside them too
      {"\"a;b\"", 0x3700, "a;b"},
      {"\"say \"\"hi\"\"\"", 0x3300, "say \"hi\""},
      {"a\"b;c\" d ; e", 0x3C00, "a\"b"},     // no quote handling under 0x3C00
      {"x # y", 0x3400 | '#', "x"},
      {"  $name$ and $name$  ", 0x3C00, "value and value"},
      {"$unknown$ stays", 0x3C00, "$unknown$ stays"},
      {"cost $$ 5", 0x3C00, "cost $$ 5"},
      {"ends in $5", 0x3C00, "ends in"},      // an unpaired "$" and what follows are dropped
      {"$name$", 0x3500, "$name$"},           // no macro bit
      {"$self$!", 0x3C00, "$self$!"},          // stops at the depth limit
      {"  keep  ", 0x0000, "  keep  "},
      {"  lead", 0x1000, "lead"},
      {"trail  ", 0x2000, "trail"},
  };
  for (const auto& c : cases) EXPECT_EQ(Expand(c.text, c.flags), c.want) << c.text << " / " << std::hex << c.flags;
}

TEST(MacroExpandTest, AValueNamingItselfSeveralTimesEndsSoon) {
  // Four macros a level, sixteen levels deep, would be four billion lookups:
  // the lookup budget of one expansion ends it, the macros kept as written.
  std::string out = Expand("<$fan$>", 0x3C00);
  EXPECT_EQ(out.rfind("<$fan$", 0), 0u);
  EXPECT_LE(out.size(), 255u);
}

TEST(MacroExpandTest, StaysWithinTheBuffer) {
  EXPECT_EQ(Expand("ab $long$ cd", 0x0800, 20), "ab " + std::string(16, 'L'));
  EXPECT_EQ(Expand("$long$ $zz$", 0x0800, 20), std::string(19, 'L'));  // no room left for the kept macro
  EXPECT_EQ(Expand("ab $unknown-name$ cd", 0x0800, 10), "ab ");  // the text itself is cut to the buffer first
  EXPECT_EQ(Expand("x$self$", 0x0800, 8), "x$self$");
  char text[] = "abc";
  EXPECT_EQ(MacroExpandString(text, 0, 0x3C00, TestLookup, nullptr), 0);
  EXPECT_EQ(MacroExpandString(text, 4, 0x3C00, nullptr, nullptr), 0);
  EXPECT_EQ(MacroExpandString(nullptr, 4, 0x3C00, TestLookup, nullptr), 0);
}

TEST(MacroExpandTest, FieldExtraction) {
  struct Case {
    const char* text;
    SHORT field;
    WORD flags;
    const char* want;
  } cases[] = {
      {"one, \"two, three\" ,four", 2, 0x3100, "\"two, three\""},
      {"one, \"two, three\" ,four", 2, 0x3300, "two, three"},
      {"one, \"two, three\" ,four", 2, 0x3000, "\"two"},
      {"one, \"two, three\" ,four", 3, 0x3100, "four"},
      {"a|b|c", 3, 0x3000 | '|', "c"},
      {"a,b", 3, 0x3000, ""},
      {"a,b", 0, 0x3000, ""},
  };
  char buffer[64];
  for (const auto& c : cases) {
    GetIniParam(c.text, c.field, buffer, sizeof buffer, c.flags);
    EXPECT_STREQ(buffer, c.want) << c.text << " field " << c.field;
  }
  std::string longer = "x," + std::string(300, 'y');
  EXPECT_EQ(GetIniParam(longer.c_str(), 2, buffer, sizeof buffer, 0), 63);
  char big[400];
  EXPECT_EQ(GetIniParam(longer.c_str(), 2, big, sizeof big, 0), 255);  // a field is cut at 255
}

TEST(StringUtilitiesTest, BoundedCopiesPathsAndTokens) {
  char out[8];
  EXPECT_EQ(CopyStringN(out, "abcdefghij", sizeof out), 7);
  EXPECT_STREQ(out, "abcdefg");
  EXPECT_EQ(CopyStringN(out, "x", 0), 0);
  char path[32];
  struct Case {
    const char* dir;
    const char* name;
    const char* want;
  } cases[] = {{"C:\\dir", "file", "C:\\dir\\file"},
               {"C:\\dir\\", "\\file", "C:\\dir\\file"},
               {"", "\\file", "file"},
               {"C:\\a", "", "C:\\a\\"}};
  for (const auto& c : cases) {
    BuildPathName(path, sizeof path, c.dir, c.name);
    EXPECT_STREQ(path, c.want) << c.dir << " + " << c.name;
  }
  BuildPathName(path, 8, "C:\\abcd", "name");  // fewer than 3 characters of room: nothing appended
  EXPECT_STREQ(path, "C:\\abcd");
  char q[] = "\"a\"\"b\"";
  EXPECT_EQ(UnquoteString(q), 3);
  EXPECT_STREQ(q, "a\"b");
  char tokens[] = "a,b,,c";
  EXPECT_STREQ(GetNextToken(tokens, ','), "a");
  EXPECT_STREQ(GetNextToken(nullptr, ','), "b");
  EXPECT_STREQ(GetNextToken(nullptr, ','), "");
  EXPECT_STREQ(GetNextToken(nullptr, ','), "c");
  EXPECT_EQ(GetNextToken(nullptr, ','), nullptr);
}

}  // namespace
