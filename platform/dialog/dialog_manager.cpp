// Dialogs from templates, the dialog procedure's protocol and modal loops.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/dialog_state.h"
#include "platform/dialog/tab_control.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/resources.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"
#include "platform/user/local_window.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"

namespace lumaro::dialog {
namespace {

// Guards the map alone and is held just for a lookup, an insertion or an erasure. No message is
// sent under it, so a window procedure that comes back into FindDialogState cannot deadlock.
std::mutex state_lock;
// Keyed by the window handle's value. The pointers are shared so that a holder, such as a modal
// loop, can still read the result after WM_NCDESTROY has erased the entry.
std::map<std::uint32_t, std::shared_ptr<DialogState>> states;

ModalResponder responder;
int responder_timeout_ms = 5000;
int timeouts = 0;

// DefDlgProc runs first, so the dialog procedure still finds its state during WM_NCDESTROY; only
// then is the entry dropped.
LRESULT CALLBACK DialogWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  LRESULT r = DefDlgProc(hwnd, msg, wparam, lparam);
  if (msg == WM_NCDESTROY) {
    std::shared_ptr<DialogState> gone;
    {
      std::lock_guard<std::mutex> guard(state_lock);
      auto it = states.find(hwnd.Value());
      if (it != states.end()) {
        gone = it->second;
        states.erase(it);
      }
    }
    // Done after the lock is released. The stock font used as a fallback is not owned and must not
    // be deleted.
    if (gone && gone->owns_font) DeleteObject(gone->font);
  }
  return r;
}

// Pixels of the template's font: the average width of the letters and the
// height of a line, as the dialog units are defined.
void MeasureFont(DialogState& s) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, s.font);
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE size{};
  GetTextExtentPoint32(dc, kLetters, 52, &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // The text holds 52 letters, so a 26th of its width is twice the average, and adding 1 before
  // halving rounds to the nearest pixel: 338 wide gives 13, then 7. The fallbacks 4 and 8 make one
  // dialog unit one pixel.
  s.base_x = size.cx > 0 ? (size.cx / 26 + 1) / 2 : 4;
  s.base_y = tm.tmHeight > 0 ? tm.tmHeight : 8;
}

// Both edges are scaled from the origin, so a control that ends where another begins shares its
// pixel edge. With base_x 7, x 3 and cx 5 the edges are 21/4 = 5 and 56/4 = 14, a width of 9,
// where scaling cx alone would give 8.
RECT ToPixels(const DialogState& s, int x, int y, int cx, int cy) {
  return RECT{x * s.base_x / 4, y * s.base_y / 8, (x + cx) * s.base_x / 4, (y + cy) * s.base_y / 8};
}

bool IsTabStop(HWND hwnd) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (!(style & WS_TABSTOP) || !(style & WS_VISIBLE) || (style & WS_DISABLED)) return false;
  // A control of a disabled page (a child dialog) cannot be reached either.
  for (HWND p = GetParent(hwnd); p; p = GetParent(p)) {
    const DWORD parent = static_cast<DWORD>(GetWindowLong(p, GWL_STYLE));
    // The walk ends at the first window that is no child, before its disabled bit is tested, so a
    // disabled top-level dialog still has tab stops.
    if (!(parent & WS_CHILD)) break;
    if (parent & WS_DISABLED) return false;
  }
  return true;
}

// Sends WM_HELP for the control, or for the dialog itself when `control` is null.
void SendHelp(HWND dialog, HWND control) {
  HELPINFO info{};
  info.cbSize = sizeof(info);
  info.iContextType = HELPINFO_WINDOW;
  HWND target = control ? control : dialog;
  // A control's own child (a combo box's field) asks for help on the control.
  for (HWND up = GetParent(target); control && up && up != dialog && !FindDialogState(up); up = GetParent(up)) {
    // The climb stops below the dialog or below a page with a state of its own, so a control on a
    // page is named rather than the page.
    target = up;
  }
  info.iCtrlId = GetDlgCtrlID(target);
  info.hItemHandle = HANDLE::FromValue(target.Value());
  // SendMessage returns only when the message has been handled, so the pointer to the local
  // structure stays valid for the receiver.
  SendMessage(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// Null means either missing or disabled; the Enter handling in IsDialogMessage calls GetDlgItem
// again to tell the two apart.
HWND FindPushButton(HWND dialog, int id) {
  HWND b = GetDlgItem(dialog, id);
  return b && IsWindowEnabled(b) ? b : nullptr;
}

}  // namespace

// Gives null for a window that was not made from a template, and also while CreateWindowEx is
// still running for one that is, so message handlers must test the result.
std::shared_ptr<DialogState> FindDialogState(HWND dialog) {
  std::lock_guard<std::mutex> guard(state_lock);
  auto it = states.find(dialog.Value());
  return it == states.end() ? nullptr : it->second;
}

namespace {
// Dialogs and controls can be made with CreateWindowEx before any dialog.
[[maybe_unused]] const bool provider_set = (lumaro::user::SetSystemClassProvider(&EnsureDialogClasses), true);
}  // namespace

void EnsureDialogClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DialogWindowProc;
    // The extra bytes hold the DWLP_ slots that DefDlgProc reads and writes on each message.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = kDialogClass;
    RegisterClassEx(&wc);
    RegisterControlClasses();
  });
}

