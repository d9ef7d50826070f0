// Documents on the PDF printer, judged by poppler: text and its place, page
// sizes, faces, jobs in the folder port, aborts.
#include <cmath>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/gdi/printing.h"
#include "platform/kernel/clock.h"
#include "platform/pdfprint/tests/pdf_printer_fixture.h"

namespace lumaro::test {
namespace {

// A negative height asks for the em size rather than the cell height. The division truncates: 10
// points at 300 dpi is 3000 / 72 = 41, and 12 points is 50.
HFONT Font(const char16_t* face, int points, int dpi, int weight = FW_NORMAL, bool italic = false) {
  LOGFONTW lf{};
  lf.lfHeight = -(points * dpi / 72);
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  std::u16string name = face;
  // The structure was zeroed, so the name stays terminated as long as it is shorter than the 32
  // characters of lfFaceName.
  std::copy(name.begin(), name.end(), lf.lfFaceName);
  return CreateFontIndirectW(&lf);
}

void Text(HDC hdc, int x, int y, const std::u16string& text) {
  TextOutW(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
}

using PdfDocumentTest = PdfPrinterTest;

TEST_F(PdfDocumentTest, TextComesBackFromTheFileLineByLine) {
  HDC hdc = Create();
  ASSERT_TRUE(hdc);
  const int dpi = GetDeviceCaps(hdc, LOGPIXELSY);
  EXPECT_EQ(dpi, 300);
  ASSERT_GT(Start(hdc), 0);
  ASSERT_GT(StartPage(hdc), 0);
  // The fonts are sized with the DC's own dpi, because heights are in device units.
  HFONT arial = Font(u"Arial", 10, dpi), times = Font(u"Times New Roman", 12, dpi, FW_BOLD),
        courier = Font(u"Courier New", 10, dpi);
  SetBkMode(hdc, TRANSPARENT);
  SelectObject(hdc, arial);
  Text(hdc, 0, 0, u"First line in Arial");
  SelectObject(hdc, times);
  Text(hdc, 0, 100, u"Second line in Times bold");
  SelectObject(hdc, courier);
  Text(hdc, 0, 200, u"Third line in Courier");
  // Right-aligned at the printable area's right edge.
  SelectObject(hdc, arial);
  // With TA_RIGHT the x coordinate names the text's right end, so HORZRES puts "Page 1" against
  // the edge. The alignment is state of the DC and is set back below, or the clipped text at x = 0
  // would run off to the left.
  SetTextAlign(hdc, TA_RIGHT | TA_TOP);
  Text(hdc, GetDeviceCaps(hdc, HORZRES), 300, u"Page 1");
  SetTextAlign(hdc, TA_LEFT | TA_TOP);
  // Clipped: only the part inside the rectangle is drawn, and read back.
  RECT clip{0, 400, 2000, 440};
  std::u16string clipped = u"Clipped text stays";
  // The rectangle is 40 units high, a little less than the 41-unit em of the face, and the words
  // must still be read back whole.
  ExtTextOutW(hdc, 0, 400, ETO_CLIPPED, &clip, clipped.c_str(), static_cast<UINT>(clipped.size()), nullptr);
  EXPECT_GT(EndPage(hdc), 0);
  EXPECT_GT(EndDoc(hdc), 0);
  DeleteDC(hdc);
  for (HFONT f : {arial, times, courier}) DeleteObject(f);

  // The file is inspected after EndDoc, when the document is complete.
  std::string file = OnlyOutput();
  EXPECT_NE(file.find("JOB"), std::string::npos) << file;
  auto lines = Squeezed(Tool("pdftotext -layout", file, " -"));
  std::vector<std::string> expected = {"First line in Arial", "Second line in Times bold", "Third line in Courier",
                                       "Page 1", "Clipped text stays"};
  EXPECT_EQ(lines, expected);
  std::string info = Tool("pdfinfo", file);
  EXPECT_EQ(InfoField(info, "Pages"), "1");
  EXPECT_EQ(InfoField(info, "Page size"), "612 x 792 pts (letter)");
  // Start was given no name, so the title expected here is the one it fills in itself.
  EXPECT_EQ(InfoField(info, "Title"), "Report");
  // The requested faces come out as their Liberation counterparts: Arial as Sans, Times New Roman
  // as Serif, Courier New as Mono.
  std::string fonts = Tool("pdffonts", file);
  EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationSerif-Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
  // pdffonts pads its yes/no columns to three characters, so a "no" shows up followed by two
  // spaces.
  EXPECT_EQ(fonts.find(" no  "), std::string::npos) << "every face embedded:\n" << fonts;
}

// Each word's box from pdftotext -bbox-layout, in points.
struct WordBox {
  std::string word;
  double x_min, y_min, x_max, y_max;
};

// Picks the word elements out of pdftotext's XHTML, in file order; no match gives an empty list.
// The text is kept as written there, with entities such as &amp; not decoded.
std::vector<WordBox> Words(const std::string& xhtml) {
  std::vector<WordBox> out;
  // Groups 1 to 4 are the box and group 5 is the word. A coordinate with a minus sign does not
  // match, so a word that begins off the paper is not listed.
  std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(xhtml.begin(), xhtml.end(), word); it != std::sregex_iterator(); ++it)
    out.push_back(WordBox{(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return out;
}

TEST_F(PdfDocumentTest, WordsLieWhereTheEngineWasToldAndTheBorderShifts) {
  HDC hdc = Create();
  ASSERT_TRUE(hdc);
  const int dpi = GetDeviceCaps(hdc, LOGPIXELSX);
  const int offset = GetDeviceCaps(hdc, PHYSICALOFFSETX);
  EXPECT_EQ(offset, 75);  // 1/4 inch at 300 dpi
  EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALOFFSETY), 75);
  EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALWIDTH), 2550);
  // The border is taken off on both sides: 2550 - 2 * 75 = 2400.
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 2550 - 150);
  ASSERT_GT(Start(hdc), 0);
  ASSERT_GT(StartPage(hdc), 0);
  HFONT arial = Font(u"Arial", 10, dpi);
  SelectObject(hdc, arial);
  // With baseline alignment y is the line the letters stand on, which is what the check below
  // computes.
  SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
  // Positions are in device units from the corner of the printable area, not of the paper.
  struct Placed {
    const char16_t* text;
    int x, y;
  } placed[] = {{u"Alpha", 0, 100}, {u"Bravo", 600, 100}, {u"Charlie", 1200, 900}, {u"Delta", 2000, 3000}};
  for (const auto& p : placed) Text(hdc, p.x, p.y, p.text);
  // Text that starts left of the printable area is cut at the page's edge.
  Text(hdc, -20, 1500, u"Edge");
  EndPage(hdc);
  EndDoc(hdc);
  DeleteDC(hdc);
  DeleteObject(arial);

