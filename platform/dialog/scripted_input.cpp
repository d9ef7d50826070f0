#include "platform/dialog/scripted_input.h"

#include <strings.h>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/dialog_state.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"
#include "platform/user/local_window.h"
#include "platform/user/window_region.h"
#include "platform/user/message.h"
#include "platform/user/mouse_activate.h"
#include "platform/user/scroll_bars.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"

namespace lumaro::dialog {
namespace {

HWND DialogAncestor(HWND hwnd) {
  HWND found;
  for (HWND h = hwnd; h; h = GetParent(h)) {
    if (FindDialogState(h)) found = h;
    if (!(GetWindowLong(h, GWL_STYLE) & WS_CHILD)) break;
  }
  return found;
}

void Post(HWND target, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (target) PostMessage(target, msg, wparam, lparam);
  PumpInput();
}

HWND KeyTarget() {
  HWND focus = GetFocus();
  return focus ? focus : GetActiveWindow();
}

struct Held {
  explicit Held(std::initializer_list<int> keys) : Held(std::vector<int>(keys)) {}
  explicit Held(std::vector<int> keys) : keys_(std::move(keys)) {
    for (int k : keys_) lumaro::user::SetKeyDown(k, true);
  }
  ~Held() {
    for (int k : keys_) lumaro::user::SetKeyDown(k, false);
  }
  std::vector<int> keys_;
};

BOOL CALLBACK RepaintOne(HWND hwnd, LPARAM) {
  // A control of a hidden page is visible by its own style but not shown.
  if (!lumaro::paint::IsShown(hwnd)) return TRUE;
  // Child windows with a caption (document windows) get their frames too.
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if ((style & WS_CHILD) && (style & WS_CAPTION) == WS_CAPTION) PaintWindowFrame(hwnd);
  lumaro::user::PaintScrollBars(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  return TRUE;
}

// A dropped combo box's list is a pop-up over the combo box's siblings on
// Windows, so it is painted again after them.
BOOL CALLBACK RepaintDroppedList(HWND hwnd, LPARAM) {
  char name[32] = "";
  if (GetClassName(hwnd, name, sizeof name) > 0 && strcasecmp(name, WC_COMBOBOX) == 0 &&
      SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0))
    RepaintOne(hwnd, 0);
  return TRUE;
}

}  // namespace

void PaintWindowFrame(HWND hwnd) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  DWORD ex_style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  lumaro::user::FrameMetrics f = lumaro::user::FrameOf(style);
  if (f.border == 0 && f.caption == 0) return;
  HDC dc = GetWindowDC(hwnd);
  RECT w{};
  GetWindowRect(hwnd, &w);
  RECT r{0, 0, w.right - w.left, w.bottom - w.top};
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(dc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
  RECT inner = r;
  InflateRect(&inner, -1, -1);
  FrameRect(dc, &inner, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  if (f.caption) {
    RECT bar{f.border, f.border, r.right - f.border, f.border + f.caption - 1};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(text.find('\0'));
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    RECT label{bar.left + 4, bar.top, bar.right - 40, bar.bottom};
    // A caption shows "&" as it stands: only controls take it as a mnemonic.
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &label,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The close button and, for context help, the help button beside it.
    int size = f.caption - 5;
    RECT box{bar.right - 2 - size, bar.top + 2, bar.right - 2, bar.top + 2 + size};
    for (const char* glyph : {"x", (ex_style & WS_EX_CONTEXTHELP) ? "?" : nullptr}) {
      if (!glyph) break;
      if ((style & WS_SYSMENU) || glyph[0] == '?') {
        FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawText(dc, glyph, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      }
      OffsetRect(&box, -(size + 2), 0);
    }
    SelectObject(dc, old);
  }
  ReleaseDC(hwnd, dc);
}

void PumpInput() {
  MSG msg;
  for (int guard = 0; guard < 100000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    HWND dialog = msg.hwnd ? DialogAncestor(msg.hwnd) : HWND();
    if (dialog && IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void PressKey(int vk, std::initializer_list<int> held) { PressKeyHolding(vk, std::vector<int>(held)); }

void PressKeyHolding(int vk, const std::vector<int>& held) {
  Held keys(held);
  HWND target = KeyTarget();
  lumaro::user::SetKeyDown(vk, true);
  Post(target, WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
  lumaro::user::SetKeyDown(vk, false);
  target = KeyTarget();
  Post(target, WM_KEYUP, static_cast<WPARAM>(vk), static_cast<LPARAM>(0xC0000001u));
}

void TypeText(const std::string& text) {
  for (char c : text) {
    unsigned vk = 0;
    bool shift = false;
    if (lumaro::user::KeyOfChar(c, &vk, &shift)) {
      if (shift) {
        PressKey(static_cast<int>(vk), {VK_SHIFT});
      } else {
        PressKey(static_cast<int>(vk));
      }
    } else {
      Post(KeyTarget(), WM_CHAR, static_cast<unsigned char>(c), 1);
    }
  }
}

void AskMouseActivation(HWND hwnd, UINT button_message) {
  HWND top = hwnd;
  while ((GetWindowLong(top, GWL_STYLE) & WS_CHILD) && GetParent(top)) top = GetParent(top);
  SendMessage(hwnd, WM_MOUSEACTIVATE, static_cast<WPARAM>(top.Value()),
              MAKELONG(static_cast<WORD>(HTCLIENT), static_cast<WORD>(button_message)));
}

void Click(HWND hwnd, POINT p, std::initializer_list<int> held) {
  // A disabled window takes no mouse input.
  HWND top = hwnd;
  for (HWND h = hwnd; h; h = GetParent(h)) {
    if (!IsWindowEnabled(h)) return;
    top = h;
    if (!(GetWindowLong(h, GWL_STYLE) & WS_CHILD)) break;
  }
  // Outside its window's region the press reaches the window below, if any.
  POINT on_screen = p;
  ClientToScreen(hwnd, &on_screen);
  RECT top_rect{};
  GetWindowRect(top, &top_rect);
  if (!lumaro::user::WindowRegionHolds(top, POINT{on_screen.x - top_rect.left, on_screen.y - top_rect.top})) {
    HWND below = WindowFromPoint(on_screen);
    if (!below || below == hwnd || !lumaro::user::FindLocalWindow(below)) return;
    ScreenToClient(below, &on_screen);
    Click(below, on_screen, held);
    return;
  }
  Held keys(held);
  WPARAM mods = (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
  LPARAM at = MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
  POINT screen = p;
  ClientToScreen(hwnd, &screen);
  SetCursorPos(screen.x, screen.y);
  AskMouseActivation(hwnd, WM_LBUTTONDOWN);
  lumaro::user::SetKeyDown(VK_LBUTTON, true);
  Post(hwnd, WM_LBUTTONDOWN, mods | MK_LBUTTON, at);
  lumaro::user::SetKeyDown(VK_LBUTTON, false);
  Post(hwnd, WM_LBUTTONUP, mods, at);
}

void Click(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  Click(hwnd, POINT{r.right / 2, r.bottom / 2});
}

void ClickDlgItem(HWND dialog, int id) {
  if (HWND c = GetDlgItem(dialog, id)) Click(c);
}

void ContextHelp(HWND control) {
  HWND dialog = DialogAncestor(control);
  if (!dialog) return;
  RECT r{};
  GetWindowRect(control, &r);
  HELPINFO info{};
  info.cbSize = sizeof(info);
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = GetDlgCtrlID(control);
  info.hItemHandle = HANDLE::FromValue(control.Value());
  info.MousePos = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // The help message goes to the control's own dialog (a page, not its sheet).
  HWND owner = GetParent(control) ? GetParent(control) : dialog;
  SendMessage(owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  PumpInput();
}

void RenderWindow(HWND hwnd) {
  PumpInput();
  PaintWindowFrame(hwnd);
  RepaintOne(hwnd, 0);
  // A minimised window shows its icon alone.
  if (IsIconic(hwnd)) return;
  EnumChildWindows(hwnd, RepaintOne, 0);
  EnumChildWindows(hwnd, RepaintDroppedList, 0);
}

bool WriteWindowImage(HWND hwnd, const std::string& path) {
  RenderWindow(hwnd);
  return lumaro::paint::WriteWindowPng(hwnd, path);
}

}  // namespace lumaro::dialog
