// The PDF printer's pages as pixels: rendered by poppler they agree with the
// same page drawn on a memory DC, the picture keeps its colours, and what
// the driver leaves to the engine (a hatch, an XOR blit) still shows.
#include <cstdlib>
#include <sstream>

#include "platform/gdi/printing.h"
#include "platform/gdi/window_dc.h"
#include "platform/pdfprint/tests/pdf_printer_fixture.h"
#include "platform/pdfprint/tools/demo_page.h"

namespace lumaro::test {
namespace {

using PdfPixelsTest = PdfPrinterTest;

// Prints a page drawn by `draw` and renders it with pdftoppm at 300 dpi;
// the image file's path.
template <class Draw>
std::string PrintAndRender(PdfPrinterTest& t, const std::string& pdftoppm_options, Draw draw) {
  HDC hdc = PdfPrinterTest::Create();
  PdfPrinterTest::Start(hdc);
  StartPage(hdc);
  draw(hdc);
  EndPage(hdc);
  EndDoc(hdc);
  DeleteDC(hdc);
  std::string pdf = t.OnlyOutput();
  std::string out = t.RootPath() + "/render";
  ShellOutput("pdftoppm -r 300 -singlefile " + pdftoppm_options + " '" + pdf + "' '" + out + "'");
  if (const char* keep = std::getenv("PDFPRINT_KEEP")) ShellOutput("cp '" + pdf + "' " + keep);
  return out;
}

// A rectangle of an image ImageMagick reads, as colours row by row.
struct Region {
  int left, top, width, height;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels.at(static_cast<size_t>(y - top) * width + (x - left)); }
};

Region RegionOf(const std::string& image, int left, int top, int width, int height) {
  std::string raw = ShellOutput("convert '" + image + "' -crop " + std::to_string(width) + "x" + std::to_string(height) +
                                "+" + std::to_string(left) + "+" + std::to_string(top) + " -depth 8 rgb:-");
  Region r{left, top, width, height, {}};
  for (size_t i = 0; i + 2 < raw.size(); i += 3)
    r.pixels.push_back(RGB(static_cast<uint8_t>(raw[i]), static_cast<uint8_t>(raw[i + 1]), static_cast<uint8_t>(raw[i + 2])));
  r.pixels.resize(static_cast<size_t>(width) * height, RGB(1, 2, 3));
  return r;
}

COLORREF PixelOf(const std::string& image, int x, int y) { return RegionOf(image, x, y, 1, 1).At(x, y); }

TEST_F(PdfPixelsTest, ThePageRenderedByPopplerMatchesTheMemoryDc) {
  HDC ic = CreateICA("WINSPOOL", kPrinterA, nullptr, nullptr);
  const int width = GetDeviceCaps(ic, HORZRES), height = GetDeviceCaps(ic, VERTRES);
  const int border = GetDeviceCaps(ic, PHYSICALOFFSETX);
  HDC memory = CreateCompatibleDC(ic);
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(memory, bitmap);
  RECT all{0, 0, width, height};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  pdfdemo::DrawPage(memory);
  std::string drawn = root_.path() + "/memory.png";
  ASSERT_TRUE(gdi::WriteBitmapPng(bitmap, drawn));
  DeleteDC(memory);
  DeleteObject(bitmap);
  DeleteDC(ic);

  std::string rendered = PrintAndRender(*this, "-mono", [](HDC hdc) { pdfdemo::DrawPage(hdc); }) + ".pbm";
  // Both as ink on paper, the printable area alone; each one's ink must lie
  // within the other's grown by one pixel, but for a few edges of hinted
  // glyphs (the memory DC hints them, the PDF keeps their outlines).
  std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(border) + "+" +
                     std::to_string(border);
  // The picture is left out: one bit a pixel, poppler dithers it (its colours
  // and place are judged in colour below).
  RECT p = pdfdemo::PictureRect(300);
  std::string blank = " -fill black -draw 'rectangle " + std::to_string(p.left - 2) + "," + std::to_string(p.top - 2) +
                      " " + std::to_string(p.right + 2) + "," + std::to_string(p.bottom + 2) + "'";
  std::string a = RootPath() + "/a.png", b = RootPath() + "/b.png";
  ShellOutput("convert '" + drawn + "' -colorspace gray -threshold 50% -negate" + blank + " '" + a + "'");
  ShellOutput("convert '" + rendered + "' -crop " + crop + " +repage -colorspace gray -threshold 50% -negate" + blank +
              " '" + b + "'");
  auto outside = [](const std::string& ink, const std::string& grown) {
    return std::atol(ShellOutput("convert '" + ink + "' \\( '" + grown +
                                 "' -morphology Dilate Square:1 -negate \\) -compose multiply -composite " +
                                 "-format '%[fx:int(mean*w*h)]' info:-")
                         .c_str());
  };
  long inked = std::atol(ShellOutput("convert '" + a + "' -format '%[fx:int(mean*w*h)]' info:-").c_str());
  EXPECT_GT(inked, 20000) << "the page has its ink";
  EXPECT_LT(outside(a, b), inked / 30) << "ink of the memory DC that the PDF lacks";
  EXPECT_LT(outside(b, a), inked / 30) << "ink of the PDF that the memory DC lacks";
}

TEST_F(PdfPixelsTest, ThePictureKeepsItsColoursAndPlace) {
  std::string rendered = PrintAndRender(*this, "", [](HDC hdc) { pdfdemo::DrawPage(hdc); }) + ".ppm";
  RECT p = pdfdemo::PictureRect(300);
  const int border = 75;
  // The picture's pixel (32, 24): red 128, green 120, blue 128.
  COLORREF middle = PixelOf(rendered, border + (p.left + p.right) / 2, border + (p.top + p.bottom) / 2);
  EXPECT_NEAR(GetRValue(middle), 128, 6);
  EXPECT_NEAR(GetGValue(middle), 120, 6);
  EXPECT_NEAR(GetBValue(middle), 128, 6);
  // Just outside its corner the paper is white.
  EXPECT_EQ(PixelOf(rendered, border + p.left - 3, border + p.top - 3), RGB(255, 255, 255));
}

TEST_F(PdfPixelsTest, WhatTheEngineDrawsForTheDriverShowsAtItsPlace) {
  std::string rendered = PrintAndRender(*this, "", [](HDC hdc) {
                           HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 0));
                           RECT hatched{300, 300, 600, 600};
                           FillRect(hdc, &hatched, hatch);
                           DeleteObject(hatch);
                           // DSTINVERT on white paper gives black.
                           PatBlt(hdc, 900, 300, 300, 300, DSTINVERT);
                           TextOutW(hdc, 300, 900, u"vector text", 11);
                         }) +
                         ".ppm";
  const int border = 75;
  Region hatched = RegionOf(rendered, border + 310, border + 310, 280, 280);
  int black = 0, white = 0;
  for (COLORREF c : hatched.pixels) (GetGValue(c) < 128 ? black : white)++;
  EXPECT_GT(black, 2000) << "the hatch's lines are there";
  EXPECT_GT(white, black) << "and so are its gaps";
  EXPECT_LT(GetGValue(PixelOf(rendered, border + 1050, border + 450)), 32);
  EXPECT_EQ(PixelOf(rendered, border + 1250, border + 450), RGB(255, 255, 255));
  // The text the driver drew stays text.
  EXPECT_EQ(Squeezed(Tool("pdftotext", OnlyOutput(), " -")), std::vector<std::string>{"vector text"});
}

TEST_F(PdfPixelsTest, TheEnginesDrawingLiesOverWhatCameBeforeAndUnderWhatCameAfter) {
  std::string rendered = PrintAndRender(*this, "", [](HDC hdc) {
                           RECT grey{300, 300, 900, 600};
                           HBRUSH solid = CreateSolidBrush(RGB(128, 128, 128));
                           FillRect(hdc, &grey, solid);
                           DeleteObject(solid);
                           // Inverted by the engine on its own white bitmap: black.
                           PatBlt(hdc, 400, 350, 400, 200, DSTINVERT);
                           RECT cover{600, 300, 900, 600};
                           FillRect(hdc, &cover, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                         }) +
                         ".ppm";
  const int border = 75;
  EXPECT_LT(GetGValue(PixelOf(rendered, border + 500, border + 450)), 32) << "over the grey drawn before it";
  EXPECT_NEAR(GetGValue(PixelOf(rendered, border + 350, border + 450)), 128, 8) << "the grey beside it";
  EXPECT_EQ(PixelOf(rendered, border + 700, border + 450), RGB(255, 255, 255)) << "under the white drawn after it";
}

}  // namespace
}  // namespace lumaro::test
