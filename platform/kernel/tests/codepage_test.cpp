/*
 * Checks how the root's code page, language and country steer the text calls: case mapping,
 * comparison, stepping by characters and GetLocaleInfo. The first test expects code page 1252
 * without setting it; others switch to 932, where a lead byte and its trail byte form one
 * character. Strings are given as bytes, so the results don't depend on the encoding of the
 * source.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using CodePageTest = lumaro::test::RootedTest;

TEST_F(CodePageTest, Windows1252CaseMapping) {
  EXPECT_EQ(GetACP(), 1252u);
  // The literal is split after \xDF because the hex escape would otherwise take the following "e"
  // as another digit.
  char text[] = "stra\xDF" "e \xE4\xF6\xFC \xFF \xF7";
  CharUpper(text);
  // 0xDF has no capital in this page and 0xF7 is the division sign, so both stay. 0xFF goes to
  // 0x9F, which a plain shift by 0x20 would miss.
  EXPECT_STREQ(text, "STRA\xDF" "E \xC4\xD6\xDC \x9F \xF7");
  CharLower(text);
  EXPECT_STREQ(text, "stra\xDF" "e \xE4\xF6\xFC \xFF \xF7");
  EXPECT_EQ(lstrcmpi("\xC4" "bc", "\xE4" "BC"), 0);
  EXPECT_LT(lstrcmpi("abc", "ABD"), 0);
  EXPECT_GT(lstrcmpi("abcd", "ABC"), 0);
  // A pointer value with nothing above its low word is taken as a single character, and the answer
  // comes back the same way.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(CharUpper(reinterpret_cast<LPSTR>(std::uintptr_t{'q'}))),
            std::uintptr_t{'Q'});
  EXPECT_FALSE(IsDBCSLeadByte(0x82));
}

TEST_F(CodePageTest, DoubleBytePageLeavesTrailBytesAlone) {
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  EXPECT_EQ(GetACP(), 932u);
  EXPECT_TRUE(IsDBCSLeadByte(0x82));
  EXPECT_FALSE(IsDBCSLeadByte('a'));
  char text[] = "a\x82" "a\xE4";  // 0x82 'a' is one character; 0xE4 is a lead byte with no trail
  CharUpper(text);
  // The second "a" is a trail byte, so it is no letter here and must not be raised.
  EXPECT_STREQ(text, "A\x82" "a\xE4");
  // Trail bytes 'a' and 'A' make two different characters, not two cases of one.
  EXPECT_NE(lstrcmpi("\x82" "a", "\x82" "A"), 0);
  EXPECT_EQ(lstrcmpi("x\x82" "a", "X\x82" "a"), 0);
  EXPECT_FALSE(lumaro::SetRootCodePage(437));
}

TEST_F(CodePageTest, CharNextAndCharPrevStepByCharacters) {
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  // The trail byte 0x5C is also the code of a backslash, so a step of one byte would land on a
  // false path separator.
  const char text[] = "a\x82\x5C" "b\x82";  // a, one double-byte character, b, a lone lead byte
  EXPECT_EQ(CharNext(text), text + 1);
  EXPECT_EQ(CharNext(text + 1), text + 3) << "lead and trail are one character";
  EXPECT_EQ(CharNext(text + 4), text + 5) << "a lead byte before the terminator is one byte";
  EXPECT_EQ(CharNext(text + 5), text + 5) << "the terminator stays";
  // Stepping back from offset 3 has to reach the lead byte at 1, not the trail byte at 2.
  EXPECT_EQ(CharPrev(text, text + 3), text + 1);
  EXPECT_EQ(CharPrev(text, text + 1), text);
  EXPECT_EQ(CharPrev(text, text), text);
  ASSERT_TRUE(lumaro::SetRootCodePage(1252));
  // In a single-byte page the same 0x82 is a character of its own.
  EXPECT_EQ(CharNext(text + 1), text + 2);
}

TEST_F(CodePageTest, LanguageAbbreviationPerRoot) {
  char buffer[8];
  // The count includes the terminator: three letters and one zero.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "ENU");
  ASSERT_TRUE(lumaro::SetRootLanguage("DEU"));
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "DEU");
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, buffer, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST_F(CodePageTest, CountryCodePerRootBesideTheLanguage) {
  char buffer[8];
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, buffer, sizeof buffer), 2);
  EXPECT_STREQ(buffer, "1");
  ASSERT_TRUE(lumaro::SetRootLanguage("DEU"));
  ASSERT_TRUE(lumaro::SetRootCountry(49));
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "49");
  // With size 0 nothing is written and the size needed is returned: "49" and its terminator make
  // 3.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, nullptr, 0), 3);
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "DEU");
  ASSERT_TRUE(lumaro::SetRootCountry(599));
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "599");
  EXPECT_FALSE(lumaro::SetRootCountry(1000));
  EXPECT_FALSE(lumaro::SetRootCountry(-1));
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, 0x7777, buffer, sizeof buffer), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
