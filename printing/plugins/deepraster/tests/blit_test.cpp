// The blit's cases by value: sources, brushes and clipping.
#include <gtest/gtest.h>

#include "printing/plugins/deepraster/tests/blit_fixture.h"

namespace deepraster::test {
namespace {

class Blit : public testing::Test {
 protected:
  // Passes the band's descriptor as the destination too, so the sizes agree; the test that needs
  // them to differ calls BlitBand itself.
  std::uint16_t Run(GuardedBitmap& band, const BlitRequest& q) {
    return BlitBand(&memory, &band.descriptor, &band.descriptor, q);
  }
  CSMemCollection memory;
  DRAWMODE blackOnWhite = Mode(0x000000, 0xFFFFFF);
};

TEST_F(Blit, SourceCopyIgnoresTheBrushAndPlanesStayApart) {
  GuardedBitmap band(4, 2, 3, 8, 4), source(4, 2, 3, 8, 4);
  // The 24 bytes run from 1 to 162 without repeating, so a swapped plane, row or column shows in
  // the comparison.
  for (std::size_t i = 0; i < source.bytes.size(); ++i) source.bits()[i] = static_cast<std::uint8_t>(7 * i + 1);
  RPBRUSH brush{};
  brush.colour = 0x123456;
  BlitRequest q;
  q.width = 4, q.height = 2, q.source = &source.descriptor, q.rop = 0xCC, q.brush = &brush, q.mode = &blackOnWhite;
  ASSERT_EQ(Run(band, q), 0);
  EXPECT_EQ(band.Copy(), source.Copy());
}

TEST_F(Blit, XorWithASolidBrushIsBitwise) {
  GuardedBitmap band(2, 1, 3, 8, 2);
  band.At(0, 0, 0) = 0x0F, band.At(1, 0, 0) = 0xF0, band.At(0, 0, 1) = 0x33;
  RPBRUSH red{};
  // Red is the low byte of a colour and plane 0 of the band. Plane 0 is therefore combined with
  // 0xFF, turning 0x0F into 0xF0, while the green plane meets 0 and keeps 0x33.
  red.colour = 0x0000FF;
  BlitRequest q;
  q.width = 2, q.height = 1, q.rop = 0x5A, q.brush = &red, q.mode = &blackOnWhite;
  ASSERT_EQ(Run(band, q), 0);
  EXPECT_EQ(band.At(0, 0, 0), 0xF0);
  EXPECT_EQ(band.At(1, 0, 0), 0x0F);
  EXPECT_EQ(band.At(0, 0, 1), 0x33);
}

// A glyph paints the brush on its 1 bits and leaves the band on its 0 bits;
// its first pixel comes from the first-bit offset.
TEST_F(Blit, GlyphPaintsTheBrushOnItsSetBits) {
  // Offset 3 plus 5 pixels uses exactly the 8 bits of the one-byte row, so reading a further byte
  // would run into the guard.
  GuardedBitmap band(8, 1, 3, 8, 8), glyph(5, 1, 1, 1, 1);
  for (std::size_t i = 0; i < band.bytes.size(); ++i) band.bits()[i] = 0x40;
  glyph.bits()[0] = 0b10110100;  // from bit 3: 1, 0, 1, 0, 0
  RPBRUSH brush{};
  brush.colour = 0x0000C8;
  BlitRequest q;
  // Operation 0xE2 takes the pattern where source bits are 1 and keeps the destination where they
  // are 0. Under blackOnWhite a set glyph bit becomes white, all ones, and so selects the brush.
  q.x = 2, q.width = 5, q.height = 1, q.source = &glyph.descriptor, q.rop = 0xE2, q.brush = &brush;
  q.mode = &blackOnWhite, q.bitOffset = 3;
  ASSERT_EQ(Run(band, q), 0);
  const int red[8] = {0x40, 0x40, 0xC8, 0x40, 0xC8, 0x40, 0x40, 0x40};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(band.At(x, 0, 0), red[x]) << x;
    EXPECT_EQ(band.At(x, 0, 1), x == 2 || x == 4 ? 0 : 0x40) << x;
  }
}

TEST_F(Blit, IndexedSourcesThroughTheTableOrAsGrey) {
  GuardedBitmap band(3, 1, 3, 8, 3), bytes(3, 1, 1, 8, 3), nibbles(3, 1, 1, 4, 2);
  bytes.bits()[0] = 0, bytes.bits()[1] = 1, bytes.bits()[2] = 200;
  BlitRequest q;
  q.width = 3, q.height = 1, q.source = &bytes.descriptor, q.rop = 0xCC, q.mode = &blackOnWhite;
  ASSERT_EQ(Run(band, q), 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(band.At(2, 0, k), 200) << "grey without a table";
  const std::uint8_t table[6] = {0x10, 0x20, 0x30, 0x11, 0x22, 0x33};  // blue, green, red
  // Entries are stored blue first, so index 1 has its red at table[5], 0x33, and its blue at
  // table[3], 0x11. With two colours, index 200 lies past the end.
  q.colourTable = table, q.colours = 2;
  ASSERT_EQ(Run(band, q), 0);
  EXPECT_EQ(band.At(1, 0, 0), 0x33);
  EXPECT_EQ(band.At(1, 0, 2), 0x11);
  EXPECT_EQ(band.At(2, 0, 0), 0) << "an index past the table draws black";
  // A 4-bit source with an odd first pixel starts at the low half.
  nibbles.bits()[0] = 0x01, nibbles.bits()[1] = 0x10;
  // Skipping the first nibble leaves the indices 1, 1 and 0: the low half of 0x01, then both
  // halves of 0x10. Their reds are 0x33, 0x33 and 0x30.
  q.source = &nibbles.descriptor, q.bitOffset = 1, q.colours = 2;
  ASSERT_EQ(Run(band, q), 0);
  EXPECT_EQ(band.At(0, 0, 0), 0x33);
  EXPECT_EQ(band.At(1, 0, 0), 0x33);
  EXPECT_EQ(band.At(2, 0, 0), 0x30);
}

struct ClipCase {
  const char* what;
  std::int16_t x, y;
  std::uint16_t width, height;
  // Expected red bytes of the 6 x 3 band, source pixels numbered 1 to 24
  // (source 8 columns by 3 rows); 0 untouched.
  int red[3][6];
};

TEST_F(Blit, ClippingSkipsSourceColumnsAndRows) {
  // Clipping at the left or top must advance the source as well. At x = -2 the first visible pixel
  // is 3; at y = -2 two rows of 8 are skipped and it is 17. In the cut case, source row 2 falls
  // below the band, so only rows 0 and 1 appear, two pixels each.
  const ClipCase cases[] = {
      {"inside", 1, 1, 2, 1, {{0, 0, 0, 0, 0, 0}, {0, 1, 2, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
      {"negative x skips columns", -2, 0, 4, 1, {{3, 4, 0, 0, 0, 0}, {0}, {0}}},
      {"negative y skips rows", 0, -2, 2, 3, {{17, 18, 0, 0, 0, 0}, {0}, {0}}},
      {"cut at the right and bottom", 4, 1, 8, 3, {{0}, {0, 0, 0, 0, 1, 2}, {0, 0, 0, 0, 9, 10}}},
      {"x at the width", 6, 0, 2, 1, {{0}, {0}, {0}}},
      {"y at the height", 0, 3, 2, 1, {{0}, {0}, {0}}},
      {"wholly left", -8, 0, 8, 1, {{0}, {0}, {0}}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.what);
    GuardedBitmap band(6, 3, 3, 8, 6), source(8, 3, 3, 8, 8);
    for (int r = 0; r < 3; ++r) {
      // A source row is three planes of 8 bytes, so rows are 24 bytes apart; only the red plane is
      // numbered, and only red is compared.
      for (int col = 0; col < 8; ++col) source.bits()[r * 24 + col] = static_cast<std::uint8_t>(r * 8 + col + 1);
    }
    BlitRequest q;
    q.x = c.x, q.y = c.y, q.width = c.width, q.height = c.height, q.source = &source.descriptor, q.rop = 0xCC;
    q.mode = &blackOnWhite;
    ASSERT_EQ(Run(band, q), 0);
    for (int r = 0; r < 3; ++r) {
      for (int col = 0; col < 6; ++col) EXPECT_EQ(band.At(col, r, 0), c.red[r][col]) << r << "," << col;
    }
  }
}

// One-bit sources cut on the left continue at the right bit.
TEST_F(Blit, OneBitSourceCutOnTheLeftKeepsItsBits) {
  GuardedBitmap band(6, 1, 3, 8, 6), glyph(12, 1, 1, 1, 2);
  // Bits count from the high end of each byte. Bit 8 is the first of the second byte, so column 5
  // is right only if the blit carries on across the byte boundary after dropping three bits.
  glyph.bits()[0] = 0b00000101, glyph.bits()[1] = 0b10000000;  // bits 5, 7 and 8 set
  BlitRequest q;
  q.x = -3, q.width = 12, q.height = 1, q.source = &glyph.descriptor, q.rop = 0xCC, q.mode = &blackOnWhite;
  ASSERT_EQ(Run(band, q), 0);
  const int expected[6] = {0, 0, 255, 0, 255, 255};  // columns 0..5 show bits 3..8; a set bit is background
  for (int x = 0; x < 6; ++x) EXPECT_EQ(band.At(x, 0, 1), expected[x]) << x;
}

TEST_F(Blit, NothingWithoutWidthOrWhenTheDestinationIsAnotherSize) {
  GuardedBitmap band(4, 2, 3, 8, 4);
  BlitRequest q;
  // Operation 0xFF would turn each byte it reaches into 255, so a byte still 0 proves that nothing
  // was drawn.
  q.width = 0, q.height = 2, q.rop = 0xFF;
  ASSERT_EQ(Run(band, q), 0);
  EXPECT_EQ(band.At(0, 0, 0), 0);
  QXBITMAP other = band.descriptor;
  other.bmHeight = 3;
  // A real width is restored so that the refusal below comes from the differing height, not from
  // an empty request.
  q.width = 4;
  EXPECT_EQ(BlitBand(&memory, &band.descriptor, &other, q), 1);
  EXPECT_EQ(band.At(0, 0, 0), 0);
  EXPECT_EQ(BlitBand(&memory, nullptr, nullptr, q), 1);
}

// A brush whose style asks for a pattern it does not have draws solid.
TEST_F(Blit, PatternStyleWithoutAPatternDrawsSolid) {
  GuardedBitmap band(3, 1, 3, 8, 3);
  RPBRUSH brush{};
  // The size is set but the pattern pointer stays null, so the size alone must not count as a
  // pattern. The solid colour 0x804020 has red 0x20 and blue 0x80.
  brush.style = 2, brush.colour = 0x804020, brush.patternWidth = 8, brush.patternHeight = 8;
  BlitRequest q;
  q.width = 3, q.height = 1, q.rop = 0xF0, q.brush = &brush, q.mode = &blackOnWhite;
  ASSERT_EQ(Run(band, q), 0);
  EXPECT_EQ(band.At(2, 0, 0), 0x20);
  EXPECT_EQ(band.At(2, 0, 2), 0x80);
}

// Pattern rows follow origin y + row, columns column - origin x.
TEST_F(Blit, PatternPhaseFollowsTheOrigin) {
  GuardedBitmap band(4, 2, 3, 8, 4);
  PatternBrush pattern(3, 2);
  for (int r = 0; r < 2; ++r) {
    // The value 10 * r + c names the pattern cell in the red plane; a row is 9 bytes, three planes
    // of 3.
    for (int c = 0; c < 3; ++c) pattern.brush.pattern[r * 9 + c] = static_cast<std::uint8_t>(10 * r + c);
  }
  pattern.brush.originX = 1, pattern.brush.originY = 1;
  BlitRequest q;
  q.width = 4, q.height = 2, q.rop = 0xF0, q.brush = &pattern.brush, q.mode = &blackOnWhite;
  ASSERT_EQ(Run(band, q), 0);
  // Band pixel (0, 0) takes pattern row (1 + 0) mod 2 = 1 and column (0 - 1) mod 3 = 2, hence 12.
  // The next band row wraps to pattern row 0.
  const int expected[2][4] = {{12, 10, 11, 12}, {2, 0, 1, 2}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(band.At(c, r, 0), expected[r][c]) << r << "," << c;
  }
}

}  // namespace
}  // namespace deepraster::test
