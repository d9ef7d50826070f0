// Turns an 8- or 24-bit image by a small angle, one output row at a time,
// sampling the source bilinearly; places the source does not cover are filled.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pagetrim {

enum class Quadrant {
  kBetween0And90 = 0,
  kBetween270And360 = 3,
  kZero = 4,
  kOther = -1,  // never reached: the page analysis gives angles within ±90°
};

class Rotation {
 public:
  // Sets up the turn of `src` (height rows of width pixels, `stride` bytes
  // apart, bytesPerPixel 1 or 3) by `degrees` (positive turns counter-clockwise
  // on the page). False for a quadrant this rotation does not serve.
  bool SetUp(const std::uint8_t* src, int width, int height, std::size_t stride,
             int bytesPerPixel, bool interpolate, double degrees, const std::uint8_t fill[3]);

  int outputWidth() const { return outWidth_; }
  int outputHeight() const { return outHeight_; }
  int currentRow() const { return row_; }
  Quadrant quadrant() const { return quadrant_; }

  // Writes output row currentRow() (outputWidth() pixels) and advances.
  void NextRow(std::uint8_t* out);
  // Advances past a row without making it.
  void SkipRow() { ++row_; }
  // Lowest source row that output row y reads (for writing in place).
  int LowestSourceRow(int y) const;

  // Bilinear blend of four neighbours with 8-bit weights: along the rows
  // first, then down.
  static std::uint8_t Blend(int p00, int p10, int p01, int p11, int wx, int wy) {
    const int top = p00 + Scale(wx, p10 - p00);
    const int bottom = p01 + Scale(wx, p11 - p01);
    return static_cast<std::uint8_t>(top + Scale(wy, bottom - top));
  }
  // floor(w × d ÷ 256) for w 0..255 and d -255..255. A multiplication and a
  // shift cost less than a look-up in a table of the products.
  static int Scale(int w, int d) { return (w * d) >> 8; }

 private:
  struct Span {
    int first, last;        // columns that may touch the source; first > last: none
    int innerFirst, innerLast;  // columns whose four neighbours all lie inside
  };
  // Source position of the centre of output pixel (x, y), minus half a pixel.
  void SourcePoint(int x, int y, double& sx, double& sy) const;
  Span RowSpan(int y) const;
  template <int B>
  void InterpolateRow(std::uint8_t* out);

  const std::uint8_t* src_ = nullptr;
  int width_ = 0, height_ = 0;
  std::size_t stride_ = 0;
  int bytes_ = 1;
  bool interpolate_ = true;
  std::uint8_t fill_[3] = {255, 255, 255};
  float sin_ = 0, cos_ = 1, tan_ = 0, invTan_ = 0;
  Quadrant quadrant_ = Quadrant::kZero;
  int outWidth_ = 0, outHeight_ = 0;
  int row_ = 0;
};

}  // namespace pagetrim
