// Not part of the suite: a demonstration of the model-37 printer's binder.
// Installs the printer on LPT1 of the root, beside the device installation
// of devgate's demonstration, reads what its virtual printer answers, then
// has the device's cyan level set to 2 eighths ("lumdev.exe control set")
// and shows the trap the status window hears and the new level. Leaves it
// all in C:\DEMO\INKLEVELS.TXT and on standard output. Exits 1 when the
// printer does not reach the device.
#include <cstdio>
#include <string>

#include "platform/kernel/clock.h"
#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/printcore/pml_binder.h"
#include "printing/printcore/status_window.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/testsupport/device_install.h"

namespace {

constexpr const char* kCyanLevel = "1.4.1.2.13";

std::string text;

void Line(const std::string& line) {
  std::printf("%s\n", line.c_str());
  text += line + "\r\n";
}

std::string Levels(const DEVSTATE& state) {
  std::string out;
  for (int k = 0; k < 4; ++k) out += (k ? " " : "") + std::to_string(state.inkLevel[k]);
  return out;
}

// The next 1030 the window is posted with this wParam, within 30 s.
bool AwaitTrap(HWND window, WPARAM wParam, MSG* got) {
  const std::uint64_t end = lumaro::RootClockMilliseconds() + 30000;
  while (lumaro::RootClockMilliseconds() < end) {
    while (PeekMessage(got, window, kDeviceStatusMessage, kDeviceStatusMessage, PM_REMOVE))
      if (got->wParam == wParam) return true;
    Sleep(10);
  }
  return false;
}

void Save() {
  CreateDirectory("C:\\DEMO", nullptr);
  HANDLE file = CreateFile("C:\\DEMO\\INKLEVELS.TXT", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

int Run() {
  // A later run finds the printer installed already.
  testsupport::InstallPrinter(u"QX Ink", u"LPT1:", INK_QXC_PATH, "C:\\INK.QXC");
  std::int32_t error = 1;
  CSPerPrinter printer(&error, u"", u"QX Ink");
  VirtualPrinter* vp = nullptr;
  if (error != 0 || VPCreate2(&printer, &vp, 0, 1) != 0 || vp == nullptr) return 1;
  Line("printer: QX Ink on LPT1: (model 37)");
  const std::int32_t level = vp->PMLStatusLevel();
  Line("status level: " + std::to_string(level));
  // A device that devgate is still connecting answers -1806 for a while.
  DEVSTATE state{};
  std::int32_t levels = vp->FindState(&state, 0, 16);
  for (const std::uint64_t end = lumaro::RootClockMilliseconds() + 30000;
       levels == kDeviceNotReachable && level == 2 && lumaro::RootClockMilliseconds() < end;
       levels = vp->FindState(&state, 0, 16))
    Sleep(500);
  Line("ink levels (black cyan magenta yellow, percent): " + (levels == 0 ? Levels(state) : std::to_string(levels)));
  Line("pen classes: " + std::to_string(state.penKind[0]) + " " + std::to_string(state.penKind[1]) + " " +
       std::to_string(state.penKind[2]) + " " + std::to_string(state.penKind[3]));
  std::uint16_t penState = 0;
  Line("photo pen: " + std::to_string(vp->IsPhotoPen(u"LPT1:", &penState)));
  Line("print engine ready: " + std::to_string(vp->PrintEngineReady()));

  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "InkLevelsDemo";
  RegisterClass(&wc);
  HWND window = CreateWindowEx(0, "InkLevelsDemo", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Line("traps switched on: " + std::to_string(vp->EnableTraps(window, 1)));
  std::string command = std::string("lumdev.exe control set ") + kCyanLevel + " 2";
  Line("> " + command);
  STARTUPINFO startup{};
  PROCESS_INFORMATION process{};
  if (CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  MSG trap{};
  bool heard = AwaitTrap(window, 0, &trap);
  Line(heard ? "trap: message 1030 wParam 0 lParam " + std::to_string(trap.lParam) : "trap: none");
  if (heard) {
    PMLTrapMux(trap.wParam, trap.lParam);
    MSG kind{};
    heard = AwaitTrap(window, 16, &kind);
    Line(heard ? "after PMLTrapMux: message 1030 wParam 16 (query the ink levels)" : "after PMLTrapMux: none");
  }
  DEVSTATE after{};
  const std::int32_t again = vp->FindState(&after, 0, 16);
  Line("ink levels now: " + (again == 0 ? Levels(after) : std::to_string(again)));
  Line("cyan: " + std::to_string(after.inkLevel[1]) + " percent");
  vp->EnableTraps(window, 0);
  DestroyWindow(window);
  VPDestroy(vp);
  Save();
  return level == 2 && heard && after.inkLevel[1] == 25 ? 0 : 1;
}

}  // namespace

int main() { return Run(); }
