// Pen and brush objects.
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

using namespace lumaro::gdi;

HPEN CreatePen(int style, int width, COLORREF color) {
  auto pen = std::make_shared<PenObject>();
  // The mask drops the flag bits above the style, so PS_GEOMETRIC | PS_DASH (0x10001) is stored as
  // plain PS_DASH; a style past PS_INSIDEFRAME, such as PS_USERSTYLE, falls back to solid instead
  // of failing.
  pen->style = style & PS_STYLE_MASK;
  if (pen->style > PS_INSIDEFRAME) pen->style = PS_SOLID;
  // Zero and negative widths become 1, so a stored pen is at least one pixel wide.
  pen->width = width < 1 ? 1 : width;
  // Styled pens are one pixel wide, as Windows draws them.
  if (pen->style >= PS_DASH && pen->style <= PS_DASHDOTDOT) pen->width = 1;
  pen->color = color;
  return HandleCast<HPEN>(AddObject(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  // Only the x of the width counts; CreatePen then applies its own style and width limits.
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_shared<BrushObject>();
  brush->color = color;
  return HandleCast<HBRUSH>(AddObject(brush));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto brush = std::make_shared<BrushObject>();
  brush->style = BS_HATCHED;
  brush->hatch = hatch;
  brush->color = color;
  return HandleCast<HBRUSH>(AddObject(brush));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto source = FindAs<BitmapObject>(bitmap, ObjectKind::Bitmap);
  if (!source) return nullptr;
  auto brush = std::make_shared<BrushObject>();
  brush->style = BS_PATTERN;
  // The brush keeps its own copy: the caller may delete the bitmap.
  brush->pattern = std::make_shared<Surface>(*source->surface);
  return HandleCast<HBRUSH>(AddObject(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    // Hands out the stock object, where the other successful cases add a new one.
    case BS_NULL: return HandleCast<HBRUSH>(GetStockObject(NULL_BRUSH));
    // For this style lbHatch carries the bitmap's handle value, not a hatch index; a handle that
    // names no bitmap gives a null brush.
    case BS_PATTERN: return CreatePatternBrush(HBITMAP::FromValue(static_cast<uint32_t>(lb->lbHatch)));
    default: return nullptr;
  }
}
