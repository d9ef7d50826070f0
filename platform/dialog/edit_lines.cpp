/*
 * Places an edit's text area and scroll bar, answers line and scroll messages, maps points to
 * characters and paints the lines in view. The caller supplies the layout and the line table,
 * which have to be made from the same client size, font and text as the call that uses them. What
 * lasts between calls is the EditView: messages change its first line or set its flags, and
 * PaintEditLines clamps that line and carries out a pending scroll to the caret. The first line
 * can be out of date after the text shrinks, so it is clamped to the table before it is used.
 */
#include "platform/dialog/edit_lines.h"

#include <algorithm>
#include <cstring>

#include "platform/dialog/control_common.h"
#include "platform/dialog/scroll_bar.h"

namespace lumaro::dialog {
namespace {

int ExtentOf(HDC dc, const std::string& text, std::size_t from, std::size_t count) {
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str() + from, static_cast<int>(count), &size);
  return size.cx;
}

// A table has at least one line, even for an empty text, so the subtraction cannot wrap.
std::size_t LastLine(const EditLineTable& lines) { return lines.Count() - 1; }

}  // namespace

EditLayout LayoutEdit(const RECT& client, DWORD style, int line_height) {
  EditLayout layout{};
  layout.client = client;
  // The page size below, and the row of a click elsewhere, are found by dividing by this height,
  // so it must not be zero.
  layout.line_height = std::max(1, line_height);
  int right = client.right - kEditTextMargin;
  if (style & WS_VSCROLL) {
    // With a client 200 wide and a bar of 17, the bar spans 181 to 198 and the text ends at 179.
    // In a very narrow window the bar starts at the left edge's inner side instead of outside it.
    int bar_left = std::max(client.left + kEditEdge, client.right - kEditEdge - GetSystemMetrics(SM_CXVSCROLL));
    layout.bar = RECT{bar_left, client.top + kEditEdge, client.right - kEditEdge, client.bottom - kEditEdge};
    right = bar_left - (kEditTextMargin - kEditEdge);
  }
  layout.text = RECT{client.left + kEditTextMargin, client.top + kEditEdge + 1,
                     std::max(client.left + kEditTextMargin, right), client.bottom - kEditEdge};
  // A client 100 high leaves 95 pixels of text area, which holds 5 whole lines of 16. A negative
  // height becomes 0 before the unsigned cast, and the minimum of one keeps a line in view and
  // lets paging move.
  layout.page = std::max<std::size_t>(
      1, static_cast<std::size_t>(std::max(0L, static_cast<long>(layout.text.bottom - layout.text.top)) /
                                  layout.line_height));
  return layout;
}

bool EditLineMessage(const std::string& text, const EditLineTable& lines, std::size_t caret, EditView& view,
                     UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  auto index_or_caret = [&](WPARAM w) {
    // WPARAM is unsigned, so the -1 that stands for the caret shows up only after the cast to a
    // signed type. Indices past the end count as the end.
    auto v = static_cast<LONG_PTR>(w);
    return v < 0 ? caret : std::min(static_cast<std::size_t>(v), text.size());
  };
  switch (msg) {
    case EM_GETLINECOUNT:
      *result = static_cast<LRESULT>(lines.Count());
      return true;
    case EM_LINEINDEX: {
      auto line = static_cast<LONG_PTR>(wparam);
      // Line -1 asks for the caret's line; a line past the last one is answered with -1.
      std::size_t which = line < 0 ? lines.LineOf(caret) : static_cast<std::size_t>(line);
      *result = which < lines.Count() ? static_cast<LRESULT>(lines.Start(which)) : -1;
      return true;
    }
    case EM_LINELENGTH:
      *result = static_cast<LRESULT>(lines.Length(lines.LineOf(index_or_caret(wparam))));
      return true;
    case EM_LINEFROMCHAR:
      *result = static_cast<LRESULT>(lines.LineOf(index_or_caret(wparam)));
      return true;
    case EM_GETLINE: {
      // The buffer's first word holds its size; the line is copied without a terminating zero.
      *result = 0;
      if (wparam >= lines.Count() || !lparam) return true;
      auto* buffer = reinterpret_cast<char*>(lparam);
      WORD room;
      // The size has to be read before the text overwrites it. memcpy does this without requiring
      // the buffer to be aligned for a WORD.
      std::memcpy(&room, buffer, sizeof room);
      std::size_t n = std::min<std::size_t>(room, lines.Length(wparam));
      std::memcpy(buffer, text.data() + lines.Start(wparam), n);
      *result = static_cast<LRESULT>(n);
      return true;
    }
    case EM_GETFIRSTVISIBLELINE:
      *result = static_cast<LRESULT>(std::min(view.first_line, LastLine(lines)));
      return true;
    case EM_LINESCROLL: {
      auto moved = static_cast<LONG_PTR>(std::min(view.first_line, LastLine(lines))) + static_cast<LONG>(lparam);
      view.first_line = static_cast<std::size_t>(std::clamp<LONG_PTR>(moved, 0, static_cast<LONG_PTR>(LastLine(lines))));
      *result = TRUE;
      return true;
    }
    case EM_SCROLLCARET:
      // Only noted here, because the number of lines that fit is known at painting.
      view.scroll_to_caret = true;
      *result = TRUE;
      return true;
    case EM_FMTLINES:
      view.soft_breaks = wparam != 0;
      *result = static_cast<LRESULT>(wparam != 0);
      return true;
    case EM_CANUNDO:
    case EM_UNDO:
    case WM_UNDO:
      *result = FALSE;
      return true;
    case EM_EMPTYUNDOBUFFER:
      *result = 0;
      return true;
    default:
      return false;
  }
}

