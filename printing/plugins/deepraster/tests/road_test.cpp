// A colour page recorded through the band renderer's entries and replayed
// through the 24-bit renderer (id 0xFFFF0001, loaded by the host by file
// name) and through the built-in kind 3: the pixels specified alike agree,
// whatever the band layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "platform/testing/test_root.h"
#include "printing/plugins/deepraster/tests/road_host.h"
#include "printing/render/bandmill/rp_capabilities.h"

namespace deepraster::test {
namespace {

constexpr std::uint32_t kColourRenderer = 0xFFFF0001, kThreePlanes = 15;
constexpr std::uint16_t kWidth = 96, kHeight = 49;

PAGESTUFFtag Page(std::uint16_t bands, std::uint16_t width, std::uint16_t height) {
  // Rounded up, so that the last band takes what is left: 49 rows in 3 bands give 17, 17 and 15.
  // Callers must keep (bands - 1) * bandHeight below height, or the unsigned height of the last
  // band would wrap.
  const std::uint16_t bandHeight = static_cast<std::uint16_t>((height + bands - 1) / bands);
  PAGESTUFFtag p{};
  p.resolutionX = p.resolutionY = 300;
  p.printableWidth = width;
  p.pageExtentX = static_cast<std::int16_t>(width);
  p.pageExtentY = p.printableHeight = height;
  p.patternScaleX = p.patternScaleY = p.dashScaleX = p.dashScaleY = 1;
  p.bandCount = bands;
  p.bandHeight = bandHeight;
  p.lastBandHeight = static_cast<std::uint16_t>(height - (bands - 1) * bandHeight);
  p.fixed100 = 100;
  p.listKind = 1;
  return p;
}

using Drawing = std::function<void(const BandmillEntries&, RBPAGEHANDLE*, void* device)>;

struct Replayed {
  std::vector<std::uint8_t> pixels;  // rows of three planes of the page's width
  std::uint32_t memoryLeft = 0;
  int blocksLeft = 0;
};

// Records the drawing once, writes the spool to a file, then renders each band in up to `pieces`
// horizontal strips and puts the strips together into one page. The result therefore has the same
// shape for every layout and can be compared byte by byte. host is declared after entries, so it
// is destroyed first, while the library is still loaded.
Replayed RecordAndReplay(const Drawing& draw, std::uint16_t bands, std::uint32_t renderer, int pieces,
                         std::uint16_t width = kWidth, std::uint16_t height = kHeight) {
  BandmillEntries entries;
  RoadHost host;
  const PAGESTUFFtag page = Page(bands, width, height);
  RBPAGEHANDLE handle{};
  // The function returns a value, which rules out ASSERT_*: a failure is recorded and the run goes
  // on.
  EXPECT_EQ(entries.openPage(&handle, &page, renderer, 0, &host.callbacks(), host.context(), 500000), 0);
  draw(entries, &handle, host.context());
  EXPECT_EQ(entries.closePage(&handle, host.context()), 0);
  // Valid only once closePage has made its last write; the spool file is likewise written after
  // that, so that it holds the whole page.
  const std::uint32_t top = host.lastWrite;
  ReplayPage rp{};
  EXPECT_EQ(entries.replayOpen(&rp, &page, renderer, nullptr, &host.callbacks(), host.context(), host.SpoolFile(), top), 0);
  const std::size_t rowBytes = 3u * width;
  Replayed out;
  out.pixels.assign(rowBytes * height, 0xFF);
  for (std::uint16_t b = 1; b <= bands; ++b) {
    const int rows = b == bands ? page.lastBandHeight : page.bandHeight;
    // Rounded up as well: 17 rows in 4 pieces give strips of 5, 5, 5 and 2. The lower bound of 1
    // keeps the loop advancing.
    const int step = std::max(1, (rows + pieces - 1) / pieces);
    for (int from = 0; from < rows; from += step) {
      const int to = std::min(rows, from + step);
      // Holds just this strip, beginning at row `from` of the band, and starts out white like the
      // page.
      std::vector<std::uint8_t> bits(rowBytes * (to - from), 0xFF);
      QXBITMAP bm{};
      bm.bmWidth = width, bm.bmHeight = static_cast<std::uint16_t>(to - from), bm.bmWidthBytes = width;
      bm.bmPlanes = 3, bm.bmBitsPixel = 8, bm.bmBits = bits.data();
      std::int32_t error = 0;
      BITMAP_OBJ band(&bm, &error);
      // The context refers to a local object, so the pointer is cleared again before band goes out
      // of scope at the end of the strip.
      host.context()->colorBand = &band;
      // Bands count from 1, while the row range is relative to the band and includes its last row,
      // hence to - 1.
      EXPECT_GE(entries.render(&rp, b, &bm, static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to - 1)), 0);
      host.context()->colorBand = nullptr;
      // All bands before this one have the full bandHeight, so strip row 0 lands on page row (b -
      // 1) * bandHeight + from: band 3 of 17-row bands starts at row 34.
      std::copy(bits.begin(), bits.end(), out.pixels.begin() + ((b - 1) * page.bandHeight + from) * rowBytes);
    }
  }
  EXPECT_EQ(entries.replayClose(&rp), 0);
  // Read after replayClose, so whatever is still counted was not given back by the recording or
  // the replay.
  out.memoryLeft = host.memory().GetAmountAllocated();
  out.blocksLeft = host.liveBlocks();
  return out;
}

// The brush belongs to the open page; the drawings hand it back through realize with the negated
// kind, -2, before the page closes. Pen does the same with 1 and -1.
RBPHYSBRUSH Brush(const BandmillEntries& e, RBPAGEHANDLE* h, void* device, std::uint16_t style, std::uint32_t colour,
                  std::uint16_t hatch = 0) {
  RBLOGBRUSH logical{};
  logical.logical.lbStyle = style;
  logical.logical.lbColor = colour;
  logical.logical.lbHatch = hatch;
  RBPHYSBRUSH brush;
  e.realize(h, device, 2, &logical, &brush, nullptr);
  return brush;
}

RBPHYSPEN Pen(const BandmillEntries& e, RBPAGEHANDLE* h, void* device, std::uint32_t style, std::uint32_t colour) {
  const tagLOGPEN logical{style, 1, 1, colour};
  RBPHYSPEN pen;
  e.realize(h, device, 1, &logical, &pen, nullptr);
  return pen;
}

// Fills of solid colours, images and brushes of 0 and 255 under many
// ternary codes, solid lines in copy mode.
void DrawColourPage(const BandmillEntries& e, RBPAGEHANDLE* h, void* device) {
  DRAWMODE mode{};
  mode.Rop2 = 13;  // copy the pen
  mode.bkMode = 1;
  mode.bkColor = 0xFFFFFF;
  mode.TextColor = 0x000000;
  RBPHYSPEN none = Pen(e, h, device, 5, 0);
  // Colours keep red in the low byte: 0x2080F0 is red 240, green 128, blue 32.
  RBPHYSBRUSH orange = Brush(e, h, device, 0, 0x2080F0), blue = Brush(e, h, device, 0, 0xC04010);
  const QXPOINT first[] = {{3, 2}, {60, 30}}, second[] = {{40, 12}, {90, 47}};
  e.output(h, device, 6, 2, first, &none, &orange, &mode, nullptr, nullptr, nullptr, nullptr);
  e.output(h, device, 6, 2, second, &none, &blue, &mode, nullptr, nullptr, nullptr, nullptr);
  // Images of 0 and 255 under codes of every family, with a brush of 0 and 255.
  std::mt19937 random(5);
  std::vector<std::uint8_t> image(3 * 12 * 9);
  // The generator is seeded afresh in each call, so every recording draws the same image. Source
  // and brush hold only 0 and 255, the values on which minimum and maximum act like bitwise AND
  // and OR.
  for (auto& v : image) v = random() & 1 ? 255 : 0;
  QXBITMAP source{};
  source.bmWidth = 12, source.bmHeight = 9, source.bmWidthBytes = 12, source.bmPlanes = 3, source.bmBitsPixel = 8;
  source.bmBits = image.data();
  RBPHYSBRUSH green = Brush(e, h, device, 0, 0x00FF00);
  // Opaque: the built-in kinds leave the band where a source pixel has the
  // background colour in transparent mode, which this renderer does not know.
  mode.bkMode = 2;
  const std::uint8_t codes[] = {0xCC, 0x66, 0x88, 0xEE, 0xB8, 0xE2, 0x17, 0x7E, 0x33, 0x99, 0xC0, 0x5C};
  // Two rows of six images, 15 columns and 21 rows apart: i = 7 lands at (17, 27). With 7-row
  // bands each image, 9 rows high, is cut by two band edges. The code goes into bits 16 to 23 of
  // the operation.
  for (int i = 0; i < 12; ++i) {
    const std::int16_t x = static_cast<std::int16_t>(2 + (i % 6) * 15), y = static_cast<std::int16_t>(6 + (i / 6) * 21);
    e.bitBlt(h, device, x, y, &source, 0, 0, 12, 9, static_cast<std::uint32_t>(codes[i]) << 16, &green, &mode);
  }
  // Solid lines in every direction, copying the pen.
  RBPHYSPEN red = Pen(e, h, device, 0, 0x0000FF);
  // k % 3 - 1 gives the direction across, k / 3 - 1 the direction down, and the length grows with
  // k: k = 2 ends at (66, 13). k = 4 ends where it starts, which covers a line of no length.
  for (int k = 0; k < 8; ++k) {
    const QXPOINT line[] = {{48, 24}, {static_cast<std::int16_t>(48 + (k % 3 - 1) * (10 + 4 * k)),
                                       static_cast<std::int16_t>(24 + (k / 3 - 1) * (7 + 2 * k))}};
    e.output(h, device, 18, 2, line, &red, nullptr, &mode, nullptr, nullptr, nullptr, nullptr);
  }
  for (RBPHYSBRUSH* b : {&orange, &blue, &green}) e.realize(h, device, -2, b, b, nullptr);
  for (RBPHYSPEN* p : {&none, &red}) e.realize(h, device, -1, p, p, nullptr);
}

class ColourRoad : public lumaro::test::RootedTest {};

// DEEPRASTER_ROAD_PNM=file writes the page rendered through this renderer,
// to look at.
void WritePpm(const Replayed& page, std::uint16_t width, std::uint16_t height) {
  const char* path = std::getenv("DEEPRASTER_ROAD_PNM");
  if (path == nullptr) return;
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%u %u\n255\n", width, height);
  for (std::size_t row = 0; row < height; ++row) {
    for (std::size_t x = 0; x < width; ++x) {
      // The page keeps each row as three planes one after the other, while the file wants the
      // three values of a pixel together: row 1, x 2, plane 1 of a 96-wide page is byte (3 + 1) *
      // 96 + 2 = 386.
      for (int k = 0; k < 3; ++k) std::fputc(page.pixels[(row * 3 + k) * width + x], f);
    }
  }
  std::fclose(f);
}

// The built-in kind is rendered once, in 3 uncut bands, as the reference. Since every layout must
// equal it exactly, the layouts are also held equal to each other.
TEST_F(ColourRoad, AgreesWithTheBuiltInKindOnEveryBandLayout) {
  const Replayed builtIn = RecordAndReplay(&DrawColourPage, 3, kThreePlanes, 1);
  // Rendered even when no output file is asked for, so the expectations inside RecordAndReplay
  // count here too.
  WritePpm(RecordAndReplay(&DrawColourPage, 7, kColourRenderer, 3), kWidth, kHeight);
  struct Layout {
    std::uint16_t bands;
    int pieces;
  };
  for (const Layout& l : {Layout{1, 1}, Layout{3, 1}, Layout{7, 1}, Layout{3, 4}, Layout{7, 3}}) {
    SCOPED_TRACE(testing::Message() << l.bands << " bands in " << l.pieces << " pieces");
    const Replayed colour = RecordAndReplay(&DrawColourPage, l.bands, kColourRenderer, l.pieces);
    ASSERT_EQ(colour.pixels.size(), builtIn.pixels.size());
    int differing = 0;
    for (std::size_t i = 0; i < colour.pixels.size(); ++i) differing += colour.pixels[i] != builtIn.pixels[i];
    EXPECT_EQ(differing, 0);
    // Names at most 40 differing bytes per layout, so a badly wrong page does not flood the log;
    // the full count is checked above.
    for (std::size_t i = 0, shown = 0; i < colour.pixels.size() && shown < 40; ++i) {
      if (colour.pixels[i] != builtIn.pixels[i]) {
        ++shown;
        // Undoes the plane layout: with 288 bytes a row, byte 700 is row 2, plane 1, x 28.
        const std::size_t row = i / (3 * kWidth), plane = i % (3 * kWidth) / kWidth, x = i % kWidth;
        ADD_FAILURE() << "at " << x << "," << row << " plane " << plane << ": " << int(colour.pixels[i]) << " not "
                      << int(builtIn.pixels[i]);
      }
    }
    EXPECT_EQ(colour.memoryLeft, 0u);
    EXPECT_EQ(colour.blocksLeft, 0);
  }
}

// Hatched brushes take pattern memory in every band; none is left when the
// page closes.
TEST_F(ColourRoad, PatternMemoryIsGivenBackBandByBand) {
  auto draw = [](const BandmillEntries& e, RBPAGEHANDLE* h, void* device) {
    DRAWMODE mode{};
    mode.Rop2 = 13, mode.bkMode = 2, mode.bkColor = 0xFFFFFF;
    RBPHYSPEN none = Pen(e, h, device, 5, 0);
    for (std::uint16_t hatch = 0; hatch < 6; ++hatch) {
      RBPHYSBRUSH brush = Brush(e, h, device, 2, 0x0000FF, hatch);
      // Each rectangle runs the full height of the page, so all 7 bands need every one of the six
      // patterns.
      const QXPOINT rect[] = {{static_cast<std::int16_t>(hatch * 15), 0}, {static_cast<std::int16_t>(hatch * 15 + 14), 49}};
      e.output(h, device, 6, 2, rect, &none, &brush, &mode, nullptr, nullptr, nullptr, nullptr);
      // The brush is given back long before the replay, so the recorded page has to carry all that
      // hatching needs.
      e.realize(h, device, -2, &brush, &brush, nullptr);
    }
    e.realize(h, device, -1, &none, &none, nullptr);
  };
  const Replayed colour = RecordAndReplay(draw, 7, kColourRenderer, 2);
  EXPECT_EQ(colour.memoryLeft, 0u);
  int red = 0;
  for (std::size_t row = 0; row < kHeight; ++row) {
    // Counts pixels with the first plane at 255 and the second at 0. White paper has 255 in both
    // and does not count, so the memory check cannot pass on an empty page.
    for (int x = 0; x < kWidth; ++x) red += colour.pixels[row * 3 * kWidth + x] == 0xFF && colour.pixels[row * 3 * kWidth + kWidth + x] == 0;
  }
  EXPECT_GT(red, 100) << "the hatches were drawn";
}


// Every line with |dx|, |dy| up to 40 (in steps of 4), each in a cell of its
// own, on a page cut into 7 bands and rendered in 3 pieces a band: solid and
// copying, the line entry sets exactly the pixels of the built-in drawer.
TEST_F(ColourRoad, LinesOfEverySlopeAgreeWithTheBuiltInDrawer) {
  // A line reaches at most 40 pixels from the centre of its cell at 41, so it covers 1 to 81 of 82
  // and never touches a neighbour. Raising the reach means raising kCell.
  constexpr int kCell = 82, kStep = 4, kCells = 80 / kStep + 1;
  auto draw = [](const BandmillEntries& e, RBPAGEHANDLE* h, void* device) {
    DRAWMODE mode{};
    mode.Rop2 = 13, mode.bkMode = 1, mode.bkColor = 0xFFFFFF;
    RBPHYSPEN pen = Pen(e, h, device, 0, 0x0000FF);
    for (int dy = -40; dy <= 40; dy += kStep) {
      for (int dx = -40; dx <= 40; dx += kStep) {
        const int x = (dx + 40) / kStep * kCell + 41, y = (dy + 40) / kStep * kCell + 41;
        const QXPOINT line[] = {{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)},
                                {static_cast<std::int16_t>(x + dx), static_cast<std::int16_t>(y + dy)}};
        e.output(h, device, 18, 2, line, &pen, nullptr, &mode, nullptr, nullptr, nullptr, nullptr);
      }
    }
    e.realize(h, device, -1, &pen, &pen, nullptr);
  };
  // 21 cells of 82 make 1722 pixels, which still fits the signed 16-bit coordinates; 7 bands of
  // 246 rows divide it evenly.
  constexpr std::uint16_t kSide = kCells * kCell;
  const Replayed builtIn = RecordAndReplay(draw, 7, kThreePlanes, 1, kSide, kSide);
  const Replayed colour = RecordAndReplay(draw, 7, kColourRenderer, 3, kSide, kSide);
  ASSERT_EQ(colour.pixels.size(), builtIn.pixels.size());
  int differing = 0, drawn = 0;
  for (std::size_t i = 0; i < colour.pixels.size(); ++i) {
    differing += colour.pixels[i] != builtIn.pixels[i];
    // Counts bytes, not pixels: a red pixel on white sets two of its three planes to 0. The
    // minimum below guards against two empty pages agreeing.
    drawn += builtIn.pixels[i] == 0;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(drawn, 10000);
}

// The library as the band renderer binds it: by file name, its entries by
// name, the brush size query and the stretch entry answering as they must.
TEST_F(ColourRoad, LibraryExportsItsEntries) {
  HMODULE module = LoadLibrary("deepraster.dll");
  ASSERT_NE(module, nullptr);
  for (const char* name : {"RPGetCapabilities", "RPRealizeBrush", "RPPixel", "RPDrawLine", "RPFillScanRows",
                           "RPBitBlt", "RPStretchDIBits"}) {
    EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
  }
  auto get = reinterpret_cast<RPGetCapabilitiesProc>(GetProcAddress(module, "RPGetCapabilities"));
  RPCAPABILITIES table{};
  // A value other than 0 beforehand, so that the check for 0 shows that the call really wrote the
  // field.
  table.flags = 7;
  ASSERT_EQ(get(&table), &table);
  EXPECT_EQ(table.flags, 0);
  EXPECT_EQ(reinterpret_cast<void*>(table.RPBitBlt), reinterpret_cast<void*>(GetProcAddress(module, "RPBitBlt")));
  // A null second argument asks for the size of a brush; with a brush there but null as the third
  // argument, the answer is 0.
  EXPECT_EQ(table.RPRealizeBrush(nullptr, nullptr, nullptr, 0, 0, 0, 0, 0), 28);
  RPBRUSH freed{};
  EXPECT_EQ(table.RPRealizeBrush(nullptr, &freed, nullptr, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(table.RPStretchDIBits(), 1);
  // Comes last, because the pointers in table lead into the library and must not be called once it
  // is released.
  EXPECT_TRUE(FreeLibrary(module));
}

}  // namespace
}  // namespace deepraster::test
