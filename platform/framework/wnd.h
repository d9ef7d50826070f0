// CWnd: a framework object over a window, with message maps. A window made
// by Create, or subclassed, has its messages routed through AfxWndProc to
// the object's WindowProc, which looks the message up in the object's
// message map and then its bases' maps; what no map handles goes to the
// window's original procedure. A parent hands WM_DRAWITEM back to the
// control that is drawn (reflection), which draws itself in OnChildNotify.
#pragma once

#include "platform/framework/cmd_target.h"
#include "platform/framework/cstring.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/gdi_wrappers.h"
#include "platform/framework/geometry.h"
#include "platform/framework/object.h"
#include "platform/dialog/controls.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/message.h"

struct AFX_MODULE_STATE;
FRAMEWORK_API AFX_MODULE_STATE* AfxGetModuleState();
#include "platform/user/window.h"

class CWnd;
class CScrollBar;

#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, LUMARO_THUNK(self->OnPaint(); return 0;)},
#define ON_WM_ERASEBKGND() \
  {WM_ERASEBKGND, 0, 0, 0, LUMARO_THUNK(CDC dc(HDC::FromValue(static_cast<uint32_t>(wParam))); return self->OnEraseBkgnd(&dc);)},
#define ON_WM_SYSCOLORCHANGE() {WM_SYSCOLORCHANGE, 0, 0, 0, LUMARO_THUNK(self->OnSysColorChange(); return 0;)},
#define ON_WM_PALETTECHANGED() \
  {WM_PALETTECHANGED, 0, 0, 0, LUMARO_THUNK(self->OnPaletteChanged(CWnd::FromHandle(HWND::FromValue(static_cast<uint32_t>(wParam)))); return 0;)},
#define ON_WM_QUERYNEWPALETTE() {WM_QUERYNEWPALETTE, 0, 0, 0, LUMARO_THUNK(return self->OnQueryNewPalette();)},
#define ON_WM_NCHITTEST() {WM_NCHITTEST, 0, 0, 0, LUMARO_THUNK(return self->OnNcHitTest(CPoint(lParam));)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, LUMARO_THUNK(self->OnDestroy(); return 0;)},
#define ON_WM_CHAR() \
  {WM_CHAR, 0, 0, 0, LUMARO_THUNK(self->OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)},
#define ON_WM_KEYDOWN() \
  {WM_KEYDOWN, 0, 0, 0, LUMARO_THUNK(self->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)},
#define ON_WM_GETDLGCODE() {WM_GETDLGCODE, 0, 0, 0, LUMARO_THUNK(return self->OnGetDlgCode();)},
#define ON_WM_HELPINFO() {WM_HELP, 0, 0, 0, LUMARO_THUNK(return self->OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam));)},
#define ON_WM_SIZE() \
  {WM_SIZE, 0, 0, 0, LUMARO_THUNK(self->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, LUMARO_THUNK(self->OnClose(); return 0;)},
#define ON_WM_INITMENUPOPUP()                                                                              \
  {WM_INITMENUPOPUP, 0, 0, 0,                                                                              \
   LUMARO_THUNK(self->OnInitMenuPopup(HMENU::FromValue(static_cast<std::uint32_t>(wParam)), LOWORD(lParam), \
                                      HIWORD(lParam));                                                     \
                return 0;)},
// The handler gets the request, the position as the message carries it
// (16 bits, unsigned) and the scroll bar control (a CScrollBar object bound
// to it; null for the window's own bar or an unbound control).
#define ON_WM_HSCROLL()                                                                                     \
  {WM_HSCROLL, 0, 0, 0,                                                                                     \
   LUMARO_THUNK(self->OnHScroll(                                                                            \
                    LOWORD(wParam), HIWORD(wParam),                                                         \
                    lParam ? DYNAMIC_DOWNCAST(CScrollBar, CWnd::FromHandlePermanent(                        \
                                                              HWND::FromValue(static_cast<uint32_t>(lParam)))) \
                           : nullptr);                                                                      \
                return 0;)},
#define ON_WM_CREATE() {WM_CREATE, 0, 0, 0, LUMARO_THUNK(return self->OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam));)},

class FRAMEWORK_API CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }  // NOLINT

  // The permanent object of a window, or a temporary one made for it.
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);
  BOOL Attach(HWND hwnd);
  HWND Detach();

  // A child window of the framework's default class ("AfxWnd").
  virtual BOOL Create(LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL DestroyWindow();
  // Makes the window with this object attached from its first message on.
  HWND CreateWindowAndAttach(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& rect,
                             CWnd* parent, UINT id_or_menu, LPVOID param);
  // Attaches this object to the next window of the thread that is made.
  void PrepareToAttach();
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // Where the original window procedure of a subclassed window is kept.
  virtual WNDPROC* GetSuperWndProcAddr();
  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  // A parent's message about this control; TRUE when handled, with *result.
  virtual BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  virtual void PostNcDestroy();
  // WM_COMMAND and WM_NOTIFY before the message map: TRUE when handled
  // (WM_NOTIFY's answer in *result); FALSE lets the map look.
  virtual BOOL OnCommand(WPARAM wparam, LPARAM lparam);
  virtual BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result);

  LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;
  CWnd* GetParent() const;
  // Sends the message to every window inside this one, of all depths.
  void SendMessageToDescendants(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetWindowText(LPCSTR text);
  void GetClientRect(LPRECT rect) const;
  void GetWindowRect(LPRECT rect) const;
  void ScreenToClient(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  // Takes `remove` out of the style and puts `add` in; TRUE when it changed.
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  // Takes `remove` out of the extended style and puts `add` in; TRUE when it changed.
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  BOOL IsWindowEnabled() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL ShowWindow(int command);
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void UpdateWindow();
  BOOL MoveWindow(const RECT& rect, BOOL repaint = TRUE);
  CDC* GetDC();
  int ReleaseDC(CDC* dc);

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

 protected:
  // Handlers of the standard map entries; the defaults pass the message on.
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnSysColorChange();
  void OnPaletteChanged(CWnd* focus_window);
  BOOL OnQueryNewPalette();
  LRESULT OnNcHitTest(CPoint point);
  void OnDestroy();
  // The message being handled, for the default handlers.
  LRESULT Default();

  WNDPROC m_pfnSuper = nullptr;

 private:
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  bool temporary_ = false;
  // The module state this object was made in, selected while its window's
  // messages are handled.
  AFX_MODULE_STATE* module_state_ = AfxGetModuleState();
  struct CurrentMessage {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
  } current_{0, 0, 0};
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

FRAMEWORK_API LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// The framework's default window class for child windows.
inline constexpr char kAfxWndClass[] = "AfxWnd";

class FRAMEWORK_API CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  // Owner-drawn buttons draw themselves here.
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
};
