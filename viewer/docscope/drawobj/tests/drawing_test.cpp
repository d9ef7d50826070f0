// Drawing the objects: a line's ends pulled in by half its pen, the
// highlighter's AND over the page, a sticky note's shadow on the screen and
// into a 200-dpi page, a cover field's label, fonts at the page's
// resolution, and the handles' tracker.
#include "viewer/docscope/drawobj/tests/drawobj_test_support.h"

namespace docscope_test {
namespace {

using DrawingTest = DrawObjTest;

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kYellow = RGB(255, 255, 0);

// The pixels of a plain line the drawing layer draws with the same pen.
std::vector<COLORREF> PlainLine(const CDrawRect& like, CPoint from, CPoint to) {
  // The surface has to match the one the test draws on, 120 by 70, because the pixel vectors are
  // compared whole and differing lengths would never be equal.
  MemorySurface surface(120, 70);
  HPEN pen = CreatePenIndirect(&like.m_logpen);
  HGDIOBJ old = SelectObject(surface.dc()->m_hDC, pen);
  MoveToEx(surface.dc()->m_hDC, from.x, from.y, nullptr);
  LineTo(surface.dc()->m_hDC, to.x, to.y);
  // The pen must leave the DC first, since GDI does not delete an object that is still selected.
  SelectObject(surface.dc()->m_hDC, old);
  DeleteObject(pen);
  return surface.Pixels();
}

// With a pen 4 wide each end moves 2 inwards on both axes, so (0,0)-(100,50) is drawn from (2,2)
// to (98,48). The corners are kept unsorted: in the second case left is greater than right, and
// the start must then move down from 100 to 98. A rectangle of no height is left alone.
TEST_F(DrawingTest, ALinesEndsComeInByHalfItsPen) {
  struct Case {
    const char* what;
    CRect position;
    CPoint from, to;
  } cases[] = {
      {"a diagonal runs from (2,2) to (98,48)", CRect(0, 0, 100, 50), {2, 2}, {98, 48}},
      {"drawn the other way it keeps its direction", CRect(100, 50, 0, 0), {98, 48}, {2, 2}},
      {"a level line keeps its ends", CRect(0, 20, 100, 20), {0, 20}, {100, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawRect line(c.position);
    line.m_nShape = kDrawLine;
    line.SetLineWidth(4);
    MemorySurface surface(120, 70);
    line.Draw(surface.dc(), nullptr, FALSE);
    EXPECT_EQ(surface.Pixels(), PlainLine(line, c.from, c.to));
    EXPECT_EQ(line.m_position, c.position) << "the object's own ends stay";
  }
}

TEST_F(DrawingTest, AHighlightIsTheImageAndTheColour) {
  MemorySurface surface(80, 20);
  const COLORREF stripes[] = {RGB(255, 0, 0), RGB(0, 0, 255), kWhite, kBlack};
  for (int i = 0; i < 4; ++i) {
    HBRUSH b = CreateSolidBrush(stripes[i]);
    const RECT r{i * 20, 0, i * 20 + 20, 20};
    FillRect(surface.dc()->m_hDC, &r, b);
    DeleteObject(b);
  }
  // The corners run from bottom right to top left, so this also checks that the fill covers a
  // rectangle whose left is greater than its right.
  CDrawRect highlight(CRect(80, 20, 0, 0));
  highlight.m_nShape = kDrawHighlight;
  highlight.m_bBrush = TRUE;
  highlight.m_bPen = FALSE;
  // A COLORREF holds blue, green, red from the high byte down, so 0x00FFFF is yellow. ANDed with
  // red 0x0000FF it gives 0x0000FF, and with blue 0xFF0000 it gives 0.
  highlight.m_logbrush.lbColor = 0x00FFFF;
  highlight.Draw(surface.dc(), nullptr, FALSE);
  EXPECT_EQ(surface.Pixel(10, 10), RGB(255, 0, 0)) << "red stays red";
  EXPECT_EQ(surface.Pixel(30, 10), kBlack) << "blue becomes black";
  EXPECT_EQ(surface.Pixel(50, 10), kYellow) << "white becomes yellow";
  EXPECT_EQ(surface.Pixel(70, 10), kBlack);
}

TEST_F(DrawingTest, AStickyNotesShadowAndAFieldsLabel) {
  CDrawText note(CRect(10, 10, 110, 60), 1.0f);
  note.m_nTextKind = kTextSticky;
  note.m_bBrush = TRUE;
  note.m_logbrush.lbColor = 0x00FFFF;
  MemorySurface surface(130, 80);
  note.Draw(surface.dc(), nullptr, FALSE);
  EXPECT_EQ(surface.Pixel(50, 30), kYellow) << "the box";
  // The box ends before (110,60), so its last pixel is (109,59). A shadow 3 wide covers columns
  // 107 to 109 and rows 57 to 59, and its bottom strip begins at column 13. The probes lie on
  // either side of those edges.
  EXPECT_EQ(surface.Pixel(108, 58), kBlack) << "the shadow's corner, 3 wide on the screen";
  EXPECT_EQ(surface.Pixel(107, 30), kBlack) << "the right strip";
  EXPECT_EQ(surface.Pixel(104, 30), kYellow);
  EXPECT_EQ(surface.Pixel(11, 58), kWhite) << "the bottom strip starts 3 in";
  EXPECT_EQ(surface.Pixel(14, 58), kBlack);

  ASSERT_TRUE(Start(""));
  // The test gives the field a text kind but no label and no colour, so the label and the grey
  // ground checked below come from the field's own code.
  CDrawCVField field(CRect(0, 0, 200, 40), 1.0f);
  field.m_nTextKind = 1;
  field.m_bBrush = TRUE;
  MemorySurface ground(220, 50);
  field.Draw(ground.dc(), nullptr, FALSE);
  EXPECT_EQ(field.m_strLabel, "{ Sender Name }");
  EXPECT_EQ(ground.Pixel(190, 30), RGB(0xC0, 0xC0, 0xC0)) << "light grey ground";
  // Black pixels are counted over the area where the label starts, which ties the check to there
  // being letters and not to the exact shape of a glyph.
  int dark = 0;
  for (int x = 2; x < 120; ++x)
    for (int y = 2; y < 30; ++y) dark += ground.Pixel(x, y) == kBlack ? 1 : 0;
  EXPECT_GT(dark, 40) << "the label's letters";
}

TEST_F(DrawingTest, IntoA200DpiPageEverythingScalesToItsPixels) {
  OpenPage("PAGE200.TIF", "-size 1700x2200 xc:white -type TrueColor -density 200 -units PixelsPerInch", 50);
  CViewrDoc* doc = ActiveDoc();
  auto* note = new CDrawText(CRect(50, 50, 250, 150), 2.0f);
  // At 50 % one screen unit stands for two page pixels. The object keeps screen coordinates, and
  // the scale of 2.0 carries them into the page.
  note->m_fScale = 2.0f;
  note->m_nTextKind = kTextSticky;
  note->m_bBrush = TRUE;
  note->m_logbrush.lbColor = 0x00FFFF;
  note->SetText("Hello", 1);
  doc->AddObject(note);
  // On the screen at render scale 2.0: 18 pt at 200 dpi is 50 pixels, halved.
  MemorySurface screen(300, 200);
  note->Draw(screen.dc(), View(), FALSE);
  LOGFONT lf{};
  ASSERT_TRUE(GetObject(note->m_hFont, sizeof lf, &lf));
  // A negative lfHeight asks for the height of the characters, not of the whole cell, so the sign
  // matters as much as the 25.
  EXPECT_EQ(lf.lfHeight, -25);
  // Into the page: the box is (100,100)-(500,300) and the shadow 8 wide (3 x 200 / 72).
  KitBitmap* page = doc->GetPageBitmap();
  HDC dc{};
  ASSERT_EQ(KitCreateDC(page, &dc), kKitSuccess);
  CDC cdc(dc);
  note->Draw(&cdc, View(), TRUE);
  // The shadow covers columns 492 to 499, so 493 is inside it and 485 is still box. The bottom
  // strip begins at column 108, between the probes at 106 and 109.
  EXPECT_EQ(GetPixel(dc, 499, 299), kBlack);
  EXPECT_EQ(GetPixel(dc, 493, 200), kBlack) << "8 wide";
  EXPECT_EQ(GetPixel(dc, 485, 200), kYellow);
  EXPECT_EQ(GetPixel(dc, 106, 299), kWhite) << "the bottom strip starts 8 in";
  EXPECT_EQ(GetPixel(dc, 109, 299), kBlack);
  // The letters are about 50 pixels high: dark rows between the top inset and below it.
  int first = -1, last = -1;
  // The scan stops at row 286, short of the bottom strip that begins at row 292, and at column
  // 299, well left of the right strip; otherwise the shadow would count as letters. With no dark
  // pixel both marks stay -1, the difference is 0 and the lower bound fails.
  for (int y = 105; y < 287; ++y)
    for (int x = 120; x < 300; ++x)
      if (GetPixel(dc, x, y) == kBlack) {
        if (first < 0) first = y;
        last = y;
      }
  EXPECT_GE(last - first, 30) << "a capital of a 50-pixel font";
  EXPECT_LE(last - first, 50);
  KitDeleteDC(dc);
}

// A page without a resolution, or none at all, once gave a font of height
// 0 (the default height) into the image.
TEST_F(DrawingTest, WithoutAPageResolutionTextTakes72Dpi) {
  OpenPage("NODPI.BMP", "-size 300x200 xc:white -type TrueColor", 100);
  KitBitmap* page = ActiveDoc()->GetPageBitmap();
  // Both resolutions are cleared after loading, so the case does not depend on what the file or
  // its reader supplied.
  page->x_resolution = page->y_resolution = 0;
  for (CViewrView* view : {View(), static_cast<CViewrView*>(nullptr)}) {
    SCOPED_TRACE(view ? "a page without a resolution" : "no page at all");
    // A new object is made on each turn, so the second case cannot pass on a font the first one
    // left in m_hFont.
    CDrawText text(CRect(0, 0, 200, 60), 1.0f);
    text.SetText("Text", 1);
    MemorySurface surface(220, 80);
    text.Draw(surface.dc(), view, FALSE);
    LOGFONT lf{};
    ASSERT_TRUE(GetObject(text.m_hFont, sizeof lf, &lf));
    EXPECT_EQ(lf.lfHeight, -18) << "18 pt at 72 dpi";
  }
}

// A polygon drawn at 50 % went into the page at its on-screen place and size.
TEST_F(DrawingTest, APolygonGoesIntoThePageAtItsPlace) {
  OpenPage("POLY.TIF", "-size 400x400 xc:white -type TrueColor", 50);
  auto* poly = new CDrawPoly(CRect(0, 0, 0, 0));
  poly->m_fScale = poly->m_fRenderScale = 2.0f;
  poly->m_bBrush = TRUE;
  poly->m_logbrush.lbColor = 0x000000;
  for (CPoint p : {CPoint(50, 50), CPoint(150, 50), CPoint(150, 150), CPoint(50, 150)}) poly->AddPoint(p, nullptr);
  ActiveDoc()->AddObject(poly);
  HDC dc{};
  ASSERT_EQ(KitCreateDC(ActiveDoc()->GetPageBitmap(), &dc), kKitSuccess);
  CDC cdc(dc);
  poly->Draw(&cdc, View(), TRUE);
  // The two probes tell the right place from the unscaled one. (250,250) is black only if the
  // points were doubled, while (80,80) would be black if the polygon had stayed at
  // (50,50)-(150,150).
  EXPECT_EQ(GetPixel(dc, 250, 250), kBlack) << "inside (100,100)-(300,300)";
  EXPECT_EQ(GetPixel(dc, 80, 80), kWhite) << "outside";
  KitDeleteDC(dc);
}

TEST_F(DrawingTest, TheTrackerInvertsEachHandleAndDrawnTwiceRestores) {
  MemorySurface surface(40, 40);
  CDrawRect box(CRect(10, 10, 30, 30));
  const std::vector<COLORREF> before = surface.Pixels();
  box.DrawTracker(surface.dc(), 1);
  // Handle 1 is centred on the corner (10,10) and reaches 3 pixels each way, so it covers 7 to 13
  // and leaves 14 white. Handle 6 is centred on the middle of the bottom edge, (20,30), and its
  // last row is 33.
  EXPECT_EQ(surface.Pixel(7, 7), kBlack) << "7 x 7 around handle 1";
  EXPECT_EQ(surface.Pixel(13, 13), kBlack);
  EXPECT_EQ(surface.Pixel(14, 14), kWhite);
  EXPECT_EQ(surface.Pixel(20, 33), kBlack) << "handle 6";
  box.DrawTracker(surface.dc(), 1);
  EXPECT_EQ(surface.Pixels(), before);
  box.DrawTracker(surface.dc(), 0);
  EXPECT_EQ(surface.Pixels(), before) << "other states draw nothing";
}

}  // namespace
}  // namespace docscope_test
