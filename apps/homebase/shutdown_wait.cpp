// "-x": the shutdown request and its bounded wait for the other holders.
#include "apps/homebase/shutdown_wait.h"

#include <cstdio>

#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"
#include "platform/kernel/clock.h"
#include "platform/windows.h"

namespace homebase {
namespace {

// Raises the shared shutdown flag, then polls the object's reference count until this registration
// is the only one left or the bound has passed. The thread's messages are served before each look
// at the count, and both ways out of the loop unregister the object before the exit code goes
// back.
constexpr DWORD kPollMs = 100;
constexpr std::uint64_t kBoundMs = 60000;

void ServeOwnMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace

int RunShutdown() {
  ObjRegistration shutdown = ObjRegisterObject("ShutdownRequest", static_cast<DWORD>(GetRegDefaultDevID()));
  if (!shutdown) return 0;
  ObjSetValueInt(shutdown, 1, nullptr);
  std::uint64_t end = lumaro::RootClockMilliseconds() + kBoundMs;
  int exit_code = 0;
  for (;;) {
    ServeOwnMessages();
    // The count includes this function's own registration, so 1 means that everyone else has let
    // go, and a count of 3 is logged as held by 2.
    int refs = ObjGetRefs(shutdown);
    if (refs <= 1) break;
    if (lumaro::RootClockMilliseconds() >= end) {
      char line[80];
      std::snprintf(line, sizeof line, "ShutdownRequest still held by %d\n", refs - 1);
      OutputDebugString(line);
      exit_code = 1;
      break;
    }
    Sleep(kPollMs);
  }
  ObjUnregisterObject(shutdown);
  return exit_code;
}

}  // namespace homebase
