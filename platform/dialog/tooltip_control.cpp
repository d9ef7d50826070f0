// "tooltips_class32": a pop-up that shows its window text on the info
// colours in a thin black frame, sized to the text when the text is set.
#include <string>

#include "platform/dialog/bars.h"
#include "platform/dialog/control_common.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog {
namespace {

void PaintTip(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r{};
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, SysBrush(COLOR_INFOBK));
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  std::string text = WindowTextOf(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(HFONT()));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  RECT label{r.left + 3, r.top + 1, r.right - 2, r.bottom - 1};
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK TipProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintTip(hwnd);
      return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, msg, wparam, lparam);
      // The tip's width follows its text.
      std::string text = lparam ? reinterpret_cast<LPCSTR>(lparam) : "";
      HDC dc = GetDC(hwnd);
      HGDIOBJ old = SelectObject(dc, ControlFont(HFONT()));
      SIZE size{};
      GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
      SelectObject(dc, old);
      ReleaseDC(hwnd, dc);
      RECT w{};
      GetWindowRect(hwnd, &w);
      MoveWindow(hwnd, w.left, w.top, size.cx + 6, size.cy + 4, TRUE);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC TooltipWindowProc() { return TipProc; }

}  // namespace lumaro::dialog
