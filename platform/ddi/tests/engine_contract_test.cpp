// What the engine objects carry to a driver, read back from the recording
// driver's log: clip complexity and enumeration, clipped lines, the calls
// each application call becomes, brush realisation, colour translation and
// text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ddi/tests/print_fixture.h"

namespace {

using ::testing::HasSubstr;

class EngineContract : public lumaro::test::PrinterTest {
 protected:
  // A printer DC with the driver set up as given, inside a document and a page.
  HDC Open(DWORD hooks, DWORD caps = 0, const char* bands = "") {
    Set(u"Page", std::string("100,80"));
    Set(u"Hooks", hooks);
    Set(u"Caps", caps);
    Set(u"Bands", std::string(bands));
    HDC dc = Create();
    EXPECT_TRUE(dc);
    Start(dc);
    StartPage(dc);
    ClearLog();
    return dc;
  }
  // Ends the page (its bands play) and the document.
  void Close(HDC dc) {
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
  }
  std::string Only(const std::string& prefix) {
    auto lines = Lines(prefix);
    EXPECT_EQ(lines.size(), 1u) << Log();
    return lines.empty() ? std::string() : lines[0];
  }
};

TEST_F(EngineContract, FortyFiveClipRectanglesComeInBatchesOfTwenty) {
  HDC dc = Open(HOOK_BITBLT);
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  for (int i = 0; i < 45; ++i) {
    HRGN cell = CreateRectRgn(2 * (i % 15) * 3, (i / 15) * 10, 2 * (i % 15) * 3 + 3, (i / 15) * 10 + 5);
    CombineRgn(clip, clip, cell, RGN_OR);
    DeleteObject(cell);
  }
  SelectClipRgn(dc, clip);
  PatBlt(dc, 0, 0, 100, 80, BLACKNESS);
  EXPECT_THAT(Only("BitBlt"), HasSubstr("clip=C(0,0,87,25) n=45 batches=20,20,5 "));
  DeleteObject(clip);
  Close(dc);
}

TEST_F(EngineContract, ClipComplexityIsTrivialOnlyWhenNothingIsClipped) {
  struct Case {
    const char* what;
    RECT clip;  // empty: none
    RECT call;
    bool region_call;  // FillRgn (DrvPaint) rather than PatBlt (DrvBitBlt)
    const char* expected;
  } cases[] = {
      {"a blit inside the page", {}, {10, 10, 30, 20}, false, "clip=T(10,10,30,20)"},
      {"a blit reaching past the page", {}, {90, 70, 120, 90}, false, "clip=R(90,70,100,80)"},
      {"a blit the clip cuts", {0, 0, 20, 80}, {10, 10, 30, 20}, false, "clip=R(10,10,20,20)"},
      {"a blit inside the clip", {0, 0, 50, 50}, {10, 10, 30, 20}, false, "clip=T(10,10,30,20)"},
      {"a painted rectangle", {}, {5, 5, 15, 25}, true, "clip=T(5,5,15,25)"},
      {"a painted rectangle the clip cuts", {0, 0, 10, 80}, {5, 5, 15, 25}, true, "clip=R(5,5,10,25)"},
  };
  for (const Case& c : cases) {
    HDC dc = Open(HOOK_BITBLT | HOOK_PAINT);
    if (c.clip.right > c.clip.left) IntersectClipRect(dc, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
    if (c.region_call) {
      HRGN rgn = CreateRectRgnIndirect(&c.call);
      FillRgn(dc, rgn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      DeleteObject(rgn);
      EXPECT_THAT(Only("Paint"), HasSubstr(c.expected)) << c.what;
    } else {
      PatBlt(dc, c.call.left, c.call.top, c.call.right - c.call.left, c.call.bottom - c.call.top, BLACKNESS);
      EXPECT_THAT(Only("BitBlt"), HasSubstr(c.expected)) << c.what;
    }
    Close(dc);
  }
  // A painted area that is not a rectangle is complex; its bounds bound it.
  HDC dc = Open(HOOK_PAINT);
  HRGN round = CreateEllipticRgn(10, 10, 40, 30);
  FillRgn(dc, round, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_THAT(Only("Paint"), HasSubstr("clip=C(10,10,40,30)"));
  DeleteObject(round);
  Close(dc);
}

TEST_F(EngineContract, ARectangleUnderTwoClipRectanglesReportsAllFourLinesWithTheirRuns) {
  HDC dc = Open(HOOK_STROKEPATH);
  HRGN clip = CreateRectRgn(0, 0, 20, 40), right = CreateRectRgn(25, 0, 40, 40);
  CombineRgn(clip, clip, right, RGN_OR);
  SelectClipRgn(dc, clip);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 10, 10, 30, 20);
  // Unclipped end points (the closing line too) and the runs of visible pixels.
  EXPECT_THAT(Only("StrokePath"), HasSubstr("lines=(10,10)-(29,10)s0:0-9,15-18;(29,10)-(29,19)s0:0-8;"
                                            "(29,19)-(10,19)s0:0-4,10-18;(10,19)-(10,10)s0:0-8;"));
  EXPECT_THAT(Only("StrokePath"), HasSubstr("fl=0 curves=4 la=0[]"));
  DeleteObject(clip);
  DeleteObject(right);
  Close(dc);
}

TEST_F(EngineContract, StyledLinesCarryTheirStyleInStyleUnits) {
  HDC dc = Open(HOOK_STROKEPATH | HOOK_LINETO);
  HPEN dash = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
  SelectObject(dc, dash);
  SetBkMode(dc, TRANSPARENT);
  POINT line[] = {{0, 5}, {20, 5}, {20, 30}};
  Polyline(dc, line, 3);
  // The second line starts 20 pixels on: 6 units and 2 thirds into the style.
  EXPECT_THAT(Only("StrokePath"), HasSubstr("la=8[6,2]"));
  EXPECT_THAT(Only("StrokePath"), HasSubstr("lines=(0,5)-(20,5)s0:0-19;(20,5)-(20,30)s60002:0-24;"));
  ClearLog();
  // In the opaque mode the gaps come first, drawn as the style that starts with a gap.
  SetBkMode(dc, OPAQUE);
  MoveToEx(dc, 0, 40, nullptr);
  LineTo(dc, 30, 40);
  auto strokes = Lines("StrokePath");
  ASSERT_EQ(strokes.size(), 2u) << Log();
  EXPECT_THAT(strokes[0], HasSubstr("la=12[6,2]"));
  EXPECT_THAT(strokes[0], HasSubstr("brush=solid:FFFFFF"));
  EXPECT_THAT(strokes[1], HasSubstr("la=8[6,2]"));
  ClearLog();
  // One solid segment is a DrvLineTo.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  LineTo(dc, 30, 60);
  EXPECT_THAT(Only("LineTo"), HasSubstr("(30,40)-(30,60) bounds=(30,40,31,61) mix=0D0D"));
  DeleteObject(dash);
  Close(dc);
}

TEST_F(EngineContract, FillsAndCurvesGoOnlyToDriversThatDeclareThem) {
  POINT triangle[] = {{10, 10}, {60, 20}, {20, 50}};
  struct Case {
    const char* what;
    DWORD caps;
    int fill_mode;
    const char* fail;
    std::vector<std::string> expected;  // the drawing entries, in order
  } cases[] = {
      {"no fill mode declared", 0, ALTERNATE, "", {"Paint", "StrokePath"}},
      {"the alternate mode declared", GCAPS_ALTERNATEFILL, ALTERNATE, "", {"FillPath", "StrokePath"}},
      {"only the alternate mode declared", GCAPS_ALTERNATEFILL, WINDING, "", {"Paint", "StrokePath"}},
      {"a fill refused", GCAPS_ALTERNATEFILL, ALTERNATE, "FillPath", {"FillPath", "Paint", "StrokePath"}},
  };
  for (const Case& c : cases) {
    Set(u"Fail", std::string(c.fail));
    HDC dc = Open(HOOK_FILLPATH | HOOK_STROKEPATH | HOOK_PAINT, c.caps);
    SetPolyFillMode(dc, c.fill_mode);
    Polygon(dc, triangle, 3);
    EXPECT_EQ(Entries(), c.expected) << c.what << "\n" << Log();
    Close(dc);
  }
  // A fill refused by a driver that paints nothing: one blit a rectangle.
  Set(u"Fail", std::string("FillPath"));
  HDC dc = Open(HOOK_FILLPATH | HOOK_BITBLT, GCAPS_ALTERNATEFILL);
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 10, 10, 21, 16);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FillPath", "BitBlt"})) << Log();
  EXPECT_THAT(Only("BitBlt"), HasSubstr("rop=F0F0 target=(10,10,20,15)"));
  Close(dc);
}

TEST_F(EngineContract, AnEllipseIsCurvesOnlyForADriverThatDeclaresThem) {
  Set(u"Fail", std::string("CurvedStrokePath"));
  HDC dc = Open(HOOK_STROKEPATH, GCAPS_BEZIERS);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Ellipse(dc, 10, 10, 50, 40);
  // Refused as curves, offered again as lines.
  auto strokes = Lines("StrokePath");
  ASSERT_EQ(strokes.size(), 2u) << Log();
  EXPECT_THAT(strokes[0], HasSubstr("fl=3 curves=4 "));
  EXPECT_THAT(strokes[1], HasSubstr("fl=2 "));
  Close(dc);
  dc = Open(HOOK_STROKEPATH, 0);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Ellipse(dc, 10, 10, 50, 40);
  EXPECT_THAT(Only("StrokePath"), HasSubstr("fl=2 "));
  Close(dc);
}

TEST_F(EngineContract, ABrushIsRealisedOncePerDocumentAndServesEveryBand) {
  HDC dc = Open(HOOK_BITBLT, 0, "0,0;0,0");
  HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 255));
  SetBkColor(dc, RGB(1, 2, 3));
  SelectObject(dc, hatch);
  PatBlt(dc, 0, 0, 10, 10, PATCOPY);
  PatBlt(dc, 20, 0, 10, 10, PATCOPY);
  EndPage(dc);
  StartPage(dc);
  PatBlt(dc, 40, 0, 10, 10, PATCOPY);
  EndPage(dc);
  // Entry 0 the background colour, entry 1 the hatch's, not an indexed palette;
  // the pattern's set bits are the hatch lines.
  EXPECT_THAT(Only("RealizeBrush"), HasSubstr("hatch=0 rows=00000000FF000000 pattern=8x8,fmt1 mask=0 "
                                              "table=2:197121,16711680 src4"));
  EXPECT_EQ(Lines("BitBlt").size(), 6u);  // three calls, two bands each
  for (const auto& blit : Lines("BitBlt")) EXPECT_THAT(blit, HasSubstr("brush=realized:0"));
  EndDoc(dc);
  // A new document realises it again.
  Start(dc);
  StartPage(dc);
  ClearLog();
  PatBlt(dc, 0, 0, 10, 10, PATCOPY);
  EndPage(dc);
  EXPECT_EQ(Lines("RealizeBrush").size(), 1u);
  EXPECT_THAT(Lines("BitBlt")[0], HasSubstr("brush=realized:1"));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(hatch);
  Close(dc);
}

