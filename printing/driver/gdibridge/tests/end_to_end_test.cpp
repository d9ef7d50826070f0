// A job from an application's drawing calls to PCL at the printer's port:
// the engine, both halves of the driver, the band renderer's recording and
// replay, the virtual printer and the PCL encapsulator. The port file is
// decoded and compared with planes derived apart from the driver: the same
// calls drawn into a 24-bit memory bitmap of the printable page.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "printing/driver/gdibridge/tests/print_road_fixture.h"

namespace gdibridge_test {
namespace {

// The calls of page `number` (1 or 2) of the job, on a page of 640 x 360.
void DrawPage(HDC dc, int number) {
  const auto fill = [dc](int l, int t, int r, int b, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT rect{l, t, r, b};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  };
  const int shift = number == 2 ? 24 : 0;  // the second page is drawn lower
  fill(40, 40 + shift, 200, 120 + shift, RGB(0, 0, 0));
  fill(60, 200 + shift, 150, 260 + shift, RGB(0, 0, 0));
  PatBlt(dc, 80, 60 + shift, 40, 30, WHITENESS);  // white over part of the first black fill
  const COLORREF colours[] = {RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                              RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 255, 0)};
  for (int i = 0; i < 6; ++i) fill(260 + 56 * i, 40 + shift, 300 + 56 * i, 100 + shift, colours[i]);
  // An L of two rectangles.
  HRGN l = CreateRectRgn(260, 160 + shift, 300, 280 + shift);
  HRGN foot = CreateRectRgn(260, 240 + shift, 380, 280 + shift);
  CombineRgn(l, l, foot, RGN_OR);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRgn(dc, l, blue);
  DeleteObject(blue);
  DeleteObject(foot);
  DeleteObject(l);
  // A rectangle's interior without its outline.
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  HGDIOBJ oldBrush = SelectObject(dc, magenta);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 420, 160 + shift, 520, 240 + shift);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(magenta);
}

// The planes the page must give: black pixels on both 600 dpi black planes
// (2 x 2 each), colour pixels as cyan where red is 0, magenta where green is
// 0 and yellow where blue is 0.
Planes ExpectedPlanes(int number, int width, int height, std::size_t blackBytes, std::size_t colourBytes) {
  const std::vector<std::uint8_t> pixels = MemoryDrawing(width, height, [number](HDC dc) { DrawPage(dc, number); });
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  Planes planes(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    auto& row = planes[static_cast<std::size_t>(y)];
    row = {std::vector<std::uint8_t>(blackBytes), std::vector<std::uint8_t>(blackBytes),
           std::vector<std::uint8_t>(colourBytes), std::vector<std::uint8_t>(colourBytes),
           std::vector<std::uint8_t>(colourBytes)};
    const auto* p = pixels.data() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x, p += 3) {
      const std::uint8_t b = p[0], g = p[1], r = p[2];
      const auto set = [](std::vector<std::uint8_t>& plane, int dot) {
        if (static_cast<std::size_t>(dot / 8) < plane.size()) plane[static_cast<std::size_t>(dot / 8)] |= 0x80 >> (dot % 8);
      };
      if (r == 0 && g == 0 && b == 0) {
        for (int k = 0; k < kBlackFactor; ++k) set(row[0], x * kBlackFactor + k), set(row[1], x * kBlackFactor + k);
      } else {
        if (r == 0) set(row[2], x);
        if (g == 0) set(row[3], x);
        if (b == 0) set(row[4], x);
      }
    }
  }
  return planes;
}

bool Blank(const std::vector<std::vector<std::uint8_t>>& row) {
  for (const auto& plane : row)
    for (std::uint8_t b : plane)
      if (b != 0) return false;
  return true;
}

