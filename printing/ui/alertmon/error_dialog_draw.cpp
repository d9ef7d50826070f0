// The error dialog's owner-drawn controls: the sunken frame around the alert's
// picture (520) and the status monitor's own picture (309).
#include "printing/ui/alertmon/error_dialog.h"

namespace alertmon {
namespace {

constexpr COLORREF kLightGrey = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kDarkGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Frame(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &r, brush);
  DeleteObject(brush);
}

// Two light grey frames, then white along the bottom and right and dark grey
// along the top and left, then a dark grey frame.
void SunkenFrame(HDC dc, RECT r) {
  Frame(dc, r, kLightGrey);
  InflateRect(&r, -1, -1);
  Frame(dc, r, kLightGrey);
  InflateRect(&r, -1, -1);
  Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, kWhite);
  Line(dc, r.right - 1, r.top, r.right - 1, r.bottom, kWhite);
  Line(dc, r.left, r.top, r.right - 1, r.top, kDarkGrey);
  Line(dc, r.left, r.top, r.left, r.bottom - 1, kDarkGrey);
  InflateRect(&r, -1, -1);
  Frame(dc, r, kDarkGrey);
}

}  // namespace
}  // namespace alertmon

using namespace alertmon;

void ErrOnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (!item || !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS))) return;
  int width = item->rcItem.right - item->rcItem.left, height = item->rcItem.bottom - item->rcItem.top;
  if (item->CtlID == kPictureFrameControl) {
    SunkenFrame(item->hDC, item->rcItem);
    MonHandle* handle = HandleOfWindow(dialog);
    ErrorPicture* picture = nullptr;
    {
      std::lock_guard<std::mutex> guard(Lock());
      if (handle && IsListed(handle)) picture = handle->picture;
    }
    // The picture belongs to the dialog, which draws it on its own thread.
    if (picture) DrawTransparentPicture(item->hDC, *picture, width, height);
  } else if (item->CtlID == kMonitorPictureControl) {
    ErrorDialogObjects* objects = ObjectsOf(dialog);
    if (!objects) return;
    if (!objects->monitor_picture) objects->monitor_picture = CreateErrorPicture(ResourceModule(), kMonitorPicture);
    if (objects->monitor_picture) DrawTransparentPicture(item->hDC, *objects->monitor_picture, width, height);
  }
}
