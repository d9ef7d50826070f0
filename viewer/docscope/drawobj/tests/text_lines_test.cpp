// A text object's text split into its lines: line ends, missing lines, a
// text as long as the buffer, and stored line counts far past the text.
#include "viewer/docscope/drawobj/tests/drawobj_test_support.h"

namespace docscope_test {
namespace {

using TextLinesTest = DrawObjTest;

TEST_F(TextLinesTest, TheTextSplitsAtItsCarriageReturns) {
  struct Case {
    const char* what;
    std::string text;
    int lines;
    std::vector<std::string> expected;
    std::vector<std::uint32_t> offsets;  // empty: not split
  } cases[] = {
      {"one line stays unsplit", "A", 1, {"A"}, {}},
      {"return and line feed end lines", "a\r\nb\r\nc", 3, {"a", "b", "c"}, {0, 3, 6}},
      {"a return alone ends a line", "a\rb", 2, {"a", "b"}, {0, 2}},
      {"missing lines are empty", "a\r\nb", 5, {"a", "b", "", "", ""}, {0, 3}},
      {"a line feed alone ends nothing", "a\nb", 2, {"a\nb", ""}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawText text(CRect(0, 0, 100, 50), 1.0f);
    text.SetText(c.text, c.lines);
    EXPECT_EQ(text.m_strText, c.text) << "the text as entered is kept";
    for (int k = 0; k < c.lines; ++k) EXPECT_EQ(std::string(text.Line(k)), c.expected[static_cast<size_t>(k)]) << k;
    for (size_t k = 0; k < c.offsets.size(); ++k) EXPECT_EQ(text.m_lineOffsets[k], c.offsets[k]) << k;
    if (c.offsets.empty()) {
      EXPECT_EQ(std::string(text.m_textBuffer.data()), c.text);
    }
  }
}

// A text exactly as long as the 256-byte buffer once went in with its
// terminator one byte past the buffer (AddressSanitizer caught it).
TEST_F(TextLinesTest, TheBufferAlwaysHoldsTheTerminator) {
  CDrawText text(CRect(0, 0, 100, 50), 1.0f);
  ASSERT_EQ(text.TextCapacity(), 256);
  const std::string full(256, 'x');
  text.SetText(full, 1);
  EXPECT_EQ(text.TextCapacity(), 257);
  EXPECT_EQ(std::string(text.Line(0)), full);
  const std::string longer(5000, 'y');
  text.SetText(longer, 1);
  EXPECT_EQ(std::string(text.Line(0)), longer);
}

TEST_F(TextLinesTest, AStoredLineCountInTheMillionsCostsNothing) {
  CDrawText text(CRect(0, 0, 100, 50), 1.0f);
  text.SetText("a\r\nb", 40000000);
  EXPECT_EQ(text.LineOffsetCount(), 20) << "the table grows only to the text's bytes plus one";
  EXPECT_EQ(std::string(text.Line(1)), "b");
  EXPECT_EQ(std::string(text.Line(39999999)), "");
  // Drawing stops at the last line the text holds.
  MemorySurface surface(120, 60);
  text.Draw(surface.dc(), nullptr, FALSE);
  EXPECT_EQ(surface.Pixel(0, 0), RGB(0, 0, 0)) << "the frame is drawn";
}

}  // namespace
}  // namespace docscope_test
