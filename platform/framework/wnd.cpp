/*
 * Ties window handles to CWnd objects and routes their messages. A window being created is
 * attached on its first message, through the thread's creating pointer; an existing one is taken
 * over by SubclassWindow. AfxWndProc then finds the object by handle, records the message for
 * Default and calls WindowProc, which tries OnWndMsg and falls back to the previous or default
 * procedure. WM_NCDESTROY ends the tie, and PostNcDestroy runs last because it may delete the
 * object.
 */
#include "platform/framework/wnd.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/dialog/combo_box.h"
#include "platform/framework/module_state.h"
#include "platform/framework/mouse_entries.h"
#include "platform/user/input.h"
#include "platform/user/window_geometry.h"

namespace {

// The permanent map borrows objects entered by Attach and removed by Detach; the temporary map
// owns the wrappers FromHandle makes. One non-recursive mutex guards both, so a function that
// locks it must not be called while it is held.
struct HandleMaps {
  std::mutex mutex;
  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
};

HandleMaps& Maps() {
  // Allocated and not deleted, so a CWnd destroyed during static destruction can still detach
  // itself.
  static HandleMaps* m = new HandleMaps;
  return *m;
}

// The object whose window is being created on this thread, attached when
// the window's first message arrives.
thread_local CWnd* creating = nullptr;

// The default class goes when the framework is unloaded (a library that
// loaded it is freed), so a later load does not find a procedure that is gone.
struct DefaultClassRegistration {
  ~DefaultClassRegistration() { UnregisterClass(kAfxWndClass, HINSTANCE()); }
};

void RegisterDefaultClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = AfxWndProc;
    wc.lpszClassName = kAfxWndClass;
    // The static is constructed only when registration succeeds, so a class that was not
    // registered here is not unregistered at unload.
    if (RegisterClass(&wc)) static DefaultClassRegistration registration;
  });
}

// For a window at (100, 50) with a border of 1 and a caption of 18, the client origin is (101,
// 69).
POINT ClientOriginOnScreen(HWND hwnd) {
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  lumaro::user::FrameMetrics f = lumaro::user::FrameOf(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)));
  return POINT{r.left + f.border, r.top + f.border + f.caption};
}

}  // namespace

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CButton, CWnd)

CWnd::CWnd() = default;

CWnd::~CWnd() {
  // A temporary wrapper does not own its window and must leave it alone. For the others,
  // destroying the window normally detaches through WM_NCDESTROY, and the Detach below then finds
  // nothing to do. Derived overrides no longer run at this point.
  if (m_hWnd && !temporary_) {
    if (IsWindow(m_hWnd)) {
      ::DestroyWindow(m_hWnd);
    }
    Detach();
  }
}

// The lock covers the lookup alone; it does not keep the object alive for the caller.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  HandleMaps& m = Maps();
  std::lock_guard lock(m.mutex);
  auto it = m.permanent.find(hwnd);
  return it == m.permanent.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  // Called before the lock is taken, because it locks the same mutex.
  if (CWnd* w = FromHandlePermanent(hwnd)) return w;
  HandleMaps& m = Maps();
  std::lock_guard lock(m.mutex);
  // Creates an empty slot for a new handle. Later calls give the same wrapper until Attach erases
  // it, so a pointer from here should not be kept.
  auto& slot = m.temporary[hwnd];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = hwnd;
    slot->temporary_ = true;
  }
  return slot.get();
}

// An object holds one window at a time, so a second Attach fails until Detach. Erasing the
// temporary wrapper invalidates pointers FromHandle gave out for this handle. If another object
// held the handle, its map entry is replaced.
BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd || m_hWnd) return FALSE;
  HandleMaps& m = Maps();
  std::lock_guard lock(m.mutex);
  m_hWnd = hwnd;
  m.permanent[hwnd] = this;
  m.temporary.erase(hwnd);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  if (!hwnd) return hwnd;
  HandleMaps& m = Maps();
  std::lock_guard lock(m.mutex);
  auto it = m.permanent.find(hwnd);
  // Remove just this object's entry: another object may have attached the same handle since.
  if (it != m.permanent.end() && it->second == this) m.permanent.erase(it);
  m_hWnd = nullptr;
  return hwnd;
}

