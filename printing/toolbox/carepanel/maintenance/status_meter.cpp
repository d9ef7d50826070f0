// The status meter's class, messages and painting.
#include "printing/toolbox/carepanel/maintenance/status_meter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/windows.h"

namespace carepanel {
namespace {

// The one range and position of the process (a meter at a time is shown).
std::int16_t g_range = 0;
std::int16_t g_position = 0;

void Repaint(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (g_range == 0) {
    g_range = 1;
    g_position = 0;
  }
  RECT client{};
  GetClientRect(window, &client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", g_position * 100 / g_range);
  const COLORREF background = GetSysColor(COLOR_WINDOW), foreground = GetSysColor(COLOR_WINDOWTEXT);
  SetTextAlign(dc, TA_CENTER);
  // The filled part in exchanged colours.
  SetBkColor(dc, foreground);
  SetTextColor(dc, background);
  // A position outside the range fills nothing or all, never beyond the bar.
  const int filled = std::clamp(g_position * width / g_range, 0, width);
  RECT done{0, 0, filled, height};
  SIZE letter{};
  if (GetTextExtentPoint32(dc, "X", 1, &letter)) {
    const int x = width / 2, y = (height - letter.cy) / 2;
    const UINT length = static_cast<UINT>(std::strlen(text));
    ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &done, text, length, nullptr);
    RECT rest{filled, 0, width, height};
    SetBkColor(dc, background);
    SetTextColor(dc, foreground);
    ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &rest, text, length, nullptr);
  }
  EndPaint(window, &ps);
}

LRESULT CALLBACK MeterProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kMeterSetRange:
      g_range = static_cast<std::int16_t>(wparam & 0xFFFF);
      Repaint(window);
      return 0;
    case kMeterGetRange:
      return g_range;
    case kMeterSetPosition:
      g_position = static_cast<std::int16_t>(wparam & 0xFFFF);
      Repaint(window);
      return 0;
    case kMeterGetPosition:
      return g_position;
    case WM_GETDLGCODE:
      return kMeterDialogCode;
    case WM_PAINT:
      Paint(window);
      return 0;
    default:
      return DefWindowProc(window, message, wparam, lparam);
  }
}

}  // namespace
}  // namespace carepanel

extern "C" BOOL InitUIMeter(HINSTANCE instance) {
  WNDCLASS existing{};
  if (GetClassInfo(instance, carepanel::kStatusMeterClass, &existing)) return TRUE;
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = carepanel::MeterProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
  wc.lpszClassName = carepanel::kStatusMeterClass;
  return RegisterClass(&wc) != 0 ? TRUE : FALSE;
}
