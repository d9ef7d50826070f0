// The drawing entries at their edges: target selection, the raster operation
// table, rectangles, polygons and pixels that record nothing or record as
// something else, landscape points, brushes and pens as realised objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/draw_call.h"
#include "printing/render/bandmill/library_state.h"
#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/tests/drawing_calls.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

using DrawFn = std::function<void(DrawingCalls&)>;

std::unique_ptr<RecordedPage> RecordCalls(const PAGESTUFFtag& page, const DrawFn& draw, std::uint32_t renderer = 15) {
  return RecordEntries(page, [&](RBPAGEHANDLE* h, void* device) {
    DrawingCalls d(h, device);
    draw(d);
  }, renderer);
}

// The red plane of a replayed RGB page as rows of characters: '#' 0, '.'
// 0xFF, '-' 0x80, 'o' anything else.
std::vector<std::string> RedPlane(const PageImage& image, std::uint16_t width, std::uint16_t height) {
  std::vector<std::string> rows;
  for (std::uint16_t y = 0; y < height; ++y) {
    std::string s;
    const std::uint8_t* row = image.bits.data() + static_cast<std::size_t>(y) * 3 * image.widthBytes;
    for (std::uint16_t x = 0; x < width; ++x) {
      s += row[x] == 0 ? '#' : row[x] == 0xFF ? '.' : row[x] == 0x80 ? '-' : 'o';
    }
    rows.push_back(s);
  }
  return rows;
}

TEST(DrawingEntries, Rop2MapsOntoTheTernaryCodes) {
  const std::uint8_t expected[16] = {0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                                     0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};
  DRAWMODE mode{};
  for (int rop2 = 1; rop2 <= 16; ++rop2) {
    mode.Rop2 = static_cast<std::int16_t>(rop2);
    EXPECT_EQ(Rop2ToRop3(&mode), expected[rop2 - 1]) << rop2;
  }
  EXPECT_EQ(Rop2ToRop3(nullptr), 0x88);
}

