#include <gtest/gtest.h>

#include <vector>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/procedure_tables.h"
#include "printing/render/bandmill/tests/context_fixture.h"

namespace bandmill {
namespace {

// A glyph set object of one glyph: `rows` rows of 32-bit padded bits.
std::vector<std::uint8_t> GlyphSet(std::uint16_t width, const std::vector<std::uint32_t>& rows) {
  const std::uint16_t rowBytes = static_cast<std::uint16_t>((width + 31) / 32 * 4);
  std::vector<std::uint8_t> o(16 + 4 + rows.size() * rowBytes, 0);
  lumaro::StoreLE16(o.data() + 4, kGlyphSetKind);
  lumaro::StoreLE32(o.data() + 8, static_cast<std::uint32_t>(o.size()));
  lumaro::StoreLE16(o.data() + 12, 1);
  lumaro::StoreLE16(o.data() + 16, static_cast<std::uint16_t>(rows.size()));
  lumaro::StoreLE16(o.data() + 18, width);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int b = 0; b < 4 && b < rowBytes; ++b) o[20 + r * rowBytes + b] = static_cast<std::uint8_t>(rows[r] >> (24 - 8 * b));
  }
  return o;
}

// Runs one glyph record of `bytes` on the fixture's context.
std::uint16_t RunRecord(test::ContextFixture& f, const std::vector<std::uint8_t>& set, std::uint8_t opcode,
                  const std::vector<std::uint8_t>& bytes) {
  f.c->glyphSet = set.data();
  f.c->byteStream = bytes.data();
  f.c->byteEnd = bytes.data() + bytes.size();
  f.c->wordStream = f.c->wordEnd = nullptr;
  f.c->streamOverrun = false;
  return DrawGlyphRun(f.c, opcode);
}

// A 12 x 4 glyph with every pixel set: its rows are padded to 4 bytes.
const std::vector<std::uint32_t> kBlock = {0xFFF00000, 0xFFF00000, 0xFFF00000, 0xFFF00000};

TEST(GlyphRun, DeltasMoveThePositionAndTheGlyph) {
  test::ContextFixture f(15, 64, 16);
  const auto set = GlyphSet(12, kBlock);
  f.c->foreground = 0x336699;
  f.c->x = 5, f.c->y = 8;
  ASSERT_EQ(RunRecord(f, set, kGlyphBy, {static_cast<std::uint8_t>(-3), 10, 0}), 0);
  EXPECT_EQ(f.c->x, 15);
  EXPECT_EQ(f.c->y, 5);
  EXPECT_EQ(f.Row(5, 0)[15], 0x99);
  EXPECT_EQ(f.Row(5, 1)[15], 0x66);
  EXPECT_EQ(f.Row(8, 2)[26], 0x33);
  EXPECT_EQ(f.Row(5, 0)[14], 0x00);
  EXPECT_EQ(f.Row(9, 0)[15], 0x00);
  // A run of two with deltas (0, 8) twice advances x by 16; count 0 reads
  // only its count.
  f.c->x = 0;
  ASSERT_EQ(RunRecord(f, set, kGlyphRun, {2, 0, 8, 0, 0, 8, 0}), 0);
  EXPECT_EQ(f.c->x, 16);
  const std::vector<std::uint8_t> empty = {0, 0x77};
  ASSERT_EQ(RunRecord(f, set, kGlyphRun, empty), 0);
  EXPECT_EQ(f.c->byteStream, empty.data() + 1);
}

// Drawing clipped at every edge equals drawing unclipped into a larger band
// and cutting the same part out.
TEST(GlyphRun, ClippedGlyphEqualsTheUnclippedGlyphCut) {
  const std::vector<std::uint32_t> rows = {0xA5F00000, 0x5A300000, 0xFFF00000, 0x81100000, 0x3C000000};
  const auto set = GlyphSet(12, rows);
  struct Case {
    const char* what;
    std::int16_t x, y;
  };
  const Case cases[] = {{"left", -5, 4}, {"top", 10, -2}, {"right", 27, 4}, {"bottom", 10, 13}, {"above", 3, -9}};
  for (std::uint32_t renderer : {0u, 4u, 10u, 15u}) {
    for (const Case& k : cases) {
      // The band shows rows 0 to 15 and columns 0 to 31; the large band
      // draws the glyph 16 rows lower and 16 columns further right.
      test::ContextFixture small(renderer, 32, 16);
      test::ContextFixture large(renderer, 64, 48);
      for (test::ContextFixture* f : {&small, &large}) {
        f->c->foreground = 0xFFFFFF;
        DeriveColourLevels(f->c);
      }
      small.c->x = static_cast<std::uint16_t>(k.x), small.c->y = static_cast<std::uint16_t>(k.y);
      large.c->x = static_cast<std::uint16_t>(k.x + 16), large.c->y = static_cast<std::uint16_t>(k.y + 16);
      ASSERT_EQ(RunRecord(small, set, kGlyph, {0}), 0) << k.what;
      ASSERT_EQ(RunRecord(large, set, kGlyph, {0}), 0) << k.what;
      const bool oneBit = small.c->kind == kMono || small.c->kind == kPlanes;
      for (int r = 0; r < 16; ++r) {
        for (int p = 0; p < small.c->band.planes; ++p) {
          for (int col = 0; col < 32; ++col) {
            const int shifted = col + 16;
            const bool a = oneBit ? (small.Row(r, p)[col / 8] >> (7 - col % 8)) & 1 : small.Row(r, p)[col] != 0;
            const bool b = oneBit ? (large.Row(r + 16, p)[shifted / 8] >> (7 - shifted % 8)) & 1
                                  : large.Row(r + 16, p)[shifted] != 0;
            ASSERT_EQ(a, b) << k.what << " kind " << int(small.c->kind) << " row " << r << " column " << col;
          }
        }
      }
    }
  }
}

TEST(GlyphRun, ClippingAtTheRightLeavesLaterBytesAlone) {
  for (std::uint32_t renderer : {10u, 15u}) {
    test::ContextFixture f(renderer, 16, 4);
    f.c->bandRect[2] = 10;
    std::fill(f.bits.begin(), f.bits.end(), 0x11);
    f.c->foreground = 0xFFFFFF;
    DeriveColourLevels(f.c);
    f.c->x = 4;
    const auto set = GlyphSet(12, kBlock);
    ASSERT_EQ(RunRecord(f, set, kGlyph, {0}), 0);
    for (int p = 0; p < f.c->band.planes; ++p) {
      EXPECT_NE(f.Row(0, p)[9], 0x11);
      for (int col = 10; col < 16; ++col) EXPECT_EQ(f.Row(0, p)[col], 0x11) << col;
    }
  }
}

TEST(GlyphRun, SolidLevelsNeverConsultTheMatrix) {
  test::ContextFixture f(0, 16, 4);
  std::vector<std::uint8_t> zeros(64, 0);
  // A matrix that would set every bit at level 0 is not read for black.
  for (auto& m : f.c->thresholdMatrix) m = zeros.data();
  f.c->foreground = 0x000000;
  DeriveColourLevels(f.c);
  std::fill(f.bits.begin(), f.bits.end(), 0xFF);
  const auto set = GlyphSet(12, kBlock);
  ASSERT_EQ(RunRecord(f, set, kGlyph, {0}), 0);
  EXPECT_EQ(f.Row(0)[0], 0x00);
  EXPECT_EQ(f.Row(0)[1], 0x0F);
}

}  // namespace
}  // namespace bandmill
