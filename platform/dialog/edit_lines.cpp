#include "platform/dialog/edit_lines.h"

#include <algorithm>
#include <cstring>

#include "platform/dialog/control_common.h"

namespace lumaro::dialog {
namespace {

int ExtentOf(HDC dc, const std::string& text, std::size_t from, std::size_t count) {
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str() + from, static_cast<int>(count), &size);
  return size.cx;
}

}  // namespace

EditLineTable::EditLineTable(const std::string& text) : text_(text) {
  starts_.push_back(0);
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\r' && text[i + 1] == '\n') starts_.push_back(i + 2);
  }
}

std::size_t EditLineTable::Length(std::size_t line) const {
  std::size_t end = line + 1 < starts_.size() ? starts_[line + 1] - 2 : text_.size();
  return end - starts_[line];
}

std::size_t EditLineTable::LineOf(std::size_t index) const {
  auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
  return static_cast<std::size_t>(it - starts_.begin()) - 1;
}

bool EditLineMessage(const std::string& text, std::size_t caret, EditView& view, UINT msg, WPARAM wparam,
                     LPARAM lparam, LRESULT* result) {
  EditLineTable lines(text);
  auto index_or_caret = [&](WPARAM w) {
    auto v = static_cast<LONG_PTR>(w);
    return v < 0 ? caret : std::min(static_cast<std::size_t>(v), text.size());
  };
  switch (msg) {
    case EM_GETLINECOUNT:
      *result = static_cast<LRESULT>(lines.Count());
      return true;
    case EM_LINEINDEX: {
      auto line = static_cast<LONG_PTR>(wparam);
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
      std::memcpy(&room, buffer, sizeof room);
      std::size_t n = std::min<std::size_t>(room, lines.Length(wparam));
      std::memcpy(buffer, text.data() + lines.Start(wparam), n);
      *result = static_cast<LRESULT>(n);
      return true;
    }
    case EM_GETFIRSTVISIBLELINE:
      *result = static_cast<LRESULT>(std::min(view.first_line, lines.Count() - 1));
      return true;
    case EM_LINESCROLL: {
      auto moved = static_cast<LONG_PTR>(view.first_line) + static_cast<LONG>(lparam);
      view.first_line = static_cast<std::size_t>(std::clamp<LONG_PTR>(moved, 0, static_cast<LONG_PTR>(lines.Count() - 1)));
      *result = TRUE;
      return true;
    }
    case EM_SCROLLCARET:
      view.scroll_to_caret = true;
      *result = TRUE;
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

void PaintEditLines(HDC dc, const RECT& area, const std::string& text, std::size_t sel_start, std::size_t sel_end,
                    std::size_t caret, bool focused, EditView& view) {
  EditLineTable lines(text);
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  int height = std::max<int>(1, tm.tmHeight);
  std::size_t shown = std::max<std::size_t>(1, static_cast<std::size_t>((area.bottom - area.top) / height));
  view.first_line = std::min(view.first_line, lines.Count() - 1);
  if (view.scroll_to_caret) {
    std::size_t line = lines.LineOf(caret);
    if (line < view.first_line) view.first_line = line;
    if (line >= view.first_line + shown) view.first_line = line + 1 - shown;
    view.scroll_to_caret = false;
  }
  COLORREF normal = GetTextColor(dc);
  for (std::size_t line = view.first_line; line < lines.Count() && line < view.first_line + shown; ++line) {
    int y = area.top + static_cast<int>(line - view.first_line) * height;
    std::size_t start = lines.Start(line), length = lines.Length(line);
    TextOut(dc, area.left, y, text.c_str() + start, static_cast<int>(length));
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
}

}  // namespace lumaro::dialog
