// The page an application is told of (GetDeviceCaps) is the page printed:
// letter and A4, portrait and landscape, with no devmode, with the driver's
// devmode and with an application's own DEVMODE, in a US and a metric
// country. A frame on the printable edge (a 1-pixel rectangle outline round
// the whole page) with marks at its corners is printed to the port and read
// back: it must lie on the sheet's printable edge pixel for pixel as a
// memory DC draws it, and the PCL must place the raster where the printable
// area lies on the paper.
//
// GDIBRIDGE_ROAD_PNG=dir writes each printed sheet there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/codepage.h"
#include "printing/driver/gdibridge/tests/print_road_fixture.h"

namespace gdibridge_test {
namespace {

// A sheet of the simulated printer at 300 dpi, in portrait.
struct Sheet {
  const char* paperEscape;
  int printableWidth, printableLength, left, top, width, length;
};
constexpr Sheet kLetter{"\033&l2A", 2400, 3138, 75, 12, 2550, 3300};
constexpr Sheet kA4{"\033&l26A", 2400, 3321, 39, 12, 2478, 3507};
constexpr int kUS = 1, kGermany = 49;

// The frame on the printable edge and a black mark inside each corner.
void DrawFrame(HDC dc, int width, int height) {
  HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, 0, 0, width, height);
  PatBlt(dc, 4, 4, 60, 30, BLACKNESS);
  PatBlt(dc, width - 64, 4, 60, 30, BLACKNESS);
  PatBlt(dc, 4, height - 34, 60, 30, BLACKNESS);
  PatBlt(dc, width - 64, height - 34, 30, 30, BLACKNESS);
  MoveToEx(dc, 100, height / 2, nullptr);
  LineTo(dc, width - 100, height / 2);
  MoveToEx(dc, width / 2, 100, nullptr);
  LineTo(dc, width / 2, height - 100);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
}

// An application's own DEVMODE, of no driver: the public fields alone.
DEVMODEW ApplicationsDevmode(SHORT paper, SHORT orientation, SHORT copies) {
  DEVMODEW d{};
  std::u16string(kPrinter).copy(d.dmDeviceName, CCHDEVICENAME - 1);
  d.dmSpecVersion = DM_SPECVERSION;
  d.dmSize = sizeof d;
  d.dmFields = DM_PAPERSIZE | DM_ORIENTATION | DM_COPIES;
  d.dmPaperSize = paper;
  d.dmOrientation = orientation;
  d.dmCopies = copies;
  return d;
}

class PageGeometryRoadTest : public PrintRoadTest {
 protected:
  void TearDown() override {
    lumaro::SetRootCountry(kUS);
    PrintRoadTest::TearDown();
  }
  // Prints the frame on a page of a DC made with `devmode` (none when null),
  // `copies` times over, and checks what GetDeviceCaps says against `sheet`
  // and what reaches the port against the memory DC's drawing.
  void PrintAndCheck(const std::string& what, const std::string& png, const DEVMODEW* devmode, const Sheet& sheet,
                     bool landscape, std::size_t copies) {
    SCOPED_TRACE(what);
    std::filesystem::remove(lumaro::HostPathOf(kPortFile));
    HDC dc = CreateDCW(u"WINSPOOL", kPrinter, nullptr, devmode);
    ASSERT_TRUE(dc);
    const int w = GetDeviceCaps(dc, HORZRES), h = GetDeviceCaps(dc, VERTRES);
    const int across = landscape ? sheet.printableLength : sheet.printableWidth;
    const int down = landscape ? sheet.printableWidth : sheet.printableLength;
    EXPECT_EQ(w, across);
    EXPECT_EQ(h, down);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    // Landscape turns the sheet as the band renderer turns the page: the
    // sheet's top is the page's left, its right edge the page's top.
    const int offsetX = landscape ? sheet.top : sheet.left;
    const int offsetY = landscape ? sheet.width - sheet.left - sheet.printableWidth : sheet.top;
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), offsetX);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), offsetY);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), landscape ? sheet.length : sheet.width);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), landscape ? sheet.width : sheet.length);
    ASSERT_GT(Start(dc), 0);
    ASSERT_GT(StartPage(dc), 0);
    DrawFrame(dc, w, h);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    // The PCL: the paper, and the raster's corner at the printable area's.
    const std::string pcl = PortText();
    EXPECT_NE(pcl.find(sheet.paperEscape), std::string::npos);
    const std::string at = "\033*p" + std::to_string(sheet.left) + "X\033*p" + std::to_string(sheet.top) + "Y";
    EXPECT_NE(pcl.find(at), std::string::npos) << "the raster starts at the printable area's corner";

    width_ = sheet.printableWidth;
    const std::vector<Planes> pages = PortPages();
    ASSERT_EQ(pages.size(), copies);
    const std::vector<std::uint8_t> drawn = MemoryDrawing(w, h, [&](HDC memory) { DrawFrame(memory, w, h); });
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    if (const char* folder = std::getenv("GDIBRIDGE_ROAD_PNG")) WritePagePng(pages[0], width_, std::string(folder) + "/" + png + ".png");
    for (const Planes& page : pages) {
      EXPECT_EQ(page.size(), static_cast<std::size_t>(sheet.printableLength)) << "every row of the printable area";
      int mismatches = 0;
      for (int y = 0; y < h && mismatches < 5; ++y)
        for (int x = 0; x < w && mismatches < 5; ++x) {
          const bool want = drawn[stride * static_cast<std::size_t>(y) + 3 * static_cast<std::size_t>(x)] == 0;
          // A landscape pixel (x, y) lies on the sheet at column
          // (printable width - 1 - y), row x.
          const int column = landscape ? sheet.printableWidth - 1 - y : x, row = landscape ? x : y;
          const bool got = static_cast<std::size_t>(row) < page.size() && InkAt(page, column, row).black;
          if (got != want) {
            ADD_FAILURE() << "page pixel (" << x << ", " << y << "): " << (want ? "missing" : "extra");
            ++mismatches;
          }
        }
    }
  }
};

