// The "Edit" class: text with a limit, a selection with a caret at one end,
// typing, the clipboard and the change notifications; single-line edits with
// ES_AUTOHSCROLL have a view that scrolls to keep the caret in sight, and
// multi-line edits show their lines (edit_multiline.cpp).
#include <algorithm>
#include <cstring>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/control_common.h"
#include "platform/dialog/edit_state.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"

namespace lumaro::dialog {
namespace {

// EM_LIMITTEXT stores this when asked for a limit of 0, so that zero stands for practically
// unbounded text and not for an edit that takes nothing.
constexpr std::size_t kNoLimit = 0x7FFFFFFE;
constexpr int kTextMargin = kEditTextMargin;
constexpr int kEdge = kEditEdge;
// A view scrolled right moves on by at least this many characters.
constexpr std::size_t kScrollStep = 10;

// Read again at each use, because EM_SETREADONLY and EM_SETPASSWORDCHAR change style bits while
// the control lives.
DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// Keeps the window table's copy of the text (for other processes) and repaints.
void Changed(HWND hwnd, EditState& s, bool notify) {
  // The default procedure is called directly: sending WM_SETTEXT to the window would come back to
  // EditProc, which resets the caret and the modified flag. The copy stops at 255 characters;
  // s.text remains the full text.
  DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.substr(0, 255).c_str()));
  InvalidateRect(hwnd, nullptr, TRUE);
  // Callers have stored the new text and caret by now, so a parent that reads the control from its
  // EN_UPDATE or EN_CHANGE handler sees the result of the change.
  if (notify) {
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
  }
}