  auto words = Words(Tool("pdftotext -bbox-layout", OnlyOutput(), " -"));
  // Turns device units into points, 0.24 at 300 dpi. Bravo at (600, 100) is expected at x = (600 +
  // 75) * 0.24 = 162 and with its baseline at (100 + 75) * 0.24 = 42 points from the top of the
  // paper.
  const double scale = 72.0 / dpi;
  for (const auto& p : placed) {
    SCOPED_TRACE(std::string(p.text, p.text + std::char_traits<char16_t>::length(p.text)));
    auto it = std::find_if(words.begin(), words.end(), [&](const WordBox& w) {
      return w.word == std::string(p.text, p.text + std::char_traits<char16_t>::length(p.text));
    });
    // Stops the test if the word is missing, before the iterator is read.
    ASSERT_NE(it, words.end());
    // The first glyph's origin: the word's left edge within a point (the
    // side bearing of a capital is a fraction of a point at 10 pt).
    EXPECT_NEAR(it->x_min, (p.x + offset) * scale, 1.0);
    // The baseline lies between the box's top and bottom, nearer the bottom.
    double baseline = (p.y + offset) * scale;
    EXPECT_GT(baseline, it->y_min);
    EXPECT_LT(baseline, it->y_max + 0.5);
    // For Bravo, with its baseline at 42, the box should end near 42 + 2.12 = 44.12 points.
    EXPECT_NEAR(it->y_max - baseline, 10 * 0.212, 1.0);  // the face's descent at 10 pt
  }
  // At x = -20 the word begins 75 - 20 = 55 units into the paper, inside the border, and must
  // still be read back whole.
  EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const WordBox& w) { return w.word == "Edge"; }));
}