class EndToEndTest : public PrintRoadTest {
 protected:
  // Prints the two pages; the printable size in page pixels.
  void PrintJob(const NTDEVMODE& devmode) { Print(devmode, 2, DrawPage); }
  // Whether the decoded page is page `number` as drawn; the first
  // differences are reported when `report` is set.
  bool IsPage(const Planes& got, int number, bool report) {
    // The band renderer's page may run past the engine's printable height
    // (the last band always goes out): those rows must be blank.
    Planes want = ExpectedPlanes(number, width_, height_, BlackBytes(), ColourBytes());
    if (got.size() > want.size()) want.resize(got.size(), {std::vector<std::uint8_t>(BlackBytes()),
                                                           std::vector<std::uint8_t>(BlackBytes()),
                                                           std::vector<std::uint8_t>(ColourBytes()),
                                                           std::vector<std::uint8_t>(ColourBytes()),
                                                           std::vector<std::uint8_t>(ColourBytes())});
    int mismatches = 0;
    for (std::size_t r = 0; r < want.size() && mismatches < 5; ++r) {
      if (r >= got.size()) {
        if (Blank(want[r])) continue;
        if (report) ADD_FAILURE() << "page " << number << ": ink missing from row " << r;
        ++mismatches;
        continue;
      }
      for (std::size_t p = 0; p < 5; ++p) {
        std::vector<std::uint8_t> plane = got[r][p];
        plane.resize(want[r][p].size());
        if (plane != want[r][p]) {
          if (report) ADD_FAILURE() << "page " << number << " row " << r << " plane " << p << " differs";
          ++mismatches;
          break;
        }
      }
    }
    return mismatches == 0;
  }
  void ExpectPage(const Planes& got, int number) { IsPage(got, number, true); }

  // A capability file of the simulated printer whose print mode cuts pages
  // into `bands` bands, made with the capability file tool and named in
  // the printer's data.
  void UseBandCount(int bands) { UseCapabilities("bandCount = 8", "bandCount = " + std::to_string(bands)); }
  // A capability file of the simulated printer with every `from` changed
  // to `to`.
  void UseCapabilities(const std::string& from, const std::string& to) {
    std::ifstream in(SIM_QXT_PATH);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    const std::string windows = "C:\\CAPS" + std::to_string(++capabilityFiles_) + ".QXC";
    const std::string source = lumaro::HostPathOf("C:\\BANDS.QXT");
    std::ofstream(source) << text;
    const std::string command =
        std::string(QXCBUILD_PATH) + " '" + source + "' '" + lumaro::HostPathOf(windows) + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    SetText(u"QXCFileName", "~" + windows);
  }
  int capabilityFiles_ = 0;
};

TEST_F(EndToEndTest, ADirectJobPrintsItsPagesAsDrawn) {
  NTDEVMODE devmode = SmallPage(640, 360);
  ASSERT_NO_FATAL_FAILURE(PrintJob(devmode));
  const std::vector<Planes> pages = PortPages();
  ASSERT_EQ(pages.size(), 2u);
  ExpectPage(pages[0], 1);
  ExpectPage(pages[1], 2);
  // Every plane carries ink: black, cyan, magenta and yellow.
  for (std::size_t p = 0; p < 5; ++p) {
    bool inked = false;
    for (const auto& row : pages[0])
      for (std::uint8_t b : row[p]) inked = inked || b != 0;
    EXPECT_TRUE(inked) << "plane " << p;
  }
}

TEST_F(EndToEndTest, ASpooledJobOfTwoCollatedCopiesPrintsThemInOrder) {
  NTDEVMODE devmode = SmallPage(640, 360);
  devmode.dmPublic.dmCopies = 2;
  devmode.dmPublic.dmCollate = 1;
  devmode.dmPublic.dmFields |= DM_COPIES | DM_COLLATE;
  ASSERT_NO_FATAL_FAILURE(PrintJob(devmode));
  const std::vector<Planes> pages = PortPages();
  ASSERT_EQ(pages.size(), 4u);
  // Collated copies print as whole sets in the document's page order.
  const int order[4] = {1, 2, 1, 2};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(IsPage(pages[i], order[i], false) || IsPage(pages[i], order[i], true)) << i;
}

TEST_F(EndToEndTest, OneBandAndSevenBandsGiveTheSamePlanes) {
  NTDEVMODE devmode = SmallPage(640, 360);
  std::vector<Planes> pages[2];
  std::string ports[2];
  const int counts[2] = {1, 7};
  for (int i = 0; i < 2; ++i) {
    ASSERT_NO_FATAL_FAILURE(UseBandCount(counts[i]));
    std::filesystem::remove(lumaro::HostPathOf(kPortFile));
    ASSERT_NO_FATAL_FAILURE(PrintJob(devmode));
    pages[i] = PortPages();
    ports[i] = PortText();
    ASSERT_EQ(pages[i].size(), 2u) << counts[i] << " bands";
    ExpectPage(pages[i][0], 1);
    ExpectPage(pages[i][1], 2);
  }
  EXPECT_NE(ports[0], ports[1]) << "the bands are sent differently";
}

