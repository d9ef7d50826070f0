// Rectangle fills per pixel layout under the raster operations.
#include <gtest/gtest.h>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/procedure_tables.h"
#include "printing/render/bandmill/rop_tables.h"
#include "printing/render/bandmill/tests/context_fixture.h"

namespace bandmill::test {
namespace {

// Sets what the fill procedure reads from the context, the operation and the top left corner; only
// the width and height are arguments. Brush and background mode stay as the caller left them, so a
// test that needs a tile must select its brush first.
void Fill(ContextFixture& f, std::uint8_t rop, std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h) {
  f.c->rop3 = rop;
  f.c->x = x;
  f.c->y = y;
  EXPECT_EQ(f.c->fillRect(f.c, w, h), 0);
}

TEST(PatternFill, PatternCopyKeepsBitsOutsideTheSpan) {
  ContextFixture f(0, 64, 4);
  std::fill(f.bits.begin(), f.bits.end(), 0xAA);
  f.SelectBrush(0xFF000000, 0, 0x000000);  // black: every tile bit clear
  // The span covers columns 3 to 12. In byte 0 the top three bits stay, 0xAA & 0xE0 = 0xA0, and in
  // byte 1 the low three, 0xAA & 0x07 = 0x02; the black tile clears the rest.
  Fill(f, 0xF0, 3, 0, 10, 2);
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(f.Row(r)[0], 0xA0);  // bits 0xE0 kept
    EXPECT_EQ(f.Row(r)[1], 0x02);  // bits 0x07 kept
    EXPECT_EQ(f.Row(r)[2], 0xAA);
  }
  EXPECT_EQ(f.Row(2)[0], 0xAA);
}

TEST(PatternFill, ToneOperationsPerLayout) {
  struct Case {
    std::uint32_t renderer;
    std::uint8_t rop;
    std::uint8_t before, after;
  };
  // No brush is selected, since none of these operations uses the pattern. 0xCC copies the source,
  // which a fill lacks, and gives 0; 0xFF sets, 0x55 inverts and 0xAA leaves the destination
  // alone.
  const Case cases[] = {
      {0, 0xCC, 0xFF, 0x00}, {4, 0xCC, 0xFF, 0x00}, {10, 0xCC, 0xFF, 0x00}, {15, 0xCC, 0xFF, 0x00},
      {0, 0xFF, 0x00, 0xFF}, {10, 0xFF, 0x00, 0xFF}, {15, 0x55, 0x0F, 0xF0}, {4, 0x55, 0x0F, 0xF0},
      {0, 0xAA, 0x5C, 0x5C}, {15, 0xAA, 0x5C, 0x5C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.renderer << " rop " << int{c.rop});
    ContextFixture f(c.renderer, 32, 2);
    std::fill(f.bits.begin(), f.bits.end(), c.before);
    Fill(f, c.rop, 0, 0, 32, 2);
    for (std::size_t i = 0; i < f.bits.size(); ++i) {
      // 32 pixels are 4 bytes of a row where a pixel is one bit and 32 bytes where it is a whole
      // byte. Any bytes beyond that in the row must keep their old value.
      const bool inside = (i % f.c->band.widthBytes) < (f.c->kind == kMono || f.c->kind == kPlanes ? 4u : 32u);
      EXPECT_EQ(f.bits[i], inside ? c.after : c.before) << i;
    }
  }
}

TEST(PatternFill, PixelLayoutsOfThePlaneKinds) {
  ContextFixture planes(4, 32, 2);
  planes.SelectBrush(0xFFFFFFFF, 0, 0xFFFFFF);
  Fill(planes, 0xF0, 9, 1, 1, 1);  // column 9: byte 1, mask 0x40, in all three planes
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(planes.Row(1, k)[1], 0x40);
    EXPECT_EQ(planes.Row(1, k)[0], 0x00);
  }
  EXPECT_EQ(planes.Row(0, 0)[1], 0x00);
  ContextFixture rgb(15, 32, 1);
  rgb.SelectBrush(0xFF336699, 0, 0x336699);  // red 0x99, green 0x66, blue 0x33
  Fill(rgb, 0xF0, 5, 0, 1, 1);
  EXPECT_EQ(rgb.Row(0, 0)[5], 0x99);
  EXPECT_EQ(rgb.Row(0, 1)[5], 0x66);
  EXPECT_EQ(rgb.Row(0, 2)[5], 0x33);
  EXPECT_EQ(rgb.Row(0, 0)[4], 0x00);
}