TEST(DrawingEntries, RectanglesScanLinesAndPolygonsAtTheirEdges) {
  const PAGESTUFFtag page = MakePage(12, 1, 6, 6);
  struct Case {
    const char* what;
    DrawFn draw;
    std::uint8_t fill;  // of the page before the replay
    std::vector<std::string> red;
  };
  const Case cases[] = {
      {"a one-pixel-thin rectangle without pen fills one column",
       [](DrawingCalls& d) {
         RBPHYSBRUSH black = d.Brush(0, 0);
         d.Rectangle(3, 1, 4, 5, nullptr, &black);
       },
       0xFF, {"............", "...#........", "...#........", "...#........", "...#........", "............"}},
      // Every side leaves out its end point, which the next side draws: the
      // bottom right corner too, though the bottom side runs leftwards.
      {"a pen without brush draws only the outline, every corner",
       [](DrawingCalls& d) {
         RBPHYSPEN pen = d.Pen(0, 0);
         RBPHYSBRUSH hollow = d.Brush(1, 0);
         d.Rectangle(1, 1, 7, 5, &pen, &hollow);
       },
       0xFF, {"............", ".######.....", ".#....#.....", ".#....#.....", ".######.....", "............"}},
      {"black, invert and white paint a rectangle without brush or pen",
       [](DrawingCalls& d) {
         d.mode.Rop2 = 1;
         d.Rectangle(0, 0, 3, 6, nullptr, nullptr);
         d.mode.Rop2 = 6;
         d.Rectangle(4, 0, 7, 6, nullptr, nullptr);
         d.mode.Rop2 = 16;
         d.Rectangle(8, 0, 11, 6, nullptr, nullptr);
       },
       0x80, {"###-ooo-...-", "###-ooo-...-", "###-ooo-...-", "###-ooo-...-", "###-ooo-...-", "###-ooo-...-"}},
      {"scan lines without brush or pen record nothing",
       [](DrawingCalls& d) { d.Scanline(2, {{1, 9}}, nullptr, nullptr); },
       0x80, {"------------", "------------", "------------", "------------", "------------", "------------"}},
      {"scan lines under black fill without brush, clamped to the page",
       [](DrawingCalls& d) {
         d.mode.Rop2 = 1;
         d.Scanline(2, {{1, 4}, {6, 20}, {-5, 0}}, nullptr, nullptr);
       },
       0xFF, {"............", "............", ".###..######", "............", "............", "............"}},
      {"a polygon with a pen and no brush is only its outline",
       [](DrawingCalls& d) {
         RBPHYSPEN pen = d.Pen(0, 0);
         d.Polygon({{1, 1}, {9, 1}, {5, 5}, {1, 1}}, true, &pen, nullptr);
       },
       0xFF, {"............", ".########...", "..#.....#...", "...#...#....", "....#.#.....", ".....#......"}},
      // Its vertices are pixels of the outline, as every polygon's are: the
      // outline keeps its last column and row, one past the rectangle's.
      {"a closed axis-aligned polygon with a pen is outlined through its corners",
       [](DrawingCalls& d) {
         RBPHYSPEN pen = d.Pen(0, 0);
         d.Polygon({{1, 1}, {6, 1}, {6, 4}, {1, 4}, {1, 1}}, true, &pen, nullptr);
       },
       0xFF, {"............", ".######.....", ".#....#.....", ".#....#.....", ".######.....", "............"}},
      {"the same polygon filled without pen covers its rectangle",
       [](DrawingCalls& d) {
         RBPHYSBRUSH black = d.Brush(0, 0);
         d.Polygon({{1, 1}, {6, 1}, {6, 4}, {1, 4}, {1, 1}}, true, nullptr, &black);
       },
       0xFF, {"............", ".#####......", ".#####......", ".#####......", "............", "............"}},
      {"a pen polygon fills in the pen's colour, without outline",
       [](DrawingCalls& d) {
         RBPHYSPEN pen = d.Pen(0, 0);
         d.Output(999, {{1, 1}, {9, 1}, {5, 5}, {1, 1}}, &pen, nullptr);
       },
       0xFF, {"............", ".########...", "..######....", "...####.....", "....##......", "............"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto recorded = RecordCalls(page, c.draw);
    ASSERT_EQ(recorded->closeResult, 0);
    EXPECT_EQ(RedPlane(Replay(*recorded, 15, 1, nullptr, nullptr, c.fill), 12, 6), c.red);
  }
}

TEST(DrawingEntries, CallsThatRecordNothingOrRecordAsAnotherCall) {
  const PAGESTUFFtag page = MakePage(64, 2, 20, 20);
  const auto empty = RecordCalls(page, [](DrawingCalls&) {});
  // A closed five-point axis-aligned polygon fills as the rectangle of its
  // corners.
  const auto asRectangle = RecordCalls(page, [](DrawingCalls& d) {
    RBPHYSBRUSH brush = d.Brush(2, 0x0000FF, 3);
    d.Rectangle(5, 4, 30, 33, nullptr, &brush);
  });
  const auto asPolygon = RecordCalls(page, [](DrawingCalls& d) {
    RBPHYSBRUSH brush = d.Brush(2, 0x0000FF, 3);
    EXPECT_EQ(d.Polygon({{30, 4}, {30, 33}, {5, 33}, {5, 4}, {30, 4}}, false, nullptr, &brush), 1);
  });
  EXPECT_EQ(asPolygon->host.spool, asRectangle->host.spool);

  // A complex clip region fails a polygon before anything is recorded.
  SetComplexClipQuery([](void*) { return true; });
  int deviceContext = 0;
  const QXRECT clip{0, 0, 40, 40};
  const auto complex = RecordCalls(page, [&](DrawingCalls& d) {
    RBPHYSBRUSH brush = d.Brush(0, 0);
    d.clip = &clip;
    EXPECT_EQ(d.Output(20, {{1, 1}, {30, 5}, {9, 30}}, nullptr, &brush, nullptr, &deviceContext),
              static_cast<std::int16_t>(0xFFFF));
    d.clip = nullptr;  // without a clip rectangle nothing is asked
    EXPECT_EQ(d.Output(20, {{1, 1}, {30, 5}, {9, 30}}, nullptr, &brush, nullptr, &deviceContext), 1);
  });
  SetComplexClipQuery(nullptr);
  const auto once = RecordCalls(page, [&](DrawingCalls& d) {
    RBPHYSBRUSH brush = d.Brush(0, 0);
    d.Output(20, {{1, 1}, {30, 5}, {9, 30}}, nullptr, &brush);
  });
  EXPECT_EQ(complex->host.spool, once->host.spool);

  // Pixels off the page, and styles without points or pens.
  const auto nothing = RecordCalls(page, [](DrawingCalls& d) {
    for (QXPOINT p : {QXPOINT{-1, 3}, QXPOINT{3, -1}, QXPOINT{64, 3}, QXPOINT{3, 40}}) EXPECT_EQ(d.Pixel(p.x, p.y, 0), 1u);
    EXPECT_EQ(RBPixel(nullptr, nullptr, 1, 1, 0, nullptr), 1u);  // no drawing mode: nothing to do
    RBPHYSPEN nullPen = d.Pen(5, 0);
    EXPECT_EQ(d.Polyline({{0, 0}, {10, 10}}, &nullPen), 1);
    EXPECT_EQ(d.Output(999, {{1, 1}, {5, 1}, {3, 4}}, nullptr, nullptr), 0);
    EXPECT_EQ(d.Output(7, {{1, 1}}, nullptr, nullptr), static_cast<std::int16_t>(0xFFFF));
    EXPECT_EQ(d.Output(80, {}, nullptr, nullptr), 1);
    EXPECT_EQ(d.Output(81, {}, nullptr, nullptr), 1);
  });
  EXPECT_EQ(nothing->host.spool, empty->host.spool);
}

TEST(DrawingEntries, PolygonSetsTooLargeForTheEdgeTableFailWithNothingRecorded) {
  const PAGESTUFFtag page = MakePage(6000, 1, 100, 100);
  // A zigzag of n teeth has 2n monotone chains; the table holds (chains + 1)
  // x 30 bytes below 64 KiB: 2183 chains fit, 2184 do not.
  auto zigzag = [](int chains) {
    std::vector<QXPOINT> points;
    for (int i = 0; i < chains / 2; ++i) {
      points.push_back({static_cast<std::int16_t>(2 * i), 10});
      points.push_back({static_cast<std::int16_t>(2 * i + 1), 50});
    }
    if (chains % 2) points.push_back({static_cast<std::int16_t>(chains), 30});
    return points;
  };
  const auto empty = RecordCalls(page, [](DrawingCalls&) {});
  const auto tooMany = RecordCalls(page, [&](DrawingCalls& d) {
    RBPHYSBRUSH brush = d.Brush(0, 0);
    EXPECT_EQ(d.Polygon(zigzag(2184), true, nullptr, &brush), static_cast<std::int16_t>(0xFFFF));
  });
  EXPECT_EQ(tooMany->host.spool, empty->host.spool);
  const auto fits = RecordCalls(page, [&](DrawingCalls& d) {
    RBPHYSBRUSH brush = d.Brush(0, 0);
    EXPECT_EQ(d.Polygon(zigzag(2182), true, nullptr, &brush), 1);
  });
  EXPECT_GT(fits->host.spool.size(), empty->host.spool.size());
}

TEST(DrawingEntries, PolygonPointCountsOfOldAndCurrentSystems) {
  const PAGESTUFFtag page = MakePage(40, 1, 20, 20);
  const std::vector<QXPOINT> points = {{1, 1}, {10, 1}, {5, 9}, {20, 2}, {35, 2}, {30, 15}, {20, 15}};
  const std::uint32_t wide[2] = {0x00010003, 4};  // only the low 16 bits count
  const std::uint16_t narrow[2] = {3, 4};
  // Two polygons: with point counts, count is the number of polygons.
  auto twoPolygons = [&](const void* counts) {
    return RecordEntries(page, [&](RBPAGEHANDLE* h, void* device) {
      DrawingCalls d(h, device);
      RBPHYSBRUSH brush = d.Brush(0, 0);
      EXPECT_EQ(RBOutput(h, device, 20, 2, points.data(), nullptr, &brush, &d.mode, nullptr, nullptr, counts, nullptr),
                1);
    }, 15);
  };
  const auto current = twoPolygons(wide);
  SetOldSystemPointCounts(true);
  const auto old = twoPolygons(narrow);
  SetOldSystemPointCounts(false);
  EXPECT_EQ(current->host.spool, old->host.spool);
  const PageImage image = Replay(*current, 15);
  const std::vector<std::string> red = RedPlane(image, 40, 20);
  EXPECT_EQ(red[3][5], '#');   // inside the triangle
  EXPECT_EQ(red[8][28], '#');  // inside the quadrilateral
  EXPECT_EQ(red[8][15], '.');  // between them
}

TEST(DrawingEntries, LandscapePointsAndHatches) {
  // A landscape page of height 100 (the caller's y) and width 60.
  PAGESTUFFtag page = MakePage(100, 1, 60, 60);
  page.landscape = 1;
  page.pageExtentX = 60;
  page.pageExtentY = 100;
  std::uint32_t hatchId = 0;
  const auto recorded = RecordEntries(page, [&](RBPAGEHANDLE* h, void* device) {
    DrawingCalls d(h, device);
    EXPECT_EQ(d.Pixel(10, 20, 0x0000FF), 1u);  // recorded at (79, 10)
    RBPHYSBRUSH horizontal = d.Brush(2, 0, 0), diagonal = d.Brush(2, 0, 3), nine = d.Brush(2, 0, 9);
    EXPECT_EQ(lumaro::LoadLE16(horizontal.logical() + 6), 1);
    EXPECT_EQ(lumaro::LoadLE16(diagonal.logical() + 6), 2);
    EXPECT_EQ(lumaro::LoadLE16(nine.logical() + 6), 4);
    d.Rectangle(0, 0, 5, 5, nullptr, &horizontal);
    hatchId = horizontal.cachedId;
  });
  ASSERT_EQ(recorded->closeResult, 0);
  SpoolDecoder decoded(recorded->host.spool, recorded->topIndex);
  ASSERT_TRUE(decoded.ok());
  const std::vector<std::string> records = decoded.BandRecords(1);
  ASSERT_GE(records.size(), 5u);
  // Colours, raster operation, then the one-pixel line at row 10, column 79.
  EXPECT_EQ(records[2], "01 0a");
  EXPECT_EQ(records[3], "03 4f");
  EXPECT_EQ(records[4], "22 00 01");
  // The stored brush object carries the exchanged hatch.
  EXPECT_EQ(lumaro::LoadLE16(decoded.objects().at(hatchId).bytes.data() + kBrushHatchOffset), 1);

  // On a portrait page a hatch index above 5 becomes 4, and 0 to 3 stay.
  const auto portrait = RecordEntries(MakePage(16, 1, 8, 8), [&](RBPAGEHANDLE* h, void* device) {
    DrawingCalls d(h, device);
    RBPHYSBRUSH nine = d.Brush(2, 0, 9), one = d.Brush(2, 0, 1);
    EXPECT_EQ(lumaro::LoadLE16(nine.logical() + 6), 4);
    EXPECT_EQ(lumaro::LoadLE16(one.logical() + 6), 1);
  });
}

TEST(DrawingEntries, ColourInfoFontsAndTargets) {
  TestHost host;
  PAGESTUFFtag page = MakePage(64, 1, 10, 10);
  RBPAGEHANDLE handle{};
  ASSERT_EQ(RBOpenPage(&handle, &page, 0, 0, &host.callbacks(), host.context(), 500000), 0);
  std::uint32_t physical = 0;
  EXPECT_EQ(RBColorInfo(&handle, host.context(), 0x00123456, &physical), 0x00123456u);
  EXPECT_EQ(physical, 0x00123456u);
  EXPECT_EQ(RBColorInfo(&handle, host.context(), 0x00FF00, nullptr), 0x00FF00u);
  EXPECT_EQ(RBEnumDFonts(&handle, host.context(), nullptr, nullptr, nullptr), 1);
  // A memory bitmap of one 8-bit plane has no direct renderer; one of one
  // 1-bit plane has.
  std::vector<std::uint8_t> bits(64, 0xFF);
  QXBITMAP grey{};
  grey.bmWidth = 8, grey.bmHeight = 8, grey.bmWidthBytes = 8, grey.bmPlanes = 1, grey.bmBitsPixel = 8;
  grey.bmBits = bits.data();
  grey.bmDevice = host.context();
  EXPECT_EQ(RBColorInfo(&handle, &grey, 0x123456, &physical), 0u);
  EXPECT_EQ(RBEnumDFonts(&handle, &grey, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(RBPixel(&handle, &grey, 1, 1, 0, nullptr), 1u);
  DRAWMODE mode{};
  mode.Rop2 = 13;
  EXPECT_EQ(RBPixel(&handle, &grey, 1, 1, 0, &mode), 0x80000000u);
  QXBITMAP mono = grey;
  mono.bmBitsPixel = 1, mono.bmWidthBytes = 2;
  EXPECT_EQ(RBEnumDFonts(&handle, &mono, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(RBPixel(&handle, &mono, 3, 2, 0x000000, &mode), 1u);
  EXPECT_EQ(bits[2 * 2], 0xEF);  // drawn at once: column 3 of row 2
  // Sizes of the realised objects, and what RBRealizeObject refuses.
  EXPECT_EQ(RBRealizeObject(&handle, host.context(), 1, nullptr, nullptr, nullptr), 56);
  EXPECT_EQ(RBRealizeObject(&handle, host.context(), -1, nullptr, nullptr, nullptr), 56);
  EXPECT_EQ(RBRealizeObject(&handle, host.context(), 2, nullptr, nullptr, nullptr), 40);
  EXPECT_EQ(RBRealizeObject(&handle, host.context(), -2, nullptr, nullptr, nullptr), 40);
  EXPECT_EQ(RBRealizeObject(&handle, host.context(), 3, nullptr, nullptr, nullptr), 128);
  EXPECT_EQ(RBRealizeObject(&handle, host.context(), 0, nullptr, nullptr, nullptr), 0);
  const tagLOGPEN logical{2, 1, 1, 0x00ABCDEF};
  RBPHYSPEN pen;
  EXPECT_EQ(RBRealizeObject(&handle, &grey, 1, &logical, &pen, nullptr), 0);  // unsupported bitmap
  EXPECT_EQ(RBRealizeObject(&handle, host.context(), 1, &logical, &pen, nullptr), 56);
  EXPECT_EQ(pen.logicalPen.lopnStyle, 2u);
  EXPECT_EQ(lumaro::LoadLE16(pen.brush.logical()), 0);
  EXPECT_EQ(lumaro::LoadLE32(pen.brush.logical() + 2), 0x00ABCDEFu);
  EXPECT_EQ(RBClosePage(&handle, host.context()), 0);
  EXPECT_EQ(host.liveBlocks(), 0);
}

// A dotted outline (4 on, 4 off) walked round the rectangle from its top
// left corner: the dots run on round the corners as one pattern.
TEST(DrawingEntries, DashedOutlineContinuesRoundItsCorners) {
  constexpr std::int16_t kLeft = 2, kTop = 3, kRight = 40, kBottom = 21;
  auto recorded = RecordCalls(MakePage(48, 3, 8, 8), [](DrawingCalls& d) {
    RBPHYSPEN dot = d.Pen(2, 0);
    RBPHYSBRUSH hollow = d.Brush(1, 0);
    d.Rectangle(kLeft, kTop, kRight, kBottom, &dot, &hollow);
  });
  const std::vector<std::string> red = RedPlane(Replay(*recorded, 15), 48, 24);
  std::string walk;
  for (int x = kLeft; x < kRight - 1; ++x) walk += red[kTop][x];
  for (int y = kTop; y < kBottom - 1; ++y) walk += red[y][kRight - 1];
  for (int x = kRight - 1; x > kLeft; --x) walk += red[kBottom - 1][x];
  for (int y = kBottom - 1; y > kTop; --y) walk += red[y][kLeft];
  std::string expected;
  while (expected.size() < walk.size()) expected += "####....";
  expected.resize(walk.size());
  EXPECT_EQ(walk, expected);
}

QXBITMAP Pattern(std::vector<std::uint8_t>& bits, std::uint16_t width, std::uint16_t height, std::uint8_t planes,
                 std::uint8_t bitsPerPixel, std::uint16_t widthBytes) {
  QXBITMAP b{};
  b.bmWidth = width, b.bmHeight = height, b.bmPlanes = planes, b.bmBitsPixel = bitsPerPixel;
  b.bmWidthBytes = widthBytes;
  b.bmBits = bits.data();
  return b;
}

// The pattern object's rows: 8 rows of a one-bit plane (4 bytes each) or of
// three 8-byte planes.
std::vector<std::uint8_t> PatternRows(const RBPHYSBRUSH& brush) {
  const std::uint8_t* o = brush.pattern->image();
  const std::uint32_t size = lumaro::LoadLE32(o + kObjectSizeOffset);
  const std::uint32_t pixels = BitmapPixelOffset(0);
  return std::vector<std::uint8_t>(o + pixels, o + size);
}

TEST(DrawingEntries, PatternBrushes) {
  TestHost host;
  PAGESTUFFtag page = MakePage(64, 1, 10, 10);
  RBPAGEHANDLE handle{};
  ASSERT_EQ(RBOpenPage(&handle, &page, 0, 0, &host.callbacks(), host.context(), 500000), 0);
  DrawingCalls d(&handle, host.context());
  // One bit: rows 0x80 >> r, stored inverted.
  std::vector<std::uint8_t> diagonal(16);
  for (int r = 0; r < 8; ++r) diagonal[2 * r] = static_cast<std::uint8_t>(0x80 >> r);
  QXBITMAP one = Pattern(diagonal, 8, 8, 1, 1, 2);
  RBPHYSBRUSH brush = d.Brush(3, 0, 0, &one);
  ASSERT_EQ(d.realized, 40);
  ASSERT_NE(brush.pattern, nullptr);
  const std::vector<std::uint8_t> rows = PatternRows(brush);
  ASSERT_EQ(rows.size(), 32u);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(rows[4 * r], static_cast<std::uint8_t>(~(0x80 >> r))) << r;
  d.Delete(&brush);
  EXPECT_EQ(brush.pattern, nullptr);

  // Smaller than 8 x 8: repeated when 8 is a multiple of its size, else
  // refused rather than read past its rows.
  std::vector<std::uint8_t> checker = {0x80, 0, 0x40, 0};
  QXBITMAP two = Pattern(checker, 2, 2, 1, 1, 2);
  RBPHYSBRUSH repeated = d.Brush(3, 0, 0, &two);
  ASSERT_EQ(d.realized, 40);
  const std::vector<std::uint8_t> tiled = PatternRows(repeated);
  EXPECT_EQ(tiled[0], 0x55);  // 10101010 inverted
  EXPECT_EQ(tiled[4], 0xAA);
  d.Delete(&repeated);
  std::vector<std::uint8_t> small(6, 0xFF);
  QXBITMAP three = Pattern(small, 3, 3, 1, 1, 2);
  RBPHYSBRUSH refused = d.Brush(3, 0, 0, &three);
  EXPECT_EQ(d.realized, 0);
  EXPECT_EQ(refused.pattern, nullptr);
  QXBITMAP grey = Pattern(small, 1, 1, 1, 8, 2);
  d.Brush(3, 0, 0, &grey);
  EXPECT_EQ(d.realized, 0);  // one 8-bit plane: no pattern of this format

  // Three 8-bit planes, taken plane by plane.
  std::vector<std::uint8_t> colour(8 * 3 * 8);
  for (int r = 0; r < 8; ++r) {
    for (int k = 0; k < 3; ++k) {
      for (int c = 0; c < 8; ++c) colour[(r * 3 + k) * 8 + c] = static_cast<std::uint8_t>(k * 100 + r * 8 + c);
    }
  }
  QXBITMAP rgb = Pattern(colour, 8, 8, 3, 8, 8);
  RBPHYSBRUSH planes = d.Brush(3, 0, 0, &rgb);
  ASSERT_EQ(d.realized, 40);
  EXPECT_EQ(PatternRows(planes), colour);
  d.Delete(&planes);
  EXPECT_EQ(RBClosePage(&handle, host.context()), 0);
  EXPECT_EQ(host.liveBlocks(), 0);

  // On a landscape page the pattern turns a quarter turn clockwise, as the
  // points do: pixel (c, r) comes from the source's (r, 7 - c).
  TestHost landscapeHost;
  PAGESTUFFtag turned = MakePage(64, 1, 10, 10);
  turned.landscape = 1;
  turned.pageExtentX = 10, turned.pageExtentY = 64;
  RBPAGEHANDLE h2{};
  ASSERT_EQ(RBOpenPage(&h2, &turned, 15, 0, &landscapeHost.callbacks(), landscapeHost.context(), 500000), 0);
  DrawingCalls l(&h2, landscapeHost.context());
  RBPHYSBRUSH landscape = l.Brush(3, 0, 0, &rgb);
  const std::vector<std::uint8_t> t = PatternRows(landscape);
  for (int r = 0; r < 8; ++r) {
    for (int k = 0; k < 3; ++k) {
      for (int c = 0; c < 8; ++c) EXPECT_EQ(t[(r * 3 + k) * 8 + c], colour[((7 - c) * 3 + k) * 8 + r]) << r << c;
    }
  }
  l.Delete(&landscape);
  EXPECT_EQ(RBClosePage(&h2, landscapeHost.context()), 0);
}

}  // namespace
}  // namespace bandmill::test
