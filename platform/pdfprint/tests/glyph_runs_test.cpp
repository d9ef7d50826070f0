// Glyph places on the PDF page: glyphs the engine spaced by the face's own
// advances (rounded to whole pixels) go into the file as runs that a viewer
// advances through by itself, each glyph within a pixel of the engine's
// origin; glyphs spaced otherwise keep the engine's origins.
#include <cmath>
#include <filesystem>
#include <regex>

#include "platform/gdi/printing.h"
#include "platform/pdfprint/glyph_runs.h"
#include "platform/pdfprint/tests/pdf_printer_fixture.h"

namespace lumaro::test {
namespace {

// Origins as the engine makes them: the pen moves by each advance rounded
// to a whole pixel.
std::vector<double> Rounded(double pen, const std::vector<double>& advances) {
  std::vector<double> x;
  for (double a : advances) {
    x.push_back(pen);
    pen += std::round(a);
  }
  return x;
}

std::vector<double> Along(const std::vector<double>& advances) {
  std::vector<double> along;
  double at = 0;
  for (double a : advances) {
    along.push_back(at);
    at += a;
  }
  return along;
}

// The number of places where a glyph does not follow the one before it by
// its advance.
int Breaks(const std::vector<double>& placed, const std::vector<double>& along) {
  int breaks = 0;
  for (size_t i = 1; i < placed.size(); ++i)
    if (std::fabs((placed[i] - placed[i - 1]) - (along[i] - along[i - 1])) > 1e-9) ++breaks;
  return breaks;
}

TEST(GlyphRunsTest, GlyphsFollowTheAdvancesWhereTheOriginsAgreeWithThem) {
  // Advances of "Page 1 line" in Liberation Sans at 41 pixels an em.
  const std::vector<double> word = {27.35, 22.80, 22.80, 22.80, 11.39, 22.80, 11.39, 9.10, 9.10, 22.80, 22.80};
  std::vector<double> line;
  for (int i = 0; i < 4; ++i) line.insert(line.end(), word.begin(), word.end());
  const std::vector<double> level(line.size(), 500);
  struct Case {
    const char* what;
    std::vector<double> x, y, along;
    int most_breaks;  // at most this many runs beyond the first
    bool own_places;  // every glyph at exactly its origin
  } cases[] = {
      {"one word spaced by its rounded advances is one run", Rounded(150, word), std::vector<double>(word.size(), 500),
       Along(word), 0, false},
      {"a line of them drifts past a pixel only now and then", Rounded(150, line), level, Along(line), 3, false},
      {"glyphs spaced wider than the face (the caller's widths) keep their origins",
       {100, 200, 300, 400}, {500, 500, 500, 500}, {0, 22.8, 45.6, 68.4}, 3, true},
      {"another baseline starts a run at its own origin", {100, 123, 100, 123}, {500, 500, 600, 600},
       {0, 22.8, 45.6, 68.4}, 1, false},
      {"no advances known: the origins", {100, 123, 146}, {500, 500, 500}, {}, 2, true},
      {"advances of another count: the origins", {100, 123, 146}, {500, 500, 500}, {0, 22.8}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> placed;
    pdfprint::FollowAdvances(c.x, c.y, c.along, 1.0, placed);
    ASSERT_EQ(placed.size(), c.x.size());
    for (size_t i = 0; i < placed.size(); ++i) {
      EXPECT_LE(std::fabs(placed[i] - c.x[i]), 1.0) << "glyph " << i << " too far from its origin";
      if (c.own_places) {
        EXPECT_EQ(placed[i], c.x[i]) << "glyph " << i;
      }
    }
    if (c.along.size() == c.x.size()) {
      EXPECT_LE(Breaks(placed, c.along), c.most_breaks);
    }
  }
}

using GlyphRunsPrintTest = PdfPrinterTest;

HFONT Arial10(int dpi) {
  LOGFONTW lf{};
  lf.lfHeight = -(10 * dpi / 72);
  std::u16string name = u"Arial";
  std::copy(name.begin(), name.end(), lf.lfFaceName);
  return CreateFontIndirectW(&lf);
}

// The page content streams of a PDF, inflated by Python's zlib.
std::string PageContent(const std::string& pdf) {
  return ShellOutput("python3 -c \"import re,sys,zlib\n"
                     "d=open(sys.argv[1],'rb').read()\n"
                     "for s in re.findall(rb'stream\\\\r?\\\\n(.*?)endstream',d,re.S):\n"
                     "  try: u=zlib.decompress(s)\n"
                     "  except Exception: continue\n"
                     "  if b'BT' in u: sys.stdout.write(u.decode('latin1'))\" '" +
                     pdf + "'");
}

TEST_F(GlyphRunsPrintTest, ALineInTheFacesOwnSpacingIsWrittenAsWholeStrings) {
  HDC hdc = Create();
  ASSERT_TRUE(hdc);
  HFONT arial = Arial10(GetDeviceCaps(hdc, LOGPIXELSY));
  ASSERT_GT(Start(hdc), 0);
  StartPage(hdc);
  SelectObject(hdc, arial);
  SetBkMode(hdc, TRANSPARENT);
  const std::u16string line = u"Page 1 line 1: Jane Doe, Fax 555-0100, Lumaro Office, Speed Dial 12";
  TextOutW(hdc, 150, 150, line.c_str(), static_cast<int>(line.size()));
  EndPage(hdc);
  EndDoc(hdc);
  DeleteDC(hdc);
  DeleteObject(arial);

  std::string file = OnlyOutput();
  EXPECT_EQ(Squeezed(Tool("pdftotext -layout", file, " -")),
            std::vector<std::string>{"Page 1 line 1: Jane Doe, Fax 555-0100, Lumaro Office, Speed Dial 12"});
  std::string content = PageContent(file);
  std::smatch shown;
  ASSERT_TRUE(std::regex_search(content, shown, std::regex(R"(\[([^\]]*)\]\s*TJ|\(([^)]*)\)\s*Tj)"))) << content;
  // Every number between the strings of a TJ array moves the next glyph;
  // one for each glyph was what placing every glyph at its origin gave
  // (about 57 on this line); a few remain where the engine's rounding drifts
  // more than half a pixel from the face's advances.
  std::string array = shown[1];
  std::regex adjustment(R"(\)\s*-?[0-9.]+\s*\()");
  auto moves = std::distance(std::sregex_iterator(array.begin(), array.end(), adjustment), std::sregex_iterator());
  EXPECT_LE(moves, 8) << array;
}

// An opaque background is a DC's default. White on paper nothing was drawn
// on changes nothing and is left out of the page; any other colour, or
// white over what was drawn, is filled as the DC asked.
TEST_F(GlyphRunsPrintTest, AnOpaqueBackgroundIsFilledWhereItChangesThePage) {
  struct Case {
    const char* what;
    bool bar_first;       // a black bar drawn where the text's cell goes
    COLORREF background;
    const char* fill;  // the background's colour as the page sets it
    bool filled;
  } cases[] = {
      {"white on blank paper", false, RGB(255, 255, 255), "1 1 1 rg", false},
      {"white over a black bar", true, RGB(255, 255, 255), "1 1 1 rg", true},
      {"yellow on blank paper", false, RGB(255, 255, 0), "1 1 0 rg", true},
  };
  for (const Case& c : cases) {
    for (const auto& f : OutputFiles()) std::filesystem::remove(f);
    HDC hdc = Create();
    ASSERT_TRUE(hdc);
    HFONT arial = Arial10(GetDeviceCaps(hdc, LOGPIXELSY));
    ASSERT_GT(Start(hdc), 0);
    StartPage(hdc);
    if (c.bar_first) PatBlt(hdc, 100, 300, 1200, 60, BLACKNESS);
    SelectObject(hdc, arial);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, c.background);
    TextOutW(hdc, 150, 300, u"Opaque text", 11);
    TextOutW(hdc, 150, 700, u"Second line", 11);
    EndPage(hdc);
    EndDoc(hdc);
    DeleteDC(hdc);
    DeleteObject(arial);
    const std::string file = OnlyOutput();
    EXPECT_EQ(Squeezed(Tool("pdftotext -layout", file, " -")), (std::vector<std::string>{"Opaque text", "Second line"}))
        << c.what;
    // A rectangle filled in the background's colour.
    const std::string content = PageContent(file);
    const bool filled = std::regex_search(content, std::regex(std::string(c.fill) + R"(\s+[-0-9. ]+re\s+f)"));
    EXPECT_EQ(filled, c.filled) << c.what << "\n" << content;
    if (c.bar_first) {
      // The bar shows white inside the text's cell (its left part, before
      // the first glyph), and black outside it.
      auto rgb = RenderedRgb(file, 1, 300, RootPath() + "/opaque");
      ASSERT_FALSE(rgb.empty());
      const int width = 2550, offset = 75, y = 300 + offset + 30;
      auto at = [&](int x) { return rgb[(static_cast<std::size_t>(y) * width + x + offset) * 3]; };
      EXPECT_LT(at(120), 64) << c.what << ": the bar left of the text";
      EXPECT_GT(at(152), 192) << c.what << ": the cell's background";
    }
  }
}

TEST_F(GlyphRunsPrintTest, GlyphsSpacedByTheCallersWidthsKeepTheirPlaces) {
  HDC hdc = Create();
  ASSERT_TRUE(hdc);
  const int dpi = GetDeviceCaps(hdc, LOGPIXELSX), offset = GetDeviceCaps(hdc, PHYSICALOFFSETX);
  HFONT arial = Arial10(dpi);
  ASSERT_GT(Start(hdc), 0);
  StartPage(hdc);
  SelectObject(hdc, arial);
  SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
  const std::u16string letters = u"HNHNH";
  const INT widths[] = {100, 130, 90, 150, 100};
  ExtTextOutW(hdc, 300, 600, 0, nullptr, letters.c_str(), static_cast<UINT>(letters.size()), widths);
  EndPage(hdc);
  EndDoc(hdc);
  DeleteDC(hdc);
  DeleteObject(arial);

  // Each letter stands apart as a word of its own, its left edge where its
  // origin was put (the side bearing of H and N is a fraction of a point).
  std::string xhtml = Tool("pdftotext -bbox", OnlyOutput(), " -");
  std::regex word(R"re(<word xMin="([0-9.]+)"[^>]*>([A-Z])</word>)re");
  std::vector<double> left;
  for (auto it = std::sregex_iterator(xhtml.begin(), xhtml.end(), word); it != std::sregex_iterator(); ++it)
    left.push_back(std::stod((*it)[1]));
  ASSERT_EQ(left.size(), letters.size()) << xhtml;
  const double scale = 72.0 / dpi;
  int x = 300;
  for (size_t i = 0; i < left.size(); ++i) {
    EXPECT_NEAR(left[i], (x + offset) * scale, 0.6) << "letter " << i;
    x += widths[i];
  }
}

}  // namespace
}  // namespace lumaro::test
