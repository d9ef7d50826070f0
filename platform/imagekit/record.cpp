// Allocating records as DIB sections, fixed palettes, row access by depth,
// and the status callback's progress steps.
#include "platform/imagekit/record.h"

#include <cstring>

#include "platform/gdi/dib_format.h"
#include "platform/gdi/gdi.h"
#include "platform/imagekit/options.h"

namespace lumaro::kit {

namespace {

// The 16 colours of the VGA, in index order, as red-green-blue.
constexpr std::uint8_t kVga[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

}  // namespace

// Spreads the greys evenly from 0 to 255: 16 entries go up in steps of 17. A count of 1 gives
// black and avoids dividing by zero.
void GreyRamp(int count, RGBQUAD* out) {
  for (int i = 0; i < count; ++i) {
    auto v = static_cast<BYTE>(count > 1 ? i * 255 / (count - 1) : 0);
    out[i] = RGBQUAD{v, v, v, 0};
  }
}

// Needs the exact values GreyRamp computes, so a ramp from white to black does not count. Fewer
// than two colours are refused before the division by colors - 1.
bool IsGreyRamp(const RGBQUAD* palette, int colors) {
  if (colors < 2) return false;
  for (int i = 0; i < colors; ++i) {
    int v = i * 255 / (colors - 1);
    if (palette[i].rgbRed != v || palette[i].rgbGreen != v || palette[i].rgbBlue != v) return false;
  }
  return true;
}

// Returns the number of entries written, and 0 for depths above 8, which have no palette; `out`
// needs room for that many.
int FixedPalette(int bpp, RGBQUAD* out) {
  if (bpp == 1) {
    out[0] = RGBQUAD{0, 0, 0, 0};
    out[1] = RGBQUAD{255, 255, 255, 0};
    return 2;
  }
  if (bpp == 4) {
    // kVga lists red first and RGBQUAD blue first, hence the reversed subscripts.
    for (int i = 0; i < 16; ++i) out[i] = RGBQUAD{kVga[i][2], kVga[i][1], kVga[i][0], 0};
    return 16;
  }
  if (bpp == 8) {
    GreyRamp(256, out);
    return 256;
  }
  return 0;
}

DibHeader TopDownHeader(int width, int height, int bpp, const RGBQUAD* palette, int colors) {
  DibHeader h{};
  h.header.biSize = sizeof(BITMAPINFOHEADER);
  h.header.biWidth = width;
  // A negative height tells GDI that the first row in memory is the top one; the image size below
  // still uses the positive height.
  h.header.biHeight = -height;
  h.header.biPlanes = 1;
  h.header.biBitCount = static_cast<WORD>(bpp);
  h.header.biCompression = BI_RGB;
  h.header.biSizeImage = static_cast<DWORD>(StrideOf(width, bpp)) * static_cast<DWORD>(height);
  if (bpp <= 8 && palette != nullptr) {
    h.header.biClrUsed = static_cast<DWORD>(colors);
    std::memcpy(h.colors, palette, sizeof(RGBQUAD) * static_cast<size_t>(colors));
  }
  return h;
}

DibHeader HeaderOf(const KitBitmap* b) {
  DibHeader h = TopDownHeader(b->width, b->rows_allocated, b->bits_per_pixel, b->palette, b->colors);
  // Counts the rows in memory, as RowOf does when it mirrors, and turns the height positive for
  // bottom-up records.
  if (b->view_perspective == kKitBottomUp) h.header.biHeight = b->rows_allocated;
  // Dots per inch become pixels per metre, rounded down: 300 gives 3000000 / 254 = 11811.
  h.header.biXPelsPerMeter = static_cast<LONG>(b->x_resolution * 10000 / 254);
  h.header.biYPelsPerMeter = static_cast<LONG>(b->y_resolution * 10000 / 254);
  return h;
}

int Allocate(KitBitmap* b, int width, int height, int bpp, int perspective, const RGBQUAD* palette, int colors) {
  if (!ValidRecord(b) || !DepthTaken(bpp) || width < 0 || height < 0 ||
      (perspective != kKitTopDown && perspective != kKitBottomUp))
    return kKitBadArgument;
  if (bpp <= 8 && palette != nullptr && (colors < 1 || colors > (1 << bpp))) return kKitBadArgument;
  // Rows are padded to four bytes: 10 pixels at 24 bits are 240 bits, so 8 words or 32 bytes.
  int64_t stride = (static_cast<int64_t>(width) * bpp + 31) / 32 * 4;
  if (stride * height > static_cast<int64_t>(gdi::kMaxBitmapBytes)) return kKitNoMemory;
  RGBQUAD pal[256];
  int count = 0;
  if (bpp <= 8) {
    if (palette != nullptr) {
      // Copied before the record is changed, so a caller may pass the record's own palette, which
      // is cleared further down.
      std::memcpy(pal, palette, sizeof(RGBQUAD) * static_cast<size_t>(colors));
      count = colors;
    } else {
      count = FixedPalette(bpp, pal);
    }
  }
  HBITMAP dib = nullptr;
  void* bits = nullptr;
  // CreateDIBSection cannot make an empty bitmap, so a zero side skips it and leaves `allocated`
  // at 0 with null bits.
  if (width > 0 && height > 0) {
    DibHeader h = TopDownHeader(width, height, bpp, pal, count);
    if (perspective == kKitBottomUp) h.header.biHeight = height;
    dib = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&h), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib == nullptr || bits == nullptr) return kKitNoMemory;
  }
  // The old contents go only once the new section exists; every failure above leaves the record
  // untouched.
  KitFreeBitmap(b);
  b->width = width;
  b->height = height;
  b->bits_per_pixel = bpp;
  b->bytes_per_line = static_cast<int>(stride);
  b->allocated = dib != nullptr ? 1 : 0;
  b->view_perspective = perspective;
  b->color_order = kKitOrderBgr;
  b->colors = count;
  // Entries past `count` become black, so a pixel index beyond the palette reads as black in
  // RowToBgr.
  std::memset(b->palette, 0, sizeof(b->palette));
  if (count > 0) std::memcpy(b->palette, pal, sizeof(RGBQUAD) * static_cast<size_t>(count));
  b->dib = dib;
  b->bits = static_cast<std::uint8_t*>(bits);
  b->rows_allocated = height;
  return kKitSuccess;
}