// Builds a DEVMODE with just paper and orientation given; dmFields tells the driver which members
// count, and the others stay zero.
DEVMODEW Devmode(SHORT paper, SHORT orientation) {
  DEVMODEW dm{};
  dm.dmSize = sizeof dm;
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
  dm.dmPaperSize = paper;
  dm.dmOrientation = orientation;
  return dm;
}

// The widths are the paper's size rounded to the nearest unit: A4 is 210 mm * 300 / 25.4 = 2480.3,
// so 2480, and on its side 297 mm gives 3507.9, so 3508.
TEST_F(PdfDocumentTest, PaperAndOrientationComeFromTheDevmode) {
  struct Case {
    const char* what;
    SHORT paper, orientation;
    const char* size;
    int width;  // PHYSICALWIDTH at 300 dpi
  } cases[] = {
      {"letter portrait", DMPAPER_LETTER, DMORIENT_PORTRAIT, "612 x 792 pts", 2550},
      {"letter landscape", DMPAPER_LETTER, DMORIENT_LANDSCAPE, "792 x 612 pts", 3300},
      {"A4 portrait", DMPAPER_A4, DMORIENT_PORTRAIT, "595.276 x 841.89 pts", 2480},
      {"A4 landscape", DMPAPER_A4, DMORIENT_LANDSCAPE, "841.89 x 595.276 pts", 3508},
      {"unknown paper is letter", 0, DMORIENT_PORTRAIT, "612 x 792 pts", 2550},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's file, because OnlyOutput below expects a single one.
    for (const auto& f : OutputFiles()) std::filesystem::remove(f);
    DEVMODEW dm = Devmode(c.paper, c.orientation);
    HDC hdc = Create(&dm);
    ASSERT_TRUE(hdc);
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALWIDTH), c.width);
    ASSERT_GT(Start(hdc), 0);
    StartPage(hdc);
    Text(hdc, 10, 10, u"x");
    EndPage(hdc);
    EndDoc(hdc);
    DeleteDC(hdc);
    std::string info = Tool("pdfinfo", OnlyOutput());
    // Just the start is compared, because pdfinfo may add the paper's name, as in "612 x 792 pts
    // (letter)".
    EXPECT_EQ(InfoField(info, "Page size").substr(0, std::strlen(c.size)), c.size);
  }
}

