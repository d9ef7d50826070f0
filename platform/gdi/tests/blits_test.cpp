// Raster operations, colour/monochrome conversion, stretching and clipping of blits.
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_test_util.h"

using lumaro::test::MemoryCanvas;
using Picture = std::vector<std::string>;

// Draws on small in-memory canvases, blits between them and compares the pixels read back with
// values worked out by hand or, for the table of stretches, by a separate formula applied pixel by
// pixel. Each test makes its own canvases or DC, so the tests share no state and can run in any
// order.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST(Blits, RasterOperationsCombineSourcePatternAndDestination) {
  // The expected values with ~ are masked because it also sets the top byte, which is clear in an
  // RGB value. SRCERASE, for example, gives red 0xF0 & 0x33 = 0x30, green 0x0F & 0xCC = 0x0C and
  // blue 0x55 & 0xF0 = 0x50.
  const COLORREF s = RGB(0xF0, 0x0F, 0x55), d = RGB(0xCC, 0x33, 0x0F), p = RGB(0x12, 0x34, 0x56);
  struct Case {
    DWORD rop;
    COLORREF expected;
  } cases[] = {
      {SRCCOPY, s},         {SRCAND, s & d},       {SRCPAINT, s | d},       {SRCINVERT, s ^ d},
      {NOTSRCCOPY, ~s & 0xFFFFFF}, {PATCOPY, p},   {PATINVERT, p ^ d},      {DSTINVERT, ~d & 0xFFFFFF},
      {BLACKNESS, 0},       {WHITENESS, 0xFFFFFF}, {MERGECOPY, s & p},      {SRCERASE, s & ~d & 0xFFFFFF},
  };
  for (const Case& c : cases) {
    MemoryCanvas src(1, 1, 32, s), dst(1, 1, 32, d);
    HBRUSH brush = CreateSolidBrush(p);
    SelectObject(dst.dc(), brush);
    BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, c.rop);
    EXPECT_EQ(dst.At(0, 0), c.expected) << std::hex << c.rop;
    // A brush should not be deleted while a DC has it selected, so a stock brush takes its place
    // first.
    SelectObject(dst.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
  }
}

