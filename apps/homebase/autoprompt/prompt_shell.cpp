// The prompt's desktop services through the platform's calls.
#include "apps/homebase/autoprompt/prompt_shell.h"

#include "platform/gdi/system_parameters.h"
#include "platform/shell/app_bar.h"
#include "platform/user/window_region.h"

namespace homebase::autoprompt {
namespace {

// Wraps the shell's bar messages, the high-contrast query and the window region calls as small
// functions without state. BarData fills a fresh APPBARDATA for each message; RegisterBar has to
// succeed before the position calls have any effect, and RemoveBar ends the registration. Floating
// maps to the top only to fill the field, as a bar has no such edge.
UINT AppBarEdgeOf(Edge edge) {
  switch (edge) {
    case Edge::kLeft:
      return ABE_LEFT;
    case Edge::kRight:
      return ABE_RIGHT;
    case Edge::kBottom:
      return ABE_BOTTOM;
    case Edge::kTop:
    case Edge::kFloating:
      break;
  }
  return ABE_TOP;
}

APPBARDATA BarData(HWND window, Edge edge = Edge::kTop, RECT rect = {}) {
  APPBARDATA data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uCallbackMessage = kBarCallbackMessage;
  data.uEdge = AppBarEdgeOf(edge);
  data.rc = rect;
  return data;
}

}  // namespace

bool HighContrastOn() {
  HIGHCONTRAST contrast{};
  // The call needs the structure's size set beforehand. A failed query counts as high contrast
  // off.
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfo(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

bool RegisterBar(HWND window) {
  APPBARDATA data = BarData(window);
  return SHAppBarMessage(ABM_NEW, &data) != 0;
}

void RemoveBar(HWND window) {
  APPBARDATA data = BarData(window);
  SHAppBarMessage(ABM_REMOVE, &data);
}

RECT QueryBarPos(HWND window, Edge edge, RECT proposed) {
  APPBARDATA data = BarData(window, edge, proposed);
  // On success the shell has adjusted data.rc in place; otherwise the proposal stands.
  if (!SHAppBarMessage(ABM_QUERYPOS, &data)) return proposed;
  return data.rc;
}

void SetBarPos(HWND window, Edge edge, RECT rect) {
  APPBARDATA data = BarData(window, edge, rect);
  SHAppBarMessage(ABM_SETPOS, &data);
}

void ActivateBar(HWND window) {
  APPBARDATA data = BarData(window);
  SHAppBarMessage(ABM_ACTIVATE, &data);
}

void SetPromptRegion(HWND window, const std::vector<POINT>& polygon) {
  if (polygon.empty()) {
    // A null region gives the window its full rectangle back.
    SetWindowRgn(window, HRGN(), TRUE);
    return;
  }
  // The window owns the region from here on.
  HRGN region = CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), WINDING);
  if (region) SetWindowRgn(window, region, TRUE);
}

bool HasPromptRegion(HWND window) {
  // GetWindowRgn copies into a region that must already exist, and ERROR means the window has
  // none. The probe stays ours to delete.
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  bool has = GetWindowRgn(window, probe) != ERROR;
  DeleteObject(probe);
  return has;
}

}  // namespace homebase::autoprompt
