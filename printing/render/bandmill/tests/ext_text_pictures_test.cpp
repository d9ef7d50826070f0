// Device-font text whose pictures must not depend on how it was recorded:
// glyph records and the blit, one band or several, portrait or landscape.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kernel/codepage.h"
#include "platform/testing/test_root.h"
#include "printing/render/bandmill/glyph_code_cache.h"
#include "printing/render/bandmill/glyph_set.h"
#include "printing/render/bandmill/tests/ext_text_fixture.h"

namespace bandmill::test {
namespace {

class ExtTextPictures : public lumaro::test::RootedTest {};

// Kind 2 maps to a palette of 3-3-2 levels.
std::vector<std::uint8_t> LevelPalette() {
  std::vector<std::uint8_t> palette(1024, 0);
  for (int i = 0; i < 256; ++i) {
    palette[4 * i] = static_cast<std::uint8_t>(i & 0xE0), palette[4 * i + 1] = static_cast<std::uint8_t>((i << 3) & 0xE0);
    palette[4 * i + 2] = static_cast<std::uint8_t>((i << 6) & 0xC0);
  }
  return palette;
}

// Greek capitals alpha, beta and gamma in code page 932, drawn from row 30
// of a 60-pixel font so that they cross the band boundaries at rows 40 and
// 60 of 20-row bands.
const std::string kGreek = "\x83\x9f\x83\xa0\x83\xa1";

// The string drawn with a fresh font, whose glyphs are stored and recorded
// as glyph records, or with a font whose double-byte slots are all taken,
// whose glyphs go through the blit.
std::unique_ptr<RecordedPage> GreekPage(const PAGESTUFFtag& page, std::uint32_t renderer, std::uint32_t colour,
                                        bool slotsTaken, int* storedGlyphs) {
  return RecordEntries(
      page,
      [&](RBPAGEHANDLE* h, void* dev) {
        RBPHYSFONT font = RealisedFont(h, dev, -60, 128);
        if (slotsTaken) {
          font.cache = MakeGlyphCodeCache(false, true).release();
          int slot = 0;
          for (int i = 0; i < 256; ++i) ASSERT_EQ(font.cache->AssignSlot(static_cast<std::uint16_t>(0x9000 + i), &slot), 1);
        }
        DRAWMODE mode = TextMode(colour);
        ASSERT_NE(ExtText(h, dev, font, mode, {.x = 10, .y = 30, .text = kGreek}), 0x80000000u);
        *storedGlyphs = h->page->glyphSet()->count();
        DeleteFont(h, dev, &font);
      },
      renderer);
}

TEST_F(ExtTextPictures, GlyphRecordsAndTheBlitGiveOnePictureInEveryBandLayout) {
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  const std::vector<std::uint8_t> palette = LevelPalette();
  struct Case {
    std::uint32_t renderer;
    std::uint32_t colour;  // dithered kinds only in black: their brush tiles dither at tile positions
  };
  const Case cases[] = {{0, 0x000000}, {4, 0x000000}, {10, 0x2040C0}, {15, 0x2040C0}};
  // Kind 2 takes the nearest entry for the blit's black and white.
  PAGESTUFFtag banded = MakePage(256, 5, 20, 20);
  PAGESTUFFtag oneBand = MakePage(256, 1, 100, 100);
  banded.nearestColour = oneBand.nearestColour = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.renderer);
    const void* map = c.renderer == 10 ? palette.data() : nullptr;
    int stored = 0;
    auto records = GreekPage(banded, c.renderer, c.colour, false, &stored);
    EXPECT_EQ(stored, 3);  // one glyph object each, recorded into every band it crosses
    auto blits = GreekPage(banded, c.renderer, c.colour, true, &stored);
    EXPECT_EQ(stored, 0);
    auto single = GreekPage(oneBand, c.renderer, c.colour, false, &stored);
    ASSERT_EQ(records->closeResult, 0);
    ASSERT_EQ(blits->closeResult, 0);
    const PageImage recorded = Replay(*records, c.renderer, 1, map);
    EXPECT_TRUE(recorded == Replay(*blits, c.renderer, 1, map));
    EXPECT_TRUE(recorded == Replay(*single, c.renderer, 1, map));
    EXPECT_FALSE(recorded == Replay(*GreekPage(banded, c.renderer, 0xFFFFFF, false, &stored), c.renderer, 1, map));
  }
}

