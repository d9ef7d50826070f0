// What an application may ask that the printer cannot give, through a
// printer DC to the port: custom paper sizes outside the printer's custom
// range, a paper size the printer does not list, and an image stretched far
// beyond the page. Each used to lose the page: a negative shift in the page
// scan tables, a page without its size command whose raster started at the
// paper's corner, a blank page, or an exception out of StretchDIBits.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "printing/driver/gdibridge/tests/print_road_fixture.h"

namespace gdibridge_test {
namespace {

void BlackSquare(HDC dc, int) {
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  RECT square{40, 40, 80, 80};
  FillRect(dc, &square, black);
  DeleteObject(black);
}

// The port's page set-up commands, in order: paper sizes and cursor
// positions.
std::vector<std::string> PageSetUp(const std::string& port) {
  static const std::regex command("\033&l[0-9]+A|\033\\*p[0-9]+[XY]");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(port.begin(), port.end(), command); it != std::sregex_iterator(); ++it)
    found.push_back(it->str().substr(1));
  return found;
}

class HostileInputRoadTest : public PrintRoadTest {
 protected:
  void PrintSquare(const NTDEVMODE& devmode) {
    std::filesystem::remove(lumaro::HostPathOf(kPortFile));
    Print(devmode, 1, BlackSquare);
  }
};

TEST_F(HostileInputRoadTest, CustomSizesOutsideThePrintersRangePrintTheirPage) {
  const struct {
    const char* what;
    std::uint16_t width, length;
  } cases[] = {
      {"zero by zero", 0, 0},
      {"65535 by 65535", 65535, 65535},
      {"zero wide, 65535 long", 0, 65535},
  };
  for (const auto& c : cases) {
    NTDEVMODE devmode = SmallPage(640, 360);
    devmode.dmPublic.dmPaperSize = 274;
    devmode.dmPrivate.customWidth = c.width;
    devmode.dmPrivate.customLength = c.length;
    ASSERT_NO_FATAL_FAILURE(PrintSquare(devmode)) << c.what;
    const std::vector<Planes> pages = PortPages();
    ASSERT_EQ(pages.size(), 1u) << c.what;
    EXPECT_TRUE(InkAt(pages[0], 60, 60).black) << c.what;
    EXPECT_NE(PortText().find("\033&l101A"), std::string::npos) << c.what << ": the custom size command";
  }
}

TEST_F(HostileInputRoadTest, AnUnlistedPaperSizeSendsTheSizeItIsLaidOutOn) {
  NTDEVMODE letter = SmallPage(640, 360);
  letter.dmPublic.dmPaperSize = 1;
  ASSERT_NO_FATAL_FAILURE(PrintSquare(letter));
  const std::vector<std::string> want = PageSetUp(PortText());
  ASSERT_FALSE(want.empty());
  for (std::uint16_t unlisted : {5, 8, 256}) {  // legal, A3, a user size
    NTDEVMODE devmode = letter;
    devmode.dmPublic.dmPaperSize = static_cast<SHORT>(unlisted);
    ASSERT_NO_FATAL_FAILURE(PrintSquare(devmode));
    EXPECT_EQ(PageSetUp(PortText()), want) << "paper " << unlisted << ": laid out on letter, sent as letter";
    const std::vector<Planes> pages = PortPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(InkAt(pages[0], 60, 60).black) << "paper " << unlisted;
  }
}

// Two pixels, blue then green, stretched so that their edge falls at x 320
// of the page and both reach a million pixels beyond it; mirrored, green
// comes first.
void HugeStretch(HDC dc, bool mirrored) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = 1;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  const std::uint8_t pixels[8] = {255, 0, 0, 0, 255, 0, 0, 0};  // blue, green (blue-green-red bytes)
  const int half = 1000000;
  const int x = mirrored ? 320 + half - 1 : 320 - half, width = mirrored ? -2 * half : 2 * half;
  SetLastError(0);
  EXPECT_EQ(StretchDIBits(dc, x, -half, width, 2 * half, 0, 0, 2, 1, pixels, &info, DIB_RGB_COLORS, SRCCOPY), 1);
}

TEST_F(HostileInputRoadTest, AnImageStretchedFarBeyondThePagePrintsWhatThePageShows) {
  const Ink blue{false, true, true, false}, green{false, true, false, true};
  for (bool mirrored : {false, true}) {
    std::filesystem::remove(lumaro::HostPathOf(kPortFile));
    ASSERT_NO_FATAL_FAILURE(Print(SmallPage(640, 360), 1, [&](HDC dc, int) { HugeStretch(dc, mirrored); }));
    const std::vector<Planes> pages = PortPages();
    ASSERT_EQ(pages.size(), 1u) << mirrored;
    const Ink left = InkAt(pages[0], 100, 100), right = InkAt(pages[0], 500, 200);
    EXPECT_TRUE(left == (mirrored ? green : blue)) << "mirrored " << mirrored << ": the left";
    EXPECT_TRUE(right == (mirrored ? blue : green)) << "mirrored " << mirrored << ": the right";
  }
}

}  // namespace
}  // namespace gdibridge_test
