// Fonts far larger than anything they are drawn on: only the part a bitmap
// shows is rasterised, and that part is the glyph's.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/tests/gdi_test_util.h"

using lumaro::test::MemoryCanvas;

namespace {

constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

HFONT Arial(int height) { return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"); }

// A glyph of a large face drawn through small bitmaps laid over different
// parts of it gives, in each, the pixels of the glyph's whole bitmap.
TEST(HugeFont, EachVisiblePartIsThatPartOfTheWholeGlyph) {
  MemoryCanvas probe(1, 1);
  HFONT font = Arial(-300);
  SelectObject(probe.dc(), font);
  for (char16_t ch : {u'g', u'O', u'&'}) {
    GLYPHMETRICS gm{};
    const DWORD size = GetGlyphOutlineW(probe.dc(), ch, GGO_BITMAP, &gm, 0, nullptr, &kIdentity);
    ASSERT_NE(size, GDI_ERROR);
    std::vector<uint8_t> bits(size);
    ASSERT_EQ(GetGlyphOutlineW(probe.dc(), ch, GGO_BITMAP, &gm, size, bits.data(), &kIdentity), size);
    const UINT row_bytes = (gm.gmBlackBoxX + 31) / 32 * 4;
    struct Window {
      const char* what;
      int left, top;  // the bitmap's place in the glyph's box
    };
    const Window windows[] = {{"the left side, partly outside", -10, static_cast<int>(gm.gmBlackBoxY) / 2 - 15},
                              {"the top, partly outside", static_cast<int>(gm.gmBlackBoxX) / 2 - 20, -7},
                              {"the middle", static_cast<int>(gm.gmBlackBoxX) / 2 - 20, static_cast<int>(gm.gmBlackBoxY) / 2 - 15},
                              {"the bottom right corner", static_cast<int>(gm.gmBlackBoxX) - 30, static_cast<int>(gm.gmBlackBoxY) - 25}};
    int inked = 0;
    for (const Window& w : windows) {
      MemoryCanvas c(40, 30);
      SelectObject(c.dc(), font);
      SetTextAlign(c.dc(), TA_BASELINE);
      SetBkMode(c.dc(), TRANSPARENT);
      // The box's corner lands on bitmap (-left, -top).
      TextOutW(c.dc(), -w.left - gm.gmptGlyphOrigin.x, -w.top + gm.gmptGlyphOrigin.y, &ch, 1);
      int differing = 0;
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
          const int gx = x + w.left, gy = y + w.top;
          const bool on = gx >= 0 && gy >= 0 && gx < static_cast<int>(gm.gmBlackBoxX) &&
                          gy < static_cast<int>(gm.gmBlackBoxY) && ((bits[gy * row_bytes + gx / 8] >> (7 - gx % 8)) & 1);
          const bool drawn = c.At(x, y) == RGB(0, 0, 0);
          differing += on != drawn;
          inked += drawn;
        }
      EXPECT_EQ(differing, 0) << static_cast<char>(ch) << ": " << w.what;
      SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    }
    EXPECT_GT(inked, 100) << static_cast<char>(ch) << ": the windows meet ink";
  }
  SelectObject(probe.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

// A huge "I" (one upright bar) on a small bitmap: its bar covers the bitmap
// from the bar's left edge on. Rendered whole at a byte a pixel a
// 40,000-pixel glyph took gigabytes, and a 99,999-point one 48 seconds.
TEST(HugeFont, AHugeGlyphShowsItsBarAndNothingElse) {
  struct Case {
    const char* what;
    int height;
  };
  const Case cases[] = {{"40,000 pixels an em", -40000}, {"99,999 points at 96 dpi", -133332}};
  for (const Case& k : cases) {
    MemoryCanvas c(64, 48);
    HFONT font = Arial(k.height);
    SelectObject(c.dc(), font);
    GLYPHMETRICS gm{};
    ASSERT_EQ(GetGlyphOutlineW(c.dc(), u'I', GGO_METRICS, &gm, 0, nullptr, &kIdentity), 0u) << k.what;
    ASSERT_GT(gm.gmBlackBoxX, 2000u) << k.what;
    // The bar is the face's cap height, 1409 of its 2048 units, at any size
    // (FreeType itself scales no further than 65535 pixels an em).
    EXPECT_NEAR(gm.gmBlackBoxY, -k.height * 1409.0 / 2048, -k.height * 0.01) << k.what;
    // The bitmap's size is answered without drawing the glyph.
    const DWORD size = GetGlyphOutlineW(c.dc(), u'I', GGO_BITMAP, &gm, 0, nullptr, &kIdentity);
    EXPECT_EQ(size, (gm.gmBlackBoxX + 31) / 32 * 4 * gm.gmBlackBoxY) << k.what;
    SetTextAlign(c.dc(), TA_BASELINE);
    SetBkMode(c.dc(), TRANSPARENT);
    // The bar's left edge at column 20, its top far above the bitmap.
    TextOutW(c.dc(), 20 - gm.gmptGlyphOrigin.x, gm.gmptGlyphOrigin.y - 5000, u"I", 1);
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        if (x != 20) wrong += c.At(x, y) != (x > 20 ? RGB(0, 0, 0) : RGB(255, 255, 255));
    EXPECT_EQ(wrong, 0) << k.what;
    // In the opaque mode the run's background box, far larger than the
    // bitmap, is filled only where it shows.
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), RGB(0, 0, 255));
    TextOutW(c.dc(), 20 - gm.gmptGlyphOrigin.x, gm.gmptGlyphOrigin.y - 5000, u"I", 1);
    EXPECT_EQ(c.At(5, 5), RGB(0, 0, 255)) << k.what;
    EXPECT_EQ(c.At(40, 5), RGB(0, 0, 0)) << k.what;
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

}  // namespace