TEST_F(PageGeometryRoadTest, AFrameOnThePrintableEdgeLandsOnIt) {
  NTDEVMODE turned;
  SetDefaultDevModeH(&turned, kPrinter, FALSE, FALSE);
  turned.dmPublic.dmOrientation = 2;  // nothing else changed
  const DEVMODEW ownA4 = ApplicationsDevmode(9, 2, 2);  // A4, landscape
  const struct {
    const char* what;
    const char* png;  // the page's name as a picture
    int country;
    const DEVMODEW* devmode;
    const Sheet& sheet;
    bool landscape;
    std::size_t copies;
  } cases[] = {
      {"no devmode in the US: letter", "letter", kUS, nullptr, kLetter, false, 1},
      {"no devmode in a metric country: A4", "a4", kGermany, nullptr, kA4, false, 1},
      {"the driver's devmode with only its orientation changed", "letter-landscape", kUS, &turned.dmPublic, kLetter, true, 1},
      {"an application's own DEVMODE asking for A4, landscape, 2 copies", "a4-landscape", kUS, &ownA4, kA4, true, 2},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(lumaro::SetRootCountry(c.country));
    PrintAndCheck(c.what, c.png, c.devmode, c.sheet, c.landscape, c.copies);
  }
}

// A devmode asking for a resolution the printer does not print at gets the
// nearest it does, and the page's geometry in its pixels.
TEST_F(PageGeometryRoadTest, A1200DpiDevmodeTakesThePrintersNearestResolution) {
  NTDEVMODE devmode;
  SetDefaultDevModeH(&devmode, kPrinter, FALSE, FALSE);
  devmode.dmPublic.dmPrintQuality = devmode.dmPublic.dmYResolution = 1200;
  devmode.dmPrivate.xResolution = devmode.dmPrivate.yResolution = 1200;
  HDC dc = Create(&devmode);
  ASSERT_TRUE(dc);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2 * kLetter.printableWidth);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 2 * kLetter.printableLength);
  ASSERT_GT(Start(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  PatBlt(dc, 100, 100, 200, 200, BLACKNESS);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const std::string pcl = PortText();
  EXPECT_NE(pcl.find("\033*t600R"), std::string::npos);
  EXPECT_EQ(pcl.find("1200"), std::string::npos) << "no resolution the printer lacks";
}

}  // namespace
}  // namespace gdibridge_test
