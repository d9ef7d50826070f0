// Fonts, metrics and text placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/tests/gdi_test_util.h"

using lumaro::test::MemoryCanvas;

namespace {

HFONT Font(const char* face, int height, int weight = FW_NORMAL) {
  return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
}

int Width(HDC dc, const std::string& s) {
  SIZE size{};
  GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &size);
  return size.cx;
}


}  // namespace

TEST(Text, ArialIsDrawnWithMetricCompatibleWidths) {
  // Arial's advance widths in its 2048-unit em; Liberation Sans matches them,
  // so at 2048 pixels per em every advance equals the design width.
  MemoryCanvas c(4, 4);
  HFONT font = Font("Arial", -2048);
  SelectObject(c.dc(), font);
  struct { char ch; int width; } widths[] = {
      {' ', 569}, {'A', 1366}, {'W', 1933}, {'a', 1139}, {'i', 455}, {'m', 1706}, {'0', 1139}, {'.', 569}};
  for (auto w : widths) EXPECT_EQ(Width(c.dc(), std::string(1, w.ch)), w.width) << w.ch;
  char face[32];
  GetTextFaceA(c.dc(), sizeof(face), face);
  EXPECT_STREQ(face, "Arial");
  SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, JustificationSpreadsOverBreaksAndZeroLeavesExtents) {
  MemoryCanvas c(120, 20);
  HFONT font = Font("Courier New", -13);
  SelectObject(c.dc(), font);
  const int plain = Width(c.dc(), "a b c");
  const int no_breaks = Width(c.dc(), "abc");
  ASSERT_TRUE(SetTextJustification(c.dc(), 5, 2));
  EXPECT_EQ(Width(c.dc(), "a b c"), plain + 5) << "3 and 2 pixels over the two spaces";
  EXPECT_EQ(Width(c.dc(), "abc"), no_breaks) << "no break, no extra";
  SetTextJustification(c.dc(), 0, 0);
  EXPECT_EQ(Width(c.dc(), "a b c"), plain);
  SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, MetricsOfTheDialogFaces) {
  // The written-down metrics that dialog layout scales by.
  struct Case {
    const char* face;
    int height;
    LONG tm_height, ascent, ave_width;
  } cases[] = {
      {"MS Sans Serif", -11, 13, 11, 5},  // as the 8-point bitmap face
      {"Arial", -12, 14, 11, 5},
      {"Times New Roman", -16, 17, 14, 6},
      {"Courier New", -13, 15, 11, 8},
      {"Arial", 20, 20, 16, 0},
  };
  for (const Case& k : cases) {
    MemoryCanvas c(2, 2);
    HFONT font = Font(k.face, k.height);
    SelectObject(c.dc(), font);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, k.tm_height) << k.face << k.height;
    EXPECT_EQ(tm.tmAscent, k.ascent) << k.face << k.height;
    if (k.ave_width) {
      EXPECT_EQ(tm.tmAveCharWidth, k.ave_width) << k.face << k.height;
    }
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
  MemoryCanvas c(2, 2);
  SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm;
  GetTextMetrics(c.dc(), &tm);
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
}

