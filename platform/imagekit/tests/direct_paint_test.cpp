// Pages painted straight into a plain 32-bit memory or window DC's pixels
// (one-bit cells, grey and colour at their nearest pixels) give what the
// drawing layer's StretchDIBits gives: each case paints
// the same page into two DCs whose pixels have the same layout, one BI_RGB
// (written directly) and one with bit-field masks (left to the drawing
// layer), and each painted pixel is checked against its cell counted here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/imagekit/imagekit.h"
#include "platform/imagekit/tests/kit_test_support.h"
#include "platform/paint/paint.h"
#include "platform/user/window.h"

namespace lumaro::kit::test {
namespace {

// Paints generated pages through KitPaint and checks the pixels in memory, so that a shortcut in
// painting cannot change what is seen. MakePage and MakePatternPage build pages whose content is
// known, Target supplies a DC prefilled with a marker colour, and ExpectedCell or PatternColour
// works out what a painted pixel must be. The marker tells painted pixels from those that a clip
// must leave alone. The display mode is set apart from the paint call and outlasts it, so the
// tests put it back to 0 when they are done.
constexpr int kDcWidth = 170;
constexpr int kDcHeight = 70;
// Pure blue in 0x00RRGGBB. One-bit pages paint only black, white and greys, whose three channels
// are equal, so none of their pixels can be mistaken for it.
constexpr std::uint32_t kUntouched = 0x000000FF;

// A 32-bit DIB section selected into a memory DC, filled with kUntouched.
struct Target {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  // Points into the memory owned by `bitmap`, so it is good only until the destructor deletes
  // that.
  std::uint32_t* pixels = nullptr;