// A refused value must give a usable DC with the default in its place, not a failure. An oversized
// border is the exception: it is capped, here at 2550 / 4 = 637 units, rather than replaced by the
// default.
TEST_F(PdfDocumentTest, BadSettingsFallBackToTheDefaults) {
  struct Case {
    const char* what;
    SHORT quality;
    SHORT paper_width, paper_length;  // tenths of a millimetre; 0 leaves them out
    LONG border;                      // thousandths of an inch; 0 leaves it out
    int dpi, physical_width, offset;
  } cases[] = {
      {"resolution 0", 0, 0, 0, 0, 300, 2550, 75},
      {"resolution 100000 is out of range", 32000, 0, 0, 0, 300, 2550, 75},
      {"resolution 600", 600, 0, 0, 0, 600, 5100, 150},
      {"paper of 0 mm", 0, 0, 0, 0, 300, 2550, 75},
      {"paper of 100 metres is refused", 0, 32000, 32000, 0, 300, 2550, 75},
      {"negative border", 0, 0, 0, -5, 300, 2550, 75},
      {"border of half a metre is a quarter of the page", 0, 0, 0, 20000, 300, 2550, 637},
      {"border of one inch", 0, 0, 0, 1000, 300, 2550, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The border is a setting outside the DEVMODE, in thousandths of an inch: 1000 gives 300 units
    // at 300 dpi. It is set before the DC is created so that the new DC can take it up. The cast
    // turns -5 into a huge unsigned number, which must not be taken as a width.
    if (c.border != 0) SetBorder(static_cast<DWORD>(c.border));
    DEVMODEW dm{};
    dm.dmSize = sizeof dm;
    // The extra bits go in when a case gives a width, which is how 0 leaves the paper size out.
    dm.dmFields = DM_PRINTQUALITY | (c.paper_width ? 0x0CU : 0U);
    dm.dmPrintQuality = c.quality;
    dm.dmPaperWidth = c.paper_width;
    dm.dmPaperLength = c.paper_length;
    HDC hdc = Create(&dm);
    ASSERT_TRUE(hdc);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), c.dpi);
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALWIDTH), c.physical_width);
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALOFFSETX), c.offset);
    EXPECT_GT(GetDeviceCaps(hdc, HORZRES), 0);
    DeleteDC(hdc);
    // Puts back the default for the next case: 250 thousandths are 75 units at 300 dpi and 150 at
    // 600.
    SetBorder(250);
  }
}

TEST_F(PdfDocumentTest, EachDocumentIsAFileOfItsOwnAndAnAbortLeavesNone) {
  for (const char16_t* name : {u"One", u"Two"}) {
    HDC hdc = Create();
    ASSERT_GT(Start(hdc, name), 0);
    StartPage(hdc);
    Text(hdc, 100, 100, name);
    EndPage(hdc);
    EndDoc(hdc);
    DeleteDC(hdc);
  }
  // This document has a finished page before it is aborted, so the abort must discard work already
  // handed over.
  HDC aborted = Create();
  ASSERT_GT(Start(aborted, u"Gone"), 0);
  StartPage(aborted);
  Text(aborted, 100, 100, u"Gone");
  EndPage(aborted);
  EXPECT_GT(AbortDoc(aborted), 0);
  DeleteDC(aborted);
  auto files = OutputFiles();
  // Three documents were started and two files are expected, so the aborted one left nothing
  // behind.
  ASSERT_EQ(files.size(), 2u);
  std::vector<std::string> titles;
  for (const auto& f : files) {
    std::string info = Tool("pdfinfo", f);
    EXPECT_EQ(InfoField(info, "Pages"), "1");
    // at(0) throws if a file has no text, which fails the test instead of reading past the end.
    titles.push_back(Squeezed(Tool("pdftotext", f, " -")).at(0));
  }
  // The comparison is ordered, so it relies on OutputFiles listing the documents as they were
  // printed.
  EXPECT_EQ(titles, (std::vector<std::string>{"One", "Two"}));
}

// The printer and its DC can be made without the folder; the error comes when the document starts.
TEST_F(PdfDocumentTest, AFolderPortThatDoesNotExistFailsTheDocument) {
  HANDLE other = AddPrinter(u"PDF Nowhere", u"C:\\NOWHERE\\");
  ASSERT_TRUE(other);
  HDC hdc = CreateDCW(u"WINSPOOL", u"PDF Nowhere", nullptr, nullptr);
  ASSERT_TRUE(hdc);
  EXPECT_EQ(Start(hdc), SP_ERROR);
  // The error code is read right after Start, before another call can replace it.
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  DeleteDC(hdc);
  ClosePrinter(other);
  // The failed start must not have created the folder either.
  EXPECT_FALSE(std::filesystem::exists(root_.HostPath("C:\\NOWHERE")));
}