// On failure `out` is left untouched, whether the resource is missing, cannot be locked or does
// not parse.
bool LoadDialogTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate* out) {
  HRSRC res = FindResource(instance, name, RT_DIALOG);
  if (!res) return false;
  HGLOBAL data = LoadResource(instance, res);
  auto* bytes = static_cast<const std::uint8_t*>(LockResource(data));
  if (!bytes) return false;
  auto t = ReadDialogTemplate(std::span<const std::uint8_t>(bytes, SizeofResource(instance, res)));
  if (!t) return false;
  *out = std::move(*t);
  return true;
}

// A modal dialog takes its copy of the responder and its deadline when its loop starts, so a
// change here affects only dialogs opened later.
void SetModalResponder(ModalResponder r, int timeout_ms) {
  responder = std::move(r);
  responder_timeout_ms = timeout_ms;
}
void ClearModalResponder() { responder = nullptr; }
int ModalTimeoutCount() { return timeouts; }

}  // namespace lumaro::dialog

using namespace lumaro::dialog;

// The order matters: the font gives the dialog units, the units give the sizes, and the controls
// must exist before WM_INITDIALOG so that the procedure can fill them.
HWND CreateDialogIndirectParam(HINSTANCE instance, const lumaro::DialogTemplate* t, HWND parent, DLGPROC proc,
                               LPARAM param) {
  if (!t) return nullptr;
  EnsureDialogClasses();
  auto state = std::make_shared<DialogState>();
  LOGFONTA lf{};
  HDC screen = GetDC(nullptr);
  // Turns points into pixels, with 36 added to round to the nearest. At 96 dots per inch 8 points
  // give (768 + 36) / 72 = 11; the minus sign asks for character height rather than cell height.
  lf.lfHeight = -(t->point_size * GetDeviceCaps(screen, LOGPIXELSY) + 36) / 72;
  ReleaseDC(nullptr, screen);
  lf.lfWeight = t->weight;
  std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", t->face.c_str());
  state->font = CreateFontIndirectA(&lf);
  state->owns_font = static_cast<bool>(state->font);
  if (!state->font) state->font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  MeasureFont(*state);

  // The dialog is made hidden and shown at the end, so that WM_INITDIALOG can change it before it
  // is seen.
  DWORD style = t->style & ~WS_VISIBLE;
  RECT client = ToPixels(*state, t->x, t->y, t->cx, t->cy);
  lumaro::user::FrameMetrics f = lumaro::user::FrameOf(style);
  POINT origin{client.left, client.top};
  // A template's position counts from the parent's client area. A child window is placed in those
  // coordinates anyway, but a popup needs screen coordinates.
  if (parent && !(style & WS_CHILD)) ClientToScreen(parent, &origin);
  DWORD ex_style = t->ex_style | ((t->style & DS_CONTEXTHELP) ? WS_EX_CONTEXTHELP : 0);
  // A template of a class of its own names it; that class's procedure
  // hands what it does not take to DefDlgProc.
  LPCSTR class_name = t->class_name.empty() ? kDialogClass : t->class_name.c_str();
  // The template gives the size of the client area, so the frame is added: a client of 200 by 100
  // with a border of 3 and a caption of 18 makes a window of 206 by 124.
  HWND dialog = CreateWindowEx(ex_style, class_name, t->caption.c_str(), style, origin.x, origin.y,
                               client.right - client.left + 2 * f.border,
                               client.bottom - client.top + 2 * f.border + f.caption, parent, nullptr, instance,
                               nullptr);
  if (!dialog) return nullptr;
  {
    std::lock_guard<std::mutex> guard(state_lock);
    states[dialog.Value()] = state;
  }
  // Set only after creation, so messages sent from within CreateWindowEx do not reach `proc`
  // through DefDlgProc.
  SetWindowLongPtr(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  SendMessage(dialog, WM_SETFONT, state->font.Value(), FALSE);
  for (const auto& item : t->items) {
    RECT r = ToPixels(*state, item.x, item.y, item.cx, item.cy);
    HWND control = CreateWindowEx(item.ex_style, item.class_name.c_str(), item.text.c_str(), item.style | WS_CHILD,
                                  r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                                  HMENU::FromValue(item.id), instance, nullptr);
    // A control that cannot be created is left out and the rest of the dialog is still built.
    if (!control) continue;
    SendMessage(control, WM_SETFONT, state->font.Value(), FALSE);
    // The control itself says whether it is the default button; if several do, the last one in the
    // template wins.
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) state->default_id = item.id;
  }
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // WM_INITDIALOG is sent even when there is no tab stop, as the call stands before the test of
  // `first`. A nonzero answer lets the manager set the focus; zero means the procedure has placed
  // it.
  if (SendMessage(dialog, WM_INITDIALOG, first.Value(), param) && first) {
    SendMessage(dialog, WM_NEXTDLGCTL, first.Value(), TRUE);
  }
  // The procedure may have destroyed the window during WM_INITDIALOG.
  if ((t->style & WS_VISIBLE) && IsWindow(dialog)) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  lumaro::DialogTemplate t;
  if (!LoadDialogTemplate(instance, name, &t)) return nullptr;
  return CreateDialogIndirectParam(instance, &t, parent, proc, param);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const lumaro::DialogTemplate* t, HWND parent, DLGPROC proc,
                               LPARAM param) {
  if (!t) return -1;
  lumaro::DialogTemplate hidden = *t;
  // Cleared in a copy, so the caller's template is unchanged and the dialog appears only after the
  // parent is disabled.
  hidden.style &= ~WS_VISIBLE;
  HWND dialog = CreateDialogIndirectParam(instance, &hidden, parent, proc, param);
  if (!dialog) return -1;
  auto state = FindDialogState(dialog);
  state->modal = true;
  // A parent that was already disabled, say by an outer modal dialog, must not be enabled when
  // this one ends.
  bool parent_enabled = parent && IsWindowEnabled(parent);
  if (parent_enabled) EnableWindow(parent, FALSE);
  // A procedure that calls EndDialog during WM_INITDIALOG ends the dialog before it is shown.
  if (!state->ended) ShowWindow(dialog, SW_SHOW);
  // The responder acts once the loop runs; it may open further dialogs.
  ModalResponder act = responder;
  bool acted = false;
  // The time runs from before the responder's first call, so what the responder spends counts
  // towards it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(responder_timeout_ms);
  while (!state->ended && IsWindow(dialog)) {
    MSG msg;
    // The null window takes messages for the thread's other windows too, so they go on painting
    // while the dialog is open.
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Posted again so that the outer message loop also sees the quit; this dialog then gives
        // -1 unless it had already ended.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      // TRUE means that the message was handled or dispatched there, so dispatching it here as
      // well would deliver it twice.
      if (!IsDialogMessage(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      continue;
    }
    // Reached only when the queue is empty, so the dialog has handled its first messages before
    // the responder acts, once per dialog.
    if (act && !acted) {
      acted = true;
      act(dialog);
      continue;
    }
    // Without a responder there is no time limit, and the loop waits for the user.
    if (act && std::chrono::steady_clock::now() >= deadline) {
      ++timeouts;
      EndDialog(dialog, -1);
      break;
    }
    lumaro::user::WaitForMessages(act ? 10 : 50);
  }
  // A window destroyed without EndDialog also gives -1. The state is still readable because this
  // function shares it.
  INT_PTR result = state->ended ? state->result : -1;
  // The parent is enabled before the dialog goes, so that activation can return to it and not to
  // another program's window.
  if (parent_enabled) EnableWindow(parent, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  lumaro::DialogTemplate t;
  if (!LoadDialogTemplate(instance, name, &t)) return -1;
  return DialogBoxIndirectParam(instance, &t, parent, proc, param);
}

// Only records the result. For a modal dialog the loop notices the flag and destroys the window; a
// modeless dialog stays until its owner destroys it.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  auto state = FindDialogState(dialog);
  if (!state) return FALSE;
  state->ended = true;
  state->result = result;
  if (state->modal) ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC));
  if (proc) {
    // Cleared before the call, so a procedure that returns TRUE without setting a result gives 0
    // and not the value of an earlier message.
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, 0);
    INT_PTR r = proc(dialog, msg, wparam, lparam);
    if (r) {
      // For these messages the procedure's return value is itself the answer, a brush or the
      // choice about focus, so the DWLP_MSGRESULT slot is not consulted.
      if (msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC)) return r;
      return GetWindowLongPtr(dialog, DWLP_MSGRESULT);
    }
  }
  auto state = FindDialogState(dialog);
  switch (msg) {
    case WM_ERASEBKGND: {
      // The dialog procedure may give the background's brush (WM_CTLCOLORDLG).
      RECT r{};
      GetClientRect(dialog, &r);
      HDC dc = HDC::FromValue(static_cast<std::uint32_t>(wparam));
      // Sent to the dialog itself, so the procedure's brush comes back through the direct return
      // above; a null one falls back to the button face colour.
      auto brush = HBRUSH::FromValue(static_cast<std::uint32_t>(SendMessage(dialog, WM_CTLCOLORDLG, dc.Value(), dialog.Value())));
      FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_CLOSE:
      // Closing acts as a click on Cancel, so the procedure needs one way out for both. It is
      // posted, so it runs after the current message is done.
      PostMessage(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), GetDlgItem(dialog, IDCANCEL).Value());
      return 0;
    case WM_GETFONT:
      return state ? state->font.Value() : 0;
    case WM_SETFONT:
      return 0;
    case DM_GETDEFID:
      // An id of 0 stands for no default button. DC_HASDEFID in the high word lets the caller tell
      // a real id from that answer.
      return state && state->default_id ? MAKELONG(state->default_id, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      if (state) state->default_id = static_cast<WORD>(wparam);
      return TRUE;
    case WM_NEXTDLGCTL: {
      HWND target;
      // With a nonzero low word in lparam, wparam is the handle to focus; otherwise wparam gives
      // the direction, zero for next and nonzero for previous.
      if (LOWORD(lparam)) {
        target = HWND::FromValue(static_cast<std::uint32_t>(wparam));
      } else {
        target = GetNextDlgTabItem(dialog, GetFocus(), wparam ? TRUE : FALSE);
      }
      if (!target) return 0;
      if (state) state->last_focus = target;
      SetFocus(target);
      // Selects the whole text of a field that is entered, so that typing replaces it.
      if (SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(target, EM_SETSEL, 0, -1);
      return 0;
    }
    case WM_SETFOCUS:
      // The remembered control may have been destroyed or moved elsewhere since, so it must still
      // be inside the dialog; otherwise the first tab stop is taken.
      if (state && state->last_focus && IsChild(dialog, state->last_focus)) {
        SetFocus(state->last_focus);
      } else if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) {
        SetFocus(first);
      }
      return 0;
    case WM_HELP:
      // Help that the dialog does not take goes on to its parent, as a
      // page's goes to its sheet.
      if ((GetWindowLong(dialog, GWL_STYLE) & WS_CHILD) && GetParent(dialog)) {
        return SendMessage(GetParent(dialog), WM_HELP, wparam, lparam);
      }
      return 0;
    default:
      return DefWindowProc(dialog, msg, wparam, lparam);
  }
}

