// The log print's layout rules as pure functions: the text's lines, the
// lines a page holds, and where a line wider than the page is cut.
#include <gtest/gtest.h>

#include "apps/devwatch/log_print.h"

namespace {

// A line break ends a line instead of separating two, so the closing break of "one\r\ntwo\r\n"
// adds no third line and an empty text has no lines. A break right after another still gives an
// empty line, as "a\r\n\r\nb" does.
TEST(LogPrintLayoutTest, TheTextSplitsAtEitherLineBreak) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty", "", {}},
      {"one line without a break", "one", {"one"}},
      {"a break at the end starts no line", "one\r\ntwo\r\n", {"one", "two"}},
      {"bare line feeds", "one\ntwo", {"one", "two"}},
      {"empty lines are kept", "a\r\n\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(devwatch::SplitLogLines(c.text), c.lines) << c.what;
}

// The answer is the whole quotient, 3010 / 50 giving 60, but never less than 1, and a zero font
// height must not reach the division.
TEST(LogPrintLayoutTest, APageHoldsAtLeastOneLine) {
  struct Case {
    const char* what;
    int page, line, expected;
  } cases[] = {
      {"whole lines only", 3000, 50, 60},
      {"a part line is left for the next page", 3010, 50, 60},
      {"a line taller than the page", 40, 50, 1},
      {"no page height", 0, 50, 1},
      {"a font without height", 3000, 0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(devwatch::LinesPerPage(c.page, c.line), c.expected) << c.what;
}

// The result is a count of characters that rounds down: 59 pixels hold five of ten pixels each. It
// may be zero, when even the first character is too wide.
TEST(LogPrintLayoutTest, ALineWiderThanThePageIsCutAtThePrintableWidth) {
  // Ten pixels a character.
  auto measure = [](std::size_t n) { return static_cast<int>(n) * 10; };
  struct Case {
    const char* what;
    std::string line;
    int width;
    std::size_t expected;
  } cases[] = {
      {"fits", "abcde", 50, 5},
      {"one too many", "abcdef", 50, 5},
      {"between characters", "abcdef", 59, 5},
      {"nothing fits", "abc", 5, 0},
      {"empty", "", 50, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(devwatch::FittingLength(c.line, c.width, measure), c.expected) << c.what;
}

// The sign survives scaling: 16 * 300 / 96 is 50, and -13 * 600 / 96 rounds to -81. Ten points at
// 300 dots an inch are 41.67, hence -42, also used when the screen's resolution is unknown.
TEST(LogPrintLayoutTest, TheWindowsFontIsScaledToThePrinter) {
  struct Case {
    const char* what;
    int height, screen, device, expected;
  } cases[] = {
      {"a cell height", 16, 96, 300, 50},
      {"a character height stays one", -13, 96, 600, -81},
      {"the default height is 10 points", 0, 96, 300, -42},
      {"no screen resolution", 16, 0, 300, -42},
  };
  for (const Case& c : cases)
    EXPECT_EQ(devwatch::ScaledFontHeight(c.height, c.screen, c.device), c.expected) << c.what;
}

}  // namespace