TEST(Blits, MonochromeSourceTakesTextAndBackgroundColours) {
  MemoryCanvas mono(2, 1, 1, kWhite);
  SetPixel(mono.dc(), 0, 0, kBlack);
  MemoryCanvas dst(2, 1);
  SetTextColor(dst.dc(), RGB(255, 0, 0));
  SetBkColor(dst.dc(), RGB(0, 0, 255));
  // Black source pixels come out in the destination DC's text colour and white ones in its
  // background colour, so black, white becomes red, blue.
  BitBlt(dst.dc(), 0, 0, 2, 1, mono.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dst.At(1, 0), RGB(0, 0, 255));
  // Colour to monochrome: the source background colour becomes white.
  MemoryCanvas colour(2, 1, 32, RGB(10, 20, 30));
  SetPixel(colour.dc(), 1, 0, RGB(200, 0, 0));
  // Set on the source DC this time: going to monochrome, its background colour decides which
  // pixels turn white, whereas the expansion above used the destination's colours.
  SetBkColor(colour.dc(), RGB(10, 20, 30));
  MemoryCanvas mask(2, 1, 1, kBlack);
  BitBlt(mask.dc(), 0, 0, 2, 1, colour.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(mask.At(0, 0), kWhite);
  EXPECT_EQ(mask.At(1, 0), kBlack);
}

TEST(Blits, TransparentDrawingWithAMask) {
  // Mask black where the image shows, white where it is transparent; image
  // black where transparent.
  MemoryCanvas screen(3, 1, 32, RGB(0, 128, 0));
  MemoryCanvas mask(3, 1, 32, kWhite), image(3, 1, 32, kBlack);
  SetPixel(mask.dc(), 1, 0, kBlack);
  SetPixel(image.dc(), 1, 0, RGB(200, 100, 50));
  // The mask goes first: white keeps the screen and black clears pixel 1 to 0, so that the OR
  // below can put the image there unchanged. In the other order the AND would wipe out the image
  // just drawn.
  BitBlt(screen.dc(), 0, 0, 3, 1, mask.dc(), 0, 0, SRCAND);
  BitBlt(screen.dc(), 0, 0, 3, 1, image.dc(), 0, 0, SRCPAINT);
  EXPECT_EQ(screen.At(0, 0), RGB(0, 128, 0));
  EXPECT_EQ(screen.At(1, 0), RGB(200, 100, 50));
  EXPECT_EQ(screen.At(2, 0), RGB(0, 128, 0));
}

TEST(Blits, ClippedBlitTouchesOnlyTheClipAndTheSourceBitmap) {
  MemoryCanvas src(3, 3, 32, kBlack);
  MemoryCanvas dst(6, 6);
  IntersectClipRect(dst.dc(), 2, 0, 6, 3);
  // The source is 3x3; the blit asks for 4x4 from (1, 1) and is cut to it.
  BitBlt(dst.dc(), 1, 1, 4, 4, src.dc(), 1, 1, SRCCOPY);
  // From (1, 1) the source has only 2x2 pixels left, which land on x 1-2, y 1-2. The clip starts
  // at x 2, so only column 2 remains.
  EXPECT_EQ(dst.Picture(kBlack), (Picture{"......", "..#...", "..#...", "......", "......", "......"}));
}

TEST(Blits, StretchBltScalesAndMirrors) {
  MemoryCanvas src(2, 1);
  SetPixel(src.dc(), 0, 0, kBlack);
  MemoryCanvas dst(4, 2);
  StretchBlt(dst.dc(), 0, 0, 4, 2, src.dc(), 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dst.Picture(kBlack), (Picture{"##..", "##.."}));
  MemoryCanvas mirrored(2, 1);
  // A width of -2 from x 1 covers x 1 and then x 0, so the black source pixel 0 lands on the
  // right.
  StretchBlt(mirrored.dc(), 1, 0, -2, 1, src.dc(), 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(mirrored.Picture(kBlack), (Picture{".#"}));
  // Shrinking keeps black with BLACKONWHITE (the default) and drops it with WHITEONBLACK.
  MemoryCanvas wide(4, 1);
  SetPixel(wide.dc(), 1, 0, kBlack);
  MemoryCanvas narrow(2, 1);
  StretchBlt(narrow.dc(), 0, 0, 2, 1, wide.dc(), 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(narrow.At(0, 0), kBlack);
  SetStretchBltMode(narrow.dc(), WHITEONBLACK);
  // The target pixel is still black from the first stretch, so white here also shows that it was
  // written again. Source pixels 0 and 1 (white, black) both fall on it.
  StretchBlt(narrow.dc(), 0, 0, 2, 1, wide.dc(), 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(narrow.At(0, 0), kWhite);
}

// A stretched copy takes for each target pixel the source pixel at
// (i * source width / target width, likewise down), in the target's format:
// rows repeating the row above, a hole in the clip, a mirror, a source
// rectangle reaching past its bitmap (those target pixels are left alone).
TEST(Blits, StretchedCopyTakesTheNearestSourcePixel) {
  struct Case {
    const char* what;
    int src_bits, dst_bits, x, y, w, h, sx, sy, sw, sh;
    bool hole;
  } cases[] = {
      {"1-bit grown three times into 24 bits", 1, 24, 0, 0, 21, 15, 0, 0, 7, 5, false},
      {"4-bit grown unevenly into 32 bits, a hole in the clip", 4, 32, 1, 2, 17, 13, 0, 0, 7, 5, true},
      {"24-bit mirrored both ways into 24 bits", 24, 24, 20, 14, -19, -12, 0, 0, 7, 5, false},
      {"8-bit reaching past its bitmap into 8 bits", 8, 8, 0, 0, 20, 15, 3, 2, 7, 5, false},
      {"1-bit into 1 bit, grown and mirrored across", 1, 1, 20, 0, -21, 15, 0, 0, 7, 5, false},
      {"32-bit shrunk in colour-on-colour mode into 24 bits", 32, 24, 0, 0, 5, 4, 0, 0, 7, 5, false},
  };
  // One column and one row more than the furthest target pixel, (20, 14), so drawing too far right
  // or down shows up as a wrong pixel.
  constexpr int kW = 22, kH = 16;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas src(7, 5, c.src_bits), dst(kW, kH, c.dst_bits);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) {
        // The grey values suit the source depth: at 1 bit they alternate between 0 and 255 like a
        // chessboard. What the format makes of the others does not matter, since the expected
        // colours are read back from the source canvas.
        int g = c.src_bits == 1 ? ((x * 3 + y) % 2) * 255 : c.src_bits == 4 ? 17 * ((x + 3 * y) % 16) : (x * 37 + y * 91) % 256;
        SetPixel(src.dc(), x, y, RGB(g, g, g));
      }
    if (c.hole) ExcludeClipRect(dst.dc(), 5, 4, 9, 9);
    SetStretchBltMode(dst.dc(), COLORONCOLOR);
    StretchBlt(dst.dc(), c.x, c.y, c.w, c.h, src.dc(), c.sx, c.sy, c.sw, c.sh, SRCCOPY);
    SelectClipRgn(dst.dc(), nullptr);
    // A negative extent runs back from the start pixel, which is itself included: x 20 with width
    // -19 covers 20 down to 2, so left is 20 - 19 + 1 = 2.
    const int left = c.w < 0 ? c.x + c.w + 1 : c.x, top = c.h < 0 ? c.y + c.h + 1 : c.y;
    const int dw = c.w < 0 ? -c.w : c.w, dh = c.h < 0 ? -c.h : c.h;
    int wrong = 0;
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; ++px) {
        int i = px - left, j = py - top;
        // White is the canvas as it was: pixels outside the target, in the hole or past the source
        // must still have it.
        COLORREF expected = RGB(255, 255, 255);
        bool hidden = c.hole && px >= 5 && px < 9 && py >= 4 && py < 9;
        if (i >= 0 && i < dw && j >= 0 && j < dh && !hidden) {
          // Mirroring counts from the far side: with width 19, the leftmost pixel has i = 18 and
          // reads source column 18 * 7 / 19 = 6, the last one.
          if (c.w < 0) i = dw - 1 - i;
          if (c.h < 0) j = dh - 1 - j;
          int sx = i * c.sw / dw + c.sx, sy = j * c.sh / dh + c.sy;
          // In the case starting at source (3, 2), target column 11 reads 11 * 7 / 20 + 3 = 6,
          // while column 12 gives 7, past the bitmap, so it stays white.
          if (sx < 7 && sy < 5) expected = src.At(sx, sy);
        }
        // The count goes up only on a mismatch, and only the first one is described; the check
        // after the loops reports the total.
        if (dst.At(px, py) != expected && wrong++ == 0)
          ADD_FAILURE() << "first wrong pixel (" << px << ", " << py << "): " << std::hex << dst.At(px, py)
                        << " for " << expected;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(Blits, PatBltUsesHatchAndPatternBrushes) {
  MemoryCanvas c(8, 8);
  HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, kBlack);
  SelectObject(c.dc(), hatch);
  PatBlt(c.dc(), 0, 0, 8, 8, PATCOPY);
  EXPECT_EQ(c.Picture(kBlack)[4], "########");
  EXPECT_EQ(c.Picture(kBlack)[3], "........");
  SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(hatch);
  // One word for each row, leftmost pixel in the highest bit. 0x5555 starts 0, 1 (black, white)
  // and 0xAAAA starts 1, 0; both bytes of a word are equal, so byte order does not matter. The 4x2
  // fill repeats the tile twice across.
  const WORD checker[] = {0x5555, 0xAAAA};
  HBITMAP pattern = CreateBitmap(2, 2, 1, 1, checker);
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);  // the brush keeps its own copy
  SelectObject(c.dc(), brush);
  PatBlt(c.dc(), 0, 0, 4, 2, PATCOPY);
  EXPECT_EQ(c.Picture(kBlack, 4, 2), (Picture{"#.#.", ".#.#"}));
  SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}

TEST(Blits, MemoryDcStartsWithAOnePixelMonochromeBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  // The new bitmap takes its depth from the one selected in the DC, so a fresh memory DC yields 1
  // bit a pixel.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  BITMAP bm;
  ASSERT_EQ(GetObject(bitmap, sizeof(bm), &bm), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  DeleteObject(bitmap);
  HBITMAP old = static_cast<HBITMAP>(HandleCast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP)));
  GetObject(old, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 1);
  DeleteDC(dc);
}

TEST(Blits, OverlappingBlitWithinOneBitmapMovesThePixelsAsTheyWere) {
  MemoryCanvas c(1, 5);
  SetPixel(c.dc(), 0, 0, kBlack);
  SetPixel(c.dc(), 0, 1, RGB(255, 0, 0));
  // Rows 0-3 go to rows 1-4. Copied in place from the top, row 1 would turn black before it was
  // read, and row 2 would get black instead of red.
  BitBlt(c.dc(), 0, 1, 1, 4, c.dc(), 0, 0, SRCCOPY);  // scroll down by one
  EXPECT_EQ(c.At(0, 1), kBlack);
  EXPECT_EQ(c.At(0, 2), RGB(255, 0, 0));
  EXPECT_EQ(c.At(0, 3), kWhite);
}
