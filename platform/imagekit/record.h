// The kit's own view of a bitmap record: checks, row addresses, allocation,
// and the guard that turns exceptions into codes at the C edge.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "platform/imagekit/imagekit.h"

namespace lumaro::kit {

inline bool ValidRecord(const KitBitmap* b) { return b != nullptr && b->size == sizeof(KitBitmap); }
inline bool HasPixels(const KitBitmap* b) { return ValidRecord(b) && b->allocated && b->bits != nullptr; }

inline int StrideOf(int width, int bpp) { return static_cast<int>(((static_cast<int64_t>(width) * bpp + 31) / 32) * 4); }

// Row y from the top as displayed.
inline std::uint8_t* RowOf(const KitBitmap* b, int y) {
  int memory_row = b->view_perspective == kKitBottomUp ? b->rows_allocated - 1 - y : y;
  return b->bits + static_cast<std::ptrdiff_t>(memory_row) * b->bytes_per_line;
}

// Whether a colour reads as white rather than black (a one-bit record's two colours).
inline bool IsLight(const RGBQUAD& c) { return c.rgbRed * 299 + c.rgbGreen * 587 + c.rgbBlue * 114 >= 128000; }

inline bool DepthTaken(int bpp) {
  return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// Makes `b` a fresh record of that form (freeing what it held). palette null
// gives the fixed one of the depth. Zero width or height: success, no pixels.
int Allocate(KitBitmap* b, int width, int height, int bpp, int perspective, const RGBQUAD* palette, int colors);

// Fills entries for the fixed palette of a depth (2, 16 or 256 grey).
int FixedPalette(int bpp, RGBQUAD* out);
void GreyRamp(int count, RGBQUAD* out);
bool IsGreyRamp(const RGBQUAD* palette, int colors);

// The BITMAPINFO of a record (header and colour table), height negative for
// top-down memory, counting rows_allocated rows.
struct DibHeader {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};
DibHeader HeaderOf(const KitBitmap* b);
DibHeader TopDownHeader(int width, int height, int bpp, const RGBQUAD* palette, int colors);

// Pixel (x) of a row as a BGR triple, whatever the depth.
void RowToBgr(const KitBitmap* b, const std::uint8_t* row, std::uint8_t* bgr, int width);
std::uint8_t IndexAt(const std::uint8_t* row, int x, int bpp);
void SetIndex(std::uint8_t* row, int x, int bpp, std::uint8_t v);
// Pixel x of a row set to a fill value: an index at 8 bits or fewer, else a
// COLORREF written in the depth's own form (16 bits: 5-5-5).
void SetFillValue(std::uint8_t* row, int x, int bpp, std::uint32_t value);

// The status callback around a long operation: Step answers 1 or the stop code.
class Progress {
 public:
  explicit Progress(int total);
  int Step(int done);
  int Finish();

 private:
  int total_;
  int last_percent_ = -1;
};

// Runs `f` turning exceptions into codes.
template <class F>
int Guarded(F&& f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    return kKitNoMemory;
  } catch (...) {
    return kKitBadArgument;
  }
}

}  // namespace lumaro::kit
