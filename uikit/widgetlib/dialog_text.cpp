#include "uikit/widgetlib/dialog_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "uikit/widgetlib/help_links.h"

namespace widgetlib {
namespace {

bool ClassIs(const char* name, const char* wanted) { return lstrcmpi(name, wanted) == 0; }

struct ScaleContext {
  HWND parent;
  int new_width;
  int old_width;
};

BOOL CALLBACK ScaleChildWidthProc(HWND child, LPARAM lparam) {
  auto* c = reinterpret_cast<const ScaleContext*>(lparam);
  if (GetParent(child) != c->parent) return TRUE;
  char name[33] = "";
  GetClassName(child, name, sizeof name);
  CharUpper(name);
  RECT r{};
  if (std::strcmp(name, "COMBOBOX") != 0 || !SendMessage(child, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r))) {
    GetWindowRect(child, &r);
  }
  POINT top_left{r.left, r.top}, bottom_right{r.right, r.bottom};
  ScreenToClient(c->parent, &top_left);
  ScreenToClient(c->parent, &bottom_right);
  int left = ScaleByFontWidth(top_left.x, c->new_width, c->old_width);
  int right = ScaleByFontWidth(bottom_right.x, c->new_width, c->old_width);
  SetWindowPos(child, HWND(), left, top_left.y, right - left, bottom_right.y - top_left.y,
               SWP_NOACTIVATE | SWP_NOZORDER);
  return TRUE;
}

BOOL CALLBACK SetFontProc(HWND child, LPARAM font) {
  SendMessage(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  return TRUE;
}

int AverageWidth(HDC dc, HFONT font) {
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  return tm.tmAveCharWidth;
}

}  // namespace

int ExpandOneWindowText(HWND window, HMODULE module, UINT extra_table_id, UINT table_id, WORD flags) {
  int length = GetWindowTextLength(window);
  if (length <= 0) return 0;
  std::vector<char> buffer(std::max<std::size_t>(2 * static_cast<std::size_t>(length) + 2, 256), '\0');
  GetWindowText(window, buffer.data(), static_cast<int>(buffer.size()));
  // The macro values come from the given module's strings for this call.
  HMODULE previous = GetModelBaseOwner();
  if (module) SetModelBaseOwner(module);
  SHORT size = static_cast<SHORT>(std::min<std::size_t>(buffer.size(), 0x7FFF));
  ExpandStringFromRes(buffer.data(), size, 0, extra_table_id, table_id, flags);
  if (module) SetModelBaseOwner(previous);
  SetWindowText(window, buffer.data());
  return 1;
}

int ExpandWindowTextMacros(HWND window, HMODULE module, UINT extra_table_id, UINT table_id, WORD flags) {
  int count = ExpandOneWindowText(window, module, extra_table_id, table_id, flags);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[64];
    if (GetClassName(child, name, sizeof name) <= 0) continue;
    if (ClassIs(name, "combobox") || ClassIs(name, "edit")) continue;
    count += widgetlib::ExpandWindowTextMacros(child, module, extra_table_id, table_id, flags);
  }
  return count;
}

int ScaleByFontWidth(int coordinate, int new_width, int old_width) {
  if (old_width == 0) return coordinate;
  return static_cast<int>(static_cast<long long>(new_width) * coordinate / old_width);
}

void EnumAllChildWindows(HWND window, WNDENUMCHILDPROC proc, LPARAM lparam) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
  for (HWND child : children) {
    EnumAllChildWindows(child, proc, lparam);
    proc(child, lparam);
  }
}

void NormalizeDialogFont(HWND window, HFONT* normal_font, bool own_walk) {
  HFONT font = HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(window, WM_GETFONT, 0, 0)));
  LOGFONTA lf{};
  if (!font || !GetObjectA(font, sizeof lf, &lf) || lf.lfWeight <= 400) return;
  HDC dc = GetDC(window);
  int old_width = AverageWidth(dc, font);
  lf.lfWeight = 400;
  if (*normal_font) DeleteObject(*normal_font);
  *normal_font = CreateFontIndirectA(&lf);
  int new_width = AverageWidth(dc, *normal_font);
  ReleaseDC(window, dc);
  SendMessage(window, WM_SETFONT, normal_font->Value(), FALSE);
  EnumChildWindows(window, SetFontProc, static_cast<LPARAM>(normal_font->Value()));
  ScaleContext context{window, new_width, old_width};
  if (own_walk) {
    EnumAllChildWindows(window, ScaleChildWidthProc, reinterpret_cast<LPARAM>(&context));
  } else {
    EnumChildWindows(window, ScaleChildWidthProc, reinterpret_cast<LPARAM>(&context));
  }
  RECT r{};
  GetWindowRect(window, &r);
  int left = ScaleByFontWidth(r.left, new_width, old_width);
  int right = ScaleByFontWidth(r.right, new_width, old_width);
  UINT flags = SWP_NOMOVE | SWP_NOZORDER | (own_walk ? SWP_NOACTIVATE : 0);
  SetWindowPos(window, HWND(), 0, 0, right - left, r.bottom - r.top, flags);
}

}  // namespace widgetlib
