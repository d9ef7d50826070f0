// Pens and brushes of one drawing call, realised by the band renderer.
//
// Mended: a size query or realisation that answers 0 fails the call, where
// the zeroed record would otherwise draw as a solid black object.
#include "printing/driver/gdibridge/user_mode/drawing/call_objects.h"

#include <memory>

#include "printing/driver/gdibridge/user_mode/drawing/pattern_bitmaps.h"

namespace gdibridge {
namespace {
// Turns an engine brush into a pen or brush record the band renderer can draw with, by asking
// RealizeObject twice: once without input or output, where an answer of 0 ends the attempt, and
// once to fill the caller's record. Pen16 and Brush16 tie such a record to a scope and release it
// on destruction if it was made. DrawModeFor derives text and background colours from the same
// engine brush.
constexpr std::uint32_t kWhite = 0xFFFFFF;
}  // namespace

bool GetPen16(DeviceContext* context, const OURBRUSHOBJ* brush, GOPPEN* pen) {
  if (brush == nullptr || RealizeObject(context, kObjPen, nullptr, nullptr, nullptr) == 0) return false;
  tagLOGPEN logical{0, 0, 0, brush->solidColor};
  return RealizeObject(context, kObjPen, &logical, pen, nullptr) != 0;
}

void FreePen16(DeviceContext* context, GOPPEN* pen) { RealizeObject(context, kObjDeletePen, nullptr, pen, nullptr); }

bool GetBrush16(DeviceContext* context, const OURBRUSHOBJ* brush, GOPBRUSH* physical) {
  if (brush == nullptr || RealizeObject(context, kObjBrush, nullptr, nullptr, nullptr) == 0) return false;
  RBLOGBRUSH in{};
  LOGBRUSH16& logical = in.logical;
  // Declared outside the branches because in.pattern points into it until the RealizeObject call
  // at the end has read it.
  std::unique_ptr<PatternBitmap> pattern;  // the realised brush keeps a copy
  if (brush->kind == kBrushHatch) {
    logical.lbStyle = kBrushStyleHatched;
    logical.lbColor = brush->color1;
    logical.lbHatch = static_cast<std::uint16_t>(brush->hatch);
    SetBrushBackground(&logical, brush->color2);
  } else if (brush->kind == kBrushPattern) {
    logical.lbStyle = kBrushStylePattern;
    pattern = GetNTBrushBitmap(brush);
    if (!pattern) return false;
    in.pattern = &pattern->descriptor;
  } else {
    logical.lbStyle = kBrushStyleSolid;
    logical.lbColor = brush->solidColor;
  }
  return RealizeObject(context, kObjBrush, &in, physical, nullptr) != 0;
}

void FreeBrush16(DeviceContext* context, GOPBRUSH* physical) {
  RealizeObject(context, kObjDeleteBrush, nullptr, physical, nullptr);
}

Pen16::Pen16(DeviceContext* context, const OURBRUSHOBJ* brush) : context_(context), asked_(brush != nullptr) {
  if (asked_) made_ = GetPen16(context, brush, &pen_);
}
Pen16::~Pen16() {
  // A null engine brush or a failed realisation leaves made_ false, so no record that was never
  // filled is handed back.
  if (made_) FreePen16(context_, &pen_);
}

Brush16::Brush16(DeviceContext* context, const OURBRUSHOBJ* brush) : context_(context), asked_(brush != nullptr) {
  if (asked_) made_ = GetBrush16(context, brush, &brush_);
}
Brush16::~Brush16() {
  if (made_) FreeBrush16(context_, &brush_);
}

DRAWMODE DrawModeFor(const OURBRUSHOBJ* brush) {
  DRAWMODE mode{};
  if (brush != nullptr) {
    // A hatched brush with color1 0x0000FF and color2 0x00FF00 gives text 0x0000FF on 0x00FF00; a
    // solid or pattern brush gives its solidColor on white. The plain and the L colours are set
    // alike.
    mode.bkColor = mode.LbkColor = brush->kind == kBrushHatch ? brush->color2 : kWhite;
    mode.TextColor = mode.LTextColor = brush->kind == kBrushHatch ? brush->color1 : brush->solidColor;
  } else {
    mode.bkColor = mode.LbkColor = kWhite;
    mode.TextColor = mode.LTextColor = 0;
  }
  return mode;
}

}  // namespace gdibridge
