// DIB sections of every depth, DIB transfers and refusal of lying headers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/tests/gdi_test_util.h"

using lumaro::test::MemoryCanvas;

namespace {

struct Info {
  BITMAPINFOHEADER h;
  RGBQUAD colors[256];
};

Info MakeInfo(int width, int height, int bpp) {
  Info info{};
  info.h.biSize = sizeof(BITMAPINFOHEADER);
  info.h.biWidth = width;
  info.h.biHeight = height;
  info.h.biPlanes = 1;
  info.h.biBitCount = static_cast<WORD>(bpp);
  return info;
}

}  // namespace

TEST(Dib, EveryDepthStoresAndReadsBackItsColours) {
  struct Case {
    int bpp;
    COLORREF colour;
    COLORREF expected;
  } cases[] = {
      {1, RGB(250, 250, 250), RGB(255, 255, 255)},
      {4, RGB(0, 0, 255), RGB(0, 0, 255)},  // table: the 16 VGA colours
      {8, RGB(51, 102, 153), RGB(51, 102, 153)},
      {16, RGB(255, 128, 8), RGB(255, 132, 8)},  // 5 bits a channel, widened
      {24, RGB(1, 2, 3), RGB(1, 2, 3)},
      {32, RGB(4, 5, 6), RGB(4, 5, 6)},
  };
  for (const Case& c : cases) {
    HDC dc = CreateCompatibleDC(nullptr);
    Info info = MakeInfo(5, 3, c.bpp);
    if (c.bpp == 4) {
      const COLORREF vga[16] = {0, 0x80, 0x8000, 0x8080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                0x808080, 0xFF, 0xFF00, 0xFFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
      for (int i = 0; i < 16; ++i) info.colors[i] = RGBQUAD{GetBValue(vga[i]), GetGValue(vga[i]), GetRValue(vga[i]), 0};
    } else if (c.bpp == 8) {
      info.colors[7] = RGBQUAD{153, 102, 51, 0};
    } else if (c.bpp == 1) {
      info.colors[1] = RGBQUAD{255, 255, 255, 0};
    }
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(bm) << c.bpp;
    ASSERT_NE(bits, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    SetPixel(dc, 4, 0, c.colour);
    EXPECT_EQ(GetPixel(dc, 4, 0), c.expected) << c.bpp;
    DIBSECTION ds;
    EXPECT_EQ(GetObject(bm, sizeof(ds), &ds), static_cast<int>(sizeof(DIBSECTION)));
    EXPECT_EQ(ds.dsBm.bmBitsPixel, c.bpp);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, ((5 * c.bpp + 31) / 32) * 4);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
  }
}

TEST(Dib, BottomUpRowsAreStoredLastRowFirst) {
  MemoryCanvas c(2, 2, 24);  // canvases are top-down
  HDC dc = CreateCompatibleDC(nullptr);
  Info info = MakeInfo(2, 2, 24);
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(dc, bm);
  SetPixel(dc, 0, 0, RGB(1, 2, 3));  // top row
  const uint8_t* b = static_cast<const uint8_t*>(bits);
  // Rows of 6 bytes padded to 8; the top row is the second in memory, blue first.
  EXPECT_EQ(b[8], 3);
  EXPECT_EQ(b[9], 2);
  EXPECT_EQ(b[10], 1);
  EXPECT_EQ(b[0], 0);
  DeleteDC(dc);
  DeleteObject(bm);
}

TEST(Dib, GetDIBitsConvertsAndSetDIBitsWritesScanLines) {
  MemoryCanvas c(3, 2);
  SetPixel(c.dc(), 0, 0, RGB(255, 0, 0));
  SetPixel(c.dc(), 2, 1, RGB(0, 0, 255));
  Info info{};
  info.h.biSize = sizeof(BITMAPINFOHEADER);
  ASSERT_NE(GetDIBits(c.dc(), c.bitmap(), 0, 2, nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 0);
  EXPECT_EQ(info.h.biWidth, 3);
  EXPECT_EQ(info.h.biBitCount, 32);
  info = MakeInfo(3, 2, 24);  // bottom-up, 24 bits
  std::vector<uint8_t> out(2 * 12);
  EXPECT_EQ(GetDIBits(c.dc(), c.bitmap(), 0, 2, out.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 2);
  EXPECT_EQ(out[6], 255);   // bottom row first: x=2 blue
  EXPECT_EQ(out[12 + 2], 255);  // then the top row: x=0 red (BGR order)
  EXPECT_EQ(out[12 + 0], 0);
  // Write one scan line (the bottom one) back in green.
  std::vector<uint8_t> green(12, 0);
  for (int x = 0; x < 3; ++x) green[3 * x + 1] = 255;
  EXPECT_EQ(SetDIBits(c.dc(), c.bitmap(), 0, 1, green.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 1);
  EXPECT_EQ(c.At(0, 1), RGB(0, 255, 0));
  EXPECT_EQ(c.At(0, 0), RGB(255, 0, 0));
}

TEST(Dib, CreateDIBitmapTakesTheFormatOfTheDcsBitmap) {
  Info info = MakeInfo(2, 1, 8);
  info.colors[1] = RGBQUAD{0, 0, 200, 0};
  const uint8_t pixels[4] = {1, 0, 0, 0};
  HDC screen = lumaro::gdi::GetScreenDC();
  HBITMAP colour = CreateDIBitmap(screen, &info.h, CBM_INIT, pixels, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  BITMAP bm;
  GetObject(colour, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP mono = CreateDIBitmap(mem, &info.h, CBM_INIT, pixels, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  GetObject(mono, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  SelectObject(mem, colour);
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(200, 0, 0));
  EXPECT_EQ(GetPixel(mem, 1, 0), RGB(0, 0, 0));
  DeleteDC(mem);
  DeleteDC(screen);
  DeleteObject(colour);
  DeleteObject(mono);
}

TEST(Dib, HeadersThatLieAreRefused) {
  struct Case {
    const char* what;
    LONG width, height;
    WORD bpp;
    DWORD compression;
  } cases[] = {
      {"zero width", 0, 4, 8, BI_RGB},
      {"negative width", -4, 4, 8, BI_RGB},
      {"odd depth", 4, 4, 7, BI_RGB},
      {"run-length", 4, 4, 8, BI_RLE8},
      {"absurd size", 100000, 100000, 32, BI_RGB},
      {"lowest height", 4, INT32_MIN, 8, BI_RGB},
  };
  for (const Case& c : cases) {
    Info info = MakeInfo(c.width, c.height, c.bpp);
    info.h.biCompression = c.compression;
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_FALSE(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0))
        << c.what;
    EXPECT_EQ(bits, nullptr) << c.what;
  }
  Info small = MakeInfo(4, 4, 8);
  small.h.biSize = 12;  // an old core header is not this layer's format
  EXPECT_FALSE(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&small), DIB_RGB_COLORS, nullptr, nullptr, 0));
}

// StretchDIBits one to one: a 32-bit source copied row by row and cut to the
// source, an 8-bit one through its colour table, and a DIB section's own bits
// handed back to its DC read as they were before the call.
TEST(Dib, StretchDIBitsOneToOneCopiesCutsAndReadsItsOwnBitsAsBefore) {
  struct Case {
    const char* what;
    int bpp;
  };
  for (const Case& k : {Case{"32-bit source", 32}, Case{"8-bit source", 8}}) {
    SCOPED_TRACE(k.what);
    MemoryCanvas c(6, 3);
    Info info = MakeInfo(4, -2, k.bpp);
    info.h.biClrUsed = k.bpp == 8 ? 3 : 0;
    info.colors[1] = RGBQUAD{0, 0, 255, 0};  // red
    info.colors[2] = RGBQUAD{255, 0, 0, 0};  // blue
    std::vector<uint8_t> bits(k.bpp == 8 ? 2 * 4 : 2 * 16, 0);
    // Row 0: red, blue, red, blue; row 1: blue, red, blue, red.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        bool red = (x + y) % 2 == 0;
        if (k.bpp == 8) bits[static_cast<size_t>(y * 4 + x)] = red ? 1 : 2;
        else bits[static_cast<size_t>(y * 16 + x * 4 + (red ? 2 : 0))] = 255;
      }
    // Three columns from source x 2: the third lies outside the source.
    ASSERT_EQ(StretchDIBits(c.dc(), 1, 1, 3, 2, 2, 0, 3, 2, bits.data(), reinterpret_cast<BITMAPINFO*>(&info),
                            DIB_RGB_COLORS, SRCCOPY),
              2);
    EXPECT_EQ(c.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(c.At(2, 1), RGB(0, 0, 255));
    EXPECT_EQ(c.At(3, 1), RGB(255, 255, 255)) << "past the source: untouched";
    EXPECT_EQ(c.At(1, 2), RGB(0, 0, 255));
    EXPECT_EQ(c.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(c.At(0, 1), RGB(255, 255, 255));
  }
  // The canvas's own pixels, moved one column right onto themselves.
  MemoryCanvas c(4, 1);
  for (int x = 0; x < 4; ++x) SetPixel(c.dc(), x, 0, RGB(x * 60, 0, 0));
  Info own = MakeInfo(4, -1, 32);
  ASSERT_EQ(StretchDIBits(c.dc(), 1, 0, 3, 1, 0, 0, 3, 1, c.bits(), reinterpret_cast<BITMAPINFO*>(&own), DIB_RGB_COLORS,
                          SRCCOPY),
            1);
  for (int x = 1; x < 4; ++x) EXPECT_EQ(c.At(x, 0), RGB((x - 1) * 60, 0, 0)) << x;
}

// A one-bit DIB whose index 0 is white (as a fax page's is) keeps its own
// colours on a DC whose text colour is red and background green: the DC's
// colours are a monochrome bitmap's, never a DIB's.
TEST(Dib, AOneBitDibDrawsInItsOwnColourTable) {
  Info info = MakeInfo(8, -2, 1);
  info.colors[0] = RGBQUAD{255, 255, 255, 0};
  info.colors[1] = RGBQUAD{0, 0, 0, 0};
  const unsigned char rows[8] = {0xF0, 0, 0, 0, 0x0F, 0, 0, 0};  // row 0: black then white; row 1: the other way
  const struct {
    const char* what;
    bool stretch;
  } cases[] = {{"StretchDIBits, twice the size", true}, {"SetDIBitsToDevice", false}};
  for (const auto& c : cases) {
    MemoryCanvas canvas(16, 4, 32, RGB(0, 0, 255));
    SetTextColor(canvas.dc(), RGB(255, 0, 0));
    SetBkColor(canvas.dc(), RGB(0, 255, 0));
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(&info);
    if (c.stretch)
      EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 16, 4, 0, 0, 8, 2, rows, bmi, DIB_RGB_COLORS, SRCCOPY), 2) << c.what;
    else
      EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 8, 2, 0, 0, 0, 2, rows, bmi, DIB_RGB_COLORS), 2) << c.what;
    const int scale = c.stretch ? 2 : 1;
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0)) << c.what;
    EXPECT_EQ(canvas.At(7 * scale, 0), RGB(255, 255, 255)) << c.what;
    EXPECT_EQ(canvas.At(0, scale), RGB(255, 255, 255)) << c.what;
    EXPECT_EQ(canvas.At(7 * scale, scale), RGB(0, 0, 0)) << c.what;
    EXPECT_EQ(GetTextColor(canvas.dc()), RGB(255, 0, 0)) << c.what << ": the DC's own colours come back";
    EXPECT_EQ(GetBkColor(canvas.dc()), RGB(0, 255, 0)) << c.what;
  }
}

