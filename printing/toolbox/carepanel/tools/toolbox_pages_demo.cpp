// Not part of the suite: the toolbox's pages on the simulated device. Runs
// the toolbox's application in this process, as "carepanel -n37 -s201 -v"
// does, for the model-37 printer "QX Toolbox" on LPT1 (installed here when
// missing), whose pens the demo step has set to 8, 6, 2 and 4 eighths.
// Leaves in C:\DEMO: STATUS_PAGE.PNG, SUPPLY_PAGE.PNG (after the first ink
// poll), TOOLBOX_ABOUT.PNG (system command 1302;
// ABOUT.PNG is the driver sheet's, from an earlier step) and TOOLBOX_WAIT.PNG
// (the wait window, its animation installed in the printer driver directory
// as the printing system's set-up does). Exits 1 when a step fails.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/clock.h"
#include "platform/paint/paint.h"
#include "platform/windows.h"
#include "printing/toolbox/carepanel/dialogs/wait_animation.h"
#include "printing/toolbox/carepanel/drawing/button_face_brush.h"
#include "printing/toolbox/carepanel/pages/base_page.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/toolbox_app.h"
#include "printing/toolbox/carepanel/toolbox_sheet.h"
#include "printing/toolbox/carepanel/toolbox_state.h"
#include "printing/toolbox/carepanel/tools/demo_printer.h"

namespace {

constexpr const char* kFolder = "C:\\DEMO";

template <typename Done>
bool PumpUntil(Done done, std::uint64_t ms) {
  const std::uint64_t end = lumaro::RootClockMilliseconds() + ms;
  while (lumaro::RootClockMilliseconds() < end) {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

void ClickTab(HWND sheet, int index) {
  HWND tabs = GetDlgItem(sheet, 0x3020);
  RECT r{};
  SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  lumaro::dialog::Click(tabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  PumpUntil([] { return false; }, 100);
}

bool Save(HWND window, const char* name) {
  lumaro::dialog::RenderWindow(window);
  const std::string path = lumaro::HostPathOf(std::string(kFolder) + "\\" + name);
  const bool ok = lumaro::paint::WriteWindowPng(window, path);
  std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
  return ok;
}

int Run() {
  if (!carepanel_demo::InstallToolboxPrinter()) return 1;
  CreateDirectory(kFolder, nullptr);
  const std::string clip = lumaro::HostPathOf("C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86\\QX3700.ANI");
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(clip).parent_path(), error);
  std::filesystem::copy_file(JOBRES_CLIP, clip, std::filesystem::copy_options::overwrite_existing, error);
  carepanel::CToolboxApp app;
  if (!app.Start(u"-n37 -s201 -v") || app.Sheet() == nullptr) {
    std::fputs("the toolbox did not start\n", stderr);
    return 1;
  }
  carepanel::CToolboxSheet& sheet = *app.Sheet();
  HWND window = sheet.GetSafeHwnd();
  PumpUntil([] { return false; }, 300);
  bool ok = Save(window, "STATUS_PAGE.PNG");

  // The supply page, once the first ink poll has read the levels.
  ClickTab(window, 1);
  carepanel::PrinterEntry* printer = carepanel::Toolbox().printers->Current();
  lumaro::AdvanceRootClock(carepanel::kFirstInkPollMs);
  const std::uint8_t* levels = printer->Record().deviceState.inkLevel;
  const bool polled = PumpUntil([&] { return levels[0] == 100 && levels[3] == 50; }, 30000);
  std::printf("ink levels: %d %d %d %d%s\n", levels[0], levels[1], levels[2], levels[3], polled ? "" : " (not polled)");
  PumpUntil([] { return false; }, 200);
  ok &= Save(window, "SUPPLY_PAGE.PNG") && polled;

  // The About box from the system menu.
  bool about = false;
  lumaro::dialog::SetModalResponder(
      [&](HWND dialog) {
        about = Save(dialog, "TOOLBOX_ABOUT.PNG");
        lumaro::dialog::ClickDlgItem(dialog, IDOK);
      },
      60000);
  SendMessage(window, WM_SYSCOMMAND, 1302, 0);
  lumaro::dialog::ClearModalResponder();
  ok &= about;

  // The wait window, a moment into its animation.
  {
    carepanel::CWaitAnimation wait(window);
    PumpUntil([] { return false; }, 400);
    ok &= wait.Created() && Save(wait.GetSafeHwnd(), "TOOLBOX_WAIT.PNG");
  }

  PostMessage(window, 1036, 0, 0);
  PumpUntil([&] { return !IsWindow(window); }, 10000);
  app.ExitInstance();
  carepanel::DeleteButtonFaceBrush();
  return ok ? 0 : 1;
}

}  // namespace

int main() {
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  return Run();
}