TEST_F(EngineContract, SixteenAndTwentyFourBitSourcesTranslateExactly) {
  for (int bits : {16, 24}) {
    HDC dc = Open(HOOK_COPYBITS);
    struct {
      BITMAPINFOHEADER h;
      RGBQUAD colors[4];
    } info{};
    info.h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 4, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
    HDC memory = CreateCompatibleDC(nullptr);
    void* pixels;
    HBITMAP bitmap = CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
    SelectObject(memory, bitmap);
    BitBlt(dc, 5, 5, 4, 4, memory, 0, 0, SRCCOPY);
    // The device is PAL_RGB: red in the low byte, full scale stays full scale.
    std::string line = Only("CopyBits");
    if (bits == 16) EXPECT_THAT(line, HasSubstr("xlate=src2,dst4,entries0,flags0 pal0:000000,000000 probe=FF0000,00FF00,0000FF,"));
    else EXPECT_THAT(line, HasSubstr("xlate=src8,dst4,entries0,flags0 pal0:000000,000000 probe=1F0000,E00300,007C00,FF0000,00FF00,0000FF"));
    DeleteDC(memory);
    DeleteObject(bitmap);
    Close(dc);
  }
}

TEST_F(EngineContract, EachBlitBecomesTheSimplestEntryThatCarriesIt) {
  HDC dc = Open(HOOK_BITBLT | HOOK_COPYBITS | HOOK_STRETCHBLT);
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(memory, 8, 8);  // one bit a pixel, as the memory DC's own
  SelectObject(memory, bitmap);
  SetTextColor(dc, RGB(255, 0, 0));
  SetBkColor(dc, RGB(0, 0, 255));
  SetStretchBltMode(dc, COLORONCOLOR);
  BitBlt(dc, 0, 0, 8, 8, memory, 0, 0, SRCCOPY);
  StretchBlt(dc, 10, 0, 16, 16, memory, 0, 0, 8, 8, SRCCOPY);
  BitBlt(dc, 30, 0, 8, 8, memory, 0, 0, SRCAND);
  StretchBlt(dc, 40, 0, 16, 16, memory, 0, 0, 8, 8, SRCPAINT);
  PatBlt(dc, 60, 0, 8, 8, PATINVERT);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"CopyBits", "StretchBlt", "BitBlt", "BitBlt", "BitBlt"})) << Log();
  // A one-bit source draws in the text and background colours.
  EXPECT_THAT(Only("CopyBits"), HasSubstr("src=8x8,fmt1"));
  EXPECT_THAT(Only("CopyBits"), HasSubstr("xlate=src1,dst4,entries2,flags2 pal2:0000FF,FF0000"));
  EXPECT_THAT(Only("StretchBlt"), HasSubstr("target=(10,0,26,16) source=(0,0,8,8) mode=3 ca=24"));
  auto blits = Lines("BitBlt");
  EXPECT_THAT(blits[0], HasSubstr("rop=8888"));
  EXPECT_THAT(blits[1], HasSubstr("rop=EEEE target=(40,0,56,16) src=16x16,fmt5"));  // stretched by the engine first
  EXPECT_THAT(blits[2], HasSubstr("rop=5A5A target=(60,0,68,8) src=none"));
  DeleteDC(memory);
  DeleteObject(bitmap);
  Close(dc);
}