// A new DIB section reads as zero, small or page-sized, also when made where
// one just written and deleted was (page-sized pixels are memory of their own).
TEST(Dib, ANewDibSectionReadsAsZeroAtEverySize) {
  struct Case {
    const char* what;
    int width, height;
  };
  const Case cases[] = {{"a few pixels", 5, 3}, {"a 300-dpi letter page", 2550, 3300}};
  for (const Case& c : cases) {
    for (int round = 0; round < 2; ++round) {
      Info info = MakeInfo(c.width, c.height, 24);
      void* bits = nullptr;
      HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
      ASSERT_NE(dib, nullptr) << c.what;
      const std::size_t bytes = static_cast<std::size_t>((c.width * 3 + 3) / 4 * 4) * c.height;
      const auto* p = static_cast<const unsigned char*>(bits);
      std::size_t nonzero = 0;
      for (std::size_t i = 0; i < bytes; ++i) nonzero += p[i] != 0;
      EXPECT_EQ(nonzero, 0u) << c.what << ", round " << round;
      std::memset(bits, 0xA5, bytes);
      // A copy of the written pixels holds them all.
      HDC mem = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(mem, dib);
      EXPECT_EQ(GetPixel(mem, c.width - 1, c.height - 1), RGB(0xA5, 0xA5, 0xA5)) << c.what;
      SelectObject(mem, old);
      DeleteDC(mem);
      DeleteObject(dib);
    }
  }
}
