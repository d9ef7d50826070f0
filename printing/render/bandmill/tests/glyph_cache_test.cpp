/*
 * These tests fix the rules of the glyph code caches, the glyph bitmap transforms and the text
 * clip test. A cache maps a character code to a slot: FindSlot only looks a code up, while
 * AssignSlot may also take a slot for it. What happens when a cache is full differs between the
 * double-byte and the 16-bit class. The bitmap tests turn and scale one small asymmetric glyph and
 * compare the results pixel by pixel.
 */
#include <gtest/gtest.h>

#include "platform/kernel/codepage.h"
#include "platform/testing/test_root.h"
#include "printing/render/bandmill/glyph_bitmap.h"
#include "printing/render/bandmill/glyph_code_cache.h"
#include "printing/render/bandmill/text_clip.h"

namespace bandmill {
namespace {

TEST(GlyphCodeCache, SlotRulesOfTheThreeClasses) {
  ByteGlyphCache bytes;
  int slot = -1;
  // Single-byte codes need no assignment, since the code is its own slot.
  EXPECT_EQ(bytes.FindSlot('A', &slot), 1);
  EXPECT_EQ(slot, 'A');
  EXPECT_EQ(bytes.IsBlank(32, 0), 1);
  EXPECT_EQ(bytes.IsBlank(10, 0), 1);
  EXPECT_EQ(bytes.IsBlank('A', 0), 0);
  EXPECT_EQ(bytes.IsLeadByte(0x81), 0);

  // Double-byte codes: 256 are held, the 257th has no slot.
  DbcsGlyphCache dbcs;
  EXPECT_EQ(dbcs.FindSlot(0x889F, &slot), 0);
  for (int i = 0; i < 256; ++i) {
    // Slots 0 to 255 belong to the single-byte codes, so double-byte codes receive 256 to 511 in
    // order of arrival.
    ASSERT_EQ(dbcs.AssignSlot(static_cast<std::uint16_t>(0x8800 + i), &slot), 1);
    EXPECT_EQ(slot, 256 + i);
  }
  // A full cache still returns the slot of a code it holds. Only a new code is refused, and the
  // refusal must not leave that code findable.
  EXPECT_EQ(dbcs.AssignSlot(0x8800, &slot), 1);  // already held
  EXPECT_EQ(slot, 256);
  EXPECT_EQ(dbcs.AssignSlot(0x9900, &slot), 0);
  EXPECT_EQ(dbcs.FindSlot(0x9900, &slot), 0);
  EXPECT_EQ(dbcs.FindSlot('x', &slot), 1);
  EXPECT_EQ(slot, 'x');

  // 16-bit codes: the 129th replaces the first, and its slot starts empty.
  WideGlyphCache wide;
  for (int i = 0; i < 128; ++i) {
    ASSERT_EQ(wide.AssignSlot(static_cast<std::uint16_t>(0x4E00 + i), &slot), 1);
    // A nonzero index is stored in every slot so that the check after the replacement can tell a
    // cleared slot from a stale one.
    wide.SetGlyphIndex(slot, 7);
  }
  EXPECT_EQ(wide.AssignSlot(0x5000, &slot), 1);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(wide.GetGlyphIndex(0), 0);
  EXPECT_EQ(wide.FindSlot(0x4E00, &slot), 0);
  // Only the oldest entry made way; its neighbour keeps slot 1.
  EXPECT_EQ(wide.FindSlot(0x4E01, &slot), 1);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(wide.IsBlank(32, 0), 0);
}

TEST(GlyphCodeCache, FullWidthSpacesPerCharacterSet) {
  DbcsGlyphCache cache;
  struct Case {
    std::uint16_t code;
    std::uint8_t charSet;
    int blank;
  };
  // A full-width space counts as blank only under its own character set: 0x8140 is blank for 128
  // but not for 136 or 0. The ordinary space, 32, needs no such match.
  const Case cases[] = {{0x8140, 128, 1}, {0xA1A1, 128, 0}, {0xA1A1, 129, 1}, {0xA1A1, 134, 1},
                        {0xA140, 136, 1}, {0x8140, 136, 0}, {0x8140, 0, 0},   {32, 128, 1}};
  for (const Case& c : cases) EXPECT_EQ(cache.IsBlank(c.code, c.charSet), c.blank) << std::hex << c.code;
}

class LeadBytes : public lumaro::test::RootedTest {};

TEST_F(LeadBytes, FollowTheRootsCodePage) {
  DbcsGlyphCache cache;
  // The same cache object is asked before and after the code page changes, so the answer cannot be
  // fixed at construction.
  EXPECT_EQ(cache.IsLeadByte(0x81), 0);
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  EXPECT_EQ(cache.IsLeadByte(0x81), 1);
  EXPECT_EQ(cache.IsLeadByte(0xE0), 1);
  EXPECT_EQ(cache.IsLeadByte('A'), 0);
}

// A 3 x 5 glyph with every pixel told apart by a pattern that has no symmetry.
GlyphBitmap HandMadeGlyph() {
  GlyphBitmap g(3, 5);
  const char* rows[] = {"##.", "#..", ".#.", "..#", "#.#"};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 3; ++x)
      if (rows[y][x] == '#') g.set(x, y);
  return g;
}

TEST(GlyphBitmaps, TurnsCounterClockwise) {
  const GlyphBitmap g = HandMadeGlyph();
  const int w = g.width, h = g.height;
  const GlyphBitmap r90 = RotateGlyph90(g), r180 = RotateGlyph180(g), r270 = RotateGlyph270(g);
  ASSERT_EQ(r90.width, h);
  ASSERT_EQ(r90.height, w);
  ASSERT_EQ(r180.width, w);
  ASSERT_EQ(r270.width, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // In the 3 x 5 glyph, pixel (0, 0) moves to (0, 2) after 90 degrees, to (2, 4) after 180 and
      // to (4, 0) after 270.
      EXPECT_EQ(r90.get(y, w - 1 - x), g.get(x, y));
      EXPECT_EQ(r180.get(w - 1 - x, h - 1 - y), g.get(x, y));
      EXPECT_EQ(r270.get(h - 1 - y, x), g.get(x, y));
    }
  }
  // The right column of the glyph (top pixel clear) becomes the top row.
  EXPECT_FALSE(r90.get(0, 0));
  // Column 2 of the glyph is first inked at row 3, which becomes column 3 of the top row.
  EXPECT_TRUE(r90.get(3, 0));
  const GlyphBitmap back = RotateGlyph270(r90);
  EXPECT_EQ(back.bits, g.bits);
}

