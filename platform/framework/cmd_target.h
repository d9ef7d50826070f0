// CCmdTarget: message maps for objects that are not windows (documents,
// templates, the application) as well as windows, and the routing of
// commands and of their update handlers (OnCmdMsg). A map entry for
// WM_COMMAND carries the notification code and an ID range; update
// handlers are entries with the code CN_UPDATE_COMMAND_UI, called with the
// CCmdUI that stands for the menu item, button or pane being updated.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/object.h"

class CCmdTarget;
class CCmdUI;

// A message map entry: the message, for WM_COMMAND the notification code
// and control ID range, and the handler thunk that calls the member.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  LRESULT (*pfn)(CCmdTarget* self, WPARAM wparam, LPARAM lparam);
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// A routing question only: is there a handler? (OnCmdMsg answers without calling it.)
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

inline constexpr UINT CN_COMMAND = 0;
inline constexpr UINT CN_UPDATE_COMMAND_UI = 0xFFFFFFFFu;

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass = theClass;                                                     \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                    \
  { 0, 0, 0, 0, nullptr }                                                    \
  }                                                                          \
  ;                                                                          \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                               \
  }

#define LUMARO_THUNK(body) [](CCmdTarget * self_, WPARAM wParam, LPARAM lParam) -> LRESULT { \
  auto* self = static_cast<ThisClass*>(self_);                                              \
  (void)self; (void)wParam; (void)lParam;                                                   \
  body                                                                                      \
}

#define ON_MESSAGE(message, memberFxn) {message, 0, 0, 0, LUMARO_THUNK(return self->memberFxn(wParam, lParam);)},
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, CN_COMMAND, id, id, LUMARO_THUNK(self->memberFxn(); return 0;)},
#define ON_CONTROL(code, id, memberFxn) {WM_COMMAND, code, id, id, LUMARO_THUNK(self->memberFxn(); return 0;)},
// The controls' notifications by name.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
// The handler gets the command's ID.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_COMMAND, id, idLast, LUMARO_THUNK(self->memberFxn(static_cast<UINT>(LOWORD(wParam))); return 0;)},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, LUMARO_THUNK(self->memberFxn(reinterpret_cast<CCmdUI*>(lParam)); return 0;)},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast,          \
   LUMARO_THUNK(self->memberFxn(reinterpret_cast<CCmdUI*>(lParam)); return 0;)},

class FRAMEWORK_API CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget();
  // Offers the command (or its update, code CN_UPDATE_COMMAND_UI with
  // `extra` the CCmdUI) to this object's map and its bases'; routing
  // targets pass it on to the objects behind them. TRUE when handled; with
  // `info` set only whether a handler exists.
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info);

  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

 protected:
  // The map entry of the message, or nullptr.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
};

// Shows the wait cursor while it lives.
class FRAMEWORK_API CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();
};

namespace lumaro::framework {
// How many wait cursors are shown (nothing draws a cursor; tests ask).
FRAMEWORK_API int WaitCursorDepth();
}  // namespace lumaro::framework
