// "ListBox": lines, one selection, painting and clicks.
#include <string>
#include <vector>

#include "platform/dialog/control_common.h"
#include "platform/dialog/list_box.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"

namespace lumaro::dialog {
namespace {

struct ListBoxState {
  std::vector<std::string> lines;
  int selected = -1;
  HFONT font;
};

int RowHeight(HFONT font) { return FontLineHeight(font) + 2; }

void Paint(HWND hwnd, const ListBoxState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r{};
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, SysBrush(IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_BTNFACE));
  DrawEdge3D(dc, r, true);
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  SetBkMode(dc, TRANSPARENT);
  const int row = RowHeight(s.font);
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    RECT line{r.left + 2, r.top + 2 + static_cast<int>(i) * row, r.right - 2, 0};
    line.bottom = line.top + row;
    if (line.bottom > r.bottom - 1) break;
    const bool selected = static_cast<int>(i) == s.selected;
    if (selected) FillRect(dc, &line, SysBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(!IsWindowEnabled(hwnd) ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text{line.left + 2, line.top + 1, line.right - 2, line.bottom};
    DrawText(dc, s.lines[i].c_str(), static_cast<int>(s.lines[i].size()), &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

bool InRange(const ListBoxState& s, WPARAM index) { return index < s.lines.size(); }

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ListBoxState* s = ControlState<ListBoxState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  LRESULT result = 0;
  if (CommonControlMessage(hwnd, msg, wparam, lparam, s->font, &result)) return result;
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_LBUTTONDOWN: {
      const int y = static_cast<short>(HIWORD(lparam));
      const int index = (y - 2) / RowHeight(s->font);
      if (index >= 0 && index < static_cast<int>(s->lines.size())) s->selected = index;
      SetFocus(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      const char* text = reinterpret_cast<const char*>(lparam);
      std::size_t at = s->lines.size();
      if (msg == LB_INSERTSTRING && static_cast<int>(wparam) >= 0 && wparam < s->lines.size()) at = wparam;
      s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), text ? text : "");
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(at);
    }
    case LB_DELETESTRING:
      if (!InRange(*s, wparam)) return LB_ERR;
      s->lines.erase(s->lines.begin() + static_cast<std::ptrdiff_t>(wparam));
      if (s->selected >= static_cast<int>(s->lines.size())) s->selected = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(s->lines.size());
    case LB_RESETCONTENT:
      s->lines.clear();
      s->selected = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETCOUNT: return static_cast<LRESULT>(s->lines.size());
    case LB_SETCURSEL:
      s->selected = InRange(*s, wparam) ? static_cast<int>(wparam) : -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return s->selected < 0 && static_cast<int>(wparam) != -1 ? LB_ERR : s->selected;
    case LB_GETCURSEL: return s->selected;
    case LB_GETTEXTLEN: return InRange(*s, wparam) ? static_cast<LRESULT>(s->lines[wparam].size()) : LB_ERR;
    case LB_GETTEXT: {
      if (!InRange(*s, wparam) || !lparam) return LB_ERR;
      const std::string& line = s->lines[wparam];
      char* out = reinterpret_cast<char*>(lparam);
      line.copy(out, line.size());
      out[line.size()] = '\0';
      return static_cast<LRESULT>(line.size());
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC ListBoxWindowProc() { return ListBoxProc; }

}  // namespace lumaro::dialog