TEST_F(EndToEndTest, BlackIsRoutedByWhatLiesUnderIt) {
  const auto fill = [](HDC dc, int l, int t, int r, int b, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT rect{l, t, r, b};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  };
  ASSERT_NO_FATAL_FAILURE(Print(SmallPage(640, 360), 1, [&](HDC dc, int) {
    fill(dc, 20, 20, 200, 120, RGB(255, 0, 0));
    fill(dc, 60, 40, 120, 80, RGB(0, 0, 0));      // black over red
    fill(dc, 300, 40, 360, 100, RGB(0, 0, 0));    // black with no colour near it
    fill(dc, 400, 150, 600, 300, RGB(255, 0, 0));
    fill(dc, 450, 180, 550, 260, RGB(0, 0, 0));
    fill(dc, 420, 160, 580, 280, RGB(255, 255, 255));  // white over both
  }));
  const std::vector<Planes> pages = PortPages();
  ASSERT_EQ(pages.size(), 1u);
  const Planes& page = pages[0];
  ASSERT_GT(page.size(), 290u);
  const struct {
    const char* what;
    int x, y;
    Ink ink;
  } cases[] = {
      {"red", 30, 30, {false, false, true, true}},
      {"black over red: composite black, no black-plane dots", 90, 60, {false, true, true, true}},
      {"black alone: the black plane only", 330, 70, {true, false, false, false}},
      {"white over black and red: nothing", 500, 220, {false, false, false, false}},
      {"white over red: nothing", 430, 170, {false, false, false, false}},
      {"red beside the white", 410, 290, {false, false, true, true}},
  };
  for (const auto& c : cases) {
    const Ink got = InkAt(page, c.x, c.y);
    EXPECT_TRUE(got == c.ink) << c.what << ": black " << got.black << " cyan " << got.cyan << " magenta "
                              << got.magenta << " yellow " << got.yellow;
  }
}

