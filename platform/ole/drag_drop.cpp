// Drop targets registered for windows of this process: the target is kept
// here, the window marked with the property "OleEndPointID" in the root's
// window table, where another process looking for a drop target sees it.
#include <map>
#include <mutex>

#include "platform/kernel/threads.h"
#include "platform/ole/ole.h"
#include "platform/user/window.h"
#include "platform/user/window_props.h"

namespace lumaro {
bool ComInitialisedOnThisThread();
}  // namespace lumaro

namespace {

constexpr char kEndPointProperty[] = "OleEndPointID";

std::mutex lock;
std::map<HWND, IDropTarget*> targets;  // each holding a reference

}  // namespace

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target) {
  if (!lumaro::ComInitialisedOnThisThread()) return E_OUTOFMEMORY;  // as the system answers
  if (!target) return E_INVALIDARG;
  DWORD process = 0;
  if (!IsWindow(hwnd) || !GetWindowThreadProcessId(hwnd, &process) || process != GetCurrentProcessId())
    return DRAGDROP_E_INVALIDHWND;
  std::lock_guard<std::mutex> guard(lock);
  if (targets.count(hwnd) || GetProp(hwnd, kEndPointProperty)) return DRAGDROP_E_ALREADYREGISTERED;
  // Any value marks the window; ours is the window's own id.
  if (!SetProp(hwnd, kEndPointProperty, HANDLE::FromValue(hwnd.Value()))) return E_OUTOFMEMORY;
  target->AddRef();
  targets[hwnd] = target;
  return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd) {
  IDropTarget* target = nullptr;
  {
    std::lock_guard<std::mutex> guard(lock);
    auto found = targets.find(hwnd);
    if (found == targets.end()) return DRAGDROP_E_NOTREGISTERED;
    target = found->second;
    targets.erase(found);
  }
  if (IsWindow(hwnd)) RemoveProp(hwnd, kEndPointProperty);
  target->Release();
  return S_OK;
}
