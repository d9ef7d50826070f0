/*
 * Finds message handlers in static tables linked from a class to its bases, then runs the one that
 * takes a command or merely reports it. FindMessageEntry walks the tables, and OnCmdMsg packs the
 * command into the words the entry's thunk unpacks. Wait cursors are a separate matter: CCmdTarget
 * and CWaitCursor move one count shared by the whole process.
 */
#include "platform/framework/cmd_target.h"

#include <atomic>

#include "platform/user/message.h"

namespace {
std::atomic<int> wait_depth{0};
}  // namespace

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
  // The class's own map comes first, so its entry wins over a base's for the same message; a null
  // pfnGetBaseMap ends the chain.
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
      if (e->nMessage != message) continue;
      // Both ends of the range match: 100 to 105 takes 105, not 106.
      if (message == WM_COMMAND && (e->nCode != code || id < e->nID || id > e->nLastID)) continue;
      return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, static_cast<UINT>(code), id);
  if (!e) return FALSE;
  if (info) {
    info->pTarget = this;
    return TRUE;
  }
  auto w = static_cast<WPARAM>(MAKELONG(static_cast<WORD>(id), static_cast<WORD>(code)));
  e->pfn(this, w, reinterpret_cast<LPARAM>(extra));
  return TRUE;
}

void CCmdTarget::BeginWaitCursor() { ++wait_depth; }
void CCmdTarget::EndWaitCursor() {
  if (wait_depth > 0) --wait_depth;
}
void CCmdTarget::RestoreWaitCursor() {}

CWaitCursor::CWaitCursor() { ++wait_depth; }
CWaitCursor::~CWaitCursor() {
  if (wait_depth > 0) --wait_depth;
}
void CWaitCursor::Restore() {}

namespace lumaro::framework {
int WaitCursorDepth() { return wait_depth; }
}  // namespace lumaro::framework
