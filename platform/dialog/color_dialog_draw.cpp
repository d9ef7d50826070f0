// How the colour dialog's window looks: its swatches and the current
// colour's box, drawn when the dialog's owner-drawn controls ask.
#include "platform/dialog/color_dialog_draw.h"

#include "platform/dialog/control_common.h"
#include "platform/gdi/gdi.h"

namespace lumaro::dialog {
namespace {

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace

// A swatch: its colour in a sunken edge; the selected one framed in black
// (inside a white line, so it shows on dark colours too), the focus dotted.
void DrawColorSwatch(const DRAWITEMSTRUCT& d, COLORREF colour, bool selected) {
  RECT r = d.rcItem;
  DrawEdge3D(d.hDC, r, true);
  RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  FillSolid(d.hDC, inner, colour);
  if (selected) {
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FrameRect(d.hDC, &r, black);
    RECT second{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    FrameRect(d.hDC, &second, black);
    FrameRect(d.hDC, &inner, white);
    DeleteObject(black);
    DeleteObject(white);
  }
  if (d.itemState & ODS_FOCUS) {
    RECT focus{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
    DrawFocusRect(d.hDC, &focus);
  }
}

void DrawColorPreview(const DRAWITEMSTRUCT& d, COLORREF colour) {
  RECT r = d.rcItem;
  DrawEdge3D(d.hDC, r, true);
  RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  FillSolid(d.hDC, inner, colour);
}

}  // namespace lumaro::dialog