// What the landscape test draws: text upright and turned, with bars, an
// opaque rectangle and background, and a glyph the clip cuts (drawn through
// the blit).
void DrawTurnableText(RBPAGEHANDLE* h, void* dev) {
  RBPHYSFONT upright = RealisedFont(h, dev, -40);
  RBPHYSFONT turned = RealisedFont(h, dev, -40, 0, 900);
  DRAWMODE mode = TextMode();
  TEXTXFORM bars{};
  bars.ftUnderline = bars.ftStrikeOut = 1;
  ExtText(h, dev, upright, mode, {.x = 12, .y = 8, .text = "FLy", .transform = &bars});
  ExtText(h, dev, turned, mode, {.x = 150, .y = 110, .text = "FLy", .transform = &bars});
  const QXRECT opaque{20, 70, 110, 115};
  DRAWMODE inverse = TextMode(0xFFFFFF);
  inverse.bkColor = 0x000000;
  ExtText(h, dev, upright, inverse, {.x = 24, .y = 72, .text = "Ly", .opaque = &opaque, .options = 2});
  const QXRECT clip{160, 10, 175, 60};
  ExtText(h, dev, upright, mode, {.x = 150, .y = 10, .text = "H", .clip = &clip});
  DRAWMODE opaqueMode = TextMode();
  opaqueMode.bkMode = 2;
  opaqueMode.bkColor = 0x000000;
  opaqueMode.TextColor = 0xFFFFFF;
  ExtText(h, dev, upright, opaqueMode, {.x = 190, .y = 12, .text = "y"});
  DeleteFont(h, dev, &upright);
  DeleteFont(h, dev, &turned);
}

TEST_F(ExtTextPictures, LandscapeTextIsThePortraitTextTurnedClockwise) {
  constexpr std::uint16_t kWidth = 240, kHeight = 130;
  char dir[] = "/tmp/bandmill-landscape-text-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  for (std::uint32_t renderer : {0u, 15u}) {
    SCOPED_TRACE(renderer);
    const PAGESTUFFtag portrait = MakePage(kWidth, 5, 26, 26);
    PAGESTUFFtag landscape = MakePage(kHeight, 4, 60, 60);
    landscape.landscape = 1;
    landscape.pageExtentX = kWidth;
    landscape.pageExtentY = kHeight;
    auto upright = RecordEntries(portrait, DrawTurnableText, renderer);
    auto turned = RecordEntries(landscape, DrawTurnableText, renderer);
    ASSERT_EQ(upright->closeResult, 0);
    ASSERT_EQ(turned->closeResult, 0);
    const std::string base = std::string(dir) + "/text" + std::to_string(renderer);
    ASSERT_TRUE(WritePnm(base + "-portrait.pnm", Replay(*upright, renderer), KindOf(renderer), kWidth, kHeight));
    ASSERT_TRUE(WritePnm(base + "-landscape.pnm", Replay(*turned, renderer), KindOf(renderer), kHeight, kWidth));
    RunShell("pamflip -cw " + base + "-portrait.pnm > " + base + "-turned.pnm");
    const std::string ae = RunShell("compare -metric AE " + base + "-turned.pnm " + base + "-landscape.pnm null:");
    EXPECT_EQ(ae.substr(0, 1), "0") << ae;
    if (const char* dump = std::getenv("BANDMILL_TEXT_PNM")) {
      RunShell("cp " + base + "-portrait.pnm " + base + "-landscape.pnm " + dump);
    }
  }
  RunShell(std::string("rm -rf ") + dir);
}

}  // namespace
}  // namespace bandmill::test
