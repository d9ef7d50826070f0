// The "Button" class: push buttons, the default button, check boxes, radio
// buttons, group boxes and owner-drawn buttons.
#include <algorithm>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/control_common.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"

namespace lumaro::dialog {
namespace {

// Runs every kind of button from one window procedure, telling them apart by the type bits of the
// window style. ButtonProc offers each message to the shared control handling first, then updates
// the ButtonState and invalidates, leaving the drawing to PaintButton. Mouse, space bar and
// BM_CLICK all end in Click, which changes an automatic button's check by sending BM_SETCHECK and
// then tells the parent. The type is read from the style anew for each message, so a change by
// BM_SETSTYLE holds from the next one on.
struct ButtonState {
  HFONT font;
  int check = BST_UNCHECKED;
  // Drawn as pressed, and also the mark that a press began here: a mouse or space release clicks
  // only while it is set.
  bool pushed = false;
  bool focused = false;
};

DWORD TypeOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK; }

bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// An automatic radio button unchecks the others of its group: the siblings
// from the last WS_GROUP before it to the next WS_GROUP.
void UncheckGroup(HWND hwnd) {
  HWND first = hwnd;
  // Goes back to the nearest sibling with WS_GROUP, which may be the button itself, or to the
  // first sibling if none has it. For A (WS_GROUP), B, C, D (WS_GROUP) and a click on C, the walk
  // starts at A, unchecks A and B, and ends at D.
  while (!(GetWindowLong(first, GWL_STYLE) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
    // The first window usually carries WS_GROUP itself, so only a later one ends the group.
    if (c != first && (GetWindowLong(c, GWL_STYLE) & WS_GROUP)) break;
    // Other controls in the range, plain BS_RADIOBUTTON ones included, are left alone. BM_SETCHECK
    // sends no BN_CLICKED, so the parent hears only of the button that was clicked.
    if (c != hwnd && TypeOf(c) == BS_AUTORADIOBUTTON) SendMessage(c, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void Click(HWND hwnd, ButtonState& s) {
  DWORD type = TypeOf(hwnd);
  // The third state counts as checked here, so a click clears it.
  if (type == BS_AUTOCHECKBOX) SendMessage(hwnd, BM_SETCHECK, s.check ? BST_UNCHECKED : BST_CHECKED, 0);
  // Goes round 0, 1, 2 and back to 0.
  if (type == BS_AUTO3STATE) SendMessage(hwnd, BM_SETCHECK, (s.check + 1) % 3, 0);
  if (type == BS_AUTORADIOBUTTON) {
    SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    UncheckGroup(hwnd);
  }
  // Comes last, so a parent that asks for BM_GETCHECK in its handler gets the new state. Types
  // that are not automatic get only this notice and leave the check to the parent.
  NotifyParent(hwnd, BN_CLICKED);
}

// A check box: a sunken square with a tick.
void DrawCheckBox(HDC dc, const RECT& box, bool checked, bool enabled) {
  FillRect(dc, &box, SysBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  DrawEdge3D(dc, box, true);
  if (!checked) return;
  HBRUSH mark = SysBrush(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  for (int i = 0; i < 7; ++i) {
    int x = box.left + 3 + i;
    // The tops of the strokes run 5, 6, 7 down the short arm, then 8, 7, 6, 5 up the long one,
    // each 3 pixels high.
    int y = i < 3 ? box.top + 5 + i : box.top + 7 - (i - 3) + 1;
    RECT stroke{x, y, x + 1, y + 3};
    FillRect(dc, &stroke, mark);
  }
}

// A radio button: a round sunken button 12 pixels across, shadowed on its
// upper left half and lit on its lower right, with a round dot when checked.
void DrawRadioButton(HDC dc, int left, int top, bool checked, bool enabled) {
  // 'o' is the outer ring, 'i' the inner ring and 'w' the inside; a '.' is skipped, so the
  // background already painted shows at the corners.
  static const char* const kShape[12] = {
      "....oooo....", "..ooiiiioo..", ".oiiwwwwiio.", ".oiwwwwwwio.", "oiwwwwwwwwio", "oiwwwwwwwwio",
      "oiwwwwwwwwio", "oiwwwwwwwwio", ".oiwwwwwwio.", ".oiiwwwwiio.", "..ooiiiioo..", "....oooo...."};
  static const char* const kDot[4] = {".##.", "####", "####", ".##."};
  COLORREF inside = GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      // Splits the square along its diagonal: in row 4 the left 'o' (0 + 4) is shadowed and the
      // right one (11 + 4) is lit.
      bool upper_left = x + y < 12;
      COLORREF c;
      switch (kShape[y][x]) {
        case 'o': c = GetSysColor(upper_left ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT); break;
        case 'i': c = GetSysColor(upper_left ? COLOR_3DDKSHADOW : COLOR_3DLIGHT); break;
        case 'w': c = inside; break;
        default: continue;
      }
      SetPixel(dc, left + x, top + y, c);
    }
  }
  if (!checked) return;
  COLORREF dot = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (kDot[y][x] == '#') SetPixel(dc, left + 4 + x, top + 4 + y, dot);
}

void PaintButton(HWND hwnd, ButtonState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r{};
  GetClientRect(hwnd, &r);
  DWORD type = TypeOf(hwnd);
  bool enabled = IsWindowEnabled(hwnd);
  // The owner draws with the control's font, as with any other button.
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  // The owner draws everything, so no background or text is painted here; the old font still has
  // to go back before EndPaint.
  if (type == BS_OWNERDRAW) {
    SendDrawItem(hwnd, dc, r, ODT_BUTTON,
                 (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED));
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return;
  }
  // The parent may colour the button's background (WM_CTLCOLORBTN); the text
  // colour is set after it, as the classic look keeps button text black.
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  HWND parent = GetParent(hwnd);
  // With no parent, or a parent that gives no brush, the fill falls back to COLOR_BTNFACE.
  HBRUSH face = parent ? HBRUSH::FromValue(static_cast<std::uint32_t>(
                             SendMessage(parent, WM_CTLCOLORBTN, dc.Value(), hwnd.Value())))
                       : HBRUSH();
  FillRect(dc, &r, face ? face : SysBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  std::string text = WindowTextOf(hwnd);
  int n = static_cast<int>(text.size());
  if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
    // From here to the end of this block `face` is the rectangle and hides the brush of that name.
    RECT face = r;
    // The default button's dark frame takes one pixel all round, so the 3D edge moves inside it.
    if (type == BS_DEFPUSHBUTTON) {
      FrameRect(dc, &face, SysBrush(COLOR_WINDOWFRAME));
      InflateRect(&face, -1, -1);
    }
    DrawEdge3D(dc, face, s.pushed);
    // Shifted only after the edge is drawn, so the text alone moves by a pixel and the button
    // keeps its place.
    if (s.pushed) OffsetRect(&face, 1, 1);
    if (GetWindowLong(hwnd, GWL_STYLE) & BS_MULTILINE) {
      // The lines as one block, each centred, the block on the face's middle.
      RECT block = face;
      // DT_CALCRECT draws nothing; it sets the block's bottom to the height of the wrapped text.
      DrawText(dc, text.c_str(), n, &block, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
      // On a face from 0 to 30, text 26 high starts at 2; text 50 high is held to 30 and starts at
      // 0, so its first lines are the ones kept.
      int height = std::min<int>(block.bottom - block.top, face.bottom - face.top);
      RECT lines{face.left, (face.top + face.bottom - height) / 2, face.right, 0};
      lines.bottom = lines.top + height;
      DrawText(dc, text.c_str(), n, &lines, DT_CENTER | DT_WORDBREAK);
    } else {
      DrawText(dc, text.c_str(), n, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (s.focused) {
      RECT focus = r;
      InflateRect(&focus, -4, -4);
      DrawFocusRect(dc, &focus);
    }
  } else if (type == BS_GROUPBOX) {
    SIZE extent{};
    GetTextExtentPoint32(dc, text.c_str(), n, &extent);
    // The top edge runs through the middle of the caption: with text 16 high it lies 8 below the
    // top. The label is filled after the frame to cut a gap in that edge, 2 pixels wider than the
    // text on each side.
    RECT frame{r.left, r.top + extent.cy / 2, r.right, r.bottom};
    DrawEdge3D(dc, frame, true);
    RECT label{r.left + 8, r.top, r.left + 8 + extent.cx + 4, r.top + extent.cy};
    FillRect(dc, &label, SysBrush(COLOR_BTNFACE));
    TextOut(dc, label.left + 2, label.top, text.c_str(), n);
  } else {
    int mid = (r.top + r.bottom) / 2;
    // A square of 13 pixels around the middle row: in a client 20 high, mid is 10 and the box runs
    // from 4 to 17.
    RECT box{r.left, mid - 6, r.left + 13, mid + 7};
    if (IsRadio(type)) {
      DrawRadioButton(dc, box.left, box.top, s.check != BST_UNCHECKED, enabled);
    } else {
      DrawCheckBox(dc, box, s.check != BST_UNCHECKED, enabled);
    }
    RECT label{box.right + 4, r.top, r.right, r.bottom};
    if (GetWindowLong(hwnd, GWL_STYLE) & BS_MULTILINE) {
      // The wrapped lines as one block, centred on the box's middle.
      RECT block = label;
      DrawText(dc, text.c_str(), n, &block, DT_LEFT | DT_WORDBREAK | DT_CALCRECT);
      int height = std::min<int>(block.bottom - block.top, r.bottom - r.top);
      label.top = mid - height / 2;
      label.bottom = label.top + height;
      DrawText(dc, text.c_str(), n, &label, DT_LEFT | DT_WORDBREAK);
    } else {
      DrawText(dc, text.c_str(), n, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    // In the multi-line case the label has been narrowed to the block's height, so the focus
    // rectangle hugs the text; otherwise it spans the full height.
    if (s.focused) DrawFocusRect(dc, &label);
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ButtonState* s = ControlState<ButtonState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  // When this returns true the message is done and r is its answer, so the cases below see only
  // what it leaves over.
  if (LRESULT r = 0; CommonControlMessage(hwnd, msg, wparam, lparam, s->font, &r)) return r;
  DWORD type = TypeOf(hwnd);
  switch (msg) {
    case WM_PAINT:
      PaintButton(hwnd, *s);
      return 0;
    // The dialog manager goes by these codes, for one to find the default push button and to move
    // that role as the focus moves.
    case WM_GETDLGCODE:
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      return DLGC_BUTTON;
    case WM_NCHITTEST:
      // A group box lies around other controls, so it lets the mouse through to what is beneath
      // it.
      return type == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case BM_GETCHECK:
      return s->check;
    case BM_SETCHECK:
      // Types that show no check mark ignore the message, and their check stays BST_UNCHECKED.
      if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_GROUPBOX || type == BS_OWNERDRAW) return 0;
      // Keeps the state within 0 to 2; a 3 wraps to 0.
      s->check = static_cast<int>(wparam) % 3;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case BM_GETSTATE:
      return s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      s->pushed = wparam != 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case BM_SETSTYLE: {
      DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
      // Only the type bits are replaced; WS_GROUP, BS_MULTILINE and the rest of the style stay.
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK) | (wparam & BS_TYPEMASK)));
      if (lparam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(hwnd)) Click(hwnd, *s);
      return 0;
    case WM_LBUTTONDOWN:
      if (type != BS_GROUPBOX) SetFocus(hwnd);
      s->pushed = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONUP:
      if (s->pushed) {
        // Cleared before Click, so the button is already up when the parent handles BN_CLICKED,
        // which may take long or open a dialog.
        s->pushed = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        Click(hwnd, *s);
      }
      return 0;
    case WM_KEYDOWN:
      // A held key repeats WM_KEYDOWN, which only sets the flag again; the one click comes with
      // the release.
      if (wparam == VK_SPACE) {
        s->pushed = true;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_KEYUP:
      if (wparam == VK_SPACE && s->pushed) {
        s->pushed = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        Click(hwnd, *s);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = msg == WM_SETFOCUS;
      // Losing the focus cancels a press under way, so a release that arrives afterwards does not
      // click.
      if (!s->focused) s->pushed = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC ButtonWindowProc() { return ButtonProc; }

}  // namespace lumaro::dialog
