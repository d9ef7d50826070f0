// The external renderer's adapters against the recording stand-in renderer:
// what each hands the library, cut to the rendered rows.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/kernel/modules.h"
#include "platform/testing/test_root.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/external_library.h"
#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/procedure_tables.h"
#include "printing/render/bandmill/tests/context_fixture.h"
#include "printing/render/bandmill/tests/fake_renderer.h"

namespace bandmill::test {
namespace {

constexpr std::uint32_t kExternalId = 0xFFFF0001;

class ExternalAdapters : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    module_ = LoadLibrary("bmfakerp.dll");
    ASSERT_NE(module_, nullptr);
    // The log is reached through a function the module exports, so log_ is borrowed: it is not
    // freed here and must not be used after TearDown unloads the module.
    log_ = reinterpret_cast<FakeRendererCallsProc>(GetProcAddress(module_, "FakeRendererCalls"))();
    log_->calls.clear();
    log_->withoutDrawLine = false;
    TestHost::libraryToReturn = module_.Value();
  }
  // A test's ContextFixture is a local of the test body and is gone by now, so calls made while it
  // closes still find the module loaded. The shared handle is cleared before the module is
  // released, leaving no stale one for the next test.
  void TearDown() override {
    TestHost::libraryToReturn = 0;
    FreeLibrary(module_);
  }
  // Returns copies in call order, so clearing the log afterwards does not disturb a result already
  // taken.
  std::vector<FakeRendererCall> Calls(FakeRendererCall::Entry entry) const {
    std::vector<FakeRendererCall> found;
    for (const auto& call : log_->calls) {
      if (call.entry == entry) found.push_back(call);
    }
    return found;
  }
  // Limits rendering to rows top up to but not including bottom: Rows(c, 4, 8) leaves rows 4 to 7.
  static void Rows(RenderContext* c, std::uint16_t top, std::uint16_t bottom) {
    c->bandRect[1] = top, c->bandRect[3] = bottom;
    c->partialBand = 1;
  }

  HMODULE module_ = nullptr;
  FakeRendererLog* log_ = nullptr;
};

using Pixels = std::set<std::pair<int, int>>;

// Being a set, the result ignores drawing order and repeated pixels; only coverage is compared.
Pixels PixelsOf(const std::vector<FakeRendererCall>& calls) {
  Pixels p;
  for (const auto& call : calls) p.insert({call.x, call.y});
  return p;
}

TEST_F(ExternalAdapters, SolidLineWithoutALineEntryIsDrawnPixelByPixel) {
  // Set before the fixture is built, because the context's capabilities are expected to show the
  // missing entry from the start.
  log_->withoutDrawLine = true;
  ContextFixture f(kExternalId, 64, 8);
  ASSERT_EQ(f.c->kind, kExternal);
  EXPECT_EQ(f.c->capabilities.RPDrawLine, nullptr);
  RunSliceLine line{};
  SetUpRunSliceLine(2, 1, 9, 4, &line, false);
  f.c->line = &line;
  f.c->foreground = 0x123456, f.c->rop3 = 0xF0;
  ASSERT_EQ(f.c->drawLine(f.c), 0);
  const auto pixels = Calls(FakeRendererCall::kPixel);
  // The line spans 7 columns and 3 rows, so it takes one pixel per column from x = 2 to 8; the end
  // point (9, 4) is left out.
  ASSERT_EQ(pixels.size(), 7u);
  EXPECT_EQ(pixels.front().x, 2);
  EXPECT_EQ(pixels.front().y, 1);
  EXPECT_EQ(pixels.front().colour, 0x123456u);
  EXPECT_EQ(pixels.front().rop, 0xF0u);
}

