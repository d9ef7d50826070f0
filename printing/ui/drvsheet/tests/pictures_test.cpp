// The pages' pictures: transparent drawing against ImageMagick's own
// compositing of the same BMP, the palette window's palette against the
// BMP's colour map as ImageMagick reads it, the window's placement, and
// the features page's icons and the colour picture as ImageMagick reads them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/resources.h"
#include "platform/paint/icons.h"
#include "platform/testing/test_root.h"
#include "printing/ui/drvsheet/palette_window.h"
#include "printing/ui/drvsheet/trans_bmp.h"
#include "uikit/widgetlib/dib_palette.h"

namespace drvsheet_test {
namespace {

// Checks drawing, palette, placement and icons, for the most part against what ImageMagick's
// command line makes of the same files. Output runs a command and returns what it printed; ReadPpm
// turns a PPM from it into colours in the row order that Ours also uses, so the two vectors
// compare index by index. Bitmaps and palettes are loaded from sheetres.dll, which the fixture
// holds loaded during its tests, while ImageMagick reads the files under SHEETRES_PICTURES. The
// placement and icon tests need neither the module nor the fixture.
constexpr COLORREF kBackground = RGB(10, 200, 30);

// The result is empty both when the pipe cannot be opened and when the command prints nothing, and
// the exit status is not passed on, so callers judge a run by its text.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  // Appending by count keeps the zero bytes of a binary PPM, which a C string append would cut at.
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The pixels of a binary PPM (P6, maxval 255) as RGB triples.
std::vector<COLORREF> ReadPpm(const std::string& bytes, int* w, int* h) {
  int maxval = 0, used = 0;
  // %n is not counted in sscanf's result, so 3 means width, height and maxval were all read. Empty
  // input leaves the caller's sizes as they were.
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", w, h, &maxval, &used) != 3) return {};
  // One whitespace byte separates the header from the pixels: a header "P6 40 36 255" gives used =
  // 12, so the pixels start at byte 13.
  const std::size_t start = static_cast<std::size_t>(used) + 1;
  std::vector<COLORREF> px;
  for (std::size_t i = start; i + 2 < bytes.size() + 1 && px.size() < static_cast<std::size_t>(*w * *h); i += 3)
    px.push_back(RGB(static_cast<BYTE>(bytes[i]), static_cast<BYTE>(bytes[i + 1]), static_cast<BYTE>(bytes[i + 2])));
  return px;
}

class PicturesTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    module_ = LoadLibrary("sheetres.dll");
    ASSERT_TRUE(module_);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when there is no module to free.
    if (module_) FreeLibrary(module_);
  }
  // Our drawing of bitmap 338 into a w x h memory DC of the background colour.
  std::vector<COLORREF> Ours(int w, int h) {
    HDC screen = GetDC(HWND{});
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
    // with it would lose the colours.
    HBITMAP canvas = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(dc, canvas);
    HBRUSH brush = CreateSolidBrush(kBackground);
    RECT all{0, 0, w, h};
    // The fill comes before the picture, so the pixels that transparency leaves alone hold the
    // same background as ImageMagick's canvas.
    FillRect(dc, &all, brush);
    CTransBmp picture;
    picture.Adopt(LoadBitmap(module_, MAKEINTRESOURCE(338)));
    picture.DrawTrans(dc, all);
    std::vector<COLORREF> px;
    // Rows from the top, each left to right, as in a PPM. The mask leaves the three colour bytes
    // that RGB builds.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px.push_back(GetPixel(dc, x, y) & 0xFFFFFF);
    // The canvas must leave the DC first, since GDI does not delete a bitmap that is still
    // selected.
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(HWND{}, screen);
    return px;
  }
  HMODULE module_{};
};

