// The multi-line half of the "Edit" class: its line table from its client
// width and font, caret movement and clicks by line, the vertical scroll bar
// and the text with soft line breaks.
#include <algorithm>

#include "platform/dialog/control_common.h"
#include "platform/dialog/edit_state.h"
#include "platform/dialog/scroll_bar.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"

namespace lumaro::dialog {
namespace {

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// A DC of the control with its font selected, for measuring and laying out its text.
class MeasuringDC {
 public:
  MeasuringDC(HWND hwnd, const EditState& s) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    old_ = SelectObject(dc_, ControlFont(s.font));
  }
  ~MeasuringDC() {
    // The DC's former font goes back before the DC is released, so the control's font does not
    // stay selected in it.
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  // A copy would release the same DC a second time.
  MeasuringDC(const MeasuringDC&) = delete;
  MeasuringDC& operator=(const MeasuringDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

TextWidth WidthIn(HDC dc, const std::string& text) {
  // The function keeps a reference to text and uses the DC, so both must outlive it; a string that
  // dies earlier would leave it dangling.
  return [dc, &text](std::size_t from, std::size_t count) {
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str() + from, static_cast<int>(count), &size);
    return static_cast<int>(size.cx);
  };
}

EditLayout LayoutIn(HWND hwnd, HDC dc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  TEXTMETRICA tm{};
  // The line height comes from the font selected into dc, so the control's font has to be there
  // already.
  GetTextMetrics(dc, &tm);
  return LayoutEdit(client, StyleOf(hwnd), tm.tmHeight);
}

EditLineTable TableIn(HWND hwnd, HDC dc, const EditLayout& layout, const std::string& shown) {
  // Without wrapping, lines end only at hard breaks and no measuring is needed. The table holds
  // offsets, not text, so it may outlive the string it was made from.
  if (StyleOf(hwnd) & ES_AUTOHSCROLL) return EditLineTable(shown);
  return EditLineTable(shown, layout.text.right - layout.text.left, WidthIn(dc, shown));
}

void ScrollTo(HWND hwnd, EditState& s, std::size_t first) {
  // An unchanged first line causes no repaint, which avoids flicker when scrolling at either end.
  if (first == s.lines.first_line) return;
  s.lines.first_line = first;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void OnVScroll(HWND hwnd, EditState& s, int request, int position) {
  MeasuringDC m(hwnd, s);
  std::string shown = ShownText(hwnd, s);
  EditLayout layout = LayoutIn(hwnd, m.dc());
  // The table is built anew for each request, since the text, the font or the window's size may
  // have changed since the last one.
  ScrollTo(hwnd, s, ScrolledFirstLine(s.lines, TableIn(hwnd, m.dc(), layout, shown), layout.page, request, position));
}

}  // namespace

EditLineTable MultiLineTable(HWND hwnd, const EditState& s) {
  MeasuringDC m(hwnd, s);
  return TableIn(hwnd, m.dc(), LayoutIn(hwnd, m.dc()), ShownText(hwnd, s));
}

bool MultiLineMessage(HWND hwnd, EditState& s, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  switch (msg) {
    case WM_VSCROLL:
      // A result of false from this function leaves the message to the caller, while true means
      // that *result holds the answer.
      OnVScroll(hwnd, s, LOWORD(wparam), static_cast<short>(HIWORD(wparam)));
      *result = 0;
      return true;
    case WM_MOUSEWHEEL: {
      // Three lines a notch.
      int lines = 3 * static_cast<short>(HIWORD(wparam)) / WHEEL_DELTA;
      // A positive delta moves towards the start of the text: 120 goes three lines up, -240 six
      // lines down. The target is passed as a thumb position, so ScrolledFirstLine clamps it at
      // both ends.
      OnVScroll(hwnd, s, SB_THUMBPOSITION, static_cast<int>(s.lines.first_line) - lines);
      *result = 0;
      return true;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      // With soft breaks off, EditProc answers with the plain text.
      if (!s.lines.soft_breaks) return false;
      std::string text = WithSoftBreaks(s.text, MultiLineTable(hwnd, s));
      if (msg == WM_GETTEXTLENGTH) {
        *result = static_cast<LRESULT>(text.size());
        return true;
      }
      *result = 0;
      if (wparam == 0 || !lparam) return true;
      std::size_t n = std::min(text.size(), static_cast<std::size_t>(wparam - 1));
      auto* out = reinterpret_cast<char*>(lparam);
      text.copy(out, n);
      out[n] = '\0';
      *result = static_cast<LRESULT>(n);
      return true;
    }
    default: {
      // Only the edit messages need the lines laid out.
      if ((msg < EM_GETSEL || msg > EM_GETFIRSTVISIBLELINE) && msg != WM_UNDO) return false;
      EditLineTable lines = MultiLineTable(hwnd, s);
      if (!EditLineMessage(s.text, lines, s.caret, s.lines, msg, wparam, lparam, result)) return false;
      // EditLineMessage has no window to repaint. Without this, the new first line, or the flag
      // that EM_SCROLLCARET sets, would show no effect until something else caused a paint.
      if (msg == EM_LINESCROLL || msg == EM_SCROLLCARET) InvalidateRect(hwnd, nullptr, TRUE);
      return true;
    }
  }
}

bool MultiLineKey(HWND hwnd, EditState& s, WPARAM key, bool shift) {
  // False hands the key back to OnKeyDown. True means it is dealt with, even when the caret has
  // nowhere to go.
  if (key != VK_UP && key != VK_DOWN && key != VK_HOME && key != VK_END) return false;
  MeasuringDC m(hwnd, s);
  std::string shown = ShownText(hwnd, s);
  EditLineTable lines = TableIn(hwnd, m.dc(), LayoutIn(hwnd, m.dc()), shown);
  TextWidth width_of = WidthIn(m.dc(), shown);
  std::size_t line = lines.LineOf(s.caret);
  std::size_t caret = s.caret;
  if (key == VK_HOME) {
    caret = lines.Start(line);
  } else if (key == VK_END) {
    // This x lies past every midpoint, so CharAtX gives the line's end, or on a wrapped line the
    // place before its last character, because the end itself belongs to the next line.
    caret = CharAtX(lines, line, 0x7FFFFFFF, width_of);
  } else {
    bool up = key == VK_UP;
    if ((up && line == 0) || (!up && line + 1 >= lines.Count())) return true;
    // Up and Down keep the pixel column rather than the character count: a caret 24 pixels in goes
    // to the boundary nearest to 24 pixels on the other line.
    int x = width_of(lines.Start(line), s.caret - lines.Start(line));
    caret = CharAtX(lines, up ? line - 1 : line + 1, x, width_of);
  }
  s.caret = caret;
  if (!shift) s.anchor = caret;
  // Painting does the scrolling, where the page size is at hand.
  s.lines.scroll_to_caret = true;
  InvalidateRect(hwnd, nullptr, TRUE);
  return true;
}

void MultiLineClick(HWND hwnd, EditState& s, POINT p, bool extend) {
  MeasuringDC m(hwnd, s);
  std::string shown = ShownText(hwnd, s);
  EditLayout layout = LayoutIn(hwnd, m.dc());
  EditLineTable lines = TableIn(hwnd, m.dc(), layout, shown);
  // The bar lies inside the client area, so it is tested before the text. A click on it scrolls
  // and leaves caret and selection alone.
  if (layout.HasBar() && PtInRect(&layout.bar, p)) {
    VerticalScrollBar bar(layout.bar, static_cast<int>(s.lines.first_line), static_cast<int>(layout.page),
                          static_cast<int>(lines.Count()));
    std::size_t first = s.lines.first_line;
    switch (bar.HitTest(p)) {
      case ScrollPart::None: break;
      case ScrollPart::LineUp: first = ScrolledFirstLine(s.lines, lines, layout.page, SB_LINEUP, 0); break;
      case ScrollPart::LineDown: first = ScrolledFirstLine(s.lines, lines, layout.page, SB_LINEDOWN, 0); break;
      case ScrollPart::PageUp: first = ScrolledFirstLine(s.lines, lines, layout.page, SB_PAGEUP, 0); break;
      case ScrollPart::PageDown: first = ScrolledFirstLine(s.lines, lines, layout.page, SB_PAGEDOWN, 0); break;
      // Remembers how far below the thumb's top it was grabbed, so that MultiLineDrag can keep
      // that point under the mouse. Nothing scrolls yet.
      case ScrollPart::Thumb: s.lines.drag_offset = p.y - bar.Thumb().top; break;
    }
    ScrollTo(hwnd, s, first);
    return;
  }
  int row = std::max(0, static_cast<int>(p.y - layout.text.top)) / layout.line_height;
  // Both mins keep the line inside the table: the first line may be out of date, and a click below
  // the text goes to the last line.
  std::size_t line = std::min(std::min(s.lines.first_line, lines.Count() - 1) + static_cast<std::size_t>(row),
                              lines.Count() - 1);
  s.caret = CharAtX(lines, line, static_cast<int>(p.x - layout.text.left), WidthIn(m.dc(), shown));
  if (!extend) s.anchor = s.caret;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void MultiLineDrag(HWND hwnd, EditState& s, POINT p) {
  // No thumb is held, so this mouse move is not a scroll. The offset is set by MultiLineClick and
  // goes back to -1 when the button is released.
  if (s.lines.drag_offset < 0) return;
  MeasuringDC m(hwnd, s);
  EditLayout layout = LayoutIn(hwnd, m.dc());
  if (!layout.HasBar()) return;
  EditLineTable lines = TableIn(hwnd, m.dc(), layout, ShownText(hwnd, s));
  VerticalScrollBar bar(layout.bar, static_cast<int>(s.lines.first_line), static_cast<int>(layout.page),
                        static_cast<int>(lines.Count()));
  // Taking off the grab offset gives the thumb's new top, from which the bar works out the first
  // line.
  ScrollTo(hwnd, s, static_cast<std::size_t>(bar.FirstForThumbTop(p.y - s.lines.drag_offset)));
}

void PaintMultiLine(HWND hwnd, HDC dc, EditState& s, const RECT& client) {
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  // Measures with the DC it is given, in which PaintEdit has already selected the control's font.
  // The layout and table are built as for clicks, so a click finds the line that was painted
  // there.
  EditLayout layout = LayoutEdit(client, StyleOf(hwnd), tm.tmHeight);
  std::string shown = ShownText(hwnd, s);
  EditLineTable lines = TableIn(hwnd, dc, layout, shown);
  PaintEditLines(dc, layout, shown, lines, s.SelStart(), s.SelEnd(), s.caret, s.focused, s.lines);
}

}  // namespace lumaro::dialog