BOOL CWnd::Create(LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  RegisterDefaultClass();
  // CreateWindowEx sends messages before it returns, so the object must be known beforehand for
  // AfxWndProc to attach it.
  creating = this;
  HWND hwnd = CreateWindowEx(0, class_name ? class_name : kAfxWndClass, window_name ? window_name : "", style,
                             rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                             parent ? parent->m_hWnd : HWND{}, HMENU::FromValue(id), AfxGetInstanceHandle(),
                             nullptr);
  // Still set if no message reached AfxWndProc, as with a class that has its own procedure; left
  // so, the next unattached window on this thread would get this object.
  creating = nullptr;
  if (!hwnd) {
    Detach();
    return FALSE;
  }
  if (!m_hWnd) {
    // A window of another class: route its messages through us as well.
    return SubclassWindow(hwnd);
  }
  return TRUE;
}

HWND CWnd::CreateWindowAndAttach(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& r,
                                 CWnd* parent, UINT id_or_menu, LPVOID param) {
  RegisterDefaultClass();
  creating = this;
  // CW_USEDEFAULT in r.right is a marker, not a coordinate: it is passed on whole, since
  // subtracting r.left would spoil it. Otherwise right and bottom become a width and height.
  HWND hwnd = CreateWindowEx(ex_style, class_name ? class_name : kAfxWndClass, window_name ? window_name : "", style,
                             r.left, r.top, r.right == CW_USEDEFAULT ? CW_USEDEFAULT : r.right - r.left,
                             r.right == CW_USEDEFAULT ? CW_USEDEFAULT : r.bottom - r.top, parent ? parent->m_hWnd : HWND{}, HMENU::FromValue(id_or_menu),
                             AfxGetInstanceHandle(), param);
  creating = nullptr;
  if (!hwnd) {
    Detach();
    return hwnd;
  }
  if (!m_hWnd) SubclassWindow(hwnd);
  return hwnd;
}

// For windows created elsewhere: the next unattached window on this thread whose message reaches
// AfxWndProc becomes this object's, so call it immediately before the creation.
void CWnd::PrepareToAttach() {
  RegisterDefaultClass();
  creating = this;
}

// Depth first: a child gets the message before its own descendants. FromHandle supplies a wrapper
// for a child without an object, so the walk also goes below plain windows.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wparam, LPARAM lparam) {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    ::SendMessage(child, message, wparam, lparam);
    CWnd::FromHandle(child)->SendMessageToDescendants(message, wparam, lparam);
  }
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // The object may delete itself during this call, so no member is touched afterwards.
  return ::DestroyWindow(m_hWnd);
}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

BOOL CWnd::SubclassWindow(HWND hwnd) {
  // Attach comes first: once the procedure is replaced, AfxWndProc must find the object by its
  // handle.
  if (!Attach(hwnd)) return FALSE;
  auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // A window that already used AfxWndProc has no earlier procedure to keep; storing AfxWndProc
  // would make DefWindowProc call back into it without end.
  if (old != &AfxWndProc) *GetSuperWndProcAddr() = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  HWND item = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return item ? SubclassWindow(item) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  WNDPROC* super = GetSuperWndProcAddr();
  // The old procedure is restored before the object is detached, so messages do not arrive at
  // AfxWndProc without their object. A null slot means there is nothing to restore.
  if (m_hWnd && *super) SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*super));
  *super = nullptr;
  return Detach();
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // A subclassed control keeps its behaviour through the procedure it had; a window of the
  // framework's own class has none and gets the system's default.
  WNDPROC super = *GetSuperWndProcAddr();
  if (super) return CallWindowProc(super, m_hWnd, message, wparam, lparam);
  return ::DefWindowProc(m_hWnd, message, wparam, lparam);
}

// Repeats the message AfxWndProc recorded, with its original parameters, whatever the handler did
// to its own copies. It has meaning only while a message is being handled.
LRESULT CWnd::Default() { return DefWindowProc(current_.message, current_.wparam, current_.lparam); }

