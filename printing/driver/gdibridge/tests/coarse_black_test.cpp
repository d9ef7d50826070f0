// A printer whose black plane is coarser than its colour: black at 300 dpi
// beside colour at 600. A job of black bars and rectangles beside a colour
// rectangle goes through the engine, the driver, the virtual printer and the
// PCL encapsulator to the port; the port file is decoded, and the black must
// lie where it was drawn, at its size, on the black plane.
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
// Black text stand-ins: a line of narrow letters and a rule below it, and a
// block; one colour rectangle apart from them puts colour on the page.
constexpr Rect kBlack[] = {{40, 40, 44, 64},   {50, 40, 54, 64},  {60, 40, 64, 64}, {70, 40, 74, 64},
                           {40, 70, 200, 73},  {60, 120, 180, 200}, {40, 300, 600, 340}};
// Red beside the text; a strip of it between the black blocks where the
// page has no black-only stretches.
constexpr Rect kReds[] = {{300, 40, 400, 140}, {300, 220, 400, 250}};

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
    const NTDEVMODE devmode = SmallPage(640, 360);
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

bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Black text and rectangles in both bands of the page, with and without
// the encapsulator's black-only areas: every black dot lies
// under a black rectangle of the page and every rectangle is fully black,
// and the colour beside it keeps its place.
TEST_F(CoarseBlackTest, BlackKeepsItsPlaceAndSizeBesideFinerColour) {
  for (const char* pageFlags : {"0x80", "0xC0"}) {
    SCOPED_TRACE(pageFlags);
    const std::size_t reds = std::string(pageFlags) == "0x80" ? 2 : 1;
    std::filesystem::remove(lumaro::HostPathOf(kPortFile));
    ASSERT_NO_FATAL_FAILURE(UseCoarseBlack(pageFlags));
    ASSERT_NO_FATAL_FAILURE(Print([reds](HDC dc) {
      for (const Rect& r : kBlack) Fill(dc, r, RGB(0, 0, 0));
      for (std::size_t i = 0; i < reds; ++i) Fill(dc, kReds[i], RGB(255, 0, 0));
    }));
    const std::size_t blackBytes = (static_cast<std::size_t>(width_) + 7) / 8;
    const std::size_t colourBytes = (static_cast<std::size_t>(width_) * 2 + 7) / 8;
    const Planes page = PortPage(blackBytes, colourBytes);
    ShowPage(page, width_ * 2, std::string("coarse_black_") + pageFlags);
    ASSERT_GE(page.size(), static_cast<std::size_t>(height_) * 2);
    int wrong = 0;
    for (int y = 0; y < height_ * 2 && wrong < 5; ++y) {
      for (int x = 0; x < width_ * 2 && wrong < 5; ++x) {
        bool black = false;
        for (const Rect& r : kBlack) black = black || Inside(r, x / 2, y / 2);
        bool red = false;
        for (std::size_t i = 0; i < reds; ++i) red = red || Inside(kReds[i], x / 2, y / 2);
        if (x % 2 == 0 && Dot(page, 0, x / 2, y) != black) {
          ADD_FAILURE() << "black at page pixel " << x / 2 << "," << y / 2 << " (row " << y << ") should be " << black;
          ++wrong;
        }
        if (Dot(page, 1, x, y) || Dot(page, 2, x, y) != red || Dot(page, 3, x, y) != red) {
          ADD_FAILURE() << "colour at dot " << x << "," << y << " should be " << (red ? "red" : "white");
          ++wrong;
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