TEST_F(EndToEndTest, PathsLinesAndStretchedImagesReachThePaper) {
  ASSERT_NO_FATAL_FAILURE(Print(SmallPage(640, 360), 1, [&](HDC dc, int) {
    // A red diamond, filled without an outline.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(dc, red);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const POINT diamond[4] = {{100, 20}, {180, 100}, {100, 180}, {20, 100}};
    Polygon(dc, diamond, 4);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(red);
    // A wide black line with no colour near it.
    HPEN wide = CreatePen(PS_SOLID, 10, RGB(0, 0, 0));
    oldPen = SelectObject(dc, wide);
    MoveToEx(dc, 300, 40, nullptr);
    LineTo(dc, 600, 40);
    SelectObject(dc, oldPen);
    DeleteObject(wide);
    // Two pixels, blue then green, stretched and mirrored: green then blue.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    const std::uint8_t pixels[8] = {255, 0, 0, 0, 255, 0, 0, 0};  // blue, green (blue-green-red bytes)
    StretchDIBits(dc, 500, 150, -200, 100, 0, 0, 2, 1, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
  }));
  const std::vector<Planes> pages = PortPages();
  ASSERT_EQ(pages.size(), 1u);
  const Planes& page = pages[0];
  const struct {
    const char* what;
    int x, y;
    Ink ink;
  } cases[] = {
      {"the filled diamond: red", 100, 100, {false, false, true, true}},
      {"outside the diamond's corner: nothing", 30, 30, {false, false, false, false}},
      {"the wide black line: the black plane only", 450, 40, {true, false, false, false}},
      {"beside the line: nothing", 450, 60, {false, false, false, false}},
      {"the mirrored image's left: green", 350, 200, {false, true, false, true}},
      {"the mirrored image's right: blue", 450, 200, {false, true, true, false}},
  };
  for (const auto& c : cases) {
    const Ink got = InkAt(page, c.x, c.y);
    EXPECT_TRUE(got == c.ink) << c.what << ": black " << got.black << " cyan " << got.cyan << " magenta "
                              << got.magenta << " yellow " << got.yellow;
  }
}

// The box of a page's ink, in page pixels, within [x0, x1) x [y0, y1).
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};
bool InkedAt(const Planes& page, int x, int y) {
  const Ink ink = InkAt(page, x, y);
  return ink.black || ink.cyan || ink.magenta || ink.yellow;
}
Box InkBox(const Planes& page, int x0, int y0, int x1, int y1) {
  Box box;
  for (int y = y0; y < y1 && y < static_cast<int>(page.size()); ++y)
    for (int x = x0; x < x1; ++x)
      if (InkedAt(page, x, y)) {
        box.left = std::min(box.left, x), box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}
bool PlaneInked(const Planes& page, std::size_t plane) {
  for (const auto& row : page)
    for (std::uint8_t b : row[plane])
      if (b != 0) return true;
  return false;
}
// With LUMARO_LAYOUT_PNG naming a folder, the decoded page goes there as a
// PNG for a person to look at: black, cyan, magenta and yellow ink mixed.
void ShowPage(const Planes& page, int width, const std::string& name) {
  if (const char* folder = std::getenv("LUMARO_LAYOUT_PNG")) WritePagePng(page, width, std::string(folder) + "/" + name + ".png");
}

// The layouts lay out the page's whole paper, wider than the small
// printable area the pages are drawn in: they are decoded this wide.
constexpr int kSheetWidth = 2400;

TEST_F(EndToEndTest, FourPagesOnASheetAreTheSamePageReducedInEachCell) {
  NTDEVMODE devmode = SmallPage(640, 360);
  devmode.dmPrivate.pagesPerSheet = 4;
  devmode.dmPrivate.nUpOptions.drawBorders = 0;
  ASSERT_NO_FATAL_FAILURE(Print(devmode, 4, [](HDC dc, int) { DrawPage(dc, 1); }));
  const std::vector<Planes> pages = PortPages(kSheetWidth);
  ASSERT_EQ(pages.size(), 1u);
  const Planes& sheet = pages[0];
  ShowPage(sheet, kSheetWidth, "four_up");
  // The same image in each cell: split the sheet's ink between its two
  // columns and two rows of cells.
  const Box all = InkBox(sheet, 0, 0, kSheetWidth, static_cast<int>(sheet.size()));
  ASSERT_FALSE(all.Empty());
  const int midX = (all.left + all.right) / 2, midY = (all.top + all.bottom) / 2;
  const int rows = static_cast<int>(sheet.size());
  const Box cells[4] = {InkBox(sheet, 0, 0, midX, midY), InkBox(sheet, midX, 0, kSheetWidth, midY),
                        InkBox(sheet, 0, midY, midX, rows), InkBox(sheet, midX, midY, kSheetWidth, rows)};
  for (const Box& c : cells) {
    ASSERT_FALSE(c.Empty());
    EXPECT_EQ(c.Width(), cells[0].Width());
    EXPECT_EQ(c.Height(), cells[0].Height());
  }
  // The page's ink is 540 x 240 pixels; a cell holds it reduced.
  EXPECT_LT(cells[0].Width(), 540 * 6 / 10);
  EXPECT_GT(cells[0].Width(), 540 * 4 / 10);
  for (int k = 1; k < 4; ++k)
    for (int y = 0; y < cells[0].Height(); ++y)
      for (int x = 0; x < cells[0].Width(); ++x)
        ASSERT_TRUE(InkAt(sheet, cells[0].left + x, cells[0].top + y) == InkAt(sheet, cells[k].left + x, cells[k].top + y))
            << "cell " << k << " at " << x << "," << y;
  for (std::size_t p = 0; p < 5; ++p) EXPECT_TRUE(PlaneInked(sheet, p)) << "plane " << p;
}

TEST_F(EndToEndTest, TwoPagesOnASheetLieOneAboveTheOther) {
  NTDEVMODE devmode = SmallPage(640, 360);
  devmode.dmPrivate.pagesPerSheet = 2;
  devmode.dmPrivate.nUpOptions.drawBorders = 0;
  ASSERT_NO_FATAL_FAILURE(PrintJob(devmode));
  const std::vector<Planes> pages = PortPages(kSheetWidth);
  ASSERT_EQ(pages.size(), 1u);
  const Planes& sheet = pages[0];
  ShowPage(sheet, kSheetWidth, "two_up");
  const int rows = static_cast<int>(sheet.size());
  const Box top = InkBox(sheet, 0, 0, kSheetWidth, rows / 2), bottom = InkBox(sheet, 0, rows / 2, kSheetWidth, rows);
  ASSERT_FALSE(top.Empty());
  ASSERT_FALSE(bottom.Empty());
  // The pages lie turned: the page's 540 across become about 240 x 0.6 down.
  EXPECT_GT(top.Height(), top.Width()) << "a turned page";
  for (std::size_t p = 0; p < 5; ++p) EXPECT_TRUE(PlaneInked(sheet, p)) << "plane " << p;
}

TEST_F(EndToEndTest, APosterOfTwoByTwoPrintsFourEnlargedTiles) {
  NTDEVMODE devmode = SmallPage(640, 360);
  devmode.dmPrivate.posterTiles = 2;
  ASSERT_NO_FATAL_FAILURE(Print(devmode, 1, [](HDC dc, int) { DrawPage(dc, 1); }));
  const std::vector<Planes> pages = PortPages();
  ASSERT_EQ(pages.size(), 4u);
  ShowPage(pages[0], width_, "poster_0_0");
  ShowPage(pages[3], width_, "poster_1_1");
  // Tile (0, 0) is the page's top-left quarter twice as large: the first
  // black fill's corner at (40, 40) lies at (80, 80).
  EXPECT_TRUE(InkAt(pages[0], 82, 82).black);
  EXPECT_FALSE(InkedAt(pages[0], 76, 76));
  for (const Planes& tile : pages) EXPECT_FALSE(InkBox(tile, 0, 0, width_, height_).Empty());
}

TEST_F(EndToEndTest, HalfSizeByViewGrowHalvesTheInk) {
  NTDEVMODE devmode = SmallPage(640, 360);
  devmode.dmPrivate.viewGrow = 1;
  devmode.dmPrivate.viewGrowByPercent = 1;
  devmode.dmPrivate.viewGrowPercent = 50;
  ASSERT_NO_FATAL_FAILURE(Print(devmode, 1, [](HDC dc, int) { DrawPage(dc, 1); }));
  const std::vector<Planes> pages = PortPages(kSheetWidth);
  ASSERT_EQ(pages.size(), 1u);
  ShowPage(pages[0], kSheetWidth, "viewgrow_50");
  const Box box = InkBox(pages[0], 0, 0, kSheetWidth, static_cast<int>(pages[0].size()));
  // The page's ink spans 40..580 across and 40..280 down.
  EXPECT_NEAR(box.left, 20, 2);
  EXPECT_NEAR(box.right, 290, 2);
  EXPECT_NEAR(box.top, 20, 2);
  EXPECT_NEAR(box.bottom, 140, 2);
  for (std::size_t p = 0; p < 5; ++p) EXPECT_TRUE(PlaneInked(pages[0], p)) << "plane " << p;
}

// Black text above a colour photo, and a page of text alone: with the
// encapsulator's black-only areas on, the scan information of a full-size
// page must not drop colour from a reduced sheet.
TEST_F(EndToEndTest, ScaledSheetsKeepTheirColourWhereAPageWasBlackOnly) {
  ASSERT_NO_FATAL_FAILURE(UseCapabilities("page = 0x80", "page = 0xC0"));
  const auto draw = [](HDC dc, int number) {
    const auto fill = [dc](int l, int t, int r, int b, COLORREF colour) {
      HBRUSH brush = CreateSolidBrush(colour);
      RECT rect{l, t, r, b};
      FillRect(dc, &rect, brush);
      DeleteObject(brush);
    };
    for (int line = 0; line < 6; ++line) fill(40, 20 + 20 * line, 600, 30 + 20 * line, RGB(0, 0, 0));
    if (number == 1)
      for (int i = 0; i < 8; ++i) fill(40 + 70 * i, 160, 100 + 70 * i, 340, RGB(255 - 30 * i, 40 * i % 256, 200));
    else
      for (int line = 0; line < 8; ++line) fill(40, 160 + 20 * line, 600, 170 + 20 * line, RGB(0, 0, 0));
  };
  for (int layout = 0; layout < 2; ++layout) {
    NTDEVMODE devmode = SmallPage(640, 360);
    if (layout == 0) {
      devmode.dmPrivate.pagesPerSheet = 2;
    } else {
      devmode.dmPrivate.viewGrow = 1;
      devmode.dmPrivate.viewGrowByPercent = 1;
      devmode.dmPrivate.viewGrowPercent = 50;
    }
    std::filesystem::remove(lumaro::HostPathOf(kPortFile));
    ASSERT_NO_FATAL_FAILURE(Print(devmode, 2, draw));
    const std::vector<Planes> pages = PortPages(kSheetWidth);
    ASSERT_FALSE(pages.empty());
    ShowPage(pages[0], kSheetWidth, layout == 0 ? "colour_two_up" : "colour_viewgrow");
    for (std::size_t p = 2; p < 5; ++p)
      EXPECT_TRUE(PlaneInked(pages[0], p)) << (layout == 0 ? "2-up" : "50 %") << ": colour plane " << p;
  }
}

// The ink a landscape page's pixel must give: black on the black planes,
// else cyan, magenta and yellow where red, green and blue are 0.
Ink InkOf(const std::uint8_t* bgr) {
  if (bgr[0] == 0 && bgr[1] == 0 && bgr[2] == 0) return Ink{true, false, false, false};
  return Ink{false, bgr[2] == 0, bgr[1] == 0, bgr[0] == 0};
}

TEST_F(EndToEndTest, LandscapePagesTurnedEitherWayPrintTheirDrawingTurned) {
  // The printer turns landscape pages by the paper's landscape angle. A
  // landscape pixel (x, y) lands on the page's row and column below, where
  // `far` is the page's far edge: found from where the drawing's leftmost
  // (x 40) or topmost (y 40) black lands, every other pixel must follow.
  const struct {
    const char* what;
    const char* angles;
    bool rowsReversed;  // else the columns are
  } cases[] = {
      {"a quarter turn (90): rows follow x, columns run against y", "angles = 0 90", false},
      {"three quarters (270): rows run against x, columns follow y", "angles = 0 270", true},
  };
  constexpr int kWidth = 640, kHeight = 360;
  const std::vector<std::uint8_t> drawn = MemoryDrawing(kWidth, kHeight, [](HDC dc) { DrawPage(dc, 1); });
  const std::size_t stride = (static_cast<std::size_t>(kWidth) * 3 + 3) / 4 * 4;
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(UseCapabilities("angles = 0 90", c.angles));
    std::filesystem::remove(lumaro::HostPathOf(kPortFile));
    NTDEVMODE devmode = SmallPage(kWidth, kHeight);
    devmode.dmPublic.dmOrientation = 2;
    devmode.dmPublic.dmFields |= DM_ORIENTATION;
    ASSERT_NO_FATAL_FAILURE(Print(devmode, 1, [](HDC dc, int) { DrawPage(dc, 1); }));
    ASSERT_EQ(width_, kWidth) << c.what;
    ASSERT_EQ(height_, kHeight) << c.what;
    const std::vector<Planes> pages = PortPages(4000);
    ASSERT_EQ(pages.size(), 1u) << c.what;
    const Planes& page = pages[0];
    // The last row, or the last column, that holds black.
    int last = -1;
    for (std::size_t r = 0; r < page.size(); ++r)
      for (std::size_t plane = 0; plane < 2; ++plane)
        for (std::size_t b = 0; b < page[r][plane].size(); ++b)
          if (const std::uint8_t dots = page[r][plane][b]; dots != 0) {
            const int dot = static_cast<int>(8 * b) + 7 - std::countr_zero(dots);
            last = std::max(last, c.rowsReversed ? static_cast<int>(r) : dot / kBlackFactor);
          }
    ASSERT_GE(last, 0) << c.what << ": black reaches the page";
    const int far = last + 40;
    int mismatches = 0;
    for (int y = 0; y < kHeight && mismatches < 5; ++y)
      for (int x = 0; x < kWidth && mismatches < 5; ++x) {
        const int row = c.rowsReversed ? far - x : x, col = c.rowsReversed ? y : far - y;
        ASSERT_GE(row, 0) << c.what;
        ASSERT_GE(col, 0) << c.what;
        const Ink want = InkOf(drawn.data() + stride * static_cast<std::size_t>(y) + 3 * static_cast<std::size_t>(x));
        const Ink got = static_cast<std::size_t>(row) < page.size() ? InkAt(page, col, row) : Ink{};
        if (!(got == want)) {
          ADD_FAILURE() << c.what << ": landscape (" << x << ", " << y << ") at row " << row << " column " << col
                        << ": black " << got.black << " cyan " << got.cyan << " magenta " << got.magenta
                        << " yellow " << got.yellow;
          ++mismatches;
        }
      }
  }
}

}  // namespace
}  // namespace gdibridge_test
