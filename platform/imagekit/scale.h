// Scaling primitives for resizing and painting: pixman over 8-, 24- and
// 32-bit rows; the kit's own one-bit cells.
#pragma once

#include <cstdint>

namespace lumaro::kit {

// Rows of memory: first row at `bits`, `stride` bytes apart (negative for
// bottom-up memory read from the top).
struct Plane {
  std::uint8_t* bits;
  int width;
  int height;
  int stride;
  int bytes_per_pixel;  // 1 (grey), 3 (BGR) or 4 (BGRX)
};

enum class Filter { kNearest, kBilinear, kBox };

// Each destination pixel (x, y) samples the source around
// ((x + 0.5) * scale_x + offset_x, (y + 0.5) * scale_y + offset_y).
// Source and destination have the same bytes per pixel. The destination is
// made in bands of about 5 % of its rows; `band_done` (when given) hears of
// each with the rows done so far and may stop the scaling with its answer
// (other than 1). kKitSuccess, that answer, or kKitNoMemory when pixman
// cannot make its images.
using BandDone = int (*)(void* context, int rows_done);
int ScalePlane(const Plane& src, const Plane& dst, double scale_x, double scale_y, double offset_x, double offset_y,
               Filter filter, BandDone band_done = nullptr, void* context = nullptr);

// How a one-bit cell becomes a destination pixel.
enum class CellRule {
  kNearest,       // the cell's first source pixel
  kAnyBlack,      // black when any pixel of the cell is black
  kQuarterBlack,  // black when black covers at least a quarter of the cell
  kWhiteFraction  // grey: the cell's white fraction (0 black .. 255 white)
};

// The value of a cell of `cell` pixels holding `black` black ones by a
// counting rule (kNearest counts as kAnyBlack): 0 black, 255 white, or grey.
inline std::uint8_t CellValue(CellRule rule, int black, int cell) {
  switch (rule) {
    case CellRule::kQuarterBlack: return black * 4 >= cell ? 0 : 255;
    case CellRule::kWhiteFraction: return static_cast<std::uint8_t>(((cell - black) * 255 + cell / 2) / cell);
    default: return black > 0 ? 0 : 255;
  }
}

// A one-bit source (bit 1 is `one_is_black` ? black : white), rows from the
// top. The cell of destination column x spans source columns
// [x0 + x * sw / dw, x0 + (x + 1) * sw / dw) (at least one), rows alike.
// `out` receives dst_w x dst_h values, one byte each: 0 black, 255 white
// (or the grey of the white fraction).
struct BitSource {
  const std::uint8_t* bits;
  int stride;        // bytes from a row to the next one down (negative when bottom-up)
  bool one_is_black;
  int row_bytes;     // bytes of a row that may be read (its padded width)
};

// The same cells as one record: ScaleCells's arguments of the same names.
struct CellArea {
  int src_left, src_top, src_w, src_h;  // the source rectangle
  int dst_w, dst_h;                     // the size it is painted at
  int first_x, first_y, out_w, out_h;   // the part of that size made
};

void ScaleCells(const BitSource& src, int src_left, int src_top, int src_w, int src_h, int dst_w, int dst_h,
                int first_x, int first_y, int out_w, int out_h, CellRule rule, std::uint8_t* out, int out_stride);

}  // namespace lumaro::kit