TEST(Text, WordBreakCalcRectBreaksWhereTheMetricsSay) {
  MemoryCanvas c(200, 100);
  HFONT font = Font("Arial", -12);
  SelectObject(c.dc(), font);
  const std::string text = "Scan the page now";
  int width = Width(c.dc(), "Scan the page");
  ASSERT_LT(width, Width(c.dc(), text));
  RECT r{0, 0, width, 0};
  TEXTMETRIC tm;
  GetTextMetrics(c.dc(), &tm);
  int height = DrawText(c.dc(), text.c_str(), -1, &r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(height, 2 * tm.tmHeight);
  EXPECT_EQ(r.right, width);  // the first line, "Scan the page", is the widest
  // One pixel narrower and "page" moves down too.
  r = RECT{0, 0, width - 1, 0};
  DrawText(c.dc(), text.c_str(), -1, &r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(r.right, std::max(Width(c.dc(), "Scan the"), Width(c.dc(), "page now")));
  // A line feed breaks even without DT_WORDBREAK; a single line ignores it.
  r = RECT{0, 0, 500, 0};
  EXPECT_EQ(DrawText(c.dc(), "a\nb", -1, &r, DT_CALCRECT), 2 * tm.tmHeight);
  EXPECT_EQ(DrawText(c.dc(), "a\nb", -1, &r, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  // Prefix characters are not measured; "&&" is one ampersand.
  r = RECT{0, 0, 500, 0};
  DrawText(c.dc(), "&Open && go", -1, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(r.right, Width(c.dc(), "Open & go"));
  SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, AlignmentAnchorsTheTextCell) {
  MemoryCanvas c(120, 60);
  HFONT font = Font("Arial", -20);
  SelectObject(c.dc(), font);
  TEXTMETRIC tm;
  GetTextMetrics(c.dc(), &tm);
  int w = Width(c.dc(), "HH");
  SetBkMode(c.dc(), OPAQUE);
  SetBkColor(c.dc(), RGB(0, 0, 255));
  SetTextAlign(c.dc(), TA_RIGHT | TA_BOTTOM);
  TextOut(c.dc(), 100, 50, "HH", 2);
  // The opaque cell ends at the reference point: right edge x=100 exclusive, bottom y=50 exclusive.
  EXPECT_EQ(c.At(99, 49), RGB(0, 0, 255));
  EXPECT_EQ(c.At(100, 49), RGB(255, 255, 255));
  EXPECT_EQ(c.At(99, 50), RGB(255, 255, 255));
  EXPECT_EQ(c.At(100 - w, 50 - tm.tmHeight), RGB(0, 0, 255));
  EXPECT_EQ(c.At(100 - w - 1, 50 - tm.tmHeight), RGB(255, 255, 255));
  EXPECT_EQ(c.At(100 - w, 50 - tm.tmHeight - 1), RGB(255, 255, 255));
  // Transparent text leaves the background and puts ink above the baseline.
  MemoryCanvas t(120, 60);
  SelectObject(t.dc(), font);
  SetBkMode(t.dc(), TRANSPARENT);
  SetTextAlign(t.dc(), TA_LEFT | TA_BASELINE);
  TextOut(t.dc(), 10, 30, "H", 1);
  RECT ink = t.InkBox(120, 60);
  EXPECT_EQ(ink.bottom, 30);  // 'H' sits on the baseline
  EXPECT_GE(ink.left, 10);
  EXPECT_EQ(ink.top, 30 - 14);  // cap height of Arial at 20 pixels per em (1466/2048)
  SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
  SelectObject(t.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, DrawTextCentresInTheRectangle) {
  MemoryCanvas c(100, 40);
  HFONT font = Font("Arial", -12);
  SelectObject(c.dc(), font);
  SetBkMode(c.dc(), TRANSPARENT);
  RECT r{0, 0, 100, 40};
  DrawText(c.dc(), "Wide", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  RECT ink = c.InkBox(100, 40);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 50, 2);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20, 3);
  // Wide text is drawn with the wide call too.
  MemoryCanvas w(100, 40);
  SelectObject(w.dc(), font);
  SetBkMode(w.dc(), TRANSPARENT);
  DrawTextW(w.dc(), u"Wide", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(w.At(x, y), c.At(x, y));
  SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
  SelectObject(w.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, RoundGlyphsKeepStraightSidesAtDialogSizes) {
  // The faces' own hinting bent the sides of a small "0" out by one pixel in
  // a single row (it read as "{}"). The outermost column of each side of a
  // zero runs down at least three rows.
  for (int ppem : {10, 11, 12, 13}) {
    MemoryCanvas c(20, 20);
    HFONT font = Font("Arial", -ppem);
    SelectObject(c.dc(), font);
    SetBkMode(c.dc(), TRANSPARENT);
    TextOut(c.dc(), 4, 2, "0", 1);
    int left = 20, right = -1;
    std::vector<std::pair<int, int>> rows;  // each ink row's first and last pixel
    for (int y = 0; y < 20; ++y) {
      int first = -1, last = -1;
      for (int x = 0; x < 20; ++x) {
        if (GetPixel(c.dc(), x, y) != RGB(0, 0, 0)) continue;
        if (first < 0) first = x;
        last = x;
      }
      if (first < 0) continue;
      rows.emplace_back(first, last);
      left = std::min(left, first);
      right = std::max(right, last);
    }
    int at_left = 0, at_right = 0;
    for (auto [first, last] : rows) {
      at_left += first == left;
      at_right += last == right;
    }
    EXPECT_GE(at_left, 3) << ppem << " pixels per em";
    EXPECT_GE(at_right, 3) << ppem << " pixels per em";
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

// A glyph's one-bit bitmap from GetGlyphOutlineW is the glyph TextOutW draws:
// rows from the top, 32-bit padded, most significant bit first, placed by its
// origin from the pen position on the baseline.
TEST(Text, GlyphOutlineBitmapsAreTheDrawnGlyphs) {
  MemoryCanvas c(80, 80);
  HFONT font = Font("Arial", -40);
  SelectObject(c.dc(), font);
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS gm{};
  EXPECT_EQ(GetGlyphOutlineW(c.dc(), u' ', GGO_BITMAP, &gm, 0, nullptr, &identity), 0u);
  EXPECT_EQ(gm.gmBlackBoxX, 1u);
  EXPECT_GT(gm.gmCellIncX, 0);
  const MAT2 turned{{0, 0}, {0, 1}, {0, -1}, {0, 0}};
  EXPECT_EQ(GetGlyphOutlineW(c.dc(), u'g', GGO_BITMAP, &gm, 0, nullptr, &turned), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineW(c.dc(), u'g', GGO_METRICS, &gm, 0, nullptr, &identity), 0u);
  const DWORD size = GetGlyphOutlineW(c.dc(), u'g', GGO_BITMAP, &gm, 0, nullptr, &identity);
  const DWORD rowBytes = (gm.gmBlackBoxX + 31) / 32 * 4;
  ASSERT_EQ(size, rowBytes * gm.gmBlackBoxY);
  std::vector<uint8_t> bits(size);
  EXPECT_EQ(GetGlyphOutlineW(c.dc(), u'g', GGO_BITMAP, &gm, size - 1, bits.data(), &identity), GDI_ERROR);
  ASSERT_EQ(GetGlyphOutlineW(c.dc(), u'g', GGO_BITMAP, &gm, size, bits.data(), &identity), size);
  SetTextAlign(c.dc(), TA_BASELINE);
  SetBkMode(c.dc(), TRANSPARENT);
  TextOutW(c.dc(), 20, 50, u"g", 1);
  int differing = 0, set = 0;
  for (UINT y = 0; y < gm.gmBlackBoxY; ++y)
    for (UINT x = 0; x < gm.gmBlackBoxX; ++x) {
      const bool on = (bits[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
      const bool drawn = GetPixel(c.dc(), 20 + gm.gmptGlyphOrigin.x + static_cast<int>(x),
                                  50 - gm.gmptGlyphOrigin.y + static_cast<int>(y)) == RGB(0, 0, 0);
      differing += on != drawn;
      set += on;
    }
  EXPECT_GT(set, 50);
  EXPECT_EQ(differing, 0);
  SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

// The bars GetOutlineTextMetricsW reports are the rows an underlined and a
// struck-out space are drawn with.
TEST(Text, OutlineMetricsGiveTheBarsTheTextIsDrawnWith) {
  for (bool strike : {false, true}) {
    SCOPED_TRACE(strike);
    MemoryCanvas c(80, 80);
    HFONT font = CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, !strike, strike, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SelectObject(c.dc(), font);
    EXPECT_EQ(GetOutlineTextMetricsW(c.dc(), 0, nullptr), sizeof(OUTLINETEXTMETRICW));
    OUTLINETEXTMETRICW otm{};
    EXPECT_EQ(GetOutlineTextMetricsW(c.dc(), sizeof otm - 1, &otm), 0u);
    ASSERT_EQ(GetOutlineTextMetricsW(c.dc(), sizeof otm, &otm), sizeof otm);
    EXPECT_EQ(otm.otmEMSquare, 2048u);
    EXPECT_EQ(otm.otmTextMetrics.tmAscent, otm.otmAscent);
    EXPECT_LT(otm.otmsUnderscorePosition, 0);
    EXPECT_GT(otm.otmsStrikeoutPosition, 0);
    EXPECT_LT(otm.otmsStrikeoutPosition, otm.otmAscent);
    SetTextAlign(c.dc(), TA_BASELINE);
    SetBkMode(c.dc(), TRANSPARENT);
    TextOutW(c.dc(), 10, 50, u" ", 1);
    std::vector<int> rows;
    for (int y = 0; y < 80; ++y)
      if (GetPixel(c.dc(), 12, y) == RGB(0, 0, 0)) rows.push_back(y);
    const int top = 50 - (strike ? otm.otmsStrikeoutPosition : otm.otmsUnderscorePosition);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), top);
    if (!strike) {
      EXPECT_EQ(static_cast<int>(rows.size()), otm.otmsUnderscoreSize);
    }
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

TEST(Text, FaceNamesWithAStyleSelectThatStyleOfTheFamily) {
  struct Case {
    const char* what;
    const char* styled;
    const char* family;
    int weight;
    DWORD italic;
  } cases[] = {
      {"Arial Bold is Arial at weight 700", "Arial Bold", "Arial", FW_BOLD, 0},
      {"Arial Italic", "Arial Italic", "Arial", FW_NORMAL, 1},
      {"Arial Bold Italic, any case", "arial bold ITALIC", "Arial", FW_BOLD, 1},
      {"Times New Roman Bold", "Times New Roman Bold", "Times New Roman", FW_BOLD, 0},
      {"Courier New Bold, asked in the modern family", "Courier New Bold", "Courier New", FW_BOLD, 0},
  };
  auto draw = [](const char* face, int weight, DWORD italic) {
    MemoryCanvas c(240, 40);
    HFONT font = CreateFont(-24, 0, 0, 0, weight, italic, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_MODERN, face);
    HGDIOBJ old = SelectObject(c.dc(), font);
    TextOut(c.dc(), 2, 2, "Quartz Wing 0127", 16);
    std::vector<std::string> picture = c.Picture(RGB(255, 255, 255));
    SelectObject(c.dc(), old);
    DeleteObject(font);
    return picture;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(draw(c.styled, FW_NORMAL, 0), draw(c.family, c.weight, c.italic)) << c.what;
    EXPECT_NE(draw(c.styled, FW_NORMAL, 0), draw(c.family, FW_NORMAL, 0)) << c.what;
  }
  // An unknown face with a style word still falls back by its family.
  EXPECT_EQ(draw("Nosuchface Bold", FW_NORMAL, 0), draw("Courier New", FW_NORMAL, 0));
}