  Target(bool masks, bool bottom_up) {
    // With BI_BITFIELDS and a plain BITMAPINFOHEADER the three masks are read straight after the
    // header, so they must follow it here, while biSize counts the header alone.
    struct {
      BITMAPINFOHEADER h;
      DWORD masks[3];
    } info{};
    info.h.biSize = sizeof info.h;
    info.h.biWidth = kDcWidth;
    // A negative height makes the section top-down, with its first row in memory at the top.
    info.h.biHeight = bottom_up ? kDcHeight : -kDcHeight;
    info.h.biPlanes = 1;
    info.h.biBitCount = 32;
    info.h.biCompression = masks ? BI_BITFIELDS : BI_RGB;
    // The same layout that BI_RGB has at 32 bits, so the pixels of both kinds of target can be
    // compared as whole words.
    info.masks[0] = 0xFF0000, info.masks[1] = 0xFF00, info.masks[2] = 0xFF;
    void* bits = nullptr;
    bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<std::uint32_t*>(bits);
    dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    for (int i = 0; i < kDcWidth * kDcHeight; ++i) pixels[i] = kUntouched;
  }
  ~Target() {
    // The DC goes first, as a bitmap cannot be deleted while it is selected into one.
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  // Pixel (x, y) from the top, whatever the memory order.
  std::uint32_t At(int x, int y, bool bottom_up) const {
    // In a bottom-up section the top row is the last in memory: y = 0 reads row 69.
    return pixels[(bottom_up ? kDcHeight - 1 - y : y) * kDcWidth + x];
  }
};

// A page of short black runs, so that cells hold every count of black.
void MakePage(KitBitmap* b, int width, int height, int perspective, bool zero_is_black) {
  RGBQUAD white{255, 255, 255, 0}, black{0, 0, 0, 0};
  RGBQUAD palette[2] = {zero_is_black ? black : white, zero_is_black ? white : black};
  ASSERT_EQ(KitCreateBitmap(b, width, height, 1, perspective, palette, 2), 1);
  // A fixed seed gives the same page on each run, so a failure can be repeated. The unsigned
  // arithmetic wraps by definition.
  std::uint32_t seed = 12345;
  std::vector<std::uint8_t> row(static_cast<size_t>(b->bytes_per_line));
  for (int y = 0; y < height; ++y) {
    // The whole row starts white, which is all ones where 0 is black; the padding bits are filled
    // with it.
    std::fill(row.begin(), row.end(), zero_is_black ? 0xFF : 0x00);
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      // Makes about 35 pixels in 100 black. The exclusive or turns white into black whichever bit
      // value means black: for x = 10 it flips 0x20 in byte 1.
      if ((seed >> 16) % 100 < 35) row[static_cast<size_t>(x / 8)] ^= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    KitPutRow(b, row.data(), y, b->bytes_per_line);
  }
}

// What a painted pixel must be, counted here cell by cell from the page's
// bits: (i, j) of a source rectangle painted at dw x dh.
std::uint32_t ExpectedCell(const KitBitmap& page, const RECT& src, int dw, int dh, int i, int j, std::uint32_t mode) {
  const int sw = src.right - src.left, sh = src.bottom - src.top;
  // The divisions round down, and the next cell's start is this one's end. With 157 pixels on 9
  // cells, cell 1 is 17 to 34 and cell 2 is 34 to 52, so widths of 17 and 18 mix. When 60 pixels
  // are enlarged to 120, cell 2 would run from 1 to 1; the maximum makes it one pixel wide.
  const int x0 = src.left + i * sw / dw, x1 = std::max(x0 + 1, src.left + (i + 1) * sw / dw);
  const int y0 = src.top + j * sh / dh, y1 = std::max(y0 + 1, src.top + (j + 1) * sh / dh);
  // One shrunk axis is enough for the modes to apply; when neither shrinks, the nearest pixel is
  // taken whatever the mode.
  const bool shrinking = dw < sw || dh < sh;
  const bool one_is_black = page.palette[1].rgbRed == 0;
  std::vector<std::uint8_t> row(static_cast<size_t>(page.bytes_per_line));
  int black = 0;
  for (int y = y0; y < y1; ++y) {
    KitGetRow(&page, row.data(), y, page.bytes_per_line);
    // Counts a pixel when its bit, high bit first, has the value that the palette gives to black.
    for (int x = x0; x < x1; ++x) black += (((row[static_cast<size_t>(x / 8)] >> (7 - x % 8)) & 1) != 0) == one_is_black;
  }
  const int cell = (x1 - x0) * (y1 - y0);
  if (shrinking && (mode & kKitDisplayScaleToGrey)) {
    // The white share of the cell on a scale of 255, rounded to nearest by adding half the
    // divisor: 1 black pixel in 4 gives (3 x 255 + 2) / 4 = 191.
    std::uint32_t v = static_cast<std::uint32_t>(((cell - black) * 255 + cell / 2) / cell);
    return v << 16 | v << 8 | v;
  }
  if (shrinking && (mode & kKitDisplayFavourBlack)) return black > 0 ? 0 : 0xFFFFFF;
  // Without a mode the cell takes its top left pixel, so the row is read again: the loop above
  // left `row` at the cell's last one.
  KitGetRow(&page, row.data(), y0, page.bytes_per_line);
  bool first_black = (((row[static_cast<size_t>(x0 / 8)] >> (7 - x0 % 8)) & 1) != 0) == one_is_black;
  return first_black ? 0 : 0xFFFFFF;
}

class DirectPaintTest : public KitTest {};

TEST_F(DirectPaintTest, OneBitPagesPaintAsTheDrawingLayerPaintsThem) {
  struct Case {
    const char* what;
    int width, height;  // the page
    RECT src, dest;
    std::uint32_t mode;
    // This clip is an argument of KitPaint, while `dc_clip` is set on the DC itself. The defaults
    // cut nothing off, as they cover the whole target and more than the largest page.
    RECT dest_clip = {0, 0, kDcWidth, kDcHeight};
    RECT dc_clip = {0, 0, kDcWidth, kDcHeight};
    RECT src_clip = {0, 0, 10000, 10000};
    POINT viewport = {0, 0};
    bool bottom_up_dc = false;
    bool zero_is_black = false;
    int perspective = kKitBottomUp;
  } cases[] = {
      {"full size, an odd width", 157, 53, {0, 0, 157, 53}, {3, 5, 160, 58}, 0},
      {"full size from bit 5 of a byte", 157, 53, {5, 2, 150, 50}, {0, 0, 145, 48}, 0},
      {"full size, clipped to start inside a byte", 157, 53, {0, 0, 157, 53}, {0, 0, 157, 53}, 0, {11, 3, 150, 40}},
      {"half, scale to grey", 157, 53, {0, 0, 156, 52}, {1, 1, 79, 27}, kKitDisplayScaleToGrey},
      {"half from an odd column, favour black", 157, 53, {3, 1, 155, 53}, {2, 4, 78, 30}, kKitDisplayFavourBlack},
      {"half, normal, an odd number of cells", 157, 53, {0, 0, 154, 52}, {0, 0, 77, 26}, 0},
      {"quarter, grey, the destination clipped at an odd column", 157, 53, {0, 0, 156, 52}, {10, 10, 49, 23},
       kKitDisplayScaleToGrey, {13, 11, 40, 20}},
      {"quarter, normal, from column 7", 157, 53, {7, 0, 155, 52}, {0, 0, 37, 13}, 0},
      {"eighth, favour black", 157, 53, {1, 0, 153, 48}, {4, 4, 23, 10}, kKitDisplayFavourBlack},
      {"two across and three down, grey", 157, 53, {0, 0, 156, 51}, {0, 0, 78, 17}, kKitDisplayScaleToGrey},
      {"a third across: no table", 157, 53, {0, 0, 156, 52}, {0, 0, 52, 26}, kKitDisplayScaleToGrey},
      {"cells of 17 and 18 pixels, favour black", 157, 53, {0, 0, 157, 53}, {0, 0, 9, 3}, kKitDisplayFavourBlack},
      {"cells of 17 and 18 pixels from an odd column, grey", 157, 53, {3, 1, 157, 53}, {2, 2, 11, 5},
       kKitDisplayScaleToGrey},
      {"cells of 300 rows, grey: counted one by one", 157, 600, {0, 0, 156, 600}, {0, 0, 39, 2},
       kKitDisplayScaleToGrey},
      {"cells wider than eight bytes, favour black, 0 black", 157, 53, {1, 0, 157, 53}, {0, 0, 2, 2},
       kKitDisplayFavourBlack, {0, 0, kDcWidth, kDcHeight}, {0, 0, kDcWidth, kDcHeight}, {0, 0, 10000, 10000},
       {0, 0}, false, true},
      {"cells of 5 to 6 pixels up to the row's end, favour black, 0 black", 157, 53, {0, 0, 157, 53}, {0, 0, 29, 10},
       kKitDisplayFavourBlack, {0, 0, kDcWidth, kDcHeight}, {0, 0, kDcWidth, kDcHeight}, {0, 0, 10000, 10000},
       {0, 0}, false, true},
      {"enlarged twice", 60, 30, {0, 0, 60, 30}, {5, 5, 125, 65}, kKitDisplayScaleToGrey},
      {"quarter, grey, in the DC's clip behind a viewport offset", 157, 53, {0, 0, 156, 52}, {0, 0, 39, 13},
       kKitDisplayScaleToGrey, {0, 0, kDcWidth, kDcHeight}, {20, 12, 45, 22}, {0, 0, 10000, 10000}, {9, 7}},
      {"half, grey, a bottom-up DC", 157, 53, {0, 0, 156, 52}, {5, 6, 83, 32}, kKitDisplayScaleToGrey,
       {0, 0, kDcWidth, kDcHeight}, {0, 0, kDcWidth, kDcHeight}, {0, 0, 10000, 10000}, {0, 0}, true},
      {"half, grey, a source clip of 21 rows", 157, 53, {0, 0, 156, 52}, {0, 0, 78, 26}, kKitDisplayScaleToGrey,
       {0, 0, kDcWidth, kDcHeight}, {0, 0, kDcWidth, kDcHeight}, {0, 9, 10000, 30}},
      {"quarter and full size of a page whose black is bit 0, top-down", 157, 53, {0, 0, 156, 52}, {0, 0, 39, 13},
       kKitDisplayScaleToGrey, {0, 0, kDcWidth, kDcHeight}, {0, 0, kDcWidth, kDcHeight}, {0, 0, 10000, 10000},
       {0, 0}, false, true, kKitTopDown},
      {"full size of a page whose black is bit 0", 157, 53, {1, 0, 157, 53}, {0, 0, 156, 53}, 0,
       {0, 0, kDcWidth, kDcHeight}, {0, 0, kDcWidth, kDcHeight}, {0, 0, 10000, 10000}, {0, 0}, false, true},
  };
  for (const Case& c : cases) {
    KitBitmap page;
    KitInitBitmap(&page);
    MakePage(&page, c.width, c.height, c.perspective, c.zero_is_black);
    KitSetDisplayMode(c.mode);
    // One page and one mode for both targets, which differ only in how their pixel format is
    // declared.
    Target direct(false, c.bottom_up_dc), plain(true, c.bottom_up_dc);
    for (Target* t : {&direct, &plain}) {
      // The clip comes before the viewport moves because GDI keeps it in device coordinates. With
      // a clip from x = 20 and an offset of 9, the first column shown is cell 11; in the other
      // order the clip would move along by 9.
      IntersectClipRect(t->dc, c.dc_clip.left, c.dc_clip.top, c.dc_clip.right, c.dc_clip.bottom);
      SetViewportOrgEx(t->dc, c.viewport.x, c.viewport.y, nullptr);
      ASSERT_EQ(KitPaint(t->dc, &page, &c.src, &c.src_clip, &c.dest, &c.dest_clip, SRCCOPY), 1) << c.what;
    }
    // Both DCs alike everywhere; each painted pixel the colour of its cell.
    const int dw = c.dest.right - c.dest.left, dh = c.dest.bottom - c.dest.top;
    int wrong = 0, wrong_cells = 0, painted = 0;
    for (int y = 0; y < kDcHeight; ++y)
      for (int x = 0; x < kDcWidth; ++x) {
        std::uint32_t d = direct.At(x, y, c.bottom_up_dc), p = plain.At(x, y, c.bottom_up_dc);
        wrong += d != p;
        // Only the first three are described, so a broken case does not flood the log; the count
        // goes on for the check below.
        if (d != p && wrong <= 3) ADD_FAILURE() << c.what << ": (" << x << ", " << y << ") " << std::hex << d << " not " << p;
        // This follows the comparison of the two DCs, so a pixel painted in one and left alone in
        // the other has already been counted.
        if (p == kUntouched) continue;
        ++painted;
        // Takes off the viewport and the corner of the destination to get the cell's number. The
        // unclipped source is passed, as a clip may hide cells but must not shift or resize them.
        std::uint32_t e = ExpectedCell(page, c.src, dw, dh, x - c.viewport.x - c.dest.left, y - c.viewport.y - c.dest.top, c.mode);
        wrong_cells += p != e;
        if (p != e && wrong_cells <= 3) ADD_FAILURE() << c.what << ": cell at (" << x << ", " << y << ") " << std::hex << p << " not " << e;
      }
    EXPECT_EQ(wrong, 0) << c.what;
    EXPECT_EQ(wrong_cells, 0) << c.what;
    // If neither DC were painted, both counts above would be 0 and the case would pass without
    // testing anything.
    EXPECT_GT(painted, 0) << c.what << ": nothing was painted";
    KitFreeBitmap(&page);
  }
  // Later tests would otherwise paint in the last case's mode.
  KitSetDisplayMode(0);
}

// A grey or colour record of a known pattern: depth 24, 8 over a grey ramp
// (a scan's grey page) or 8 over a palette of colours.
enum class Kind { kColour24, kGrey8, kPalette8 };

// The colour of palette index i.
std::uint32_t IndexColour(Kind kind, std::uint32_t i) {
  if (kind == Kind::kGrey8) return i * 0x010101u;
  // Red is the index itself, so no two indexes share a colour and a wrong index shows. Index 10
  // gives red 10, green 245 and blue 370 & 255 = 114.
  return i << 16 | (255 - i) << 8 | ((i * 37) & 0xFF);
}

// One column further adds 3 and one row further adds 7, modulo 256, so being off by a single pixel
// changes the index.
std::uint32_t PatternIndex(int x, int y) { return static_cast<std::uint32_t>(x * 3 + y * 7) & 0xFF; }

std::uint32_t PatternColour(Kind kind, int x, int y) {
  if (kind != Kind::kColour24) return IndexColour(kind, PatternIndex(x, y));
  // The channels mix x and y with different factors, so a slip in either direction or a swap of
  // channels shows in the colour.
  const std::uint32_t b = (x * 7 + y * 3) & 0xFF, g = ((x * 5) ^ (y * 11)) & 0xFF, r = (x + y * 13) & 0xFF;
  return r << 16 | g << 8 | b;
}

void MakePatternPage(KitBitmap* b, Kind kind, int width, int height, int perspective) {
  RGBQUAD palette[256];
  for (std::uint32_t i = 0; i < 256; ++i) {
    const std::uint32_t v = IndexColour(kind, i);
    // RGBQUAD starts with blue, which is the low byte of the colour word.
    palette[i] = RGBQUAD{static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), 0};
  }
  const bool deep = kind == Kind::kColour24;
  ASSERT_EQ(KitCreateBitmap(b, width, height, deep ? 24 : 8, perspective, deep ? nullptr : palette, deep ? 0 : 256), 1);
  // Not cleared between rows: each pixel is written anew, and the padding keeps the zeros it
  // starts with.
  std::vector<std::uint8_t> row(static_cast<size_t>(b->bytes_per_line));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = PatternColour(kind, x, y);
      if (deep) {
        // A 24-bit row holds blue, green and red in that order.
        row[static_cast<size_t>(x) * 3] = static_cast<std::uint8_t>(c);
        row[static_cast<size_t>(x) * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
        row[static_cast<size_t>(x) * 3 + 2] = static_cast<std::uint8_t>(c >> 16);
      } else {
        row[static_cast<size_t>(x)] = static_cast<std::uint8_t>(PatternIndex(x, y));
      }
    }
    KitPutRow(b, row.data(), y, b->bytes_per_line);
  }
}

// Grey and colour records painted at their nearest pixels straight into a
// plain 32-bit DC give what the drawing layer gives, and each painted pixel
// is the pattern's colour at its nearest source pixel.
TEST_F(DirectPaintTest, GreyAndColourRecordsPaintAsTheDrawingLayerPaintsThem) {
  struct Case {
    // These cases have no destination clip: KitPaint gets a null there, and the clipping comes
    // from the DC or the source.
    const char* what;
    Kind kind;
    RECT src, dest;
    std::uint32_t mode = 0;
    RECT dc_clip = {0, 0, kDcWidth, kDcHeight};
    RECT src_clip = {0, 0, 10000, 10000};
    POINT viewport = {0, 0};
    bool bottom_up_dc = false;
    int perspective = kKitBottomUp;
  } cases[] = {
      {"24-bit, full size", Kind::kColour24, {0, 0, 157, 53}, {3, 5, 160, 58}},
      {"24-bit, shrunk to a tenth from column 5", Kind::kColour24, {5, 2, 155, 52}, {1, 1, 16, 6}},
      {"24-bit, enlarged three times", Kind::kColour24, {0, 0, 40, 15}, {0, 0, 120, 45}},
      {"24-bit, smoothing asked at full size: nearest pixels", Kind::kColour24, {0, 0, 40, 15}, {2, 2, 42, 17},
       kKitDisplaySmooth},
      {"24-bit, enlarged, top-down, behind a viewport offset and a DC clip", Kind::kColour24, {10, 3, 60, 23},
       {0, 0, 125, 50}, 0, {20, 12, 100, 40}, {0, 0, 10000, 10000}, {9, 7}, false, kKitTopDown},
      {"grey 8-bit, one row at a time as a scan paints it", Kind::kGrey8, {0, 0, 157, 53}, {0, 0, 90, 30}, 0,
       {0, 0, kDcWidth, kDcHeight}, {0, 17, 10000, 18}},
      {"grey 8-bit, a bottom-up DC", Kind::kGrey8, {0, 0, 157, 53}, {5, 6, 83, 32}, 0, {0, 0, kDcWidth, kDcHeight},
       {0, 0, 10000, 10000}, {0, 0}, true},
      {"palette 8-bit, enlarged twice", Kind::kPalette8, {0, 0, 60, 30}, {5, 5, 125, 65}},
      {"grey 8-bit, shrunk by an uneven factor from column 7, cut on the left by a DC clip", Kind::kGrey8,
       {7, 0, 150, 53}, {0, 0, 61, 40}, 0, {13, 4, 160, 60}},
      {"24-bit, enlarged by an uneven factor, cut on the left by a DC clip", Kind::kColour24, {3, 0, 50, 20},
       {0, 0, 131, 57}, 0, {29, 0, kDcWidth, kDcHeight}},
      {"palette 8-bit, a source clip of 9 rows, top-down", Kind::kPalette8, {0, 0, 157, 53}, {0, 0, 157, 53}, 0,
       {0, 0, kDcWidth, kDcHeight}, {0, 20, 10000, 29}, {0, 0}, false, kKitTopDown},
  };
  for (const Case& c : cases) {
    KitBitmap page;
    KitInitBitmap(&page);
    MakePatternPage(&page, c.kind, 157, 53, c.perspective);
    KitSetDisplayMode(c.mode);
    Target direct(false, c.bottom_up_dc), plain(true, c.bottom_up_dc);
    for (Target* t : {&direct, &plain}) {
      IntersectClipRect(t->dc, c.dc_clip.left, c.dc_clip.top, c.dc_clip.right, c.dc_clip.bottom);
      SetViewportOrgEx(t->dc, c.viewport.x, c.viewport.y, nullptr);
      ASSERT_EQ(KitPaint(t->dc, &page, &c.src, &c.src_clip, &c.dest, nullptr, SRCCOPY), 1) << c.what;
    }
    const int sw = c.src.right - c.src.left, sh = c.src.bottom - c.src.top;
    const int dw = c.dest.right - c.dest.left, dh = c.dest.bottom - c.dest.top;
    int wrong = 0, wrong_pixels = 0, painted = 0;
    for (int y = 0; y < kDcHeight; ++y)
      for (int x = 0; x < kDcWidth; ++x) {
        const std::uint32_t d = direct.At(x, y, c.bottom_up_dc), p = plain.At(x, y, c.bottom_up_dc);
        wrong += d != p;
        if (d != p && wrong <= 3) ADD_FAILURE() << c.what << ": (" << x << ", " << y << ") " << std::hex << d << " not " << p;
        if (p == kUntouched) continue;
        ++painted;
        const int i = x - c.viewport.x - c.dest.left, j = y - c.viewport.y - c.dest.top;
        // The nearest pixel is the quotient rounded down, from the start of the source. In the
        // case shrunk to a tenth, 150 columns from column 5 go onto 15, so i = 3 reads column 5 +
        // 3 * 150 / 15 = 35.
        const std::uint32_t e = PatternColour(c.kind, c.src.left + i * sw / dw, c.src.top + j * sh / dh);
        wrong_pixels += p != e;
        if (p != e && wrong_pixels <= 3)
          ADD_FAILURE() << c.what << ": pixel at (" << x << ", " << y << ") " << std::hex << p << " not " << e;
      }
    EXPECT_EQ(wrong, 0) << c.what;
    EXPECT_EQ(wrong_pixels, 0) << c.what;
    EXPECT_GT(painted, 0) << c.what << ": nothing was painted";
    KitFreeBitmap(&page);
  }
  KitSetDisplayMode(0);
}

// Sizes across every way of making cells (whole factors by tables, other
// sizes by spread rows, enlarging), from an odd column and row of a page
// whose rows end inside a byte: each painted pixel its counted cell's.
TEST_F(DirectPaintTest, EverySizeOfCellGetsTheValueOfItsCount) {
  KitBitmap page;
  KitInitBitmap(&page);
  MakePage(&page, 157, 53, kKitBottomUp, false);
  // 154 x 52 pixels. Widths 1, 77 and 154 below divide it evenly, 78 and 113 leave cells of mixed
  // width, and 169 enlarges. The largest size, 169 x 69, still leaves a column and a row of the
  // target free to show an overrun.
  const RECT src{3, 1, 157, 53};
  int wrong = 0;
  // The braces need one common type for the list, hence the conversions.
  for (std::uint32_t mode : {0u, std::uint32_t{kKitDisplayFavourBlack}, std::uint32_t{kKitDisplayScaleToGrey}})
    for (int dw : {1, 3, 8, 20, 39, 52, 77, 78, 113, 154, 169})
      for (int dh : {1, 2, 13, 26, 27, 52, 69}) {
        // A new target for each size, so pixels left by a larger one cannot pass for painted.
        Target t(false, false);
        KitSetDisplayMode(mode);
        const RECT dest{0, 0, dw, dh};
        ASSERT_EQ(KitPaint(t.dc, &page, &src, nullptr, &dest, nullptr, SRCCOPY), 1);
        KitSetDisplayMode(0);
        for (int y = 0; y < kDcHeight; ++y)
          for (int x = 0; x < kDcWidth; ++x) {
            const std::uint32_t want = x < dw && y < dh ? ExpectedCell(page, src, dw, dh, x, y, mode) : kUntouched;
            const std::uint32_t got = t.At(x, y, false);
            // The count rises only on a mismatch, as the second operand is not evaluated
            // otherwise.
            if (got != want && ++wrong <= 5)
              ADD_FAILURE() << "mode " << mode << ", " << dw << " x " << dh << ": (" << x << ", " << y << ") "
                            << std::hex << got << " not " << want;
          }
      }
  EXPECT_EQ(wrong, 0);
  KitFreeBitmap(&page);
}

// A clip of two rectangles cannot be written as one: the hole between them
// keeps its pixels.
TEST_F(DirectPaintTest, AClipWithAHoleKeepsTheHoleUntouched) {
  KitBitmap page;
  KitInitBitmap(&page);
  MakePage(&page, 160, 64, kKitBottomUp, false);
  Target t(false, false);
  // Cuts 10 x 10 pixels out of the middle, so the clip is no longer a single rectangle.
  ExcludeClipRect(t.dc, 20, 10, 30, 20);
  KitSetDisplayMode(kKitDisplayScaleToGrey);
  RECT dest{0, 0, 80, 32};
  ASSERT_EQ(KitPaint(t.dc, &page, nullptr, nullptr, &dest, nullptr, SRCCOPY), 1);
  KitSetDisplayMode(0);
  int hole_painted = 0, painted = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 80; ++x) {
      bool hole = x >= 20 && x < 30 && y >= 10 && y < 20;
      (hole ? hole_painted : painted) += t.At(x, y, false) != kUntouched;
    }
  EXPECT_EQ(hole_painted, 0);
  // The 2560 pixels of the destination less the 100 of the hole. An exact count works because a
  // grey pixel cannot equal the marker.
  EXPECT_EQ(painted, 80 * 32 - 100);
  KitFreeBitmap(&page);
}

