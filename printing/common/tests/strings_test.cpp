/*
 * Checks the narrow and wide formatting functions, the string helpers and the string list.
 * Formatting is compared with snprintf where both follow the same rules, and with literal results
 * where the Windows rules differ. The helper cases reuse one buffer, so a later check can also
 * depend on what an earlier call left there.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "printing/common/cs_string_list.h"
#include "printing/common/cs_strings.h"

namespace {

// Where wsprintf and the C library agree, glibc's snprintf is the judge.
TEST(CSSprintf, AgreesWithSnprintfOnTheSharedSubset) {
  struct Case {
    const char* format;
    int value;
  } cases[] = {{"%d", 0},       {"%d", -42},     {"%5d", 42},   {"%-5d|", 42}, {"%05d", -42},
               {"%u", 4000000}, {"%x", 0xBEEF}, {"%X", 0xBEEF}, {"%08X", 255}, {"%-8x|", 255},
               {"%#x", 255},    {"%.3d", 7},    {"%c", 'Q'},   {"%3c|", 'Q'}, {"%i", 2147483647},
               {"%d", -2147483647 - 1}};
  for (const Case& c : cases) {
    char expected[64], actual[64];
    // The return value is compared as well: the number of characters without the terminator, for
    // example 5 for -42 in %05d, which gives -0042.
    int n = std::snprintf(expected, sizeof expected, c.format, c.value);
    EXPECT_EQ(CSSprintf(actual, c.format, c.value), n) << c.format;
    EXPECT_STREQ(actual, expected) << c.format;
  }
  struct TextCase {
    const char* format;
    const char* value;
  } texts[] = {{"%s", "abc"}, {"%6s|", "abc"}, {"%-6s|", "abc"}, {"%.2s", "abc"}, {"[%s]", ""}};
  for (const TextCase& c : texts) {
    char expected[64], actual[64];
    int n = std::snprintf(expected, sizeof expected, c.format, c.value);
    EXPECT_EQ(CSSprintf(actual, c.format, c.value), n) << c.format;
    EXPECT_STREQ(actual, expected) << c.format;
  }
}

// Where wsprintf differs from the C library.
TEST(CSSprintf, WindowsDifferences) {
  // Larger than the 1024 characters plus terminator that the last check writes.
  char out[2048];
  struct Case {
    std::string actual, expected;
  };
  CSSprintf(out, "%ls", u"wide");
  EXPECT_STREQ(out, "wide");  // %ls takes UTF-16 text
  CSSprintf(out, "%S", u"wide");
  EXPECT_STREQ(out, "wide");
  CSSprintf(out, "%ld", static_cast<std::int32_t>(-5));
  EXPECT_STREQ(out, "-5");  // l is 32 bits
  // The unknown conversion loses its percent sign and its letter is copied as text.
  CSSprintf(out, "%f", 1.5);
  EXPECT_STREQ(out, "f");  // no floating point
  CSSprintf(out, "%s", static_cast<const char*>(nullptr));
  EXPECT_STREQ(out, "(null)");
  // The h prefix keeps 16 bits, and 65535 as a signed 16-bit number is -1.
  CSSprintf(out, "%hd", 65535);
  EXPECT_STREQ(out, "-1");
  CSSprintf(out, "100%%");
  EXPECT_STREQ(out, "100%");
  CSSprintf(out, "%s%d", "DVC", 3);
  EXPECT_STREQ(out, "DVC3");
  // At most 1024 characters are written.
  std::string big(1500, 'a');
  // The result counts the characters written, not the 1500 that snprintf would report as wanted.
  EXPECT_EQ(CSSprintf(out, "%s", big.c_str()), 1024);
  EXPECT_EQ(std::string(out).size(), 1024u);
}

TEST(CSiSprintf, WideFormatting) {
  char16_t out[64];
  // In the wide function a plain %s takes UTF-16 text and %hs takes narrow text.
  EXPECT_EQ(CSiSprintf(out, u"%s-%d-%hs", u"port", 7, "x"), 8);
  EXPECT_EQ(std::u16string(out), u"port-7-x");
  CSiSprintf(out, u"-s%d -p\"%s\"", 3, u"Printer");
  EXPECT_EQ(std::u16string(out), u"-s3 -p\"Printer\"");
}

TEST(CSiStrings, CopyCompareConvert) {
  char16_t buffer[32];
  CSiStrcpy(buffer, u"LPT1:");
  EXPECT_EQ(CSiStrlen(buffer), 5);
  CSiStrcat(buffer, u"x");
  EXPECT_EQ(std::u16string(buffer), u"LPT1:x");
  // The buffer still holds LPT1:x, so the result abc shows that a terminator follows the three
  // copied characters; without it the text would be abc1:x.
  CSiStrncpy(buffer, u"abcdef", 3);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  EXPECT_EQ(CSiStrcmp(u"abc", u"abc"), 0);
  EXPECT_LT(CSiStrcmp(u"abc", u"abd"), 0);
  EXPECT_GT(CSiStrcmp(u"abcd", u"abc"), 0);
  EXPECT_EQ(CSiStrcmpi(u"Lpt1:", u"LPT1:"), 0);
  EXPECT_NE(CSiStrcmpi(u"Lpt1", u"LPT1:"), 0);
  EXPECT_EQ(CSiStrncmpi(u"DOT4_001", u"dot4", 4), 0);
  // Leading blanks are skipped and reading stops at the first character that is not a digit; text
  // without leading digits gives 0.
  struct {
    const char16_t* text;
    int value;
  } numbers[] = {{u"12", 12}, {u"-7x", -7}, {u"x7", 0}, {u"", 0}, {u" 42", 42}};
  for (auto& n : numbers) EXPECT_EQ(CSiTexttoint(n.text), n.value);
  CSiInttotext(-123, buffer);
  EXPECT_EQ(std::u16string(buffer), u"-123");
  char narrow[32];
  // U+00E9 fits one byte and becomes 0xE9, while U+4E2D does not and becomes a question mark.
  CSiChar2Char(narrow, u"a\u00e9\u4e2d");
  EXPECT_STREQ(narrow, "a\xe9?");
  CSChar2iChar(buffer, "Qz\xe9");
  EXPECT_EQ(std::u16string(buffer), u"Qz\u00e9");
  EXPECT_EQ(CSInttotext(-9, narrow), 2);
  EXPECT_STREQ(narrow, "-9");
  EXPECT_EQ(CSStrlen("abc"), 3);
  CSStrcat(narrow, "!");
  EXPECT_STREQ(narrow, "-9!");
}

TEST(CISStringList, CountFindFrom1) {
  CISStringList list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Find(1), nullptr);
  ASSERT_TRUE(list.Add(u"first"));
  ASSERT_TRUE(list.Add(u"second"));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(std::u16string(list.Find(1)), u"first");
  EXPECT_EQ(std::u16string(list.Find(2)), u"second");
  // Positions run from 1 to Count(), so 0 and 3 both miss in a list of two.
  EXPECT_EQ(list.Find(0), nullptr);
  EXPECT_EQ(list.Find(3), nullptr);
  // With the two strings above this makes 302 attempts, but the list holds at most 255.
  for (int i = 0; i < 300; ++i) list.Add(u"x");
  EXPECT_EQ(list.Count(), 255);
}

}  // namespace