TEST_F(PicturesTest, TransparentDrawingMatchesImageMagick) {
  const std::string bmp = std::string(SHEETRES_PICTURES) + "/338.bmp";
  // Only ImageMagick is told the gravity; DrawTrans gets just the rectangle and has to arrive at
  // the same position itself.
  const struct {
    const char* what;
    int w, h;
    const char* gravity;
  } cases[] = {{"centred in a larger rectangle", 40, 36, "center"},
               {"larger than the rectangle: from its top-left corner", 20, 24, "northwest"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The key colour is the picture's top-left pixel.
    const std::string key = Output("convert '" + bmp + "' -format '%[pixel:p{0,0}]' info:");
    ASSERT_FALSE(key.empty());
    // The canvas colour must stay equal to kBackground. The parentheses confine -transparent to
    // the picture, and -depth 8 gives the one byte per channel that ReadPpm reads.
    const std::string command = "convert -size " + std::to_string(c.w) + "x" + std::to_string(c.h) +
                                " 'xc:rgb(10,200,30)' \\( '" + bmp + "' -transparent '" + key + "' \\) -gravity " +
                                c.gravity + " -composite -depth 8 ppm:-";
    // Zeros make a failed convert show up as a wrong size.
    int w = 0, h = 0;
    const std::vector<COLORREF> theirs = ReadPpm(Output(command), &w, &h);
    ASSERT_EQ(w, c.w);
    ASSERT_EQ(h, c.h);
    const std::vector<COLORREF> ours = Ours(c.w, c.h);
    ASSERT_EQ(ours.size(), theirs.size());
    // Counting gives one failure with a total instead of up to 1440 for the 40 x 36 case.
    int differing = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) differing += ours[i] != theirs[i];
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(PicturesTest, ThePaletteIsThePicturesColourMap) {
  for (int id : {965, 967}) {
    SCOPED_TRACE(id);
    const std::string bmp = std::string(SHEETRES_PICTURES) + "/" + std::to_string(id) + ".bmp";
    // ImageMagick's reading of the colour map: "index: (r,g,b) ..." lines.
    const std::string listing = Output("identify -verbose '" + bmp + "'");
    std::vector<COLORREF> theirs;
    const std::size_t map = listing.find("Colormap:");
    ASSERT_NE(map, std::string::npos) << listing;
    // Here and in the loop, at is the newline before the line to be read. The loop ends at the
    // first line that is not a colour entry, or at the end of the listing.
    std::size_t at = listing.find('\n', map);
    int index = 0, r = 0, g = 0, b = 0;
    while (at != std::string::npos && std::sscanf(listing.c_str() + at + 1, " %d: (%d,%d,%d)", &index, &r, &g, &b) == 4) {
      theirs.push_back(RGB(r, g, b));
      at = listing.find('\n', at + 1);
    }
    HPALETTE palette = widgetlib::LoadBitmapPalette(module_, static_cast<UINT>(id));
    ASSERT_TRUE(palette);
    std::vector<PALETTEENTRY> entries(256);
    // The call returns how many entries it copied, so a 16-colour palette compares 16 colours, not
    // 256.
    const UINT n = GetPaletteEntries(palette, 0, 256, entries.data());
    std::vector<COLORREF> ours;
    for (UINT i = 0; i < n; ++i) ours.push_back(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue));
    EXPECT_EQ(ours, theirs);
    DeleteObject(palette);
  }
}

TEST(PaletteWindowPlacement, EachStylePlacesTheWindowAroundItsAnchor) {
  // The reference is 100 x 40 and the window 40 x 20. Centred, its left is 100 + (100 - 40) / 2 =
  // 130 and its top 50 + (40 - 20) / 2 = 60. Style 9 expects the same place as kAttachTopLeft.
  const RECT reference{100, 50, 200, 90};
  const SIZE size{40, 20};
  const struct {
    int style;
    RECT expected;
  } cases[] = {
      {kAttachTopLeft, {100, 50, 140, 70}}, {kAttachCentre, {130, 60, 170, 80}}, {kAttachRight, {200, 60, 240, 80}},
      {kAttachLeft, {60, 60, 100, 80}},     {kAttachBelow, {130, 90, 170, 110}}, {kAttachAbove, {130, 30, 170, 50}},
      {9, {100, 50, 140, 70}},
  };
  for (const auto& c : cases) {
    const RECT r = CBitmapPaletteWnd::Place(CBitmapPaletteWnd::Anchor(reference, c.style), c.style, size);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
        << "style " << c.style;
  }
}

}  // namespace
}  // namespace drvsheet_test

namespace drvsheet_test {
namespace {

// ImageMagick reads the features page's icons as icon files: each carries
// its marker colour (200, id / 256, id % 256) at its centre and is
// transparent at its key-coloured corner; the colour page's picture 132
// carries its marker too.
TEST(SheetIcons, ImageMagickReadsEachIconWithItsMarker) {
  // Channels run from 0 to 1, so 255 * value + 0.5 cut to an integer rounds to the nearest byte.
  // Alpha is 0 where transparent, 1 where opaque.
  const char* probe =
      "%[fx:int(255*p{C,C}.r+0.5)],%[fx:int(255*p{C,C}.g+0.5)],%[fx:int(255*p{C,C}.b+0.5)],%[fx:p{0,0}.a]";
  auto read = [&](const std::string& file, int centre) {
    std::string format = probe;
    // Every capital C is replaced by the centre coordinate, so the probe may hold that letter only
    // as the placeholder.
    for (std::size_t at; (at = format.find('C')) != std::string::npos;) format.replace(at, 1, std::to_string(centre));
    return Output("convert '" + std::string(SHEETRES_PICTURES) + "/" + file + "' -format '" + format + "' info:");
  };
  for (int id : {101, 102, 609, 610, 660, 661, 662, 663, 664, 665, 1526, 1528, 1529, 1530, 1531}) {
    SCOPED_TRACE(id);
    // Icon 609 gives 609 / 256 = 2 and 609 % 256 = 97, so "200,2,97,0".
    EXPECT_EQ(read(std::to_string(id) + ".ico", 16),
              "200," + std::to_string(id / 256) + "," + std::to_string(id % 256) + ",0");
  }
  EXPECT_EQ(read("132.bmp", 48), "200,0,132,1");
}

}  // namespace
}  // namespace drvsheet_test