std::string Filtered(HWND hwnd, std::string text) {
  DWORD style = StyleOf(hwnd);
  // A single-line edit keeps what comes before the first break, so "ab\r\ncd" becomes "ab".
  // Without a break, find_first_of gives npos and substr keeps everything.
  if (!(style & ES_MULTILINE)) text = text.substr(0, text.find_first_of("\r\n"));
  for (char& c : text) {
    // The cast to unsigned char matters: toupper and tolower are undefined for the negative values
    // that characters above 0x7F have where char is signed.
    if (style & ES_UPPERCASE) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (style & ES_LOWERCASE) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// Replaces the selection, within the limit; false when something was cut.
bool ReplaceSelection(HWND hwnd, EditState& s, std::string insert, bool notify) {
  insert = Filtered(hwnd, std::move(insert));
  std::size_t start = s.SelStart(), end = s.SelEnd();
  // The selection's own characters make room for the new ones. With 10 characters, 3 of them
  // selected, and a limit of 8, kept is 7 and room is 1, so inserting "abc" puts in "a" and
  // returns false.
  std::size_t kept = s.text.size() - (end - start);
  // The text can already be longer than the limit, since WM_SETTEXT does not apply it and
  // EM_LIMITTEXT does not shorten the text. Without the test the unsigned subtraction would wrap
  // to a huge room.
  std::size_t room = kept >= s.limit ? 0 : s.limit - kept;
  bool cut = insert.size() > room;
  if (cut) insert.resize(room);
  // Nothing goes in and nothing is selected, so the text stays as it is: no modified flag and no
  // EN_CHANGE. An empty insert with a selection goes on below, which is how deleting works.
  if (insert.empty() && start == end) {
    if (cut) NotifyParent(hwnd, EN_MAXTEXT);
    return !cut;
  }
  s.text.replace(start, end - start, insert);
  // Both ends of the selection move behind the inserted text. Replacing characters 1 to 3 of
  // "hello" with "XY!" gives "hXY!lo" and a caret at 4.
  s.anchor = s.caret = start + insert.size();
  s.modified = true;
  Changed(hwnd, s, notify);
  if (cut) NotifyParent(hwnd, EN_MAXTEXT);
  return !cut;
}

void CopySelection(const EditState& s) {
  // An empty selection leaves the clipboard's present contents alone.
  if (s.SelStart() == s.SelEnd()) return;
  lumaro::user::SetClipboardText(s.text.substr(s.SelStart(), s.SelEnd() - s.SelStart()));
}

void OnChar(HWND hwnd, EditState& s, unsigned char ch) {
  DWORD style = StyleOf(hwnd);
  bool read_only = style & ES_READONLY;
  switch (ch) {
    case 3:  // Ctrl+C
      CopySelection(s);
      return;
    case 22:  // Ctrl+V
      // Sent as a message rather than done here, so the read-only test under WM_PASTE applies and
      // a subclass of the window gets to see it. Ctrl+X goes the same way.
      SendMessage(hwnd, WM_PASTE, 0, 0);
      return;
    case 24:  // Ctrl+X
      SendMessage(hwnd, WM_CUT, 0, 0);
      return;
    case 8:
      if (read_only) return void(MessageBeep(0));
      // Backspace with no selection first selects the character before the caret, then deletes it
      // like any selection. At position 0 the selection stays empty and ReplaceSelection changes
      // nothing.
      if (s.anchor == s.caret && s.caret > 0) s.anchor = s.caret - 1;
      ReplaceSelection(hwnd, s, "", true);
      return;
    case '\r':   // Return
    case '\n':   // Ctrl+Return
      if (!(style & ES_MULTILINE)) return;
      if (read_only) return void(MessageBeep(0));
      if (!ReplaceSelection(hwnd, s, "\r\n", true)) MessageBeep(0);
      return;
    default:
      break;
  }
  // Other control codes are dropped without a beep. ch is unsigned, so characters from 0x80 up
  // pass this test.
  if (ch < 0x20) return;
  if (read_only || ((style & ES_NUMBER) && (ch < '0' || ch > '9'))) return void(MessageBeep(0));
  // ReplaceSelection returns false when the limit left no room for the character, and the user
  // hears a beep.
  if (!ReplaceSelection(hwnd, s, std::string(1, static_cast<char>(ch)), true)) MessageBeep(0);
}

void OnKeyDown(HWND hwnd, EditState& s, WPARAM key) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  // MultiLineKey takes Up, Down, Home and End, which depend on the lines. Left, Right and Delete
  // work on plain character positions and are handled below for both kinds of edit.
  if ((StyleOf(hwnd) & ES_MULTILINE) && MultiLineKey(hwnd, s, key, shift)) return;
  std::size_t caret = s.caret;
  switch (key) {
    case VK_LEFT: caret = caret > 0 ? caret - 1 : 0; break;
    case VK_RIGHT: caret = std::min(caret + 1, s.text.size()); break;
    case VK_HOME: caret = 0; break;
    case VK_END: caret = s.text.size(); break;
    case VK_DELETE:
      if (StyleOf(hwnd) & ES_READONLY) return;
      if (shift) return void(SendMessage(hwnd, WM_CUT, 0, 0));
      // Delete mirrors Backspace: with no selection the anchor steps past the next character, and
      // the caret, now the selection's start, stays where it is after the deletion. At the end of
      // the text nothing is selected and nothing happens.
      if (s.anchor == s.caret && s.caret < s.text.size()) s.anchor = s.caret + 1;
      ReplaceSelection(hwnd, s, "", true);
      return;
    default:
      return;
  }
  s.caret = caret;
  // With Shift held the anchor stays behind, so the selection grows or shrinks between it and the
  // moved caret.
  if (!shift) s.anchor = caret;
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The result depends on the font selected into dc, so callers select the control's font before
// they measure.
int ExtentOf(HDC dc, const std::string& text, std::size_t count) {
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(count), &size);
  return size.cx;
}

// Scrolls the view (ES_AUTOHSCROLL) so that the caret lies inside the text
// area: back to the caret when it went left of the view, on by at least ten
// characters when it went past the right edge, home when everything fits.
void KeepCaretInView(HWND hwnd, HDC dc, EditState& s, const std::string& shown, int room) {
  if (!(StyleOf(hwnd) & ES_AUTOHSCROLL) || ExtentOf(dc, shown, shown.size()) <= room) {
    s.first_visible = 0;
    return;
  }
  // Moving the view back to the caret also ensures that first_visible is no greater than the
  // caret, which the search below relies on.
  s.first_visible = std::min(s.first_visible, s.caret);
  auto caret_x = [&](std::size_t first) { return ExtentOf(dc, shown, s.caret) - ExtentOf(dc, shown, first); };
  // The caret is already left of the right edge, so the view stays still and the text does not
  // shift at each key.
  if (caret_x(s.first_visible) < room) return;
  std::size_t first = s.first_visible;
  while (first < s.caret && caret_x(first) >= room) ++first;
  // The loop found the smallest start that shows the caret; the view then moves on by ten
  // characters or more, but not past the caret. From first_visible 5 with a caret at 30, a found
  // start of 7 becomes 15, and one of 20 stays 20.
  s.first_visible = std::min(s.caret, std::max(first, s.first_visible + kScrollStep));
}

// The "Edit" child a drop-down or simple combo box makes for its field.
bool IsComboField(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  char cls[16] = "";
  // The control id alone could belong to any child window, so the parent's class must match as
  // well.
  return parent && GetDlgCtrlID(hwnd) == kComboFieldId && GetClassName(parent, cls, sizeof cls) > 0 &&
         std::strcmp(cls, WC_COMBOBOX) == 0;
}

void PaintEdit(HWND hwnd, EditState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r{};
  GetClientRect(hwnd, &r);
  bool enabled = IsWindowEnabled(hwnd);
  // Read-only greys the background only; the text turns grey only when the window is disabled.
  bool grey = !enabled || (StyleOf(hwnd) & ES_READONLY);
  if (IsComboField(hwnd)) {
    // A combo box's field: the box draws the edge, and the box (or a
    // subclass of it, then its parent) colours it.
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    // The default colours are set before the message goes out, so that a handler can replace them
    // in the DC. A null brush in reply means that nobody chose one, and the system colour fills
    // the field.
    auto brush = HBRUSH::FromValue(
        static_cast<std::uint32_t>(SendMessage(GetParent(hwnd), WM_CTLCOLOREDIT, dc.Value(), hwnd.Value())));
    FillRect(dc, &r, brush ? brush : SysBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  } else {
    FillRect(dc, &r, SysBrush(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    DrawEdge3D(dc, r, true);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  }
  // Selected before anything is measured: the scrolling, the text position and the caret all
  // depend on this font.
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  SetBkMode(dc, TRANSPARENT);
  // The shown text is as long as the real one even when masked, so caret and selection positions
  // fit both.
  std::string text = ShownText(hwnd, s);
  if (StyleOf(hwnd) & ES_MULTILINE) {
    PaintMultiLine(hwnd, dc, s, r);
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return;
  }
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  // Both margins come off: a client width of 100 leaves 92 pixels.
  int room = r.right - 2 * kTextMargin;
  KeepCaretInView(hwnd, dc, s, text, room);
  // Text and caret stay inside the edge.
  IntersectClipRect(dc, kEdge, kEdge, r.right - kEdge, r.bottom - kEdge);
  // The whole text is drawn from a start shifted left by the width of the characters scrolled off,
  // and the clip hides them. If those take 60 pixels, x is -56 and the first visible character
  // lands on the margin at 4.
  int x = kTextMargin - ExtentOf(dc, text, s.first_visible), y = (r.bottom - r.top - tm.tmHeight) / 2;
  TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
  if (s.focused && s.SelStart() != s.SelEnd()) {
    RECT sel{x + ExtentOf(dc, text, s.SelStart()), y, x + ExtentOf(dc, text, s.SelEnd()), y + tm.tmHeight};
    // The highlight covers text that is already drawn, so the selected part is drawn again on top
    // of it.
    FillRect(dc, &sel, SysBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    std::string part = text.substr(s.SelStart(), s.SelEnd() - s.SelStart());
    TextOut(dc, sel.left, y, part.c_str(), static_cast<int>(part.size()));
  } else if (s.focused) {
    int at = x + ExtentOf(dc, text, s.caret);
    // The caret is a one-pixel bar painted with the text, which is why each caret movement has to
    // invalidate the window.
    RECT caret{at, y, at + 1, y + tm.tmHeight};
    FillRect(dc, &caret, SysBrush(COLOR_WINDOWTEXT));
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

// The character boundary nearest to a point of the view, as last painted.
std::size_t CaretFromX(HWND hwnd, EditState& s, int x) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  std::string text = ShownText(hwnd, s);
  // The same origin as in PaintEdit, so that a click matches what is on screen. The text may have
  // become shorter since first_visible was set, hence the min.
  int origin = kTextMargin - ExtentOf(dc, text, std::min(s.first_visible, text.size()));
  std::size_t at = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The midpoint of each character decides. For one that spans 10 to 18 pixels, a point at 13
    // falls before it and one at 14 goes on to the next. A point past the last midpoint gives the
    // end of the text.
    if (x - origin < (ExtentOf(dc, text, i) + ExtentOf(dc, text, i + 1)) / 2) {
      at = i;
      break;
    }
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return at;
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  EditState* s = ControlState<EditState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
      if (cs && cs->lpszName) s->text = cs->lpszName;
      return TRUE;
    }
    case WM_PAINT:
      PaintEdit(hwnd, *s);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (!(StyleOf(hwnd) & ES_MULTILINE)) return code;
      // Return belongs to the dialog's default button unless the edit
      // wants it; Ctrl+Return breaks the line either way.
      auto* key = reinterpret_cast<const MSG*>(lparam);
      // A query without a message, a key other than Return, ES_WANTRETURN or a held Ctrl all lead
      // to DLGC_WANTALLKEYS below.
      if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN && !(StyleOf(hwnd) & ES_WANTRETURN) &&
          GetKeyState(VK_CONTROL) >= 0) {
        return code;
      }
      return code | DLGC_WANTALLKEYS;
    }
    case WM_SETTEXT:
      s->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
      // These positions index the old text and could lie past the end of the new one, so they are
      // reset before Changed repaints and notifies.
      s->anchor = s->caret = s->first_visible = 0;
      s->lines = EditView{};
      s->modified = false;
      Changed(hwnd, *s, true);
      return TRUE;
    case WM_GETTEXT: {
      if (LRESULT r = 0; (StyleOf(hwnd) & ES_MULTILINE) && MultiLineMessage(hwnd, *s, msg, wparam, lparam, &r)) {
        return r;
      }
      if (wparam == 0 || !lparam) return 0;
      // wparam counts the terminating zero: a buffer of 5 receives 4 characters of a longer text,
      // and 4 is returned. The test for 0 above keeps wparam - 1 from wrapping.
      std::size_t n = std::min(s->text.size(), static_cast<std::size_t>(wparam - 1));
      auto* out = reinterpret_cast<char*>(lparam);
      s->text.copy(out, n);
      out[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      // The length has to count soft breaks whenever WM_GETTEXT returns them, or a caller would
      // allocate too small a buffer.
      if (LRESULT r = 0; (StyleOf(hwnd) & ES_MULTILINE) && MultiLineMessage(hwnd, *s, msg, wparam, lparam, &r)) {
        return r;
      }
      return static_cast<LRESULT>(s->text.size());
    case WM_CHAR:
      OnChar(hwnd, *s, static_cast<unsigned char>(wparam));
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(hwnd, *s, wparam);
      return 0;
    case WM_PASTE:
      if (StyleOf(hwnd) & ES_READONLY) return 0;
      if (IsClipboardFormatAvailable(CF_TEXT)) ReplaceSelection(hwnd, *s, lumaro::user::ClipboardText(), true);
      return 0;
    case WM_COPY:
      CopySelection(*s);
      return 0;
    case WM_CUT:
    case WM_CLEAR:
      if (StyleOf(hwnd) & ES_READONLY) return 0;
      // The copy has to come before the deletion, which empties the selection. WM_CLEAR differs
      // only in leaving the clipboard alone.
      if (msg == WM_CUT) CopySelection(*s);
      ReplaceSelection(hwnd, *s, "", true);
      return 0;
    case EM_GETSEL: {
      DWORD start = static_cast<DWORD>(s->SelStart()), end = static_cast<DWORD>(s->SelEnd());
      if (wparam) *reinterpret_cast<DWORD*>(wparam) = start;
      if (lparam) *reinterpret_cast<DWORD*>(lparam) = end;
      // The return value has room for 16 bits of each position; for longer texts the two pointers
      // carry the full values. Either pointer may be null.
      return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_SETSEL: {
      auto pos = [&](LPARAM v) {
        // A negative end means the end of the text, so a start of 0 with an end of -1 selects
        // everything, and positions past the end are clamped. A negative start instead drops the
        // selection at the caret.
        return v < 0 ? s->text.size() : std::min(static_cast<std::size_t>(v), s->text.size());
      };
      LONG_PTR start = static_cast<LONG_PTR>(wparam);
      if (start < 0) {
        s->anchor = s->caret;
      } else {
        s->anchor = pos(start);
        s->caret = pos(lparam);
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case EM_REPLACESEL:
      ReplaceSelection(hwnd, *s, lparam ? reinterpret_cast<const char*>(lparam) : "", true);
      return 0;
    case EM_LIMITTEXT:
      s->limit = wparam == 0 ? kNoLimit : static_cast<std::size_t>(wparam);
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(s->limit);
    case EM_SETPASSWORDCHAR: {
      // A character masks the text from now on; 0 shows it plain.
      DWORD style = StyleOf(hwnd);
      if (wparam) s->password_char = static_cast<char>(wparam);
      // ShownText goes by the style bit, so clearing it is enough to show the text; the stored
      // character is kept but has no effect.
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wparam ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD)));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case EM_GETPASSWORDCHAR:
      return (StyleOf(hwnd) & ES_PASSWORD) ? static_cast<unsigned char>(s->password_char) : 0;
    case EM_GETMODIFY:
      return s->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      s->modified = wparam != 0;
      return 0;
    case EM_SETREADONLY: {
      DWORD style = StyleOf(hwnd);
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wparam ? style | ES_READONLY : style & ~ES_READONLY));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case WM_LBUTTONDOWN:
      // Focus comes first: WM_SETFOCUS arrives during this call and sets s->focused, without which
      // the next paint shows neither caret nor selection.
      SetFocus(hwnd);
      if (StyleOf(hwnd) & ES_MULTILINE) {
        MultiLineClick(hwnd, *s, POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))},
                       (wparam & MK_SHIFT) != 0);
        return 0;
      }
      s->caret = CaretFromX(hwnd, *s, static_cast<short>(LOWORD(lparam)));
      if (!(wparam & MK_SHIFT)) s->anchor = s->caret;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
      s->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_MOUSEMOVE:
      if ((StyleOf(hwnd) & ES_MULTILINE) && (wparam & MK_LBUTTON)) {
        MultiLineDrag(hwnd, *s, POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      }
      return 0;
    case WM_LBUTTONUP:
      // A negative offset means that no thumb is held, so later mouse moves stop scrolling.
      s->lines.drag_offset = -1;
      return 0;
    default:
      // A single-line edit answers the line messages too, from a table without wrapping. Whatever
      // neither branch handles goes on to the common control messages and then to the default
      // procedure.
      if (LRESULT r = 0; StyleOf(hwnd) & ES_MULTILINE ? MultiLineMessage(hwnd, *s, msg, wparam, lparam, &r)
                                                      : EditLineMessage(s->text, EditLineTable(s->text), s->caret,
                                                                        s->lines, msg, wparam, lparam, &r)) {
        return r;
      }
      if (LRESULT r = 0; CommonControlMessage(hwnd, msg, wparam, lparam, s->font, &r)) return r;
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

std::string ShownText(HWND hwnd, const EditState& s) {
  // One mask character stands for each character of the text, so positions measured on the shown
  // text are valid in s.text.
  return (StyleOf(hwnd) & ES_PASSWORD) ? std::string(s.text.size(), s.password_char) : s.text;
}

// EditProc is local to this file; other code gets the class's window procedure through here.
WNDPROC EditWindowProc() { return EditProc; }

}  // namespace lumaro::dialog
