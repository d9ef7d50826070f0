// The percentage gauge "QXLEMSGgauge": a black frame, a blue bar filled to
// the position's share of the range, and the percentage centred on it,
// white on the bar and blue beside it.
//
// Window data (18 bytes, by byte offset): 0 u16 state flags, 2 u32 font
// handle, 14 u16 position, 16 u16 range.

#include <cstring>

#include "uikit/alertbox/alertbox.h"
#include "uikit/alertbox/alertbox_module.h"
#include "uikit/alertbox/gauge_geometry.h"

namespace {

constexpr int kFlagsOffset = 0;
constexpr int kFontOffset = 2;
constexpr int kPositionOffset = 14;
constexpr int kRangeOffset = 16;
constexpr int kWindowBytes = 18;
constexpr WORD kFlagFocus = 0x0001;
constexpr WORD kFlagDisabled = 0x0002;
constexpr UINT kGaugeClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

HFONT FontOf(HWND hwnd) { return HFONT::FromValue(static_cast<std::uint32_t>(GetWindowLong(hwnd, kFontOffset))); }

void Repaint(HWND hwnd, BOOL erase) {
  InvalidateRect(hwnd, nullptr, erase);
  UpdateWindow(hwnd);
}

void SetFlag(HWND hwnd, WORD flag, bool on) {
  WORD flags = GetWindowWord(hwnd, kFlagsOffset);
  SetWindowWord(hwnd, kFlagsOffset, static_cast<WORD>(on ? flags | flag : flags & ~flag));
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT inner{};
  GetClientRect(hwnd, &inner);
  FrameRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  InflateRect(&inner, -1, -1);
  unsigned position = GetWindowWord(hwnd, kPositionOffset), range = GetWindowWord(hwnd, kRangeOffset);
  std::string text = alertbox::GaugeText(position, range);
  alertbox::GaugeParts parts =
      alertbox::GaugeBar(inner, position, range, GetWindowLong(hwnd, GWL_STYLE) & kGaugeVertical);
  SIZE extent{};
  int n = static_cast<int>(text.size());
  GetTextExtentPoint32(dc, text.c_str(), n, &extent);
  int x = inner.left + (inner.right - inner.left - extent.cx) / 2;
  int y = inner.top + (inner.bottom - inner.top - extent.cy) / 2;
  SetTextColor(dc, kWhite);
  SetBkColor(dc, kBlue);
  ExtTextOut(dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &parts.filled, text.c_str(), static_cast<UINT>(n), nullptr);
  SetTextColor(dc, kBlue);
  SetBkColor(dc, kWhite);
  ExtTextOut(dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &parts.empty, text.c_str(), static_cast<UINT>(n), nullptr);
  EndPaint(hwnd, &ps);
}

// Around the window's text in its font, centred, two pixels out; drawn in
// XOR, so drawing it again takes it away.
void DrawFocus(HWND hwnd) {
  char text[101] = "";
  GetWindowText(hwnd, text, sizeof text);
  HDC dc = GetDC(hwnd);
  HFONT font = FontOf(hwnd);
  HGDIOBJ old = font ? SelectObject(dc, font) : HGDIOBJ();
  SIZE extent{};
  GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &extent);
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  RECT client{};
  GetClientRect(hwnd, &client);
  RECT r{};
  r.left = (client.right - extent.cx) / 2;
  r.right = r.left + extent.cx;
  r.top = (client.bottom - tm.tmHeight) / 2;
  r.bottom = r.top + tm.tmHeight;
  InflateRect(&r, 2, 2);
  DrawFocusRect(dc, &r);
  if (font) SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
}

}  // namespace

LRESULT CALLBACK GaugeWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      SetWindowWord(hwnd, kRangeOffset, 100);
      SetWindowWord(hwnd, kPositionOffset, 0);
      SetWindowWord(hwnd, kFlagsOffset, 0);
      SetWindowLong(hwnd, kFontOffset, 0);
      return 0;
    case kGaugeSetRange:
      SetWindowWord(hwnd, kRangeOffset, static_cast<WORD>(wparam));
      Repaint(hwnd, FALSE);
      return 0;
    case kGaugeGetRange: return GetWindowWord(hwnd, kRangeOffset);
    case kGaugeSetPosition:
      SetWindowWord(hwnd, kPositionOffset, static_cast<WORD>(wparam));
      Repaint(hwnd, FALSE);
      return 0;
    case kGaugeGetPosition: return GetWindowWord(hwnd, kPositionOffset);
    case kGaugeStep:
      SetWindowWord(hwnd, kPositionOffset, static_cast<WORD>(GetWindowWord(hwnd, kPositionOffset) + wparam));
      Repaint(hwnd, FALSE);
      return 0;
    case WM_SETFONT:
      SetWindowLong(hwnd, kFontOffset, static_cast<LONG>(wparam));
      Repaint(hwnd, TRUE);
      return 0;
    case WM_GETFONT: return static_cast<LRESULT>(static_cast<DWORD>(GetWindowLong(hwnd, kFontOffset)));
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_ENABLE:
      SetFlag(hwnd, kFlagDisabled, !wparam);
      Repaint(hwnd, TRUE);
      return 0;
    case WM_SETFOCUS:
      UpdateWindow(hwnd);
      SetFlag(hwnd, kFlagFocus, true);
      DrawFocus(hwnd);
      break;
    case WM_KILLFOCUS:
      SetFlag(hwnd, kFlagFocus, false);
      DrawFocus(hwnd);
      break;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    default: break;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

namespace alertbox {

void RegisterGaugeClass(HMODULE module) {
  WNDCLASS wc{};
  wc.style = kGaugeClassStyle;
  wc.lpfnWndProc = GaugeWndProc;
  wc.cbWndExtra = kWindowBytes;
  wc.hInstance = module;
  wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kGaugeClass;
  RegisterClass(&wc);
}

void UnregisterGaugeClass(HMODULE module) { UnregisterClass(kGaugeClass, module); }

}  // namespace alertbox
