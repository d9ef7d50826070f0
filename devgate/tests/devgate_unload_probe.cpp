// A process that loads the device interface library by name, starts it as
// the manager program does, sets its poll thread going against a device that
// answers its ID slowly, and unloads the library while the thread is inside
// the read: the test, which sees the read reach the device, says when by
// making the file kUnloadNow in the root. Exits 0 once the thread has had
// time to come back; any other code names the step that failed (a crash ends
// it by a signal).
#include <cstdint>
#include <cstdio>

#include "platform/base/byte_order.h"
#include "platform/windows.h"

namespace {

constexpr std::size_t kWindowStateAt = 84;
constexpr DWORD kRetrying = 5;
constexpr UINT_PTR kReconnectTimer = 2;
constexpr DWORD kStopWaitMs = 5000;
constexpr char kUnloadNow[] = "C:\\unload.now";
constexpr DWORD kUnloadNowWaitMs = 60000;

LRESULT CALLBACK ManagerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

int main() {
  HMODULE library = LoadLibrary("devgate.dll");
  if (!library) return 2;
  using Initialize = int (*)(DWORD, HWND, DWORD);
  auto initialize = reinterpret_cast<Initialize>(GetProcAddress(library, "vdiInitialize"));
  if (!initialize) return 3;
  WNDCLASS wc{};
  wc.lpfnWndProc = ManagerProc;
  wc.lpszClassName = "devwatch";
  RegisterClass(&wc);
  HWND manager = CreateWindow("devwatch", "probe", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  initialize(0x77, manager, 0);
  HWND device_window = FindWindow("vdiDevWnd05", nullptr);
  if (!device_window) return 4;

  // The device is away: the window's state says so, and its timer ticks.
  HANDLE section = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "devgate.VDEV05");
  if (!section) return 5;
  auto* record = static_cast<std::uint8_t*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 4096));
  if (!record) return 5;
  lumaro::StoreLE32(record + kWindowStateAt, kRetrying);
  UnmapViewOfFile(record);
  CloseHandle(section);
  SendMessage(device_window, WM_TIMER, kReconnectTimer, 0);

  // The thread's first check (at 1000 ms) waits for the slow device ID; how
  // soon it gets there is the scheduler's business, so the test watches for it.
  for (const DWORD start = GetTickCount(); GetFileAttributes(kUnloadNow) == INVALID_FILE_ATTRIBUTES;) {
    if (GetTickCount() - start > kUnloadNowWaitMs) return 7;
    Sleep(10);
  }
  const DWORD before = GetTickCount();
  FreeLibrary(library);
  const DWORD took = GetTickCount() - before;
  if (took > kStopWaitMs + 500) {  // the stop waited past its bound
    std::fprintf(stderr, "the library took %lu ms to leave\n", static_cast<unsigned long>(took));
    return 6;
  }
  Sleep(4000);  // a thread the stop gave up on comes back from its read (at most 2 s) with the library gone
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  DestroyWindow(manager);
  return 0;
}
