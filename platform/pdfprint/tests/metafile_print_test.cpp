// Page metafiles on the PDF printer: recorded with the printer's information
// context as reference, played onto memory DCs and the printer, and read by
// a metafile reader we did not write.
#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/gdi/printing.h"
#include "platform/pdfprint/tests/pdf_printer_fixture.h"
#include "platform/pdfprint/tools/demo_page.h"

namespace lumaro::test {
namespace {

using MetafilePrintTest = PdfPrinterTest;

// A 24-bit memory DC of the printer's printable area and resolution.
struct PageCanvas {
  // The canvas is sized from the reference's own caps, so one unit on it is one printer unit. The
  // constructor leaves a white page with the bitmap selected, ready to draw on.
  explicit PageCanvas(HDC reference) {
    width = GetDeviceCaps(reference, HORZRES);
    height = GetDeviceCaps(reference, VERTRES);
    dc = CreateCompatibleDC(reference);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down: the first row in memory is the top row of the
    // page.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<uint8_t*>(bits);
    SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // The DC goes first, because GDI does not delete a bitmap that is still selected into a DC.
  ~PageCanvas() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  std::vector<uint8_t> Bytes() const {
    // DIB rows are padded to a multiple of four bytes. At width 2400 a row is 7200 bytes with no
    // padding; at 2401 its 7203 bytes of colour take 7204.
    size_t stride = ((static_cast<size_t>(width) * 24 + 31) / 32) * 4;
    return std::vector<uint8_t>(pixels, pixels + stride * static_cast<size_t>(height));
  }
  int width, height;
  HDC dc;
  HBITMAP bitmap;
  // Points into the DIB section's own memory, so it is valid until the destructor deletes the
  // bitmap.
  uint8_t* pixels = nullptr;
};

// Records the demo page against the reference's resolution. An empty file name keeps the metafile
// in memory, any other writes it to that path. A null handle comes back if recording cannot start;
// otherwise the caller owns the result and must delete it.
HENHMETAFILE RecordPage(HDC reference, const std::string& file) {
  // The description is two strings, each ended by a null, and the literal's own terminator
  // supplies the closing second null. No frame is passed, and the tests below rely on the picture
  // then mapping the whole printable area onto the target rectangle.
  HDC recording = CreateEnhMetaFileA(reference, file.empty() ? nullptr : file.c_str(), nullptr, "Lumaro\0Page\0");
  if (!recording) return HENHMETAFILE{};
  pdfdemo::DrawPage(recording);
  // Closing uses up the recording DC, so it needs no DeleteDC.
  return CloseEnhMetaFile(recording);
}

TEST_F(MetafilePrintTest, ARecordingAnswersAsItsReferenceDoes) {
  HDC ic = CreateICA("WINSPOOL", kPrinterA, nullptr, nullptr);
  ASSERT_TRUE(ic);
  HDC recording = CreateEnhMetaFileA(ic, nullptr, nullptr, nullptr);
  ASSERT_TRUE(recording);
  for (int index : {HORZRES, VERTRES, HORZSIZE, VERTSIZE, LOGPIXELSX, LOGPIXELSY, PHYSICALOFFSETX, PHYSICALWIDTH})
    EXPECT_EQ(GetDeviceCaps(recording, index), GetDeviceCaps(ic, index)) << index;
  HFONT arial = pdfdemo::PointFont(u"Arial", 10, 300, FW_NORMAL, false);
  // The same font goes into both DCs, so a difference in the extents can come only from how each
  // DC measures.
  SelectObject(ic, arial);
  SelectObject(recording, arial);
  SIZE a{}, b{};
  GetTextExtentPoint32W(ic, u"Fax Number", 10, &a);
  GetTextExtentPoint32W(recording, u"Fax Number", 10, &b);
  EXPECT_EQ(a.cx, b.cx);
  EXPECT_EQ(a.cy, b.cy);
  // What it cannot record fails.
  EXPECT_FALSE(Ellipse(recording, 0, 0, 10, 10));
  EXPECT_EQ(SetPixel(recording, 1, 1, 0), CLR_INVALID);
  // The refused calls above must not spoil the recording: it still closes into a valid metafile.
  HENHMETAFILE m = CloseEnhMetaFile(recording);
  EXPECT_TRUE(m);
  DeleteEnhMetaFile(m);
  DeleteDC(ic);
  // The font is deleted last, when neither DC holds it any more.
  DeleteObject(arial);
}

TEST_F(MetafilePrintTest, PlayedOnTheReferencesResolutionItGivesTheDirectPixels) {
  HDC ic = CreateICA("WINSPOOL", kPrinterA, nullptr, nullptr);
  ASSERT_TRUE(ic);
  PageCanvas direct(ic), played(ic);
  pdfdemo::DrawPage(direct.dc);
  HENHMETAFILE m = RecordPage(ic, "");
  ASSERT_TRUE(m);
  // The target is the whole canvas, as large as the area recorded, so the play is one to one and
  // has no scaling to blur the comparison.
  RECT page{0, 0, played.width, played.height};
  EXPECT_TRUE(PlayEnhMetaFile(played.dc, m, &page));
  EXPECT_TRUE(direct.Bytes() == played.Bytes()) << "the played page differs from the drawn one";
  // The DC's own objects and state are back after the play.
  EXPECT_EQ(GetCurrentObject(played.dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  // A fresh DC starts with the system font and an opaque background, and PageCanvas changes
  // neither, so a setting left over from the recording would show here.
  EXPECT_EQ(GetBkMode(played.dc), OPAQUE);
  DeleteEnhMetaFile(m);
  DeleteDC(ic);
}

TEST_F(MetafilePrintTest, PlayedAtHalfTheSizeItScalesFromTheFrame) {
  HDC ic = CreateICA("WINSPOOL", kPrinterA, nullptr, nullptr);
  ASSERT_TRUE(ic);
  PageCanvas half(ic);
  HENHMETAFILE m = RecordPage(ic, "");
  RECT target{0, 0, half.width / 2, half.height / 2};
  EXPECT_TRUE(PlayEnhMetaFile(half.dc, m, &target));
  // The picture lands at half its place, its middle still its colours.
  RECT p = pdfdemo::PictureRect(300);
  // The middle at full size is (left + right) / 2, and halving the page divides it by two again. A
  // picture from 400 to 800 has its middle at 600, which lands at 1200 / 4 = 300.
  COLORREF middle = GetPixel(half.dc, (p.left + p.right) / 4, (p.top + p.bottom) / 4);
  EXPECT_NEAR(GetRValue(middle), 128, 12);
  EXPECT_NEAR(GetGValue(middle), 120, 12);
  EXPECT_EQ(GetBValue(middle), 128);
  // Nothing lands in the lower right quarter.
  EXPECT_EQ(GetPixel(half.dc, half.width * 3 / 4, half.height * 3 / 4), RGB(255, 255, 255));
  DeleteEnhMetaFile(m);
  DeleteDC(ic);
}

// Prints the demo page once, directly or through a metafile, and returns the text pdftotext finds
// in it, or an empty string if no file came out.
std::string PrintedText(PdfPrinterTest& t, bool through_metafile) {
  HDC ic = CreateICA("WINSPOOL", PdfPrinterTest::kPrinterA, nullptr, nullptr);
  HDC hdc = CreateDCA("WINSPOOL", PdfPrinterTest::kPrinterA, nullptr, nullptr);
  DOCINFOA doc{sizeof(DOCINFOA), "Page", nullptr, "EMF", 0};
  StartDocA(hdc, &doc);
  StartPage(hdc);
  if (through_metafile) {
    HENHMETAFILE m = RecordPage(ic, "");
    RECT page{0, 0, GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, VERTRES)};
    PlayEnhMetaFile(hdc, m, &page);
    DeleteEnhMetaFile(m);
  } else {
    pdfdemo::DrawPage(hdc);
  }
  EndPage(hdc);
  EndDoc(hdc);
  DeleteDC(hdc);
  DeleteDC(ic);
  auto files = t.OutputFiles();
  std::string text = files.empty() ? "" : PdfPrinterTest::Tool("pdftotext -layout", files.back(), " -");
  // The output is removed so that the next call finds its own file and not this one.
  for (const auto& f : files) std::filesystem::remove(f);
  return text;
}

TEST_F(MetafilePrintTest, PlayedOntoThePrinterItGivesTheSameText) {
  std::string direct = PrintedText(*this, false), played = PrintedText(*this, true);
  // The direct text is checked against the known lines first; otherwise two empty results would
  // pass as equal.
  EXPECT_EQ(Squeezed(direct), pdfdemo::PageLines());
  EXPECT_EQ(played, direct);
}

TEST_F(MetafilePrintTest, AnOutsideReaderFindsEveryText) {
  HDC ic = CreateICA("WINSPOOL", kPrinterA, nullptr, nullptr);
  std::string file = root_.HostPath("C:\\OUT") + "/page.emf";
  // The metafile is recorded under its drive path and read back under the host path of the same
  // folder.
  HENHMETAFILE m = RecordPage(ic, "C:\\OUT\\page.emf");
  ASSERT_TRUE(m);
  // Deleting the handle of a metafile on disk leaves the file, which the converter reads next.
  DeleteEnhMetaFile(m);
  DeleteDC(ic);
  std::string svg_file = file + ".svg";
  ShellOutput("emf2svg-conv -i '" + file + "' -o '" + svg_file + "' 2>&1");
  std::ifstream in(svg_file);
  std::stringstream svg;
  svg << in.rdbuf();
  ASSERT_FALSE(svg.str().empty()) << "emf2svg-conv read nothing";
  for (const auto& line : pdfdemo::PageLines()) EXPECT_NE(svg.str().find(line), std::string::npos) << line;
}

// Counts this process's open descriptors on a file by reading the links in /proc/self/fd. The path
// must be canonical, since it is compared with the link's text as it stands. The file must also
// still exist, because Linux marks the link of a deleted one.
int DescriptorsOn(const std::string& path) {
  int count = 0;
  DIR* d = opendir("/proc/self/fd");
  for (dirent* e; d && (e = readdir(d));) {
    char target[4096] = {};
    std::string link = std::string("/proc/self/fd/") + e->d_name;
    ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    // readlink writes no terminator, so its result gives the length. It is -1 for "." and "..",
    // which are not links and are skipped.
    if (n > 0 && path == std::string(target, static_cast<size_t>(n))) ++count;
  }
  if (d) closedir(d);
  return count;
}

TEST_F(MetafilePrintTest, APageFileIsClosedWhenRecordedAndGoneWhenDeleted) {
  char temp_dir[MAX_PATH] = {}, name[MAX_PATH] = {};
  ASSERT_GT(GetTempPathA(MAX_PATH, temp_dir), 0u);
  // With 0 as the number, GetTempFileName creates the file as well as naming it, and canonical
  // below needs a file that exists.
  ASSERT_NE(GetTempFileNameA(temp_dir, "PTJ", 0, name), 0u);
  std::string host = std::filesystem::canonical(lumaro::HostPathOf(name)).string();
  HDC ic = CreateICA("WINSPOOL", kPrinterA, nullptr, nullptr);
  HDC recording = CreateEnhMetaFileA(ic, name, nullptr, nullptr);
  ASSERT_TRUE(recording);
  pdfdemo::DrawPage(recording);
  HENHMETAFILE closed = CloseEnhMetaFile(recording);
  ASSERT_TRUE(closed);
  // The metafile handle is still live here, yet it must hold no descriptor on the file.
  EXPECT_EQ(DescriptorsOn(host), 0);
  HENHMETAFILE loaded = GetEnhMetaFileA(name);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(DescriptorsOn(host), 0);
  // A null buffer asks for the size alone, so this compares the lengths of the reloaded and the
  // recorded metafile.
  EXPECT_EQ(GetEnhMetaFileBits(loaded, 0, nullptr), GetEnhMetaFileBits(closed, 0, nullptr));
  DeleteEnhMetaFile(loaded);
  DeleteEnhMetaFile(closed);
  EXPECT_TRUE(DeleteFile(name));
  EXPECT_FALSE(std::filesystem::exists(host));
  DeleteDC(ic);
}

}  // namespace
}  // namespace lumaro::test
