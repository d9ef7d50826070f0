// Glyphs of the page's glyph set recorded into the bands they touch.
#include <gtest/gtest.h>

#include <cstring>

#include "printing/render/bandmill/glyph_bitmap.h"
#include "printing/render/bandmill/glyph_placement.h"
#include "printing/render/bandmill/glyph_set.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

bool Black(const PageImage& image, int x, int y) {
  return (image.bits[y * image.widthBytes + x / 8] & (0x80 >> (x % 8))) == 0;
}

// An irregular pattern, so that any shift or cut shows.
bool Inked(int x, int y) { return (x * 3 + y * 5) % 7 < 3; }

TEST(GlyphPlacement, GlyphAcrossABandBoundaryReplaysWhole) {
  const PAGESTUFFtag page = MakePage(160, 2, 32, 32);
  struct Placed {
    std::uint16_t width, height;
    std::int32_t x, y;
  };
  // A run glyph across rows 31 and 32, and one too wide for a run.
  const Placed glyphs[] = {{10, 12, 20, 26}, {130, 6, 10, 50}};
  auto rec = Record(page, [&](PageDrawer& d) {
    for (const Placed& g : glyphs) {
      std::uint32_t handle = 0;
      std::uint8_t* bits = AllocateGlyphBitmap(d.page(), GlyphBytes(g.width, g.height), &handle);
      ASSERT_NE(bits, nullptr);
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
          if (Inked(x, y)) bits[y * GlyphStride(g.width) + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      const std::uint8_t index = d.page()->glyphSet()->add(handle, bits, g.width, g.height);
      const GlyphColours colours{1, 0x000000, 0xFFFFFF, 0xFF000000};
      ASSERT_TRUE(RecordGlyph(d.page(), colours, d.page()->glyphSet()->id(), index, g.width, g.height, g.x, g.y));
    }
  });
  const PageImage image = Replay(*rec, 0);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 160; ++x) {
      bool expected = false;
      for (const Placed& g : glyphs)
        if (x >= g.x && x < g.x + g.width && y >= g.y && y < g.y + g.height) expected = Inked(x - g.x, y - g.y);
      ASSERT_EQ(Black(image, x, y), expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace bandmill::test
