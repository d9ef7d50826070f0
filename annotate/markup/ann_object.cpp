// The base annotation object: position, size, page and kind.
#include "annotate/markup/ann_object.h"

CAnnObject::CAnnObject(int type) : type_(type) {}

CAnnObject::CAnnObject(int type, POINT position, POINT size)
    : type_(type), x_(position.x), y_(position.y), width_(size.x), height_(size.y) {}

CAnnObject::~CAnnObject() = default;

void CAnnObject::SetDimensions(RECT* rect) {
  if (rect == nullptr) return;
  x_ = rect->left;
  y_ = rect->top;
  width_ = rect->right - rect->left;
  height_ = rect->bottom - rect->top;
}

void CAnnObject::SetDimensions(POINT position, POINT size) {
  x_ = position.x;
  y_ = position.y;
  width_ = size.x;
  height_ = size.y;
}

void CAnnObject::GetDimensions(RECT& rect) {
  rect.left = x_;
  rect.top = y_;
  rect.right = x_ + width_;
  rect.bottom = y_ + height_;
}

void CAnnObject::SetPosition(POINT position) { SetPosition(position.x, position.y); }

void CAnnObject::SetPosition(int x, int y) {
  x_ = x;
  y_ = y;
}

POINT CAnnObject::GetPosition() const { return POINT{x_, y_}; }

void CAnnObject::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
}

BOOL CAnnObject::IsTypeCover() const { return (type_ >= kSenderName && type_ <= kSubject) ? TRUE : FALSE; }

int CAnnObject::GetFieldType() const {
  if (type_ == kBitmapType) return kFieldBitmap;
  if (type_ >= kLine && type_ <= kDrawType23) return kFieldDrawing;
  return kFieldText;
}