TEST_F(ExternalAdapters, DashedLineNeverReachesTheLineEntry) {
  ContextFixture f(kExternalId, 64, 8);
  RunSliceLine line{};
  SetUpRunSliceLine(0, 2, 20, 2, &line, true);
  f.c->line = &line;
  f.c->penStyle = 2;  // dots
  ASSERT_EQ(f.c->drawLine(f.c), 0);
  EXPECT_TRUE(Calls(FakeRendererCall::kDrawLine).empty());
  const auto pixels = Calls(FakeRendererCall::kPixel);
  EXPECT_GT(pixels.size(), 0u);
  EXPECT_LT(pixels.size(), 20u) << "the gaps are left in transparent mode";
  // A solid pen goes to the line entry with band-relative rows.
  f.c->penStyle = 0;
  // With the band starting at row 1, the line's row 2 must reach the library as row 1.
  f.c->bandRect[1] = 1;
  ASSERT_EQ(f.c->drawLine(f.c), 0);
  const auto lines = Calls(FakeRendererCall::kDrawLine);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].line.startY, 1);
  EXPECT_EQ(line.startY, 2) << "the record itself is left as it was";
}

// Cut to the rendered rows, a line draws exactly its own pixels on them.
TEST_F(ExternalAdapters, LinesCutToPartialBandsKeepTheirPixels) {
  log_->withoutDrawLine = true;
  ContextFixture f(kExternalId, 64, 40);
  for (int dx = -12; dx <= 12; dx += 3) {
    // The odd steps never give dy = 0, so no line is empty even when dx is 0. Every line stays
    // within columns 8 to 32 and rows 7 to 33, inside the 64 by 40 band.
    for (int dy = -13; dy <= 13; dy += 2) {
      RunSliceLine line{};
      SetUpRunSliceLine(20, 20, static_cast<std::int16_t>(20 + dx), static_cast<std::int16_t>(20 + dy), &line, false);
      f.c->line = &line;
      // Restores the full band, since the previous line's last window is still set; the uncut line
      // is the reference for the cuts.
      f.c->bandRect[1] = 0, f.c->bandRect[3] = 40, f.c->partialBand = 0;
      log_->calls.clear();
      ASSERT_EQ(f.c->drawLine(f.c), 0);
      const Pixels whole = PixelsOf(Calls(FakeRendererCall::kPixel));
      // The windows end just above the start row 20, hold only that row, take in nearly the whole
      // line, start just below it, or stop short of it. For downward lines the first and last
      // expect no pixels at all.
      for (auto [top, bottom] : {std::pair{14, 20}, {20, 21}, {9, 33}, {21, 27}, {0, 19}}) {
        SCOPED_TRACE(testing::Message() << dx << "," << dy << " rows " << top << "-" << bottom);
        Rows(f.c, static_cast<std::uint16_t>(top), static_cast<std::uint16_t>(bottom));
        log_->calls.clear();
        ASSERT_EQ(f.c->drawLine(f.c), 0);
        Pixels expected;
        for (auto [x, y] : whole) {
          if (y >= top && y < bottom) expected.insert({x, y - top});
        }
        EXPECT_EQ(PixelsOf(Calls(FakeRendererCall::kPixel)), expected);
      }
    }
  }
}

TEST_F(ExternalAdapters, FillAboveAPartialBandStartsAtItsFirstRow) {
  ContextFixture f(kExternalId, 64, 8);
  Rows(f.c, 4, 8);
  f.c->x = 3, f.c->y = 2, f.c->rop3 = 0xF0, f.c->foreground = 0x0000FF, f.c->background = 0x00FF00;
  ASSERT_EQ(f.c->fillRect(f.c, 10, 5), 0);
  f.c->y = 9;
  ASSERT_EQ(f.c->fillRect(f.c, 10, 5), 0) << "below the rows: nothing";
  const auto blits = Calls(FakeRendererCall::kBitBlt);
  ASSERT_EQ(blits.size(), 1u);
  EXPECT_EQ(blits[0].x, 3);
  EXPECT_EQ(blits[0].y, 0);
  EXPECT_EQ(blits[0].width, 10);
  // The fill covers rows 2 to 6. Rows 2 and 3 lie above the band, which leaves rows 4 to 6: three
  // rows from band row 0.
  EXPECT_EQ(blits[0].height, 3);
  EXPECT_FALSE(blits[0].hasSource);
  EXPECT_EQ(blits[0].text, 0x0000FFu);
  EXPECT_EQ(blits[0].back, 0x00FF00u);
}

