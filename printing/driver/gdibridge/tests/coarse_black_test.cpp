// A printer whose black plane is coarser than its colour: black at 300 dpi
// beside colour at 600. A job of black bars and rectangles beside colour
// rectangles, with a blank band between them, goes through the engine, the
// driver, the virtual printer and the PCL encapsulator to the port; the port
// file is decoded, and every plane row must be the row drawn at its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/testsupport/pcl_raster_reader.h"

namespace gdibridge_test {
namespace {

constexpr const char* kPortFile = "C:\\WINDOWS\\SPOOL\\PORTS\\LPT1.PRN";

using Planes = std::vector<std::vector<std::vector<std::uint8_t>>>;  // [row][plane] bytes, ink set

struct Rect {
  int left, top, right, bottom;
};
// The page's bands are 296 rows high. Black text stand-ins: a line of narrow
// letters and a rule below it, and blocks; the third band is left empty, so
// that it goes to the printer as a blank band, and the fourth has black
// again.
constexpr Rect kBlack[] = {{40, 40, 44, 64},   {50, 40, 54, 64},    {60, 40, 64, 64},  {70, 40, 74, 64},
                           {40, 70, 200, 73},  {60, 120, 180, 200}, {40, 300, 600, 340}, {100, 900, 300, 960}};
// Red beside the text, a strip of it between the black blocks (where the
// black-only stretches end and start again), and red below the blank band.
constexpr Rect kReds[] = {{300, 40, 400, 140}, {300, 220, 400, 250}, {400, 940, 500, 1000}};

void Fill(HDC dc, const Rect& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT rect{r.left, r.top, r.right, r.bottom};
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

class CoarseBlackTest : public UserModeTest {
 protected:
  // A capability file of the simulated printer with lines replaced, made
  // with the capability file tool and named in the printer's data.
  void UseCapabilities(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::ifstream in(SIM_QXT_PATH);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] : changes) {
      const std::size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    }
    const std::string source = lumaro::HostPathOf("C:\\COARSE.QXT");
    std::ofstream(source) << text;
    const std::string command = std::string(QXCBUILD_PATH) + " '" + source + "' '" +
                                lumaro::HostPathOf("C:\\COARSE.QXC") + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    SetText(u"QXCFileName", "~C:\\COARSE.QXC");
  }
  // Black at 300 x 300 beside colour at 600 x 600; `pageFlags` for the
  // encapsulator's page flags line.
  void UseCoarseBlack(const std::string& pageFlags) {
    UseCapabilities({{"kResolution = 600 600", "kResolution = 300 300"},
                     {"colorResolution = 300 300", "colorResolution = 600 600"},
                     {"dye0 = 600 600 1 1", "dye0 = 300 300 1 1"},
                     {"dye1 = 300 300 1 1", "dye1 = 600 600 1 1"},
                     {"dye2 = 300 300 1 1", "dye2 = 600 600 1 1"},
                     {"dye3 = 300 300 1 1", "dye3 = 600 600 1 1"},
                     {"page = 0x80", "page = " + pageFlags}});
  }

  void Print(const std::function<void(HDC)>& draw) {
    const NTDEVMODE devmode = SmallPage(640, 1040);
    HDC dc = Create(&devmode);
    ASSERT_TRUE(dc);
    width_ = GetDeviceCaps(dc, HORZRES);
    height_ = GetDeviceCaps(dc, VERTRES);
    ASSERT_GT(Start(dc), 0);
    ASSERT_GT(StartPage(dc), 0);
    draw(dc);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
  }

