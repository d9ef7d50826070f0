// "msctls_statusbar32": parts given by their right edges (-1 runs to the
// end), a text per part with its border style, or one simple text.
#include <string>
#include <vector>

#include "platform/dialog/bars.h"
#include "platform/dialog/control_common.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog {
namespace {

// Stores the bar's parts, its simple text and the switch between them, and paints whichever is
// active. Messages that change the state also invalidate the window. Painting and SB_GETRECT share
// PartRect, so the rectangle reported is the one drawn. A part starts where its predecessor ends,
// which makes the order of the parts matter, and the list holds at least one part from creation
// on.
struct Part {
  int right = -1;
  std::string text;
  // The SBT_ border flags, kept in the bit positions (0xFF00) in which SB_SETTEXT delivers them.
  UINT type = 0;
};

// The simple text lives apart from the parts, so leaving simple mode brings the parts back with
// their texts.
struct StatusState {
  std::vector<Part> parts{Part{}};
  bool simple = false;
  std::string simple_text;
  HFONT font;
};

// Needs i below the number of parts. In a client area 200 wide, the edges 50, 120, -1 give 0 to
// 50, 52 to 120 and 122 to 200: two pixels separate neighbours, and an edge beyond the window is
// cut to it.
RECT PartRect(HWND hwnd, const StatusState& s, std::size_t i) {
  RECT c{};
  GetClientRect(hwnd, &c);
  int left = i == 0 ? 0 : s.parts[i - 1].right + 2;
  int right = s.parts[i].right < 0 || s.parts[i].right > c.right ? c.right : s.parts[i].right;
  return RECT{left, c.top + 2, right, c.bottom};
}

void DrawPart(HDC dc, RECT r, const std::string& text, UINT type) {
  if (!(type & SBT_NOBORDERS)) {
    // Sunken by default, with dark top and left lines; SBT_POPOUT swaps the colours and the part
    // looks raised.
    HBRUSH dark = SysBrush((type & SBT_POPOUT) ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    HBRUSH lit = SysBrush((type & SBT_POPOUT) ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    RECT top{r.left, r.top, r.right, r.top + 1}, left{r.left, r.top, r.left + 1, r.bottom};
    RECT bottom{r.left, r.bottom - 1, r.right, r.bottom}, right{r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &top, dark);
    FillRect(dc, &left, dark);
    // Drawn after the dark lines, so the corners they share at top right and bottom left come out
    // in this colour.
    FillRect(dc, &bottom, lit);
    FillRect(dc, &right, lit);
  }
  RECT label{r.left + 3, r.top + 1, r.right - 2, r.bottom - 1};
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void PaintStatus(HWND hwnd, const StatusState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT c{};
  GetClientRect(hwnd, &c);
  FillRect(dc, &c, SysBrush(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  if (s.simple) {
    DrawPart(dc, RECT{0, c.top + 2, c.right, c.bottom}, s.simple_text, SBT_NOBORDERS);
  } else {
    for (std::size_t i = 0; i < s.parts.size(); ++i) DrawPart(dc, PartRect(hwnd, s, i), s.parts[i].text, s.parts[i].type);
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK StatusProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  StatusState* s = ControlState<StatusState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  if (LRESULT r = 0; CommonControlMessage(hwnd, msg, wparam, lparam, s->font, &r)) return r;
  // The low byte names the part and the next byte its border: 0x0102 means part 2 with type
  // 0x0100. Messages that carry a count or a switch read wparam whole instead.
  std::size_t index = LOWORD(wparam) & 0xFF;
  switch (msg) {
    case WM_PAINT:
      PaintStatus(hwnd, *s);
      return 0;
    case SB_SETPARTS: {
      int n = static_cast<int>(wparam);
      const auto* edges = reinterpret_cast<const int*>(lparam);
      // Checked before anything changes, so a refused call leaves the old parts in place.
      if (n <= 0 || n > kStatusBarMaxParts || !edges) return FALSE;
      // Parts that remain keep their text and type; added ones start empty with a sunken border.
      s->parts.resize(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) s->parts[static_cast<std::size_t>(i)].right = edges[i];
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETPARTS: {
      auto* edges = reinterpret_cast<int*>(lparam);
      // Writes at most wparam edges but returns the full count, so a null pointer serves to ask
      // for the count alone.
      for (std::size_t i = 0; edges && i < s->parts.size() && i < wparam; ++i) edges[i] = s->parts[i].right;
      return static_cast<LRESULT>(s->parts.size());
    }
    case SB_SETTEXT: {
      std::string text = lparam ? reinterpret_cast<LPCSTR>(lparam) : "";
      // Tested before the range check, since this id is no index into the parts. The text is
      // stored even while simple mode is off.
      if (index == SB_SIMPLEID) {
        s->simple_text = text;
      } else {
        if (index >= s->parts.size()) return FALSE;
        s->parts[index].text = text;
        s->parts[index].type = static_cast<UINT>(wparam) & 0xFF00;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH: {
      if (index >= s->parts.size()) return 0;
      const Part& p = s->parts[index];
      if (msg == SB_GETTEXT && lparam) {
        auto* out = reinterpret_cast<LPSTR>(lparam);
        p.text.copy(out, p.text.size());
        // std::string::copy adds no terminator, so it is written here.
        out[p.text.size()] = '\0';
      }
      // Length in the low word, type in the high word: five characters with type 0x0100 give
      // 0x01000005.
      return MAKELONG(static_cast<WORD>(p.text.size()), static_cast<WORD>(p.type));
    }
    case SB_GETRECT: {
      if (index >= s->parts.size() || !lparam) return FALSE;
      *reinterpret_cast<RECT*>(lparam) = PartRect(hwnd, *s, index);
      return TRUE;
    }
    case SB_SIMPLE:
      s->simple = wparam != 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC StatusBarWindowProc() { return StatusProc; }

}  // namespace lumaro::dialog