std::size_t ScrolledFirstLine(const EditView& view, const EditLineTable& lines, std::size_t page, int request,
                              int position) {
  // Signed numbers let a step up from the first line go below zero until the clamp at the end
  // corrects it.
  auto first = static_cast<int>(std::min(view.first_line, LastLine(lines)));
  int total = static_cast<int>(lines.Count()), shown = static_cast<int>(page);
  switch (request) {
    case SB_LINEUP: first -= 1; break;
    case SB_LINEDOWN: first += 1; break;
    case SB_PAGEUP: first -= shown; break;
    case SB_PAGEDOWN: first += shown; break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: first = position; break;
    case SB_TOP: first = 0; break;
    case SB_BOTTOM: first = total; break;
    // Other requests leave the view unmoved.
    default: return view.first_line;
  }
  // The bar scrolls no further than the last full page.
  return static_cast<std::size_t>(ClampFirstLine(first, shown, total));
}

std::size_t CharAtX(const EditLineTable& lines, std::size_t line, int x, const TextWidth& width_of) {
  std::size_t start = lines.Start(line), length = lines.Length(line);
  // A wrapped line's end is the next line's start: stop before its last character.
  std::size_t last = lines.Wrapped(line) && length > 0 ? length - 1 : length;
  for (std::size_t i = 0; i < last; ++i) {
    // The midpoint of each character decides: with characters 8 pixels wide, x = 11 is past the
    // first midpoint at 4 but before the second at 12, so the boundary after the first character
    // is chosen.
    if (x < (width_of(start, i) + width_of(start, i + 1)) / 2) return start + i;
  }
  return start + last;
}

void PaintEditLines(HDC dc, const EditLayout& layout, const std::string& text, const EditLineTable& lines,
                    std::size_t sel_start, std::size_t sel_end, std::size_t caret, bool focused, EditView& view) {
  const RECT& area = layout.text;
  int height = layout.line_height;
  std::size_t shown = layout.page;
  view.first_line = std::min(view.first_line, LastLine(lines));
  if (view.scroll_to_caret) {
    std::size_t line = lines.LineOf(caret);
    if (line < view.first_line) view.first_line = line;
    if (line >= view.first_line + shown) view.first_line = line + 1 - shown;
    view.scroll_to_caret = false;
  }
  // The clip set next leaves out the scroll bar, so it has to be undone before the bar is drawn.
  int saved = SaveDC(dc);
  IntersectClipRect(dc, kEditEdge, kEditEdge, layout.HasBar() ? layout.bar.left : layout.client.right - kEditEdge,
                    layout.client.bottom - kEditEdge);
  COLORREF normal = GetTextColor(dc);
  for (std::size_t line = view.first_line; line < lines.Count() && line < view.first_line + shown; ++line) {
    int y = area.top + static_cast<int>(line - view.first_line) * height;
    std::size_t start = lines.Start(line), length = lines.Length(line);
    TextOut(dc, area.left, y, text.c_str() + start, static_cast<int>(length));
    // The part of the selection that lies on this line; from >= to means none does. Line breaks
    // are not in the length and get no highlight.
    std::size_t from = std::max(sel_start, start), to = std::min(sel_end, start + length);
    if (focused && from < to) {
      int x = area.left + ExtentOf(dc, text, start, from - start);
      RECT sel{x, y, x + ExtentOf(dc, text, from, to - from), y + height};
      FillRect(dc, &sel, SysBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      TextOut(dc, sel.left, y, text.c_str() + from, static_cast<int>(to - from));
      SetTextColor(dc, normal);
    } else if (focused && sel_start == sel_end && lines.LineOf(caret) == line) {
      int x = area.left + ExtentOf(dc, text, start, caret - start);
      RECT bar{x, y, x + 1, y + height};
      FillRect(dc, &bar, SysBrush(COLOR_WINDOWTEXT));
    }
  }
  RestoreDC(dc, saved);
  if (layout.HasBar()) {
    // Drawn last, from the first line as clamped and scrolled above, so the thumb agrees with the
    // lines just painted.
    VerticalScrollBar(layout.bar, static_cast<int>(view.first_line), static_cast<int>(shown),
                      static_cast<int>(lines.Count()))
        .Draw(dc);
  }
}

}  // namespace lumaro::dialog
