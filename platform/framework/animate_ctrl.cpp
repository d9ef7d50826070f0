// CAnimateCtrl's calls as the control's messages.
#include "platform/framework/animate_ctrl.h"

#include "platform/framework/module_state.h"
#include "platform/kernel/resources.h"

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

BOOL CAnimateCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // WS_CHILD is added whatever the caller passes.
  return CWnd::Create(ANIMATE_CLASS, "", style | WS_CHILD, rect, parent, id);
}

BOOL CAnimateCtrl::Open(LPCSTR file_name) {
  return static_cast<BOOL>(SendMessage(ACM_OPEN, 0, reinterpret_cast<LPARAM>(file_name)));
}

BOOL CAnimateCtrl::Open(UINT resource_id) {
  // wParam names the module to search. MAKEINTRESOURCE puts the number where the other overload
  // puts a path pointer.
  return static_cast<BOOL>(SendMessage(ACM_OPEN, static_cast<WPARAM>(AfxGetResourceHandle().Value()),
                                       reinterpret_cast<LPARAM>(MAKEINTRESOURCE(resource_id))));
}

BOOL CAnimateCtrl::Play(UINT from, UINT to, UINT repeat) {
  // The cast through int keeps -1 negative when WPARAM is wider than UINT. The two frame numbers
  // share lParam, `from` in the low word, each cut to 16 bits.
  return static_cast<BOOL>(SendMessage(ACM_PLAY, static_cast<WPARAM>(static_cast<int>(repeat)),
                                       MAKELONG(static_cast<WORD>(from), static_cast<WORD>(to))));
}

BOOL CAnimateCtrl::Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP, 0, 0)); }

// Opening a null name is how the control drops its clip.
BOOL CAnimateCtrl::Close() { return static_cast<BOOL>(SendMessage(ACM_OPEN, 0, 0)); }