BOOL CWnd::OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  // A control's own entry for a notification it sent (ON_CONTROL_REFLECT).
  if (message != WM_COMMAND) return FALSE;
  // The offset keeps a control's reflected entries apart from the WM_COMMAND entries it has for
  // its own children.
  const UINT reflected = WM_REFLECT_BASE + WM_COMMAND, code = HIWORD(wparam);
  // From the most derived map to the base, so the first match wins; an entry with a null function
  // ends a list.
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e)
      if (e->nMessage == reflected && e->nCode == code) {
        *result = e->pfn(this, wparam, lparam);
        return TRUE;
      }
  return FALSE;
}
// Called after Detach as AfxWndProc's last use of the object, so an override may delete it, as
// CView's does.
void CWnd::PostNcDestroy() {}
BOOL CWnd::OnCommand(WPARAM wparam, LPARAM lparam) {
  // Menus (code 0) and accelerators (code 1) send no control: both are commands.
  int code = lparam ? HIWORD(wparam) : static_cast<int>(CN_COMMAND);
  // Commands go through OnCmdMsg, so an override can route them on, as CView does to its document.
  // FALSE lets OnWndMsg go on to the message map.
  return OnCmdMsg(LOWORD(wparam), code, nullptr, nullptr);
}
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  // Handled or not is told by the return value, not by the result, so a handler may answer 0
  // without the default procedure running.
  if (!OnWndMsg(message, wparam, lparam, &result)) result = DefWindowProc(message, wparam, lparam);
  return result;
}

// The order matters: the child control concerned is asked first, then OnCommand or OnNotify, and
// last the message map. The first to accept ends the search; FALSE sends the message to
// DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == WM_DRAWITEM && lparam) {
    // The control that is drawn draws itself.
    auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
    if (CWnd* child = FromHandlePermanent(draw->hwndItem))
      if (child->OnChildNotify(message, wparam, lparam, result)) return TRUE;
  }
  if (message == WM_COMPAREITEM && lparam) {
    auto* compare = reinterpret_cast<const COMPAREITEMSTRUCT*>(lparam);
    CWnd* child = FromHandlePermanent(compare->hwndItem);
    // The comparison with this keeps a window named in a message it received itself from being
    // treated as its own child.
    if (child && child != this && child->OnChildNotify(message, wparam, lparam, result)) return TRUE;
  }
  if (message == WM_MEASUREITEM && lparam) {
    // An owner-drawn control measures its own items (found by its ID).
    auto* measure = reinterpret_cast<const MEASUREITEMSTRUCT*>(lparam);
    // MEASUREITEMSTRUCT carries no window handle. A control measured before its object is attached
    // is not found here, and the message goes on to this window's own handlers.
    CWnd* child = m_hWnd ? FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(measure->CtlID))) : nullptr;
    if (child && child != this && child->OnChildNotify(message, wparam, lparam, result)) return TRUE;
  }
  if (message == WM_DELETEITEM && lparam) {
    auto* gone = reinterpret_cast<const DELETEITEMSTRUCT*>(lparam);
    CWnd* child = FromHandlePermanent(gone->hwndItem);
    if (child && child != this && child->OnChildNotify(message, wparam, lparam, result)) return TRUE;
  }
  // These messages have consecutive numbers, so one range covers them; lparam is the control's
  // handle.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC && lparam) {
    // A control answers for its own colours first.
    CWnd* child = FromHandlePermanent(HWND::FromValue(static_cast<std::uint32_t>(lparam)));
    if (child && child != this && child->OnChildNotify(message, wparam, lparam, result)) return TRUE;
  }
  if (message == WM_NOTIFY && lparam) {
    // A control hears its own notifications first.
    auto* header = reinterpret_cast<const NMHDR*>(lparam);
    CWnd* child = FromHandlePermanent(header->hwndFrom);
    if (child && child != this && child->OnChildNotify(message, wparam, lparam, result)) return TRUE;
  }
  // Menus and accelerators send a zero lparam and so skip the reflection.
  if (message == WM_COMMAND && lparam) {
    // A control handles its own notification first when its map says so.
    CWnd* child = FromHandlePermanent(HWND::FromValue(static_cast<std::uint32_t>(lparam)));
    if (child && child != this && child->OnChildNotify(message, wparam, lparam, result)) return TRUE;
  }
  if (message == WM_COMMAND && OnCommand(wparam, lparam)) {
    *result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY && OnNotify(wparam, lparam, result)) return TRUE;
  // For messages other than commands these are merely the two halves of wparam.
  UINT code = HIWORD(wparam), id = LOWORD(wparam);
  if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, code, id)) {
    *result = e->pfn(this, wparam, lparam);
    return TRUE;
  }
  return FALSE;
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  // The single zero entry is the terminator, so this map holds no handlers and a search passes on
  // to CCmdTarget's.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, entries};
  return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

