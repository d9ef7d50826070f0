// The lines of a multi-line edit ("Edit" with ES_MULTILINE): its text broken
// at each "\r\n" (no word wrap), the messages that ask for lines and scroll
// them, and painting the lines from the first one in view.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

inline constexpr UINT EM_LINESCROLL = 0x00B6;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
inline constexpr UINT EM_LINEINDEX = 0x00BB;
inline constexpr UINT EM_LINELENGTH = 0x00C1;
inline constexpr UINT EM_GETLINE = 0x00C4;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_UNDO = 0x00C7;
inline constexpr UINT EM_LINEFROMCHAR = 0x00C9;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;

namespace lumaro::dialog {

// Where each line of a text starts.
class EditLineTable {
 public:
  explicit EditLineTable(const std::string& text);
  std::size_t Count() const { return starts_.size(); }
  std::size_t Start(std::size_t line) const { return starts_[line]; }
  // The line's length without its line break.
  std::size_t Length(std::size_t line) const;
  // The line that holds character `index` (the last line past the end).
  std::size_t LineOf(std::size_t index) const;

 private:
  const std::string& text_;
  std::vector<std::size_t> starts_;
};

// What a multi-line edit keeps for its lines besides its text.
struct EditView {
  std::size_t first_line = 0;      // the line at the top of the view
  bool scroll_to_caret = false;    // bring the caret's line into view at the next paint
};

// Answers the line, scroll and undo messages for a text whose caret is at
// `caret` (EM_UNDO, WM_UNDO and EM_CANUNDO: there is no undo). True when
// `msg` was one of them, with its answer in *result.
bool EditLineMessage(const std::string& text, std::size_t caret, EditView& view, UINT msg, WPARAM wparam,
                     LPARAM lparam, LRESULT* result);

// Paints the lines that fit in `area` from the view's first line (moved
// first to show the caret when asked), the selection highlighted and, when
// focused and nothing is selected, the caret; the DC's font and colours are
// set by the caller.
void PaintEditLines(HDC dc, const RECT& area, const std::string& text, std::size_t sel_start, std::size_t sel_end,
                    std::size_t caret, bool focused, EditView& view);

}  // namespace lumaro::dialog
