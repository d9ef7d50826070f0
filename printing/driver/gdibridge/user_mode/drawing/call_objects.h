// The physical pens and brushes of one drawing call on the 16-bit
// interface, and the drawing mode their colours give.
#pragma once

#include "printing/driver/gdibridge/user_mode/ddi_objects.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/physical_objects.h"

namespace gdibridge {

// The physical pen of an engine brush's solid colour. False when the band
// renderer cannot size or realise it; FreePen16 gives a made pen back.
bool GetPen16(DeviceContext* context, const OURBRUSHOBJ* brush, GOPPEN* pen);
void FreePen16(DeviceContext* context, GOPPEN* pen);
// The physical brush of an engine brush (solid, hatched or pattern); false
// when it cannot be realised. FreeBrush16 gives a made brush back.
bool GetBrush16(DeviceContext* context, const OURBRUSHOBJ* brush, GOPBRUSH* physical);
void FreeBrush16(DeviceContext* context, GOPBRUSH* physical);

// A call's pen: none without an engine brush; failed() when one was asked
// for and could not be made, which fails the call.
class Pen16 {
 public:
  Pen16(DeviceContext* context, const OURBRUSHOBJ* brush);
  ~Pen16();
  Pen16(const Pen16&) = delete;
  Pen16& operator=(const Pen16&) = delete;
  GOPPEN* get() { return made_ ? &pen_ : nullptr; }
  bool failed() const { return asked_ && !made_; }

 private:
  DeviceContext* context_;
  GOPPEN pen_;
  bool asked_;
  bool made_ = false;
};

class Brush16 {
 public:
  Brush16(DeviceContext* context, const OURBRUSHOBJ* brush);
  ~Brush16();
  Brush16(const Brush16&) = delete;
  Brush16& operator=(const Brush16&) = delete;
  GOPBRUSH* get() { return made_ ? &brush_ : nullptr; }
  bool failed() const { return asked_ && !made_; }

 private:
  DeviceContext* context_;
  GOPBRUSH brush_;
  bool asked_;
  bool made_ = false;
};

// Colours of a call with a brush: background its background colour, text
// its foreground colour; without one white background and black text.
DRAWMODE DrawModeFor(const OURBRUSHOBJ* brush);

// Calls `draw` with each clip rectangle in 16 bits, or once with null
// (unclipped) without a clip record.
template <typename Draw>
void ForEachClip(const OURCLIPOBJ* clip, Draw draw) {
  if (clip == nullptr) {
    draw(nullptr);
    return;
  }
  QXRECT r;
  for (std::uint32_t i = 0; GetClipRect(clip, i, &r) != nullptr; ++i) draw(&r);
}

}  // namespace gdibridge