TEST(GlyphBitmaps, ScalingDoublesOrHalvesEachDirection) {
  const GlyphBitmap g = HandMadeGlyph();
  // The resolutions come as a from and to pair for the width, then one for the height. 150 to 300
  // doubles, so 3 x 5 becomes 6 x 10; the later call with 300 to 300 as its second pair widens
  // only.
  const GlyphBitmap doubled = ScaleGlyphBitmap(g, 150, 300, 150, 300);
  ASSERT_EQ(doubled.width, 6);
  ASSERT_EQ(doubled.height, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(doubled.get(x, y), g.get(x / 2, y / 2));

  const GlyphBitmap wide = ScaleGlyphBitmap(g, 150, 300, 300, 300);
  EXPECT_EQ(wide.width, 6);
  EXPECT_EQ(wide.height, 5);

  // Halving keeps a pixel wherever any covered pixel was inked.
  const GlyphBitmap halved = ScaleGlyphBitmap(doubled, 300, 150, 300, 150);
  EXPECT_EQ(halved.bits, g.bits);
  const GlyphBitmap same = ScaleGlyphBitmap(g, 300, 300, 300, 300);
  EXPECT_EQ(same.bits, g.bits);
}

TEST(TextClip, EdgesIncludedCountAsInside) {
  // The result is 0 when the text lies wholly within the box and 1 when it crosses an edge. A
  // right edge of 100 is still inside, while 101 is not.
  const TextRect box{0, 0, 100, 50};
  EXPECT_EQ(TextClipIntersect({0, 0, 100, 50}, box), 0);
  EXPECT_EQ(TextClipIntersect({10, 10, 20, 20}, box), 0);
  EXPECT_EQ(TextClipIntersect({-1, 10, 20, 20}, box), 1);
  EXPECT_EQ(TextClipIntersect({10, 10, 101, 20}, box), 1);
  EXPECT_EQ(TextClipIntersect({10, 10, 20, 51}, box), 1);
}

}  // namespace
}  // namespace bandmill
