// What an "Edit" keeps per window, shared by its single-line and its
// multi-line halves.
#pragma once

#include <algorithm>
#include <string>

#include "platform/base/handles.h"
#include "platform/dialog/edit_lines.h"

namespace lumaro::dialog {

inline constexpr std::size_t kEditDefaultLimit = 30000;

struct EditState {
  HFONT font;
  std::string text;
  std::size_t anchor = 0;
  std::size_t caret = 0;
  std::size_t limit = kEditDefaultLimit;
  bool modified = false;
  bool focused = false;
  char password_char = '*';       // drawn for each character of an ES_PASSWORD edit
  std::size_t first_visible = 0;  // the character at the left edge of a single-line view
  EditView lines;                 // a multi-line edit's view

  std::size_t SelStart() const { return std::min(anchor, caret); }
  std::size_t SelEnd() const { return std::max(anchor, caret); }
};

// The text as drawn: the password character for ES_PASSWORD.
std::string ShownText(HWND hwnd, const EditState& s);

// A multi-line edit's lines as they are laid out now (wrapped unless it has
// ES_AUTOHSCROLL) and the messages, keys, clicks and painting that follow
// them. Each returns true when it handled what it was given.
EditLineTable MultiLineTable(HWND hwnd, const EditState& s);
bool MultiLineMessage(HWND hwnd, EditState& s, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result);
bool MultiLineKey(HWND hwnd, EditState& s, WPARAM key, bool shift);
void MultiLineClick(HWND hwnd, EditState& s, POINT p, bool extend);
void MultiLineDrag(HWND hwnd, EditState& s, POINT p);
void PaintMultiLine(HWND hwnd, HDC dc, EditState& s, const RECT& client);

}  // namespace lumaro::dialog
