// The whole print road on one page of every kind of drawing (rectangles, a
// coloured image, a dashed path of a curve and lines, text in an installed
// face), at 300 and
// 600 dpi, with the text drawn before and after the image: the port file's
// planes are checked region by region by the routing rules, and their ink
// against cairo's drawing of the same page, cell by cell.
//
// GDIBRIDGE_ROAD_PNG=dir writes each printed page and cairo's as PNG files.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "printing/driver/gdibridge/tests/print_road_fixture.h"
#include "printing/driver/gdibridge/tests/road_devmode.h"
#include "printing/testsupport/road_page.h"

namespace gdibridge_test {
namespace {

namespace road = testsupport::road;

// Counted in page pixels at both resolutions, so a cell at 600 dpi covers half the paper width of
// one at 300 dpi and the tolerance below shrinks with it.
constexpr int kCell = 8;

// The decoded page read in page pixels of `dpi` (the planes as
// PrintRoadTest::PlaneBytes lays them out).
struct PageInk {
  // A reference, so the Planes must outlive this reader. The test keeps its `pages` vector alive
  // for the whole pass.
  const Planes& planes;
  int dpi;
  // Bits run from the most significant down: dot 10 is byte 1 under mask 0x20. A row or dot
  // outside the decoded data reads as no ink, and a negative y turns into a huge row when cast and
  // ends the same way, so callers may probe past the page's edges.
  bool Dot(std::size_t row, std::size_t plane, int at) const {
    if (row >= planes.size()) return false;
    const auto& bytes = planes[row][plane];
    return at >= 0 && static_cast<std::size_t>(at / 8) < bytes.size() &&
           (bytes[static_cast<std::size_t>(at / 8)] & (0x80 >> (at % 8))) != 0;
  }
  Ink At(int x, int y) const {
    // At 300 dpi black takes two planes at twice the horizontal resolution, and the colours follow
    // in planes 2 to 4. Pixel 10 is black if dot 20 or 21 is set in either black plane, while its
    // cyan is simply dot 10 of plane 2.
    if (dpi == 300) {
      const auto row = static_cast<std::size_t>(y);
      return {Dot(row, 0, 2 * x) || Dot(row, 1, 2 * x) || Dot(row, 0, 2 * x + 1) || Dot(row, 1, 2 * x + 1),
              Dot(row, 2, x), Dot(row, 3, x), Dot(row, 4, x)};
    }
    // At 600 dpi there are four planes with one dot for each page pixel, so the colours sit one
    // plane lower than at 300 dpi.
    const auto row = static_cast<std::size_t>(y);
    return {Dot(row, 0, x), Dot(row, 1, x), Dot(row, 2, x), Dot(row, 3, x)};
  }
  static bool Inked(const Ink& i) { return i.black || i.cyan || i.magenta || i.yellow; }
};


// cairo's page: whether each page pixel is not white.
struct CairoPage {
  int width, height;
  std::vector<bool> inked;
  CairoPage(int dpi, bool textFirst, const std::string& png) {
    // Integer scale from the 300 dpi layout: 1 at 300, 2 at 600. A resolution that is not a
    // multiple of 300 would be rounded down and give the wrong page size.
    const int s = dpi / 300;
    width = road::kPageWidth * s, height = road::kPageHeight * s;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    road::DrawPageCairo(cr, s, textFirst, 2.0 * s);
    cairo_destroy(cr);
    // cairo requires a flush before the pixels are read directly, or drawing still pending could
    // be missed.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are stepped by cairo's stride, which may be larger than 4 * width.
    const int stride = cairo_image_surface_get_stride(surface);
    inked.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const auto* p = data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x;
        // One channel below 200 is enough to count, so pure yellow counts through its blue
        // channel, while a faint antialiased edge such as 230, 230, 230 still passes for white.
        inked[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            p[0] < 200 || p[1] < 200 || p[2] < 200;
      }
    if (!png.empty()) cairo_surface_write_to_png(surface, png.c_str());
    // `data` points into the surface, so the pixels have to be reduced to `inked` before this.
    cairo_surface_destroy(surface);
    // cairo keeps its fonts, and fontconfig's patterns with them, until told.
    cairo_debug_reset_static_data();
  }
};

// Cells of kCell x kCell page pixels holding any ink.
std::vector<std::vector<bool>> Cells(int width, int height, const std::function<bool(int, int)>& inked) {
  // Division drops an incomplete cell at the right and bottom: a width of 1003 gives 125 cells and
  // leaves the last 3 pixels unread.
  std::vector<std::vector<bool>> cells(static_cast<std::size_t>(height / kCell),
                                       std::vector<bool>(static_cast<std::size_t>(width / kCell)));
  for (int cy = 0; cy < height / kCell; ++cy)
    for (int cx = 0; cx < width / kCell; ++cx) {
      bool any = false;
      // Both loop conditions test `any`, so a cell is left at its first inked pixel.
      for (int y = cy * kCell; y < (cy + 1) * kCell && !any; ++y)
        for (int x = cx * kCell; x < (cx + 1) * kCell && !any; ++x) any = inked(x, y);
      cells[static_cast<std::size_t>(cy)][static_cast<std::size_t>(cx)] = any;
    }
  return cells;
}

// The page as a picture: cyan, magenta and yellow taken from white, black
// over all.
void WritePng(const PageInk& ink, int width, int height, const std::string& path) {
  // The picture goes out as a binary PPM first and is then converted by the external pnmtopng. The
  // PPM is removed only if the conversion succeeds.
  const std::string ppm = path + ".ppm";
  FILE* f = std::fopen(ppm.c_str(), "wb");
  // A picture that cannot be opened is skipped without failing the test, whereas a failing
  // conversion does fail it.
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Ink i = ink.At(x, y);
      // Each ink clears the channel it absorbs: cyan with yellow gives 0, 255, 0, which is green,
      // and black clears all three.
      const unsigned char rgb[3] = {static_cast<unsigned char>(i.black || i.cyan ? 0 : 255),
                                    static_cast<unsigned char>(i.black || i.magenta ? 0 : 255),
                                    static_cast<unsigned char>(i.black || i.yellow ? 0 : 255)};
      std::fwrite(rgb, 1, 3, f);
    }
  // Closed before the converter runs, so that the buffered rows are in the file it reads.
  std::fclose(f);
  const std::string command = "pnmtopng '" + ppm + "' > '" + path + "' && rm '" + ppm + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// The parameter is the resolution in dpi.
class FullPageRoadTest : public PrintRoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(FullPageRoadTest, EveryKindOfDrawingReachesThePlanesTheRoutingChooses) {
  const int dpi = GetParam(), s = dpi / 300;
  pageDpi_ = dpi;
  const char* pngDir = std::getenv("GDIBRIDGE_ROAD_PNG");
  for (const bool textFirst : {false, true}) {
    const std::string order = textFirst ? "text before the image" : "text after the image";
    const std::string name = std::to_string(dpi) + (textFirst ? "-text-first" : "-text-last");
    // The port file of an earlier pass is removed, so the pages read below can only come from this
    // one.
    std::remove(lumaro::HostPathOf(kPortFile).c_str());
    // A fatal assertion inside a helper returns only from that helper. This wrapper stops the test
    // as well, before it goes on to read a page that was not printed.
    ASSERT_NO_FATAL_FAILURE(Print(PageAt(dpi), 1, [&](HDC dc, int) { road::DrawPage(dc, s, textFirst); }));
    // The scaled boxes and the cell comparison both rely on the printed page being exactly as wide
    // as cairo's.
    ASSERT_EQ(width_, road::kPageWidth * s);
    const std::vector<Planes> pages = PortPages();
    ASSERT_EQ(pages.size(), 1u) << order;
    const PageInk ink{pages[0], dpi};
    if (pngDir != nullptr) WritePng(ink, width_, height_, std::string(pngDir) + "/road-" + name + ".png");

    // Regions in 300 dpi coordinates, away from the edges.
    const auto count = [&](road::Box b, const std::function<bool(const Ink&)>& is) {
      int n = 0;
      for (int y = b.top * s; y < b.bottom * s; ++y)
        for (int x = b.left * s; x < b.right * s; ++x) n += is(ink.At(x, y));
      return n;
    };
    const auto area = [s](road::Box b) { return (b.right - b.left) * (b.bottom - b.top) * s * s; };
    // Compares all four inks, so an extra ink fails a region just as a missing one does.
    const auto exactly = [](bool k, bool c, bool m, bool y) {
      return [=](const Ink& i) { return i.black == k && i.cyan == c && i.magenta == m && i.yellow == y; };
    };
    const struct {
      const char* what;
      road::Box box;
      std::function<bool(const Ink&)> is;
    } regions[] = {
        {"the free black rectangle: the black plane only", {26, 26, 114, 94}, exactly(true, false, false, false)},
        {"the covered black rectangle: composite black, no black dots", {470, 170, 554, 234},
         exactly(false, true, true, true)},
        {"the image's red", {306, 124, 334, 154}, exactly(false, false, true, true)},
        {"the image's green", {346, 124, 374, 154}, exactly(false, true, false, true)},
        {"the image's blue over the covered black", {406, 124, 414, 154}, exactly(false, true, true, false)},
        {"the image's yellow", {426, 124, 454, 154}, exactly(false, false, false, true)},
        {"white between the objects", {140, 20, 280, 60}, exactly(false, false, false, false)},
    };
    for (const auto& r : regions) EXPECT_EQ(count(r.box, r.is), area(r.box)) << order << ", " << dpi << " dpi: " << r.what;

    const auto black = [](const Ink& i) { return i.black; };
    const auto colour = [](const Ink& i) { return i.cyan || i.magenta || i.yellow; };
    // The strip from x 296 to 304 belongs to neither box, so pixels close to the change from paper
    // to image are not judged by either rule.
    const road::Box textOverWhite{road::kTextX, 60, 296, 120}, textOverImage{304, 60, 372, 120};
    // Only a lower bound, since the share of a box that glyphs cover depends on the face.
    EXPECT_GT(count(textOverWhite, black), area(textOverWhite) / 10) << order << ": the text beside the image";
    EXPECT_EQ(count(textOverWhite, colour), 0) << order << ": black text over white is black only";
    if (textFirst) {
      EXPECT_EQ(count(textOverImage, black), 0) << order << ": the image whites the text out";
    } else {
      // At 300 dpi the box has 68 * 60 = 4080 pixels, so more than 204 of them must be black.
      EXPECT_GT(count(textOverImage, black), area(textOverImage) / 20) << order << ": the text keeps its black dots";
    }
    // Along the dashed path, the curve (a polyline of many short segments)
    // and the line across it: blue with gaps, and no black.
    const auto blue = [](const Ink& i) { return i.cyan && i.magenta && !i.yellow && !i.black; };
    // Looks for blue in the 5 by 5 pixels around the point, rounded to the nearest pixel. The
    // margin absorbs small differences between the ideal curve and the segments drawn; it is 2
    // page pixels at either resolution.
    const auto blueNear = [&](double x, double y) {
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (blue(ink.At(static_cast<int>(x * s + 0.5) + dx, static_cast<int>(y * s + 0.5) + dy))) return true;
      return false;
    };
    const auto dashes = [&](const char* what, const std::function<std::pair<double, double>(double)>& at) {
      int inked = 0, gaps = 0;
      // Takes 384 samples, for t from 0.02 to 0.9775, leaving out both ends of the path.
      for (int i = 8; i < 392; ++i) {
        const auto [x, y] = at(i / 400.0);
        // Each sample raises exactly one of the two counters, so they add up to 384. A path that
        // is not drawn fails the first check below and a solid one fails the second: at least 193
        // samples must be inked and at least 20 must be gaps.
        ++(blueNear(x, y) ? inked : gaps);
      }
      EXPECT_GT(inked, 384 / 2) << order << ", " << dpi << " dpi: " << what << " is drawn";
      EXPECT_GT(gaps, 384 / 20) << order << ", " << dpi << " dpi: " << what << " has gaps";
    };
    dashes("the line", [](double t) {
      return std::pair<double, double>{road::kPathBox.left + t * (road::kPathBox.right - road::kPathBox.left),
                                       road::kLineY};
    });
    dashes("the curve", [](double t) {
      // The weights of a cubic Bézier curve, which add up to 1 for every t; at t = 0.5 they are
      // 1/8, 3/8, 3/8 and 1/8.
      const double u = 1 - t, a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      const auto& p = road::kCurve;
      return std::pair<double, double>{a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
                                       a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
    });
    EXPECT_EQ(count(road::kPathBox, black), 0) << order << ": the blue path puts no black down";

    // The geometry, independent of the routing: the union of all planes'
    // ink against cairo's non-white, in cells, but for a cell's border
    // around each object; the dashed path lies inside cairo's solid one.
    const CairoPage cairo(dpi, textFirst,
                          pngDir != nullptr ? std::string(pngDir) + "/cairo-" + name + ".png" : std::string());
    // Only rows present on both pages are compared. This also keeps every index used below inside
    // `want`, whose columns match because the widths were found equal above.
    const auto road = Cells(width_, std::min(height_, cairo.height),
                            [&](int x, int y) { return PageInk::Inked(ink.At(x, y)); });
    const auto want = Cells(cairo.width, cairo.height, [&](int x, int y) {
      return static_cast<bool>(cairo.inked[static_cast<std::size_t>(y) * static_cast<std::size_t>(cairo.width) +
                                           static_cast<std::size_t>(x)]);
    });
    int stray = 0, missing = 0;
    const int rows = static_cast<int>(road.size()), columns = static_cast<int>(road[0].size());
    for (int cy = 0; cy < rows; ++cy)
      for (int cx = 0; cx < columns; ++cx) {
        // `near` means that cairo has ink in this cell or one of its eight neighbours, `full` that
        // it has ink in all nine. Ink is stray only without `near`, and its absence counts only
        // with `full`, so an object may be off by one cell at its border. A line one cell wide
        // never makes a cell `full`.
        bool near = false, full = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int y = cy + dy, x = cx + dx;
            // Neighbours outside the grid count as blank, so a cell at the page's edge is never
            // `full` and cannot be reported as missing.
            const bool in = y >= 0 && x >= 0 && y < rows && x < columns &&
                            want[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            near = near || in;
            full = full && in;
          }
        const bool got = road[static_cast<std::size_t>(cy)][static_cast<std::size_t>(cx)];
        // The counter rises only for a stray cell. The first three are named, while the rest are
        // still counted for the total checked at the end.
        if (got && !near && ++stray <= 3) ADD_FAILURE() << order << ", " << dpi << " dpi: ink far from cairo's at cell " << cx << "," << cy;
        if (!got && full && ++missing <= 3) ADD_FAILURE() << order << ", " << dpi << " dpi: no ink inside cairo's at cell " << cx << "," << cy;
      }
    EXPECT_EQ(stray + missing, 0) << order << ", " << dpi << " dpi";
  }
}

// Both values are needed to cover both plane layouts that PageInk reads.
INSTANTIATE_TEST_SUITE_P(Resolutions, FullPageRoadTest, ::testing::Values(300, 600));

}  // namespace
}  // namespace gdibridge_test