TEST_F(EngineContract, TextCarriesTheMemoryDcsGlyphPositionsAndTheFontsOwnMetrics) {
  HDC dc = Open(HOOK_TEXTOUT);
  HFONT font = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 1, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, 10, 10, u"AV", 2);
  TextOutW(dc, 10, 40, u"W", 1);
  auto texts = Lines("TextOut");
  ASSERT_EQ(texts.size(), 2u) << Log();
  HDC memory = CreateCompatibleDC(nullptr);
  SelectObject(memory, font);
  TEXTMETRICW tm;
  GetTextMetricsW(memory, &tm);
  SIZE a;
  GetTextExtentPoint32W(memory, u"A", 1, &a);
  char expected[64];
  std::snprintf(expected, sizeof expected, "pos=(10,%d)(%d,%d)", 10 + tm.tmAscent, 10 + a.cx, 10 + tm.tmAscent);
  EXPECT_THAT(texts[0], HasSubstr(expected));
  EXPECT_THAT(texts[0], HasSubstr("glyphs=2 accel=2 text=AV"));
  EXPECT_THAT(texts[0], HasSubstr("opaque=none extras=("));  // the underline
  EXPECT_THAT(texts[0], HasSubstr("family=Liberation Sans upem=2048 tech=1 charset=0 pitch=22"));
  EXPECT_THAT(texts[0], HasSubstr("mix=0B0D type=4 consumer=(nil)"));
  // The driver's mark on the font stays for the font's life in the DC.
  EXPECT_THAT(texts[1], HasSubstr("consumer=0x524e0000"));
  EXPECT_THAT(texts[0], HasSubstr("scaled=98,98"));  // 20 pixels an em, 2048 units
  DeleteDC(memory);
  DeleteObject(font);
  Close(dc);
}

}  // namespace