TEST(PatternFill, IndexedWhiteAndBlackUseThePalette) {
  std::uint8_t palette[1024] = {};
  // White has to be written as palette index 9, not as 0xFF. The other 255 entries are all black,
  // and the fill with black is expected to use the first, index 0.
  palette[4 * 9] = palette[4 * 9 + 1] = palette[4 * 9 + 2] = 255;  // white is entry 9
  PAGESTUFFtag page = MakePage(64, 1, 8, 8);
  page.nearestColour = 1;
  ContextFixture f(10, 16, 1, 1, palette, page);
  Fill(f, 0xFF, 0, 0, 4, 1);
  EXPECT_EQ(f.Row(0)[0], 9);
  Fill(f, 0x00, 0, 0, 4, 1);
  EXPECT_EQ(f.Row(0)[0], 0);
}

TEST(PatternFill, SpanInsideOneByteClearsOnlyItsBits) {
  ContextFixture f(0, 64, 1);
  std::fill(f.bits.begin(), f.bits.end(), 0xFF);
  // Columns 2 to 4 are the bits 0x38, and 0xFF without them is 0xC7. Start and end share a byte,
  // so both edges have to be masked in it at once.
  Fill(f, 0x00, 2, 0, 3, 1);
  EXPECT_EQ(f.Row(0)[0], 0xC7);
  EXPECT_EQ(f.Row(0)[1], 0xFF);
}

TEST(PatternFill, HatchOpaqueXorsEveryPixelTransparentOnlyTheLines) {
  for (std::uint32_t mode : {2u, 1u}) {
    SCOPED_TRACE(mode);
    ContextFixture f(15, 16, 8, 8);  // tile 64: the hatch at full size
    f.c->backgroundMode = mode;
    f.c->background = 0x000000;
    f.SelectBrush(0x30, 2, 0xFFFFFF, 1);  // vertical lines at columns 30..33, white on black
    std::fill(f.bits.begin(), f.bits.end(), 0x0F);
    f.c->bandRect[2] = 16;
    Fill(f, 0x5A, 0, 0, 40, 1);  // columns past the bitmap's row are clipped
    // Columns 0..15 are all background (black): XOR with 0 leaves them in
    // both modes. Now fill at the line.
    for (int x = 0; x < 16; ++x) EXPECT_EQ(f.Row(0)[x], 0x0F);
    ContextFixture g(15, 64, 1, 8);
    g.c->backgroundMode = mode;
    // A background that is not black lets the two modes differ: 0x0F ^ 0x20 = 0x2F at column 29
    // when opaque, while transparent mode leaves 0x0F there. Column 30 gives 0x0F ^ 0xFF = 0xF0 in
    // both.
    g.c->background = 0x202020;
    g.SelectBrush(0x31, 2, 0xFFFFFF, 1);
    std::fill(g.bits.begin(), g.bits.end(), 0x0F);
    Fill(g, 0x5A, 28, 0, 8, 1);
    EXPECT_EQ(g.Row(0)[30], 0xF0);                     // on the line: XOR white
    EXPECT_EQ(g.Row(0)[29], mode == 2 ? 0x2F : 0x0F);  // background only when opaque
  }
}

TEST(PatternFill, PartialBandClipsRows) {
  ContextFixture f(0, 16, 4);
  // Page rows 10 to 13 are the band, the lower edge being exclusive, and page row 10 is row 0 of
  // the bitmap. A fill of rows 5 to 12 therefore reaches bitmap rows 0 to 2 and leaves row 3.
  f.c->bandRect[1] = 10, f.c->bandRect[3] = 14;
  f.c->partialBand = 1;
  Fill(f, 0xFF, 0, 5, 16, 8);  // rows 5..12: only 10..12 are in the band
  EXPECT_EQ(f.Row(0)[0], 0xFF);
  EXPECT_EQ(f.Row(2)[1], 0xFF);
  EXPECT_EQ(f.Row(3)[0], 0x00);
  // Row 14 is the exclusive edge, so nothing may change. Inversion makes a stray write show, as it
  // would turn 0x00 into 0xFF.
  Fill(f, 0x55, 0, 14, 16, 3);  // wholly below the band
  EXPECT_EQ(f.Row(3)[0], 0x00);
}

TEST(PatternFill, TilePhaseIsAnchoredToThePage) {
  // Two fills that meet at column 17 continue the hatch without a seam.
  ContextFixture one(15, 64, 8, 1), two(15, 64, 8, 1);
  for (ContextFixture* f : {&one, &two}) {
    f->c->backgroundMode = 2;
    f->SelectBrush(0x32, 2, 0x0000FF, 2);
  }
  Fill(one, 0xF0, 0, 0, 40, 8);
  Fill(two, 0xF0, 0, 0, 17, 8);
  // Column 17 is not a multiple of 8. If the tile started afresh at each fill's own corner, this
  // piece would begin with tile column 0 and the bitmaps would differ.
  Fill(two, 0xF0, 17, 0, 23, 8);
  EXPECT_EQ(one.bits, two.bits);
}

