// Writes the status window of the simulated device as PNG files: this
// program takes the device manager program's part (its hidden window starts
// the device interface library, whose device window finds the device on LPT1
// through the connection and makes the status window), waits until the
// window reads the device as ready and writes it; then the simulated device
// reports a paper jam, which the window shows, and it is written again.
// Needs the installation of devgate_demo_connect in the root; a manager
// program still running is closed first.
//   devgate_demo_status DIRECTORY [HOLD_MS]
//     writes STATUS_READY.PNG and STATUS_JAM.PNG; with HOLD_MS, keeps the
//     device ready that long after the first (for a look at the screen)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "devgate/devgate.h"
#include "platform/paint/paint.h"
#include "platform/shell/notify_icon.h"
#include "platform/windows.h"

namespace {

constexpr DWORD kCallerId = 0x5354;
constexpr UINT kTrayIcon = 1808;
constexpr UINT kShowRequest = 2027;
constexpr int kButtons[] = {9255, 9256, 9253, 9257, 9252};
constexpr DWORD kDeviceConditions = 99;  // bit 0x02: a paper jam
constexpr DWORD kFeeder = 86;            // bit 0x10: no document in the feeder
constexpr int kWaitMs = 30000;
constexpr char kSimDevice[] = "\"C:\\Program Files\\Lumaro\\lumdev.exe\"";

template <typename F>
F Export(HMODULE library, const char* name) {
  return reinterpret_cast<F>(GetProcAddress(library, name));
}

std::string Tip() {
  for (const auto& icon : lumaro::shell::TrayIcons())
    if (icon.id == kTrayIcon) return icon.tip;
  return "";
}

// Dispatches this thread's messages until the tray tip ends with `state`.
bool PumpUntilTip(const std::string& state) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (std::chrono::steady_clock::now() < end) {
    MSG m;
    while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&m);
    const std::string tip = Tip();
    if (tip.size() >= state.size() && tip.compare(tip.size() - state.size(), state.size(), state) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool WritePng(HWND status, const std::string& path) {
  InvalidateRect(status, nullptr, TRUE);
  UpdateWindow(status);
  for (int id : kButtons) UpdateWindow(GetDlgItem(status, id));
  const bool written = lumaro::paint::WriteWindowPng(status, path);
  char caption[80] = "";
  GetWindowText(status, caption, sizeof caption);
  std::printf("status window \"%s\", tray tip \"%s\": %s\n", caption, Tip().c_str(), written ? path.c_str() : "not written");
  return written;
}

std::string DottedOid(const PmlObjectEntry& entry) {
  std::string oid;
  for (BYTE b : entry.identifier) {
    if (!b) break;
    oid += (oid.empty() ? "" : ".") + std::to_string(b);
  }
  return oid;
}

// The manager program left by an earlier client is closed as its user
// closes it (WM_CLOSE with 1: without the question about its log).
bool EndManagerProgram() {
  if (HWND program = FindWindow("devwatch", nullptr)) PostMessage(program, WM_CLOSE, 1, 0);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (FindWindow("vdiDevWnd05", nullptr)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// A scripting command of the simulated device, run by its program (the
// window then learns of the change as it learns of the device's own).
void Script(const std::string& words) { WinExec((std::string(kSimDevice) + " control " + words).c_str(), SW_HIDE); }

LRESULT CALLBACK ManagerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: devgate_demo_status DIRECTORY [HOLD_MS]\n");
    return 64;
  }
  const int hold_ms = argc == 3 ? std::atoi(argv[2]) : 0;
  const std::string out = argv[1];
  if (!EndManagerProgram()) {
    std::printf("a device manager program runs on: its status window is its own\n");
    return 1;
  }
  HMODULE library = LoadLibrary("devgate.dll");
  if (!library) {
    std::printf("devgate.dll not found\n");
    return 1;
  }
  auto initialize = Export<int (*)(DWORD, HWND, DWORD)>(library, "vdiInitialize");
  auto terminate = Export<int (*)(DWORD)>(library, "vdiTerminate");
  auto object_info = Export<VdiError (*)(DWORD, PmlObjectEntry*)>(library, "vdiPMLGetOIInfo");
  if (!initialize || !terminate || !object_info) return 1;

  WNDCLASS wc{};
  wc.lpfnWndProc = ManagerProc;
  wc.lpszClassName = "LumaroStatusDemo";
  RegisterClass(&wc);
  HWND manager = CreateWindow("LumaroStatusDemo", "status demo", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const int started = initialize(kCallerId, manager, 0);
  std::printf("vdiInitialize: %d\n", started);
  HWND status = FindWindow("QXLStatusDlgClass", nullptr);
  // The simulated device's feeder starts with a document in it.
  PmlObjectEntry feeder{}, conditions{};
  if (object_info(kFeeder, &feeder) == 0) Script("set " + DottedOid(feeder) + " 16");
  bool ok = status && PumpUntilTip(":  Ready");
  if (ok) {
    // As the tray icon's double click asks.
    PostMessage(status, kShowRequest, 0, 0);
    PumpUntilTip(":  Ready");
    ok = WritePng(status, out + "/STATUS_READY.PNG");
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(hold_ms);
    while (std::chrono::steady_clock::now() < end) {
      MSG m;
      while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&m);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (ok && object_info(kDeviceConditions, &conditions) == 0) {
    const std::string oid = DottedOid(conditions);
    Script("set " + oid + " 2");
    ok = PumpUntilTip(":  Paper Jam") && WritePng(status, out + "/STATUS_JAM.PNG");
    Script("set " + oid + " 0");
    PumpUntilTip(":  Ready");
  }
  if (!ok) std::printf("the status window did not show the device (tray tip \"%s\")\n", Tip().c_str());
  terminate(kCallerId);
  DestroyWindow(manager);
  return ok ? 0 : 1;
}