// A glyph set object of one 12-pixel glyph of two rows: row 0 has bits 0, 1
// and 9 set, row 1 bit 11.
std::vector<std::uint8_t> GlyphSet() {
  // The glyph starts at byte 16 with its height and width, followed by two rows of 4 bytes at 20
  // and 24. Bits count from the high end of each byte, so bit 9 is 0x40 in byte 21.
  std::vector<std::uint8_t> set(16 + 4 + 2 * 4, 0);
  set[4] = kGlyphSetKind;
  set[8] = static_cast<std::uint8_t>(set.size());
  set[12] = 1;    // one glyph, at offset 0
  set[16] = 2;    // height
  set[18] = 12;   // width
  set[20] = 0b11000000, set[21] = 0b01000000;
  set[25] = 0b00010000;
  return set;
}

TEST_F(ExternalAdapters, GlyphCutOnTheLeftKeepsItsColumns) {
  ContextFixture f(kExternalId, 64, 8);
  std::vector<std::uint8_t> set = GlyphSet();
  f.c->glyphSet = set.data();
  struct Case {
    std::int16_t x;
    std::int32_t column, width, bitOffset;
  };
  // At x = -3 three columns are cut, leaving 9 from bit 3. At x = -10 ten are cut: the bits start
  // one byte further on, at bit 2. At x = 58 only 6 columns remain before the band's width of 64.
  for (const Case& c : {Case{5, 5, 12, 0}, Case{-3, 0, 9, 3}, Case{-10, 0, 2, 2}, Case{58, 58, 6, 0}}) {
    SCOPED_TRACE(c.x);
    log_->calls.clear();
    const std::uint8_t stream[] = {0};
    f.c->byteStream = stream, f.c->byteEnd = stream + 1;
    // A negative x is stored as its 16-bit pattern, -3 as 65533, and must be read back as signed
    // for the left cut to come out.
    f.c->x = static_cast<std::uint16_t>(c.x), f.c->y = 3;
    ASSERT_EQ(f.c->drawGlyphs(f.c, kGlyph), 0);
    const auto blits = Calls(FakeRendererCall::kBitBlt);
    ASSERT_EQ(blits.size(), 1u);
    // 0xE2 paints the brush where the source is ones and keeps the destination where it is zeros.
    // The colours below turn set bits into white and clear bits into black, so only the glyph's
    // own pixels are painted.
    EXPECT_EQ(blits[0].rop, 0xE2u);
    EXPECT_EQ(blits[0].x, c.column);
    EXPECT_EQ(blits[0].y, 3);
    EXPECT_EQ(blits[0].width, c.width);
    EXPECT_EQ(blits[0].bitOffset, c.bitOffset);
    EXPECT_EQ(blits[0].text, 0u);
    EXPECT_EQ(blits[0].back, 0xFFFFFFu);
    // Each drawn column shows the glyph's own bit of that column.
    const std::vector<std::uint8_t>& rows = blits[0].rows;
    for (int k = 0; k < c.width; ++k) {
      const int bit = c.bitOffset + k, glyphColumn = k + (c.column - c.x);
      const bool drawn = (rows[bit / 8] >> (7 - bit % 8)) & 1;
      EXPECT_EQ(drawn, glyphColumn == 0 || glyphColumn == 1 || glyphColumn == 9) << k;
    }
  }
}

TEST_F(ExternalAdapters, GlyphAtAPartialBandsBottomLosesItsLowerRows) {
  ContextFixture f(kExternalId, 64, 8);
  std::vector<std::uint8_t> set = GlyphSet();
  f.c->glyphSet = set.data();
  Rows(f.c, 2, 5);
  const std::uint8_t stream[] = {0, 0};
  for (std::uint16_t y : {4, 1}) {
    f.c->byteStream = stream, f.c->byteEnd = stream + 1;
    f.c->x = 0, f.c->y = y;
    ASSERT_EQ(f.c->drawGlyphs(f.c, kGlyph), 0);
  }
  const auto blits = Calls(FakeRendererCall::kBitBlt);
  ASSERT_EQ(blits.size(), 2u);
  // Rows 2 to 4 are rendered. At y = 4 the glyph's first row lands on band row 2 and its second
  // falls off the bottom; at y = 1 only the second remains, on band row 0.
  EXPECT_EQ(blits[0].y, 2);
  EXPECT_EQ(blits[0].height, 1);
  EXPECT_EQ(blits[1].y, 0);
  EXPECT_EQ(blits[1].height, 1);
  EXPECT_EQ(blits[1].rows[1], 0b00010000) << "the glyph's second row, its first skipped";
}

