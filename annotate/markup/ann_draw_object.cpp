// Drawings (lines, highlights, rectangles) and pictures.
#include "annotate/markup/ann_object.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kYellow = 0x00FFFF;

}  // namespace

CAnnDrawObject::CAnnDrawObject(DrawType type) : CAnnObject(type) { SetDefaults(); }

CAnnDrawObject::CAnnDrawObject(DrawType type, POINT position, POINT size) : CAnnObject(type, position, size) {
  SetDefaults();
}

CAnnDrawObject::~CAnnDrawObject() = default;

void CAnnDrawObject::SetDefaults() {
  if (type_ == kHighlight) {
    // A highlight is a transparent yellow fill.
    color_ = kYellow;
    fill_color_ = kYellow;
    fill_ = 1;
    display_type_ = kDisplayTransparent;
  } else {
    color_ = kWhite;
    fill_color_ = kWhite;
    fill_ = 0;
  }
}

void CAnnDrawObject::SetDimensions(RECT* rect) {
  if (rect == nullptr) return;
  if (type_ != kLine) {
    CAnnObject::SetDimensions(rect);
    return;
  }
  x_ = rect->left;
  y_ = rect->top;
  width_ = rect->right;
  height_ = rect->bottom;
}

void CAnnDrawObject::GetDimensions(RECT& rect) {
  if (type_ != kLine) {
    CAnnObject::GetDimensions(rect);
    return;
  }
  rect.left = x_;
  rect.top = y_;
  rect.right = width_;
  rect.bottom = height_;
}

CAnnBitmapObject::CAnnBitmapObject() : CAnnObject(kBitmapType) {}

CAnnBitmapObject::CAnnBitmapObject(POINT position, POINT size) : CAnnObject(kBitmapType, position, size) {}

CAnnBitmapObject::~CAnnBitmapObject() = default;