// An abort procedure receives a DC and a code but no data of the caller's, so the count and the
// stopping point are kept in globals.
int g_abort_calls = 0;
int g_abort_at = 0;  // answer FALSE at this call (0: never)
BOOL CountingAbortProc(HDC, int) {
  ++g_abort_calls;
  // The count is raised before it is compared, so calls are numbered from 1 and a stopping point
  // of 0 is never met.
  return g_abort_calls != g_abort_at;
}

// The page at which the procedure says stop returns SP_APPABORT, and the pages after it return
// SP_ERROR because the job is gone.
TEST_F(PdfDocumentTest, TheAbortProcedureIsAskedOncePerPageAndCanDiscardTheDocument) {
  struct Case {
    const char* what;
    int abort_at;
    int files;
    std::vector<int> answers;  // EndPage of pages 1 to 3
  } cases[] = {
      {"never stops", 0, 1, {1, 1, 1}},
      {"stops at the first page", 1, 0, {SP_APPABORT, SP_ERROR, SP_ERROR}},
      {"stops at the second page", 2, 0, {1, SP_APPABORT, SP_ERROR}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& f : OutputFiles()) std::filesystem::remove(f);
    // The counter outlives a case, so it is reset before each one.
    g_abort_calls = 0;
    g_abort_at = c.abort_at;
    HDC hdc = Create();
    EXPECT_EQ(SetAbortProc(hdc, &CountingAbortProc), 1);
    DOCINFOA info{sizeof(DOCINFOA), "Aborted", nullptr, "EMF", 0};
    ASSERT_GT(StartDocA(hdc, &info), 0);
    std::vector<int> answers;
    for (int page = 0; page < 3; ++page) {
      // The loop goes on after a stop on purpose of the check: the later pages must fail in
      // EndPage.
      StartPage(hdc);
      Text(hdc, 100, 100, u"page");
      answers.push_back(EndPage(hdc));
    }
    EXPECT_EQ(answers, c.answers);
    // After a stop the procedure is not asked again: stopping at page 2 gives 2 calls, although
    // three pages were tried.
    EXPECT_EQ(g_abort_calls, c.abort_at == 0 ? 3 : c.abort_at);
    // EndDoc still runs after a stop and must not bring the file back: in the third case page 1
    // had succeeded, yet no file is expected.
    EndDoc(hdc);
    DeleteDC(hdc);
    EXPECT_EQ(static_cast<int>(OutputFiles().size()), c.files);
  }
}

HDC g_drawn_on = nullptr;
BOOL DrawingAbortProc(HDC hdc, int) {
  // A message handler that draws while the page is being handed over.
  g_drawn_on = hdc;
  // The answer reports the outcome: if the drawing succeeds it returns FALSE, which would stop the
  // job and make EndPage fail. A refused drawing lets the page go through.
  return TextOutW(hdc, 100, 400, u"intruder", 8) ? FALSE : TRUE;
}

TEST_F(PdfDocumentTest, DrawingFromTheAbortProcedureIsRefused) {
  HDC hdc = Create();
  SetAbortProc(hdc, &DrawingAbortProc);
  ASSERT_GT(Start(hdc), 0);
  StartPage(hdc);
  Text(hdc, 100, 100, u"owner");
  EXPECT_EQ(EndPage(hdc), 1);
  // Shows that the procedure did run, and on this DC; without it the test would also pass if it
  // were never called.
  EXPECT_EQ(g_drawn_on, hdc);
  EndDoc(hdc);
  DeleteDC(hdc);
  EXPECT_EQ(Squeezed(Tool("pdftotext", OnlyOutput(), " -")), std::vector<std::string>{"owner"});
}

