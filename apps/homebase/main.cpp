// homebase: the suite's resident program, one hidden start window per user.
#include <string>

#include "apps/homebase/prompt_host.h"
#include "apps/homebase/command_line.h"
#include "apps/homebase/scan/scan_hand_off.h"
#include "apps/homebase/shutdown_wait.h"
#include "apps/homebase/start_messages.h"
#include "apps/homebase/start_window.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/kernel/module_definition.h"

namespace {

const lumaro::ModuleExport kExports[] = {
    {"START_WndProc", 0, LUMARO_EXPORT_ADDRESS(homebase::StartWindow::Proc)},
    {"AUTOPROM_WndProc", 0, LUMARO_EXPORT_ADDRESS(homebase::autoprompt::PromptWindow::WndProc)},
    {"AUTOPROM_DlgProc", 0, LUMARO_EXPORT_ADDRESS(homebase::autoprompt::PromptWindow::DlgProc)},
};

}  // namespace

LUMARO_DEFINE_MODULE(homebase, "homebase.exe", nullptr, kExports)

int main() {
  using namespace homebase;
  HINSTANCE instance = GetModuleHandle(nullptr);
  InitGlobalStrs(instance, nullptr, nullptr);
  StartSwitch start = ParseStartSwitch(GetCommandLine());
  if (start == StartSwitch::kShutdown) {
    int code = RunShutdown();
    TermGlobalStrs();
    return code;
  }
  if (HWND running = FindWindow(kStartClass, nullptr)) {
    // A second start: "-a" asks the running one for the auto-prompt, a
    // plain start leaves it alone.
    if (start == StartSwitch::kOnDemand) PostMessage(running, kMsgAutoPromptOnDemand, 0, 0);
    TermGlobalStrs();
    return 0;
  }
  HMODULE resources = LoadProdModule(instance, "AutoPrompt", 0);
  int code = 0;
  {
    StartWindow window(instance, resources, start == StartSwitch::kOnDemand);
    window.SetScanSeams(std::make_unique<ScanHandOff>([&window] { return window.ScanHostNow(); }));
    window.SetAutoPromptHost(std::make_unique<PromptHost>(instance));
    if (window.Create()) {
      MSG msg{};
      while (GetMessage(&msg, nullptr, 0, 0)) {
        if (window.scan().FilterMessage(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      code = static_cast<int>(msg.wParam);
    }
  }
  // The resource module stays loaded for the life of the process, as every
  // companion module does.
  TermGlobalStrs();
  return code;
}
