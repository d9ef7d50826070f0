// The lines of a multi-line edit ("Edit" with ES_MULTILINE): its text broken
// at each "\r\n" and, without ES_AUTOHSCROLL, wrapped at the width of its text
// area; the messages that ask for lines and scroll them, the layout of the
// text area and its scroll bar (WS_VSCROLL), and painting the lines from the
// first one in view.
#pragma once

#include <cstddef>
#include <functional>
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
inline constexpr UINT EM_FMTLINES = 0x00C8;
inline constexpr UINT EM_LINEFROMCHAR = 0x00C9;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;

namespace lumaro::dialog {

// An edit's text starts this far in from the left edge and stops as far from
// the right; the two-pixel sunken edge lies outside it.
inline constexpr int kEditTextMargin = 4;
inline constexpr int kEditEdge = 2;

// How wide `count` characters of the text from `from` are drawn, in pixels.
using TextWidth = std::function<int(std::size_t from, std::size_t count)>;

// Where each line of a text starts and how long it is.
class EditLineTable {
 public:
  // Lines broken only at each "\r\n".
  explicit EditLineTable(const std::string& text);
  // Lines also wrapped to `width` pixels: a line ends after the last run of
  // spaces that lets its words fit (the spaces stay on it and may overhang),
  // and a word wider than a line is broken where it reaches the width (at
  // least one character a line, however narrow).
  EditLineTable(const std::string& text, int width, const TextWidth& width_of);

  std::size_t Count() const { return lines_.size(); }
  std::size_t Start(std::size_t line) const { return lines_[line].start; }
  // The line's length without its line break.
  std::size_t Length(std::size_t line) const { return lines_[line].length; }
  // True when the line was ended by wrapping rather than by "\r\n".
  bool Wrapped(std::size_t line) const { return lines_[line].wrapped; }
  // The line that holds character `index` (the last line past the end); an
  // index where a wrapped line ends belongs to the next line.
  std::size_t LineOf(std::size_t index) const;

 private:
  struct Line {
    std::size_t start;
    std::size_t length;
    bool wrapped;
  };
  void AddWrapped(const std::string& text, std::size_t begin, std::size_t end, int width,
                  const TextWidth& width_of);

  std::vector<Line> lines_;
};

// The text with a soft line break ("\r\r\n") after each wrapped line, as
// WM_GETTEXT answers once EM_FMTLINES has turned them on.
std::string WithSoftBreaks(const std::string& text, const EditLineTable& lines);

// What a multi-line edit keeps for its lines besides its text.
struct EditView {
  std::size_t first_line = 0;      // the line at the top of the view
  bool scroll_to_caret = false;    // bring the caret's line into view at the next paint
  bool soft_breaks = false;        // EM_FMTLINES: WM_GETTEXT shows where lines wrap
  int drag_offset = -1;            // where the scroll bar's thumb is held, while dragged
};

// Where a multi-line edit draws: the text area inside the edge, less the
// vertical scroll bar drawn inside the client area when it has WS_VSCROLL.
struct EditLayout {
  RECT client;
  RECT text;        // where lines are drawn; its width is the wrap width
  RECT bar;         // empty without WS_VSCROLL
  int line_height;
  std::size_t page;  // whole lines that fit in the text area (at least one)

  bool HasBar() const { return bar.right > bar.left; }
};
EditLayout LayoutEdit(const RECT& client, DWORD style, int line_height);

// Answers the line, scroll and undo messages for a text whose caret is at
// `caret` (EM_UNDO, WM_UNDO and EM_CANUNDO: there is no undo). True when
// `msg` was one of them, with its answer in *result.
bool EditLineMessage(const std::string& text, const EditLineTable& lines, std::size_t caret, EditView& view,
                     UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result);

// The first line in view after a WM_VSCROLL request (`request` and
// `position` from its wParam).
std::size_t ScrolledFirstLine(const EditView& view, const EditLineTable& lines, std::size_t page, int request,
                              int position);

// The character boundary of `line` nearest to `x` pixels from the line's start.
std::size_t CharAtX(const EditLineTable& lines, std::size_t line, int x, const TextWidth& width_of);

// Paints the lines that fit in the layout's text area from the view's first
// line (moved first to show the caret when asked), the selection highlighted
// and, when focused and nothing is selected, the caret, then the scroll bar;
// the DC's font and colours are set by the caller.
void PaintEditLines(HDC dc, const EditLayout& layout, const std::string& text, const EditLineTable& lines,
                    std::size_t sel_start, std::size_t sel_end, std::size_t caret, bool focused, EditView& view);

}  // namespace lumaro::dialog