namespace {

// The dialog's controls in tab order; a child that holds controls of its
// own (a property page) is entered rather than taken.
void CollectTabOrder(HWND parent, HWND control, std::vector<HWND>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (GetWindowLong(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
      // A hidden page is skipped with its contents, since its controls can keep their own
      // WS_VISIBLE bit.
      if (GetWindowLong(c, GWL_STYLE) & WS_VISIBLE) CollectTabOrder(c, control, out);
    } else if (IsTabStop(c) || c == control) {
      out.push_back(c);
    }
  }
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> stops;
  CollectTabOrder(dialog, control, stops);
  if (stops.empty()) return nullptr;
  auto at = std::find(stops.begin(), stops.end(), control);
  // A control's own child (a combo box's field) stands for the control.
  for (HWND up = control; at == stops.end() && up && up != dialog; up = GetParent(up))
    at = std::find(stops.begin(), stops.end(), up);
  std::size_t n = stops.size();
  // Without a starting point the index is set so that the first step lands on an end: forward from
  // n - 1 to 0, backward from 0 to n - 1.
  std::size_t i = at == stops.end() ? (previous ? 0 : n - 1) : static_cast<std::size_t>(at - stops.begin());
  for (std::size_t step = 1; step <= n; ++step) {
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with n 3 and
    // i 0, one step back gives 2. The last step, n, returns to the start itself.
    HWND c = stops[previous ? (i + n - step) % n : (i + step) % n];
    if (IsTabStop(c)) return c;
  }
  return control;
}

namespace {

// The tab control among a dialog's own children (a property sheet's).
HWND TabControlOf(HWND dialog) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (IsTabControl(c) && IsWindowEnabled(c)) return c;
  }
  return nullptr;
}

