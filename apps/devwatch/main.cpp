// The device manager program: one hidden instance per system, started by the
// device interface library with "/H /P<port>".
#include <string>

#include "apps/devwatch/command_options.h"
#include "apps/devwatch/manager_window.h"
#include "foundation/modelbase/modelbase.h"

int main() {
  using namespace devwatch;
  // A second start ends at once: one manager program serves every client.
  if (FindWindow(kWindowClass, nullptr)) return 0;
  CommandOptions options = ParseCommandOptions(ArgumentsOf(GetCommandLine()));
  HINSTANCE instance = GetModuleHandle(nullptr);
  InitGlobalStrs(instance, nullptr, nullptr);
  ManagerWindow window(instance, options);
  if (!window.Create()) return 1;
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0)) {
    HWND dialog = window.dialog();
    if (dialog && IsWindow(dialog) && IsDialogMessage(dialog, &msg)) continue;
    if (window.accelerators() && TranslateAccelerator(window.hwnd(), window.accelerators(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  TermGlobalStrs();
  return static_cast<int>(msg.wParam);
}