TEST(PatternFill, EachPixelComesFromItsTileColumnOrStaysUnderTheMask) {
  for (std::uint32_t mode : {2u, 1u})
  for (std::uint32_t renderer : {0u, 15u}) {
    for (std::uint16_t x : {0, 3, 13, 37}) {
      SCOPED_TRACE(testing::Message() << renderer << " x " << x << " mode " << mode);
      ContextFixture f(renderer, 300, 3, 2);
      f.c->backgroundMode = mode;
      f.c->background = 0x00FF00;
      f.SelectBrush(0x33, 2, 0x0000FF, 5);
      std::fill(f.bits.begin(), f.bits.end(), 0x11);
      Fill(f, 0xF0, x, 0, 250, 3);
      const int tw = f.c->tileWidth;
      for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 300; ++col) {
          const int tc = col % tw;
          // The mask has one bit per tile pixel in both layouts, with rows of tw / 8 bytes; a set
          // bit is on the hatch line. Without opaque mode only those pixels are written.
          const bool onLine = (f.c->tileMask[r * (tw / 8) + tc / 8] & (0x80 >> (tc % 8))) != 0;
          const bool inside = col >= x && col < x + 250 && (mode == 2 || onLine);
          if (renderer == 0) {
            const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (col % 8));
            const bool got = (f.Row(r)[col / 8] & bit) != 0;
            const bool want = inside ? (f.c->tile[r * (tw / 8) + tc / 8] & (0x80 >> (tc % 8))) != 0 : (0x11 & bit) != 0;
            ASSERT_EQ(got, want) << r << "," << col;
          } else {
            for (int k = 0; k < 3; ++k) {
              // The tile stores its three planes row by row, so plane k of row r starts at (r * 3
              // + k) * tw: with tw = 64, plane 2 of row 1 begins at 320.
              ASSERT_EQ(f.Row(r, k)[col], inside ? f.c->tile[(r * 3 + k) * tw + tc] : 0x11) << r << "," << col;
            }
          }
        }
      }
    }
  }
}

TEST(PatternFill, EveryOperationCombinesTheDestinationWithTheTile) {
  for (std::uint32_t renderer : {0u, 15u}) {
    ContextFixture f(renderer, 128, 2, 2);
    f.c->backgroundMode = 2;
    f.c->background = 0x3C3C3C;
    f.SelectBrush(0x34, 2, 0xA5A5A5, 4);
    const int tw = f.c->tileWidth;
    for (int code = 0; code < 256; ++code) {
      SCOPED_TRACE(testing::Message() << renderer << " rop " << code);
      for (std::size_t i = 0; i < f.bits.size(); ++i) f.bits[i] = static_cast<std::uint8_t>(i * 37);
      const std::vector<std::uint8_t> before = f.bits;
      Fill(f, static_cast<std::uint8_t>(code), 0, 0, 128, 2);
      const bool usesSource = RopUsesSource(static_cast<std::uint8_t>(code));
      for (int r = 0; r < 2; ++r) {
        const int planes = renderer == 0 ? 1 : 3;
        const int bytes = renderer == 0 ? 16 : 128;
        for (int k = 0; k < planes; ++k) {
          for (int b = 0; b < bytes; ++b) {
            const std::size_t at = static_cast<std::size_t>(f.Row(r, k) - f.bits.data()) + b;
            const std::uint8_t tile = renderer == 0 ? f.c->tile[r * (tw / 8) + b % (tw / 8)]
                                                    : f.c->tile[(r * 3 + k) * tw + b % tw];
            // An operation that involves the source writes 0 over the whole span; it is not
            // evaluated with a source of 0. 0xEE, destination OR source, would keep the
            // destination that way, but 0 is expected.
            const std::uint8_t want = usesSource ? 0 : RopByteTable[code](before[at], 0, tile);
            ASSERT_EQ(f.bits[at], want) << r << " " << k << " " << b;
          }
        }
      }
    }
  }
}