TEST_F(ExternalAdapters, GlyphRunOfNoGlyphsDrawsNothing) {
  ContextFixture f(kExternalId, 64, 8);
  std::vector<std::uint8_t> set = GlyphSet();
  f.c->glyphSet = set.data();
  // The leading 0 is the run's count. The two 7s must stay unread, so the stream ends up just past
  // the count.
  const std::uint8_t stream[] = {0, 7, 7};
  f.c->byteStream = stream, f.c->byteEnd = stream + 3;
  ASSERT_EQ(f.c->drawGlyphs(f.c, kGlyphRun), 0);
  EXPECT_TRUE(Calls(FakeRendererCall::kBitBlt).empty());
  EXPECT_EQ(f.c->byteStream, stream + 1);
}

// A brush realised in one band is freed before the next realisation, even
// after the band's reset forgot it, and when the page closes.
TEST_F(ExternalAdapters, EveryRealisedBrushIsFreed) {
  {
    ContextFixture f(kExternalId, 64, 8);
    f.c->originX = 2, f.c->originY = 1;
    f.c->bandRect[1] = 16;
    f.SelectBrush(0xFF0000FF, 2, 0x0000FF, 3);
    f.c->tile = nullptr;  // as the band reset leaves it
    f.SelectBrush(0xFF00FF00, 0, 0x00FF00);
  }
  std::vector<FakeRendererCall::Entry> order;
  for (const auto& call : log_->calls) order.push_back(call.entry);
  using E = FakeRendererCall;
  // A free precedes each realisation, even the first, and one more follows at close.
  EXPECT_EQ(order, (std::vector<E::Entry>{E::kFree, E::kRealize, E::kFree, E::kRealize, E::kFree}));
  const auto realised = Calls(FakeRendererCall::kRealize);
  EXPECT_EQ(realised[0].style, 2);
  // The origin packs x = 2 in the low word and y in the high word, where 17 is originY 1 plus the
  // band's top row 16.
  EXPECT_EQ(realised[0].origin, 2u | 17u << 16);
}

TEST_F(ExternalAdapters, BitmapAboveTheBandIsHandedWithANegativeRow) {
  ContextFixture f(kExternalId, 64, 8);
  // A one-plane 8-bit bitmap object of 3 x 4 whose first pixel is 1 byte in.
  const std::uint32_t pixels = BitmapPixelOffset(0);
  std::vector<std::uint8_t> object(pixels + 4 * 4, 0);
  object[kObjectKindOffset] = kBitmapKind;
  // Only one byte of the size field is written, so the object has to stay under 256 bytes.
  object[kObjectSizeOffset] = static_cast<std::uint8_t>(object.size());
  object[kBitmapBitOffsetOffset] = 1;
  object[kBitmapRowsOffset] = 4;
  object[kBitmapWidthOffset] = 3;
  object[kBitmapPlanesOffset] = 1;
  object[kBitmapBitsPixelOffset] = 8;
  object[kBitmapRowBytesOffset] = 4;
  for (int i = 0; i < 16; ++i) object[pixels + i] = static_cast<std::uint8_t>(i);
  f.c->source = object.data();
  Rows(f.c, 4, 8);
  f.c->x = 7, f.c->y = 2, f.c->rop3 = 0xCC;
  ASSERT_EQ(f.c->bitBlt(f.c), 0);
  const auto blits = Calls(FakeRendererCall::kBitBlt);
  ASSERT_EQ(blits.size(), 1u);
  EXPECT_EQ(blits[0].x, 7);
  // Unlike a fill, the bitmap is not cut to the band: row 2 less the band's top 4 gives -2, and
  // the full height of 4 is passed on.
  EXPECT_EQ(blits[0].y, -2);
  EXPECT_EQ(blits[0].height, 4);
  EXPECT_EQ(blits[0].source.bmWidth, 3);
  EXPECT_EQ(blits[0].rows[0], 1) << "the bits start at the first pixel";
  EXPECT_EQ(blits[0].bitOffset, 0);
}

}  // namespace
}  // namespace bandmill::test
