// Brush realisation: hatches by their rules, pattern bitmaps, freeing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/common/cs_mem_collection.h"
#include "printing/plugins/deepraster/brush_patterns.h"
#include "printing/plugins/deepraster/brush_realise.h"
#include "printing/printcore/qxbitmap.h"

namespace deepraster {
namespace {

// In these tests style 2 reads the hatch number and style 3 the bitmap, so callers pass 0 or leave
// out the one that does not apply.
RBLOGBRUSH Style(std::uint16_t style, std::uint32_t colour, std::uint16_t hatch, const QXBITMAP* pattern = nullptr) {
  RBLOGBRUSH b{};
  b.logical.lbStyle = style;
  b.logical.lbColor = colour;
  b.logical.lbHatch = hatch;
  b.pattern = pattern;
  return b;
}

// The red plane of a realised pattern as rows of '#' (colour) and '.'.
std::vector<std::string> Picture(const RPBRUSH& b, std::uint8_t colourRed) {
  std::vector<std::string> rows;
  for (int r = 0; r < b.patternHeight; ++r) {
    std::string row;
    // Rows are stored as red, green and blue planes in turn, so row r starts at r * 3 * width. Any
    // byte other than colourRed becomes '.', so the two colours of a test have to differ in red.
    for (int c = 0; c < b.patternWidth; ++c) row += b.pattern[r * 3 * b.patternWidth + c] == colourRed ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(Brush, HatchesAtScaleOne) {
  // Indexed by hatch number; each picture is one 8 x 8 tile.
  const std::vector<std::string> expected[6] = {
      {"########", "........", "........", "........", "........", "........", "........", "........"},
      {"#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#......."},
      {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", ".......#"},
      {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#......."},
      {"########", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#......."},
      {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "#......#"},
  };
  CSMemCollection memory;
  for (std::uint16_t hatch = 0; hatch < 6; ++hatch) {
    SCOPED_TRACE(hatch);
    RBLOGBRUSH style = Style(2, 0x0000FF, hatch);
    RPBRUSH b{};
    // The last argument is the background colour, here with only blue set to 0x10. The result is
    // 28 for a realised brush and 0 when there is no logical brush.
    ASSERT_EQ(RealiseBrush(&memory, &style, &b, 0, 1, 1, 0x100000), 28);
    EXPECT_EQ(Picture(b, 0xFF), expected[hatch]);
    // Offset 8 is the first green byte of row 0. Both colours have green 0, so the value holds for
    // hatch 3 too, where that pixel is clear.
    EXPECT_EQ(b.pattern[8], 0x00) << "green of a set pixel";
    // Offset 43 is row 1, blue plane, column 3, a pixel that is clear in all six hatches.
    EXPECT_EQ(b.pattern[(1 * 3 + 2) * 8 + 3], 0x10) << "blue of a clear pixel";
    FreeBrush(&memory, &b);
  }
  EXPECT_EQ(memory.GetAmountAllocated(), 0u);
}

// Twice as wide as high: the diagonals are two pixels across per row.
TEST(Brush, WideHatchDiagonalIsTwoPixelsAcross) {
  CSMemCollection memory;
  RBLOGBRUSH style = Style(2, 0x0000FF, 2);
  RPBRUSH b{};
  // Scales 2 and 1 stretch the 8 x 8 tile to 16 x 8. Row r then covers columns 2r and 2r + 1, so
  // row 7 ends at column 15.
  ASSERT_EQ(RealiseBrush(&memory, &style, &b, 0, 2, 1, 0), 28);
  ASSERT_EQ(b.patternWidth, 16);
  ASSERT_EQ(b.patternHeight, 8);
  EXPECT_EQ(Picture(b, 0xFF)[0], "##..............");
  EXPECT_EQ(Picture(b, 0xFF)[7], "..............##");
  FreeBrush(&memory, &b);
}

// Every size, held or not, keeps its lines one pixel thick: each row of a
// diagonal has columns / rows pixels, or one where rows exceed columns.
TEST(Brush, HatchesAtEverySizeFollowTheRules) {
  CSMemCollection memory;
  for (auto [xs, ys] : {std::pair{1, 1}, {2, 1}, {2, 2}, {4, 2}, {4, 4}, {3, 1}, {1, 2}}) {
    SCOPED_TRACE(testing::Message() << xs << "x" << ys);
    // Hatch 5 carries both diagonals, so one picture checks the forward and the mirrored rule
    // together.
    RBLOGBRUSH style = Style(3 - 1, 0x0000FF, 5);
    RPBRUSH b{};
    ASSERT_EQ(RealiseBrush(&memory, &style, &b, 0, static_cast<std::uint8_t>(xs), static_cast<std::uint8_t>(ys), 0),
              28);
    const int rows = 8 * ys, columns = 8 * xs;
    const auto picture = Picture(b, 0xFF);
    for (int r = 0; r < rows; ++r) {
      // The rule is multiplied out to stay in whole numbers. At 2 x 1, with 8 rows and 16 columns,
      // row 3 asks for 48 <= 8c < 64, which columns 6 and 7 meet.
      for (int c = 0; c < columns; ++c) {
        // r x C <= c x R < (r + 1) x C, and mirrored.
        const bool forward = r * columns <= c * rows && c * rows < (r + 1) * columns;
        // Counting columns from the right lets the backward diagonal use the same inequality: of
        // 16 columns, column 0 is tested as 15.
        const int m = columns - 1 - c;
        const bool backward = r * columns <= m * rows && m * rows < (r + 1) * columns;
        EXPECT_EQ(picture[r][c] == '#', forward || backward) << r << "," << c;
      }
    }
    FreeBrush(&memory, &b);
  }
}

TEST(Brush, ColourPatternAtScaleOneIsTakenOverUnchanged) {
  CSMemCollection memory;
  std::uint8_t bits[2 * 3 * 4];
  // The largest value, 11 * 23 = 253, still fits a byte, so all 24 bytes differ and any reordering
  // is caught.
  for (int i = 0; i < 24; ++i) bits[i] = static_cast<std::uint8_t>(11 * i);
  QXBITMAP bitmap{};
  bitmap.bmWidth = 4, bitmap.bmHeight = 2, bitmap.bmWidthBytes = 4, bitmap.bmPlanes = 3, bitmap.bmBitsPixel = 8;
  bitmap.bmBits = bits;
  RBLOGBRUSH style = Style(3, 0, 0, &bitmap);
  RPBRUSH b{};
  // The origin packs x into the low 16 bits and y into the high 16, so this is x = 5, y = 7.
  ASSERT_EQ(RealiseBrush(&memory, &style, &b, 5u | 7u << 16, 1, 1, 0), 28);
  EXPECT_EQ(b.originX, 5);
  EXPECT_EQ(b.originY, 7);
  ASSERT_EQ(b.patternWidth, 4);
  EXPECT_EQ(std::vector<std::uint8_t>(b.pattern, b.pattern + 24), std::vector<std::uint8_t>(bits, bits + 24));
  FreeBrush(&memory, &b);
  EXPECT_EQ(memory.GetAmountAllocated(), 0u);
}

TEST(Brush, OneBitPatternIsKeptAndExpanded) {
  CSMemCollection memory;
  // Each row has two bytes, though its two pixels need only the top bits of the first. Row 0 sets
  // the left pixel and row 1 the right one.
  std::uint8_t bits[2 * 2] = {0b10000000, 0, 0b01000000, 0};
  QXBITMAP bitmap{};
  bitmap.bmWidth = 2, bitmap.bmHeight = 2, bitmap.bmWidthBytes = 2, bitmap.bmPlanes = 1, bitmap.bmBitsPixel = 1;
  bitmap.bmBits = bits;
  RBLOGBRUSH style = Style(3, 0x0000FF, 0, &bitmap);
  RPBRUSH b{};
  // Horizontal scale 2 doubles each pixel, giving "##.." and "..##". The background's red is 1,
  // which Picture still shows as '.'.
  ASSERT_EQ(RealiseBrush(&memory, &style, &b, 0, 2, 1, 0x000001), 28);
  ASSERT_NE(b.monoPattern, nullptr);
  EXPECT_EQ(b.monoPattern->bytesPerRow, 2);
  EXPECT_EQ(Picture(b, 0xFF), (std::vector<std::string>{"##..", "..##"}));
  FreeBrush(&memory, &b);
}

// Freeing gives everything back and leaves a brush that draws solid: the
// pattern's size goes with its memory.
TEST(Brush, FreeingClearsPatternAndSize) {
  CSMemCollection memory;
  RBLOGBRUSH style = Style(2, 0x0000FF, 4);
  RPBRUSH b{};
  ASSERT_EQ(RealiseBrush(&memory, &style, &b, 0, 4, 4, 0), 28);
  // Shows that memory was really taken, without which the zero at the end would prove nothing.
  EXPECT_GT(memory.GetAmountAllocated(), 0u);
  FreeBrush(&memory, &b);
  EXPECT_EQ(b.pattern, nullptr);
  EXPECT_EQ(b.patternWidth, 0);
  EXPECT_EQ(b.patternHeight, 0);
  EXPECT_FALSE(HasPattern(&b));
  FreeBrush(&memory, &b);  // freeing twice is harmless
  EXPECT_EQ(memory.GetAmountAllocated(), 0u);
}

TEST(Brush, MissingPatternsLeaveASolidBrush) {
  CSMemCollection memory;
  struct Case {
    const char* what;
    RBLOGBRUSH style;
  };
  QXBITMAP fourBit{};
  // The bitmap is otherwise complete, 8 rows of 4 bytes in a 32-byte buffer, so its depth is what
  // leaves the brush without a pattern.
  fourBit.bmWidth = 8, fourBit.bmHeight = 8, fourBit.bmWidthBytes = 4, fourBit.bmPlanes = 1, fourBit.bmBitsPixel = 4;
  std::uint8_t bits[32] = {};
  fourBit.bmBits = bits;
  for (const Case& c : {Case{"hatch style 9", Style(2, 1, 9)}, Case{"pattern without a bitmap", Style(3, 1, 0)},
                        Case{"4-bit bitmap", Style(3, 1, 0, &fourBit)}, Case{"hollow", Style(1, 1, 0)}}) {
    SCOPED_TRACE(c.what);
    RPBRUSH b{};
    // A style that yields no pattern is still a success, 28, and the brush keeps its colour to
    // draw solid.
    EXPECT_EQ(RealiseBrush(&memory, &c.style, &b, 0, 1, 1, 0), 28);
    EXPECT_FALSE(HasPattern(&b));
    EXPECT_EQ(b.colour, 1u);
  }
  RPBRUSH b{};
  // A width left in the brush with no pattern behind it must not make HasPattern true, even when
  // realisation returns 0.
  b.patternWidth = 9;
  EXPECT_EQ(RealiseBrush(&memory, nullptr, &b, 0, 1, 1, 0), 0);
  EXPECT_FALSE(HasPattern(&b));
  EXPECT_EQ(memory.GetAmountAllocated(), 0u);
}

}  // namespace
}  // namespace deepraster