// The leftmost pixel sits in the highest bits: at 4 bits, x = 5 is the low half of byte 2 and x =
// 4 the high half.
std::uint8_t IndexAt(const std::uint8_t* row, int x, int bpp) {
  switch (bpp) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    default: return row[x];
  }
}

void SetFillValue(std::uint8_t* row, int x, int bpp, std::uint32_t value) {
  const BYTE r = GetRValue(value), g = GetGValue(value), b = GetBValue(value);
  switch (bpp) {
    case 16: {
      // Keeps the top five bits of each channel, low byte first in the row: red 255, green 128,
      // blue 0 give 0x7E00, stored as 00 7E.
      const unsigned v = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
      row[x * 2] = static_cast<std::uint8_t>(v);
      row[x * 2 + 1] = static_cast<std::uint8_t>(v >> 8);
      break;
    }
    case 24: row[x * 3] = b; row[x * 3 + 1] = g; row[x * 3 + 2] = r; break;
    case 32: row[x * 4] = b; row[x * 4 + 1] = g; row[x * 4 + 2] = r; row[x * 4 + 3] = 0; break;
    default: SetIndex(row, x, bpp, static_cast<std::uint8_t>(value));
  }
}

// Below 8 bits several pixels share a byte, so the neighbours' bits are read and kept; two threads
// must not write pixels of the same byte. At 1 bit any value but 0 sets the pixel.
void SetIndex(std::uint8_t* row, int x, int bpp, std::uint8_t v) {
  switch (bpp) {
    case 1: {
      std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = v ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask);
      break;
    }
    case 4:
      if (x & 1)
        row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & 0xF0) | (v & 0x0F));
      else
        row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & 0x0F) | (v << 4));
      break;
    default: row[x] = v;
  }
}

void RowToBgr(const KitBitmap* b, const std::uint8_t* row, std::uint8_t* bgr, int width) {
  switch (b->bits_per_pixel) {
    case 24: std::memcpy(bgr, row, static_cast<size_t>(width) * 3); return;
    case 32:
      for (int x = 0; x < width; ++x) std::memcpy(bgr + x * 3, row + x * 4, 3);
      return;
    case 16:
      for (int x = 0; x < width; ++x) {
        unsigned v = row[x * 2] | (row[x * 2 + 1] << 8);
        unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, bl = v & 31;
        // Repeating the top bits at the bottom stretches five bits over the full range: 31 becomes
        // 255 and 16 becomes 132, where a plain shift would stop at 248.
        bgr[x * 3] = static_cast<std::uint8_t>(bl << 3 | bl >> 2);
        bgr[x * 3 + 1] = static_cast<std::uint8_t>(g << 3 | g >> 2);
        bgr[x * 3 + 2] = static_cast<std::uint8_t>(r << 3 | r >> 2);
      }
      return;
    default:
      for (int x = 0; x < width; ++x) {
        const RGBQUAD& c = b->palette[IndexAt(row, x, b->bits_per_pixel)];
        bgr[x * 3] = c.rgbBlue;
        bgr[x * 3 + 1] = c.rgbGreen;
        bgr[x * 3 + 2] = c.rgbRed;
      }
  }
}

// A total of 0 or less becomes 1, since Step divides by it.
Progress::Progress(int total) : total_(total > 0 ? total : 1) {}

int Progress::Step(int done) {
  KitStatusCallback cb = nullptr;
  void* user = nullptr;
  // Asked anew at each step, so a callback set or removed during a long operation takes effect at
  // the next row.
  KitGetStatusCallback(&cb, &user);
  if (cb == nullptr) return kKitSuccess;
  int percent = static_cast<int>(static_cast<int64_t>(done) * 100 / total_);
  // With a total of 400, steps 1 to 3 share one call for 0 percent and step 4 reports 1. The start
  // value of -1 is what lets 0 through.
  if (percent <= last_percent_) return kKitSuccess;  // once for each percent reached
  last_percent_ = percent;
  int answer = cb(percent, user);
  if (answer == kKitSuccess) return kKitSuccess;
  // A negative answer reaches the caller unchanged, and any other refusal becomes kKitStopped. It
  // is not remembered: a further step within the same percent returns success, so callers must
  // stop at the first refusal.
  return answer < 0 ? answer : kKitStopped;
}

// Makes no second call if the last step already reached 100 percent.
int Progress::Finish() { return Step(total_); }

}  // namespace lumaro::kit
