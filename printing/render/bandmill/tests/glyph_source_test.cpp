// Glyph bitmaps of a realised font from the system's fonts.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/testing/test_root.h"
#include "printing/render/bandmill/glyph_source.h"

namespace bandmill {
namespace {

class GlyphSource : public lumaro::test::RootedTest {};

TEST_F(GlyphSource, GivesUprightBitmapsBelowTheBaselineOriginAndBlankSpaces) {
  RBPHYSFONT font;
  font.logical.lfHeight = -50;
  font.logical.lfWeight = 400;
  std::memcpy(font.logical.lfFaceName, u"Liberation Sans", 32);
  FontGlyphSource source(font);
  ASSERT_TRUE(source.ok());

  SourceGlyph h;
  ASSERT_TRUE(source.Glyph(u'H', &h));
  ASSERT_GT(h.bitmap.width, 10);
  // A capital stands on the baseline: its top about the cap height above it.
  EXPECT_EQ(h.originY + h.bitmap.height, 0);
  EXPECT_NEAR(-h.originY, 36, 3);
  EXPECT_GT(h.advance, h.bitmap.width);
  // Both stems run the full height, at the bitmap's edges.
  for (int y = 0; y < h.bitmap.height; ++y) {
    EXPECT_TRUE(h.bitmap.get(0, y)) << y;
    EXPECT_TRUE(h.bitmap.get(h.bitmap.width - 1, y)) << y;
  }
  EXPECT_FALSE(h.bitmap.get(h.bitmap.width / 2, 2));

  SourceGlyph space;
  ASSERT_TRUE(source.Glyph(u' ', &space));
  EXPECT_EQ(space.bitmap.width, 0);
  EXPECT_GT(space.advance, 0);
}

}  // namespace
}  // namespace bandmill