TEST_F(PdfDocumentTest, APinnedClockGivesTheSameFileEveryRun) {
  ASSERT_TRUE(PinRootClock(1767225600, 0));  // 2026-01-01 00:00 UTC
  std::vector<std::string> bytes;
  for (int run = 0; run < 2; ++run) {
    // Clears the first run's output, so that each run reads its own file.
    for (const auto& f : OutputFiles()) std::filesystem::remove(f);
    HDC hdc = Create();
    ASSERT_GT(Start(hdc), 0);
    StartPage(hdc);
    Text(hdc, 100, 100, u"Same every time");
    EndPage(hdc);
    EndDoc(hdc);
    DeleteDC(hdc);
    std::ifstream in(OnlyOutput(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    bytes.push_back(s.str());
  }
  // The files are compared byte for byte, so anything that varies between runs, such as a date,
  // would show.
  EXPECT_EQ(bytes[0], bytes[1]);
  // The second run's file is still there. Finding the year in it shows that the pinned time was
  // written, not that dates were left out.
  EXPECT_NE(Tool("pdfinfo", OutputFiles().at(0)).find("2026"), std::string::npos);
}

// An unknown face must not lose the text: it is drawn in the fallback, and the file names the face
// really used.
TEST_F(PdfDocumentTest, AFaceFontconfigDoesNotHaveIsDrawnInTheFallbackAndNamedSo) {
  HDC hdc = Create();
  ASSERT_GT(Start(hdc), 0);
  StartPage(hdc);
  HFONT missing = Font(u"No Such Face", 10, 300);
  SelectObject(hdc, missing);
  Text(hdc, 100, 100, u"Fallback text");
  EndPage(hdc);
  EndDoc(hdc);
  DeleteDC(hdc);
  DeleteObject(missing);
  std::string file = OnlyOutput();
  EXPECT_EQ(Squeezed(Tool("pdftotext", file, " -")), std::vector<std::string>{"Fallback text"});
  EXPECT_NE(Tool("pdffonts", file).find("LiberationSans"), std::string::npos);
}

TEST_F(PdfDocumentTest, AnInformationContextAnswersAsTheDcAndDrawsNothing) {
  HDC dc = CreateDCA("WINSPOOL", kPrinterA, nullptr, nullptr);
  HDC ic = CreateICA("WINSPOOL", kPrinterA, nullptr, nullptr);
  ASSERT_TRUE(dc && ic);
  for (int index : {HORZRES, VERTRES, HORZSIZE, VERTSIZE, LOGPIXELSX, LOGPIXELSY, PHYSICALWIDTH, PHYSICALHEIGHT,
                    PHYSICALOFFSETX, PHYSICALOFFSETY, TECHNOLOGY, BITSPIXEL})
    EXPECT_EQ(GetDeviceCaps(ic, index), GetDeviceCaps(dc, index)) << index;
  HFONT arial = Font(u"Arial", 10, 300);
  SelectObject(dc, arial);
  SelectObject(ic, arial);
  SIZE on_dc{}, on_ic{};
  GetTextExtentPoint32W(dc, u"Measured text", 13, &on_dc);
  GetTextExtentPoint32W(ic, u"Measured text", 13, &on_ic);
  EXPECT_EQ(on_ic.cx, on_dc.cx);
  EXPECT_EQ(on_ic.cy, on_dc.cy);
  // Both sizes start at zero, so two failed measurements would compare as equal; this rules that
  // out.
  EXPECT_GT(on_ic.cx, 0);
  // The information context answers questions but refuses to start a document or to draw.
  EXPECT_EQ(Start(ic), SP_ERROR);
  EXPECT_FALSE(TextOutW(ic, 0, 0, u"x", 1));
  EXPECT_FALSE(Rectangle(ic, 0, 0, 10, 10));
  DeleteDC(ic);
  DeleteDC(dc);
  DeleteObject(arial);
  // The printer DC never started a document and the information context was refused one, so the
  // folder stays empty.
  EXPECT_TRUE(OutputFiles().empty());
}

}  // namespace
}  // namespace lumaro::test