  // The port's one page, decoded from its first raster configuration on as
  // one 300-dpi black plane of `blackBytes` and three 600-dpi colour planes
  // of `colourBytes`; black-only stretches configure the black plane alone.
  Planes PortPage(std::size_t blackBytes, std::size_t colourBytes) {
    std::ifstream in(lumaro::HostPathOf(kPortFile), std::ios::binary);
    const std::string port((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = port.find("\033*g");
    EXPECT_NE(at, std::string::npos) << "no raster configuration";
    if (at == std::string::npos) return {};
    testsupport::pcl::PclRasterReader reader({blackBytes, colourBytes, colourBytes, colourBytes});
    reader.SetLayout(1, {blackBytes});
    reader.SetLayout(4, {blackBytes, colourBytes, colourBytes, colourBytes});
    EXPECT_TRUE(reader.Parse(std::vector<std::uint8_t>(port.begin() + static_cast<std::ptrdiff_t>(at), port.end())))
        << reader.error();
    return reader.rows();
  }

  int width_ = 0, height_ = 0;
};

// The planes drawn for row `y` at 600 dpi: the black plane at 300 across,
// cyan empty, magenta and yellow where red is.
std::vector<std::vector<std::uint8_t>> DrawnRow(int y, std::size_t blackBytes, std::size_t colourBytes) {
  std::vector<std::vector<std::uint8_t>> row = {std::vector<std::uint8_t>(blackBytes, 0),
                                                std::vector<std::uint8_t>(colourBytes, 0)};
  const auto set = [](std::vector<std::uint8_t>& bytes, int from, int to) {
    for (int x = from; x < to; ++x) bytes[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  };
  for (const Rect& r : kBlack)
    if (y / 2 >= r.top && y / 2 < r.bottom) set(row[0], r.left, r.right);
  for (const Rect& r : kReds)
    if (y / 2 >= r.top && y / 2 < r.bottom) set(row[1], 2 * r.left, 2 * r.right);
  return {row[0], std::vector<std::uint8_t>(colourBytes, 0), row[1], row[1]};
}

// The first dot where two plane rows differ.
int FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return static_cast<int>(i * 8) + __builtin_clz(static_cast<unsigned>(a[i] ^ b[i]) << 24);
  return -1;
}

bool Dot(const Planes& page, std::size_t plane, int x, int y) {
  // Rows of a black-only stretch carry the black plane alone.
  if (y < 0 || static_cast<std::size_t>(y) >= page.size() || plane >= page[static_cast<std::size_t>(y)].size()) return false;
  const auto& bytes = page[static_cast<std::size_t>(y)][plane];
  return x >= 0 && static_cast<std::size_t>(x / 8) < bytes.size() &&
         (bytes[static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8))) != 0;
}

// With LUMARO_LAYOUT_PNG naming a folder, the decoded page goes there as a
// PNG at the colour's resolution: black from the black plane's dot that
// covers each pixel.
void ShowPage(const Planes& page, int width, const std::string& name) {
  const char* folder = std::getenv("LUMARO_LAYOUT_PNG");
  if (folder == nullptr) return;
  const std::string ppm = std::string(folder) + "/" + name + ".ppm";
  std::ofstream out(ppm, std::ios::binary);
  out << "P6\n" << width << " " << page.size() << "\n255\n";
  for (int y = 0; y < static_cast<int>(page.size()); ++y)
    for (int x = 0; x < width; ++x) {
      const bool k = Dot(page, 0, x / 2, y);
      const char rgb[3] = {static_cast<char>(k || Dot(page, 1, x, y) ? 0 : 255),
                           static_cast<char>(k || Dot(page, 2, x, y) ? 0 : 255),
                           static_cast<char>(k || Dot(page, 3, x, y) ? 0 : 255)};
      out.write(rgb, 3);
    }
  out.close();
  std::system(("convert '" + ppm + "' '" + std::string(folder) + "/" + name + ".png'").c_str());
}

// Black text and rectangles in the bands of the page, with and without the
// encapsulator's black-only areas: every black dot lies under a black
// rectangle of the page and every rectangle is fully black, and the colour
// beside it keeps its place, below a blank band too.
TEST_F(CoarseBlackTest, BlackKeepsItsPlaceAndSizeBesideFinerColour) {
  for (const char* pageFlags : {"0x80", "0xC0"}) {
    SCOPED_TRACE(pageFlags);
    std::filesystem::remove(lumaro::HostPathOf(kPortFile));
    ASSERT_NO_FATAL_FAILURE(UseCoarseBlack(pageFlags));
    ASSERT_NO_FATAL_FAILURE(Print([](HDC dc) {
      for (const Rect& r : kBlack) Fill(dc, r, RGB(0, 0, 0));
      for (const Rect& r : kReds) Fill(dc, r, RGB(255, 0, 0));
    }));
    const std::size_t blackBytes = (static_cast<std::size_t>(width_) + 7) / 8;
    const std::size_t colourBytes = (static_cast<std::size_t>(width_) * 2 + 7) / 8;
    const Planes page = PortPage(blackBytes, colourBytes);
    ShowPage(page, width_ * 2, std::string("coarse_black_") + pageFlags);
    ASSERT_GE(page.size(), static_cast<std::size_t>(height_) * 2);
    int wrong = 0;
    for (int y = 0; y < height_ * 2 && wrong < 5; ++y) {
      const auto drawn = DrawnRow(y, blackBytes, colourBytes);
      for (std::size_t p = 0; p < drawn.size(); ++p) {
        // Rows of a black-only stretch carry the black plane alone.
        const auto& row = page[static_cast<std::size_t>(y)];
        const std::vector<std::uint8_t> printed = p < row.size() ? row[p] : std::vector<std::uint8_t>(drawn[p].size(), 0);
        const int x = FirstDifference(printed, drawn[p]);
        if (x >= 0 && wrong++ < 5) {
          ADD_FAILURE() << "plane " << p << " of row " << y << " (page row " << y / 2 << ") differs from the page drawn at dot "
                        << x << ": " << (Dot(page, p, x, y) ? "ink" : "no ink");
        }
      }
    }
    // Below the page nothing is printed.
    for (std::size_t y = static_cast<std::size_t>(height_) * 2; y < page.size(); ++y)
      for (const auto& plane : page[y])
        for (std::uint8_t b : plane) ASSERT_EQ(b, 0) << "row " << y;
  }
}

}  // namespace
}  // namespace gdibridge_test