// Ctrl+Tab and Ctrl+Page Down go to the next tab, with Shift or Page Up to
// the previous one, wherever the focus is inside the dialog.
bool StepTabs(HWND dialog, WPARAM key) {
  // GetKeyState gives a negative value while the key is down.
  if (GetKeyState(VK_CONTROL) >= 0 || (key != VK_TAB && key != VK_NEXT && key != VK_PRIOR)) return false;
  HWND tab = TabControlOf(dialog);
  if (!tab) return false;
  // Shift matters only with Tab; Page Up and Page Down carry their own direction.
  bool back = key == VK_PRIOR || (key == VK_TAB && GetKeyState(VK_SHIFT) < 0);
  StepTabAsUser(tab, back ? -1 : 1);
  return true;
}

}  // namespace

// FALSE leaves the message to the caller's loop; after TRUE the caller must not dispatch it.
BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  // Tested before the control is asked for its key wishes, so a field that wants Tab for itself
  // cannot hold back Ctrl+Tab.
  if (msg->message == WM_KEYDOWN && StepTabs(dialog, msg->wParam)) return TRUE;
  if (msg->message == WM_KEYDOWN) {
    LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    HWND focus = GetFocus();
    switch (msg->wParam) {
      case VK_TAB:
        // A break leads to the ordinary dispatch below, so the control receives the key itself.
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) break;
        SendMessage(dialog, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        return TRUE;
      case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS) break;
        int id = IDOK;
        HWND button;
        LRESULT focus_code = focus ? SendMessage(focus, WM_GETDLGCODE, 0, 0) : 0;
        // A focused push button takes Enter for itself, whatever the default button is.
        if (focus_code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
          id = GetDlgCtrlID(focus);
          button = focus;
        } else {
          LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
          // When no default is set the id stays IDOK, and the command is sent even if the dialog
          // has no such button.
          if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
          button = FindPushButton(dialog, id);
          if (GetDlgItem(dialog, id) && !button) return TRUE;  // a disabled default button does nothing
        }
        SendMessage(dialog, WM_COMMAND, MAKELONG(id, BN_CLICKED), button.Value());
        return TRUE;
      }
      case VK_ESCAPE: {
        if (code & DLGC_WANTALLKEYS) break;
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // A disabled Cancel button blocks Escape, but a missing one does not: the command then
        // goes out with a null handle.
        if (cancel && !IsWindowEnabled(cancel)) return TRUE;
        SendMessage(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), cancel.Value());
        return TRUE;
      }
      case VK_F1:
        SendHelp(dialog, focus && IsChild(dialog, focus) ? focus : nullptr);
        return TRUE;
      default:
        break;
    }
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  auto state = FindDialogState(dialog);
  // Only dialogs made from templates have units to convert with; on FALSE the rectangle is
  // unchanged.
  if (!state || !rect) return FALSE;
  *rect = ToPixels(*state, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  // A temporary state that is not entered in the map; its font is a stock one, so there is nothing
  // to free.
  DialogState s;
  s.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  MeasureFont(s);
  return MAKELONG(s.base_x, s.base_y);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessage(c, msg, wparam, lparam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SetWindowText(c, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) {
    // Leaves the caller an empty string rather than an unset buffer.
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(c, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  // The longest text, -2147483648, takes 11 characters and the terminator.
  char text[16];
  if (is_signed) {
    std::snprintf(text, sizeof(text), "%d", static_cast<int>(value));
  } else {
    std::snprintf(text, sizeof(text), "%u", value);
  }
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  char text[64];
  GetDlgItemText(dialog, id, text, sizeof(text));
  char* end = nullptr;
  const char* p = text;
  while (*p == ' ') ++p;
  // Parsed in 64 bits, so that a number too big for 32 bits is seen and refused rather than cut:
  // 4294967296 fails the range test.
  long long v = is_signed ? std::strtoll(p, &end, 10) : static_cast<long long>(std::strtoull(p, &end, 10));
  // Refuses empty text and trailing characters, as in 12a. The minus sign needs its own test
  // because strtoull accepts it and wraps the value round.
  bool ok = end != p && *end == '\0' && (is_signed || *p != '-') &&
            (is_signed ? v >= INT32_MIN && v <= INT32_MAX : v >= 0 && v <= UINT32_MAX);
  if (translated) *translated = ok ? TRUE : FALSE;
  // A failure gives 0 just as the text 0 does; only `translated` tells them apart.
  return ok ? static_cast<UINT>(v) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  return SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0), TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
  // Goes by number, not by window order, so the group's ids must lie together. With 101 to 103 and
  // a check_id of 102, the buttons 101 and 103 are cleared; ids without a control are passed over.
  for (int id = first_id; id <= last_id; ++id) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}
