// The drawing core shared by the calls: coordinates from logical to bitmap
// space, the effective clip (bitmap bounds, the window's visible region and
// the DC's clip region), and filling spans and pixels with a brush or colour
// through a binary raster operation.
#pragma once

#include <optional>
#include <vector>

#include "platform/gdi/objects.h"

namespace lumaro::gdi {

// Applies a ternary raster operation (the high byte of a ROP code) to
// pattern, source and destination pixel values.
uint32_t ApplyRop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d);
// Applies a binary raster operation (R2_*) to pen and destination values.
uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t d);

// A brush along one bitmap row, resolved once a span: `period` pen colours
// repeating from x = `origin` (absent where a hatch's gaps leave the pixel
// alone), their pixel values (-1 where absent) and, for codes that read the
// destination, the code on pixel values as (d & keep) | (~d & flip) for
// formats whose pixel values combine bitwise.
struct SpanInk {
  int period = 1;
  int origin = 0;
  std::vector<std::optional<COLORREF>> pens;
  std::vector<int64_t> raw;
  std::vector<uint32_t> keep;
  std::vector<uint32_t> flip;
};

class Painter {
 public:
  explicit Painter(DcState& dc);

  bool Ok() const { return surface_ != nullptr; }
  Surface& Target() { return *surface_; }
  DcState& Dc() { return dc_; }

  // Logical point to bitmap coordinates.
  POINT ToSurface(int x, int y) const;
  POINT ToSurface(POINT p) const { return ToSurface(p.x, p.y); }

  // Calls fn(x0, x1) for the visible parts of [x0, x1) on bitmap row y.
  template <class F>
  void ForVisible(int y, int x0, int x1, F&& fn) const {
    if (y < 0 || y >= surface_->Height()) return;
    if (x0 < 0) x0 = 0;
    if (x1 > surface_->Width()) x1 = surface_->Width();
    if (x0 >= x1) return;
    if (!clip_) {
      fn(x0, x1);
      return;
    }
    const auto* spans = clip_->RowSpans(y);
    if (!spans) return;
    for (auto [a, b] : *spans) {
      int s0 = a > x0 ? a : x0, s1 = b < x1 ? b : x1;
      if (s0 < s1) fn(s0, s1);
    }
  }
  bool Visible(int x, int y) const;
  // Visible area in bitmap coordinates (its bounding box).
  RECT ClipBox() const;

  // Brush colour at a bitmap pixel; nullopt where a hatch or pattern leaves
  // the pixel alone (hatch background in transparent mode).
  std::optional<COLORREF> BrushAt(const BrushObject& brush, int x, int y, bool opaque_background) const;

  void FillSpan(int y, int x0, int x1, const BrushObject& brush, int rop2);
  void FillRectWith(RECT surface_rect, const BrushObject& brush, int rop2);
  void Plot(int x, int y, COLORREF color, int rop2);

 private:
  std::optional<SpanInk> InkAlong(const BrushObject& brush, int y, int rop2) const;
  // Row y's span [x0, x1) in the ink of its row.
  void FillSpanWith(int y, int x0, int x1, const SpanInk& ink, int rop2);
  // A rectangle (already cut to the bitmap) in one pixel value, where the
  // result does not read what lies underneath.
  void FillRectSolid(const RECT& r, uint32_t raw);
  // How many rows a brush's rows take to repeat.
  int RowPeriod(const BrushObject& brush) const;

  DcState& dc_;
  Surface* surface_ = nullptr;
  std::optional<Region> clip_;  // bitmap coordinates, already cut to the bitmap
};

}  // namespace lumaro::gdi