// Opaque run fills in every layout, with both kernel sets, at spans that
// start and end inside bytes: each pixel of the span is the operation on its
// own destination and tile pixel, every other pixel stays.
TEST(PatternFill, RunFillsCombineEveryPixelOfTheSpanWithItsTilePixel) {
  for (RopKernelChoice choice : {RopKernelChoice::kPortable, RopKernelChoice::kBest}) {
    // The choice is global and holds for the fills that follow, so both kernel sets run through
    // the same cases.
    ChooseRopKernels(choice);
    for (std::uint32_t renderer : {0u, 4u, 10u, 15u}) {
      for (std::uint8_t rop : {0xF0, 0x5A, 0x0F}) {
        // A hatch, and a solid black whose tile is one value throughout.
        for (std::uint16_t style : {2, 0}) {
          for (std::uint16_t x : {0, 3, 13}) {
            for (std::uint16_t w : {1, 5, 70, 600, 640}) {
              SCOPED_TRACE(testing::Message() << "kernels " << static_cast<int>(choice) << " renderer " << renderer
                                              << " rop " << int{rop} << " style " << style << " x " << x << " w " << w);
              if (x + w > 640) continue;
              ContextFixture f(renderer, 640, 3, 2);
              f.c->backgroundMode = 2;
              f.c->background = 0x30A0F0;
              f.SelectBrush(0x35, style, style == 0 ? 0x000000 : 0x4080C0, 3);
              for (std::size_t i = 0; i < f.bits.size(); ++i) f.bits[i] = static_cast<std::uint8_t>(i * 29 + 7);
              const std::vector<std::uint8_t> before = f.bits;
              Fill(f, rop, x, 0, w, 3);
              const bool oneBit = renderer == 0 || renderer == 4;
              const int planes = (renderer == 4 || renderer == 15) ? 3 : 1;
              const int tw = f.c->tileWidth, rowBytes = oneBit ? tw / 8 : tw;
              for (int r = 0; r < 3; ++r) {
                for (int k = 0; k < planes; ++k) {
                  const std::size_t at = static_cast<std::size_t>(f.Row(r, k) - f.bits.data());
                  const std::uint8_t* tileRow = f.c->tile + (r * planes + k) * rowBytes;
                  for (int col = 0; col < 640; ++col) {
                    const bool inside = col >= x && col < x + w;
                    if (oneBit) {
                      const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (col % 8));
                      const std::uint8_t old = before[at + col / 8];
                      const std::uint8_t v = RopByteTable[rop](old, 0, tileRow[(col / 8) % rowBytes]);
                      // The operation is worked out for the whole byte, but only the bit of this
                      // column is compared, taken from v inside the span and from old outside it.
                      ASSERT_EQ((f.bits[at + col / 8] & bit) != 0, ((inside ? v : old) & bit) != 0)
                          << "row " << r << " plane " << k << " column " << col;
                    } else {
                      const std::uint8_t old = before[at + col];
                      const std::uint8_t want = inside ? RopByteTable[rop](old, 0, tileRow[col % rowBytes]) : old;
                      ASSERT_EQ(f.bits[at + col], want) << "row " << r << " plane " << k << " column " << col;
                    }
                  }
                }
              }
            }
          }
        }
      }
    }
  }
  // Other tests share the global choice, so it is set back here.
  ChooseRopKernels(RopKernelChoice::kBest);
}

TEST(PatternFill, ScanListFillsSpansAndRestoresThePosition) {
  ContextFixture f(0, 16, 12);
  std::fill(f.bits.begin(), f.bits.end(), 0xFF);
  std::uint8_t words[14];
  // A count of 2, then three words for each span: row, first column and end column, exclusive. 10,
  // 4, 9 is columns 4 to 8 of row 10 and 11, 0, 1 is column 0 of row 11.
  const std::uint16_t values[7] = {2, 10, 4, 9, 11, 0, 1};
  for (int i = 0; i < 7; ++i) lumaro::StoreLE16(words + 2 * i, values[i]);
  f.c->wordStream = words;
  f.c->wordEnd = words + sizeof words;
  f.c->rop3 = 0x00;
  // None of these values occurs in the list, so the checks below show that the position is put
  // back after the spans have been filled.
  f.c->y = 3, f.c->x = 5, f.c->x2 = 100;
  EXPECT_EQ(FillScanList(f.c), 0);
  EXPECT_EQ(f.Row(10)[0], 0xF0);  // columns 4..8
  EXPECT_EQ(f.Row(10)[1], 0x7F);
  EXPECT_EQ(f.Row(11)[0], 0x7F);  // column 0
  EXPECT_EQ(f.c->y, 3);
  EXPECT_EQ(f.c->x, 5);
  EXPECT_EQ(f.c->x2, 100);
  EXPECT_EQ(f.c->wordStream, words + sizeof words);
  // A count that runs past the stream is refused.
  lumaro::StoreLE16(words, 9);
  // The first call used the stream up, so it is rewound. A count of 9 needs 27 words after it and
  // only 6 are there, so the call answers 0xFFFF.
  f.c->wordStream = words;
  EXPECT_EQ(FillScanList(f.c), 0xFFFF);
}

}  // namespace
}  // namespace bandmill::test
