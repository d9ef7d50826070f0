// What each of a window's own scroll bars keeps (range, page, position, the
// dragged thumb's position, greyed arrows), per process as the window
// procedures that set it, and the calls that set and read it.
#include "platform/user/scroll_info.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/kernel/error.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"

namespace lumaro::user {
namespace {

struct Bars {
  ScrollBarState bar[2];  // SB_HORZ, SB_VERT
};

std::mutex bars_mutex;

std::map<HWND, Bars>& AllBars() {
  static auto* bars = new std::map<HWND, Bars>;  // lives as long as the process
  return *bars;
}

bool Known(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

// The highest position: the range's end less the page (a page of 0 or 1
// takes nothing off).
int LastPosition(const ScrollBarState& s) {
  int page = s.page > 0 ? static_cast<int>(s.page) - 1 : 0;
  return std::max(s.min, s.max - page);
}

}  // namespace

ScrollBarState ScrollStateOf(HWND hwnd, int bar) {
  std::lock_guard lock(bars_mutex);
  auto it = AllBars().find(hwnd);
  return it == AllBars().end() || !Known(bar) ? ScrollBarState{} : it->second.bar[bar];
}

void ChangeScrollState(HWND hwnd, int bar, const std::function<void(ScrollBarState&)>& change) {
  if (!Known(bar)) return;
  std::lock_guard lock(bars_mutex);
  ScrollBarState& s = AllBars()[hwnd].bar[bar];
  change(s);
  // The page never exceeds the range, and the position stays in what is left.
  std::int64_t span = static_cast<std::int64_t>(s.max) - s.min + 1;
  if (span < 0) span = 0;
  s.page = static_cast<UINT>(std::min<std::int64_t>(s.page, span));
  s.pos = std::clamp(s.pos, s.min, LastPosition(s));
}

void ForgetScrollState(HWND hwnd) {
  std::lock_guard lock(bars_mutex);
  AllBars().erase(hwnd);
}

bool ScrollBarShown(HWND hwnd, int bar) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec) return false;
  ScrollRoom room = ScrollRoomOf(rec->style, rec->class_name);
  return bar == SB_VERT ? room.right > 0 : room.bottom > 0;
}

}  // namespace lumaro::user

using namespace lumaro::user;

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  // A scroll bar control keeps its own state.
  if (bar == SB_CTL && info && IsWindow(hwnd)) {
    return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  }
  if (!info || !IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  SCROLLINFO in = *info;
  ChangeScrollState(hwnd, bar, [&](ScrollBarState& s) {
    if (in.fMask & SIF_RANGE) {
      s.min = in.nMin;
      s.max = std::max(in.nMin, in.nMax);
    }
    if (in.fMask & SIF_PAGE) s.page = in.nPage;
    if (in.fMask & SIF_POS) s.pos = in.nPos;
  });
  // Only the bar set changed: the other keeps its picture.
  if (redraw) PaintScrollBar(hwnd, bar);
  return ScrollStateOf(hwnd, bar).pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (bar == SB_CTL && info && IsWindow(hwnd)) {
    return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  }
  if (!info || !IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
  ScrollBarState s = ScrollStateOf(hwnd, bar);
  if (info->fMask & SIF_RANGE) {
    info->nMin = s.min;
    info->nMax = s.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s.page;
  if (info->fMask & SIF_POS) info->nPos = s.pos;
  // Outside a drag the thumb's position is the bar's.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.tracking ? s.track_pos : s.pos;
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  int old = GetScrollPos(hwnd, bar);
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &info, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL) return IsWindow(hwnd) ? static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0)) : 0;
  return ScrollStateOf(hwnd, bar).pos;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  if (!IsWindow(hwnd)) return FALSE;
  SCROLLINFO info{sizeof info, SIF_RANGE, min, max, 0, 0, 0};
  SetScrollInfo(hwnd, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max) {
  if (!min || !max || !IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) {
    SendMessage(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(min), reinterpret_cast<LPARAM>(max));
    return TRUE;
  }
  ScrollBarState s = ScrollStateOf(hwnd, bar);
  *min = s.min;
  *max = s.max;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec || bar < SB_HORZ || bar > SB_BOTH || bar == SB_CTL) return FALSE;
  DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL);
  DWORD style = show ? (rec->style | bits) : (rec->style & ~bits);
  if (style == rec->style) return TRUE;
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
  // The client area changed by the bars' room: the window hears its new size.
  RECT client{};
  GetClientRect(hwnd, &client);
  SendMessage(hwnd, WM_SIZE, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom))));
  PaintScrollBars(hwnd);
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (!IsWindow(hwnd)) return FALSE;
  bool changed = false;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && static_cast<int>(bar) != b) continue;
    ChangeScrollState(hwnd, b, [&](ScrollBarState& s) {
      changed = changed || s.disabled != (arrows & ESB_DISABLE_BOTH);
      s.disabled = arrows & ESB_DISABLE_BOTH;
    });
  }
  if (changed) PaintScrollBars(hwnd);
  return changed ? TRUE : FALSE;
}