// A window's DC draws on its top-level window's backing bitmap: the cells
// land at the child's place, inside its client area and out of the DC's
// excluded rectangle, and the parent's pixels around it stay as they were.
TEST_F(DirectPaintTest, AWindowDcGetsTheCellsInItsClientAreaOnly) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "DirectPaintWindow";
  RegisterClass(&wc);
  // A popup without a border, so client coordinates equal positions in the window; the child has
  // none either, which puts its client corner at (13, 9).
  HWND top = CreateWindow("DirectPaintWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 120, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindow("DirectPaintWindow", "", WS_CHILD | WS_VISIBLE, 13, 9, 90, 40, top, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top && child);
  HDC parent_dc = GetDC(top);
  RECT all{0, 0, 200, 120};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(parent_dc, &all, red);
  KitBitmap page;
  KitInitBitmap(&page);
  MakePage(&page, 157, 53, kKitBottomUp, false);
  // The destination is 78 x 26 and starts 4 columns left of the client area, so the child's column
  // 0 must show cell 4, from source column 8.
  const RECT src{0, 0, 156, 52}, dest{-4, 3, 74, 29};  // half size, cut on the left by the client area
  struct Case {
    const char* what;
    std::uint32_t mode;
    RECT excluded;  // of the child's DC; empty: none
  } cases[] = {
      {"half, grey", kKitDisplayScaleToGrey, {0, 0, 0, 0}},
      {"half, favour black, a hole in the clip", kKitDisplayFavourBlack, {20, 10, 30, 15}},
  };
  for (const Case& c : cases) {
    // Wipes what the previous case painted, so each pixel outside the cells can be expected to be
    // red.
    FillRect(parent_dc, &all, red);
    // Fetched anew for each case, so the hole excluded in one does not carry over to another.
    HDC dc = GetDC(child);
    if (c.excluded.right > c.excluded.left)
      ExcludeClipRect(dc, c.excluded.left, c.excluded.top, c.excluded.right, c.excluded.bottom);
    KitSetDisplayMode(c.mode);
    ASSERT_EQ(KitPaint(dc, &page, &src, nullptr, &dest, nullptr, SRCCOPY), 1) << c.what;
    KitSetDisplayMode(0);
    ReleaseDC(child, dc);
    // Top-level pixels: the child's client area starts at (13, 9).
    int wrong = 0, painted = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 200; ++x) {
        const int cx = x - 13, cy = y - 9;
        // Limits the destination to the client area's 90 columns. Its rows, 3 to 29, already lie
        // within the 40. The template arguments are given because RECT holds LONG and the other
        // operand is an int.
        const bool in_dest = cx >= std::max<int>(dest.left, 0) && cx < std::min<LONG>(dest.right, 90) &&
                             cy >= dest.top && cy < dest.bottom;
        // An all-zero rectangle holds no point, so a case without a hole needs no test of its own.
        const bool in_hole = cx >= c.excluded.left && cx < c.excluded.right && cy >= c.excluded.top &&
                             cy < c.excluded.bottom;
        COLORREF got = GetPixel(parent_dc, x, y), want = RGB(255, 0, 0);
        if (in_dest && !in_hole) {
          const std::uint32_t cell = ExpectedCell(page, src, 78, 26, cx - dest.left, cy - dest.top, c.mode);
          // ExpectedCell keeps red in the high byte, COLORREF in the low one, so the channels are
          // taken apart and put together again.
          want = RGB(cell >> 16 & 0xFF, cell >> 8 & 0xFF, cell & 0xFF);
          ++painted;
        }
        wrong += got != want;
        if (got != want && wrong <= 3)
          ADD_FAILURE() << c.what << ": (" << x << ", " << y << ") " << std::hex << got << " not " << want;
      }
    EXPECT_EQ(wrong, 0) << c.what;
    // Counts the pixels expected to be cells: 74 x 26 = 1924, less 50 in the case with the hole.
    // It guards against rectangles that leave next to nothing to compare.
    EXPECT_GT(painted, 1000) << c.what;
  }
  ReleaseDC(top, parent_dc);
  DeleteObject(red);
  KitFreeBitmap(&page);
  // Destroys the child with it. The DC has to be released before, while its window still exists.
  DestroyWindow(top);
}

}  // namespace
}  // namespace lumaro::kit::test
