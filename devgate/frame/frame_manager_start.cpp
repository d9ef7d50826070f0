#include "devgate/frame/frame_manager_start.h"

#include <algorithm>
#include <cstdint>

#include "devgate/com/com_services.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_debug_settings.h"
#include "devgate/frame/frame_global_block.h"
#include "devgate/frame/frame_state.h"
#include "foundation/modelbase/modelbase.h"

namespace devgate {
namespace {

constexpr DWORD kMinSpawnTimeOut = 60;
// The wait for the manager program looks again every 20 ms: a shorter step
// would only spin the processor through a wait of a minute or more.
constexpr DWORD kWaitStep = 20;

void ShowStartFailure(const std::string& command_line, VdiError code) {
  std::string text = "Could not load " + command_line + ", \n" + VdiErrorText(code, nullptr, 0);
  MessageBox(nullptr, text.c_str(), nullptr, MB_OK);
}

}  // namespace

std::string ManagerCommandLine(const std::string& program, DWORD port) {
  return "\"" + program + "\" /H /P" + std::to_string(port & 0xFFFF);
}

void EnsureManagerRunning(DWORD port) {
  GlobalBlock g;
  // A manager program that ended without vdiTerminate (killed) leaves its
  // window, caller id and start flag in the block while other processes
  // keep the block mapped; its window no longer lives, so none of it holds.
  HWND window = g.ManagerWindow();
  if (window && !IsWindow(window)) g.ClearManager();
  if (g.CallerId() && IsWindow(g.ManagerWindow())) return;
  // The manager's own process, still starting the modules (the device's
  // initialization registers clients of its own for its transfers), does
  // not wait for itself.
  if (ProcessStarted() && IsWindow(g.ManagerWindow())) return;
  char program[MAX_PATH];
  if (!GetProdModuleFileName(LibraryInstance(), kManagerModuleKey, program, sizeof program)) return;
  VdiStartManager(program, kManagerClass, port);
}

VdiError VdiStartManager(const std::string& program, const char* window_class, DWORD port) {
  GlobalBlock g;
  bool found = false;
  if (!g.ManagerWindow()) {
    if (HWND w = FindWindowByClass(window_class)) {
      g.SetManagerWindow(w);
      found = true;
    }
  }
  if (g.CallerId()) return 0;
  std::string command_line = ManagerCommandLine(program, port);
  // Two processes registering at once start one manager program between them.
  if (g.ClaimStart()) {
    UINT started = WinExec(command_line.c_str(), SW_HIDE);
    if (started <= 32) {
      // WinExec answers 0 as well as 8 when the system is out of memory.
      VdiError code = started == 0 || started == ERROR_NOT_ENOUGH_MEMORY ? kVdiNoMemory : kVdiManagerNotLoaded;
      // A start that failed leaves no flag behind: the next registration tries again.
      g.SetStartFlag(false);
      ShowStartFailure(command_line, code);
      return code;
    }
  }
  std::uint64_t seconds = std::max(CurrentDebugSettings().SpawnTimeOut, kMinSpawnTimeOut);
  std::uint64_t allowed = seconds * 1000 * (found ? 5 : 1);
  std::uint64_t start = lumaro::RootClockMilliseconds();
  for (;;) {
    if (g.CallerId()) return 0;
    std::uint64_t now = lumaro::RootClockMilliseconds();
    // The clock stands still while a message box of the library is open.
    if (g.MessageBoxCount()) start = now;
    if (now - start > allowed) {
      g.SetStartFlag(false);
      ShowStartFailure(command_line, kVdiManagerTimeout);
      return kVdiManagerTimeout;
    }
    Sleep(kWaitStep);
  }
}

}  // namespace devgate