// This and the handlers below hand the recorded message to Default, so an override that calls its
// base gets the default processing; their arguments are not used.
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnDestroy() { Default(); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wparam, LPARAM lparam) const {
  return ::SendMessage(m_hWnd, message, wparam, lparam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wparam, LPARAM lparam) const {
  return ::PostMessage(m_hWnd, message, wparam, lparam);
}
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

void CWnd::GetWindowText(CString& text) const {
  // The length excludes the terminator, hence n + 1: "abc" needs a buffer of 4. ReleaseBuffer then
  // sets the string's length from the text.
  int n = ::GetWindowTextLength(m_hWnd);
  ::GetWindowText(m_hWnd, text.GetBuffer(n + 1), n + 1);
  text.ReleaseBuffer();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::SetWindowText(LPCSTR text) { ::SetWindowText(m_hWnd, text); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }

// With the client origin at (101, 69), the screen point (111, 89) becomes (10, 20).
void CWnd::ScreenToClient(LPPOINT point) const {
  POINT o = ClientOriginOnScreen(m_hWnd);
  point->x -= o.x;
  point->y -= o.y;
}

void CWnd::ScreenToClient(LPRECT rect) const {
  POINT o = ClientOriginOnScreen(m_hWnd);
  rect->left -= o.x;
  rect->right -= o.x;
  rect->top -= o.y;
  rect->bottom -= o.y;
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_EXSTYLE)); }

namespace {

BOOL ChangeStyle(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags) {
  const DWORD old_style = static_cast<DWORD>(GetWindowLong(hwnd, index));
  // A bit in both remove and add ends up set, because adding comes second.
  const DWORD new_style = (old_style & ~remove) | add;
  // FALSE means that nothing changed, not that the call failed.
  if (new_style == old_style) return FALSE;
  SetWindowLong(hwnd, index, static_cast<LONG>(new_style));
  // With zero flags the window is not told to update; a caller changing the border or caption
  // passes SWP_FRAMECHANGED. The added flags leave size, place, order and activation as they are.
  if (flags) ::SetWindowPos(hwnd, HWND(), 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return ChangeStyle(m_hWnd, GWL_STYLE, remove, add, flags); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  return ChangeStyle(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::MoveWindow(const RECT& r, BOOL repaint) {
  return ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
}

// The CDC is made with new; hand it back to ReleaseDC, which releases the handle and deletes the
// object.
CDC* CWnd::GetDC() { return new CDC(::GetDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* dc) {
  if (!dc) return 0;
  int r = ::ReleaseDC(m_hWnd, dc->m_hDC);
  delete dc;
  return r;
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  if (!wnd && creating) {
    wnd = creating;
    // Cleared before the message is handled, so child windows created by a WM_CREATE handler do
    // not claim the same object.
    creating = nullptr;
    wnd->Attach(hwnd);
  }
  if (!wnd) return ::DefWindowProc(hwnd, message, wparam, lparam);
  // The handler runs under the module state of the object's own module, restored on return.
  AFX_MANAGE_STATE(wnd->module_state_);
  // Handlers can cause further messages to the same window. Without the saved copy, Default called
  // after such a nested message would repeat the inner one.
  CWnd::CurrentMessage saved = wnd->current_;
  wnd->current_ = {message, wparam, lparam};
  LRESULT result = wnd->WindowProc(message, wparam, lparam);
  // A handler may have destroyed the window, and a self-deleting object
  // with it (a modeless dialog closing itself): then nothing is left to restore.
  if (message == WM_NCDESTROY || CWnd::FromHandlePermanent(hwnd) == wnd) wnd->current_ = saved;
  if (message == WM_NCDESTROY) {
    // Detach comes before PostNcDestroy: with m_hWnd null, a destructor run from there does not
    // try to destroy the window again.
    wnd->Detach();
    wnd->PostNcDestroy();
  }
  return result;
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  // Other messages go to the base, so reflected WM_COMMAND entries still work for buttons.
  // WM_DRAWITEM counts as handled even when DrawItem is the empty default.
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wparam, lparam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
  if (result) *result = TRUE;
  return TRUE;
}
