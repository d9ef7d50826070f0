// The manager program's start and end of the library, and the trace hooks.
#include "devgate/devgate.h"
#include "devgate/frame/frame_global_block.h"
#include "devgate/frame/frame_modules.h"
#include "devgate/frame/frame_state.h"

extern "C" {

int vdiInitialize(DWORD caller_id, HWND manager_window, DWORD port) {
  using namespace devgate;
  FollowRoot();
  if (ProcessStarted()) return 1;
  GlobalBlock g;
  g.SetManagerWindow(manager_window);
  RunProcessStart(port);
  // The modules of the manager's process start before waiting clients see
  // the caller id and go on.
  int result = static_cast<int>(VdiBroadcast(kMaskAll, kMsgStart, 0));
  g.SetCallerId(caller_id);
  return result;
}

int vdiTerminate(DWORD caller_id) {
  using namespace devgate;
  FollowRoot();
  GlobalBlock g;
  if (!ProcessStarted() || caller_id != g.CallerId()) return 1;
  int result = static_cast<int>(VdiBroadcast(kMaskAll, kMsgStop, 0));
  g.ClearManager();
  ClearProcessStarted();
  return result;
}

HWND vdiGetDebugWnd() {
  devgate::FollowRoot();
  return devgate::GlobalBlock().ManagerWindow();
}

int vdiDebugPrint(DWORD, LPCSTR) { return 0; }
int vdiDebugDisplay(DWORD trace_class, LPCSTR text) __attribute__((alias("vdiDebugPrint")));

}  // extern "C"
