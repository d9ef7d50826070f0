// Another process of the toolbox's root, for the tests that cross processes:
//   set-event NAME              wait (at most 60 s) until a process made the event NAME, set it
//   await-event NAME MARKER     make the event NAME, create MARKER, wait at most 60 s for it:
//                               exit 0 when it was set
//   read-int OBJECT DEVICE      print the shared object's integer (-1 when it has none)
//   set-int OBJECT DEVICE VALUE set the shared object's integer
//   job-status PRINTER JOB      print the job's status, or "gone"
//   printer-status PRINTER      print the printer's status
//   post-page PRINTER PORT DEVICE-ID PAGE   post 1044 to the printer's published status window
//   tray MARKER COUNT           a window of the task-tray program's class: create MARKER, print
//                               "message wParam" of the first COUNT messages 1046 and 1047 (60 s at most)
//   align-state PORT            print the pen alignment state of the virtual printer on PORT
//                               (the shared table "QXLVPTable05"), "none" without one
//   hold-port PRINTER PORT NAME MARKER  open a job on the printer's virtual printer, which keeps
//                               its port busy for every process; then as await-event NAME MARKER
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/print/winspool.h"
#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/printcore/status_window.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_data_encapsulator.h"

namespace {

std::u16string Wide(const char* text) {
  std::u16string out;
  for (; *text != 0; ++text) out.push_back(static_cast<unsigned char>(*text));
  return out;
}

int SetEventWhenMade(const char* name) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    HANDLE event = OpenEvent(EVENT_MODIFY_STATE, FALSE, name);
    if (event) {
      bool set = SetEvent(event) != 0;
      CloseHandle(event);
      return set ? 0 : 3;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 2;
}

int AwaitEvent(const char* name, const char* marker) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, name);
  if (!event) return 2;
  int fd = open(marker, O_WRONLY | O_CREAT, 0600);
  if (fd >= 0) close(fd);
  // Real time: the test's clock may run at any speed.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    if (WaitForSingleObject(event, 0) == WAIT_OBJECT_0) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 1;
}

// objbus loaded by name, as the toolbox does.
struct Objects {
  HMODULE module = LoadLibrary("objbus.dll");
  DWORD Register(const char* name, DWORD device) {
    auto fn = reinterpret_cast<DWORD (*)(LPCSTR, DWORD)>(GetProcAddress(module, "ObjRegisterObject"));
    return fn != nullptr ? fn(name, device) : 0;
  }
  int Get(DWORD registration) {
    auto fn = reinterpret_cast<int (*)(DWORD, WORD*, LPVOID, DWORD)>(GetProcAddress(module, "ObjGetValue"));
    std::int32_t value = -1;
    WORD type = 0;
    if (fn != nullptr) fn(registration, &type, &value, sizeof value);
    return value;
  }
  int Set(DWORD registration, LONG value) {
    auto fn = reinterpret_cast<int (*)(DWORD, LONG, HWND)>(GetProcAddress(module, "ObjSetValueInt"));
    return fn != nullptr ? fn(registration, value, HWND()) : -1;
  }
};

HANDLE OpenNamed(const char* name) {
  std::u16string wide = Wide(name);
  HANDLE printer = nullptr;
  return OpenPrinterW(const_cast<LPWSTR>(wide.c_str()), &printer, nullptr) ? printer : nullptr;
}

int JobStatus(const char* name, DWORD job) {
  HANDLE printer = OpenNamed(name);
  if (!printer) return 2;
  std::vector<BYTE> info(2048);
  DWORD needed = 0;
  if (GetJobW(printer, job, 1, info.data(), static_cast<DWORD>(info.size()), &needed)) {
    std::printf("%u\n", static_cast<unsigned>(reinterpret_cast<JOB_INFO_1W*>(info.data())->Status));
  } else {
    std::printf("gone\n");
  }
  ClosePrinter(printer);
  return 0;
}

int PrinterStatus(const char* name) {
  HANDLE printer = OpenNamed(name);
  if (!printer) return 2;
  std::vector<BYTE> info(8192);
  DWORD needed = 0;
  bool ok = GetPrinterW(printer, 2, info.data(), static_cast<DWORD>(info.size()), &needed) != 0;
  if (ok) std::printf("%u\n", static_cast<unsigned>(reinterpret_cast<PRINTER_INFO_2W*>(info.data())->Status));
  ClosePrinter(printer);
  return ok ? 0 : 3;
}

int PostPage(const char* name, const char* port, const char* deviceId, WPARAM page) {
  std::int32_t error = 0;
  CSPerPrinter printer(&error, Wide(port).c_str(), Wide(name).c_str());
  if (error != 0) return 2;
  HWND window = PostToStatusWindow(HWND(), 1044, page, &printer, Wide(deviceId).c_str(), 1);
  std::printf("%u\n", window.Value());
  return 0;
}

int Tray(const char* marker, int count) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "QXLTRYWNDCLASS05";
  if (!RegisterClass(&wc)) return 2;
  HWND tray = CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
  if (!tray) return 2;
  int fd = open(marker, O_WRONLY | O_CREAT, 0600);
  if (fd >= 0) close(fd);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (count > 0 && std::chrono::steady_clock::now() < until) {
    MSG msg;
    while (count > 0 && PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      if (msg.message == 1046 || msg.message == 1047) {
        std::printf("%u %u\n", msg.message, static_cast<unsigned>(msg.wParam));
        std::fflush(stdout);
        --count;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return count == 0 ? 0 : 1;
}

// The virtual printer table as another process reads it: a u32 version,
// then entries of 796 bytes (u32 in use at 0, i32 align state at 20, 128
// UTF-16 units of port at 24), little-endian.
int AlignState(const char* port) {
  constexpr DWORD kEntries = 10, kEntrySize = 796, kSize = 4 + kEntries * kEntrySize;
  HANDLE mapping = OpenFileMapping(FILE_MAP_READ, FALSE, "QXLVPTable05");
  const auto* bytes = mapping ? static_cast<const unsigned char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, kSize))
                              : nullptr;
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                      static_cast<std::uint32_t>(bytes[at + 3]) << 24);
  };
  const std::u16string wanted = Wide(port);
  std::string answer = "none";
  for (DWORD i = 0; bytes != nullptr && i < kEntries; ++i) {
    const std::size_t entry = 4 + i * kEntrySize;
    if (u32(entry) == 0) continue;
    std::u16string name;
    for (std::size_t u = 0; u < 128; ++u) {
      char16_t c = static_cast<char16_t>(bytes[entry + 24 + 2 * u] | bytes[entry + 25 + 2 * u] << 8);
      if (c == 0) break;
      name.push_back(c);
    }
    if (name == wanted) answer = std::to_string(static_cast<std::int32_t>(u32(entry + 20)));
  }
  if (bytes != nullptr) UnmapViewOfFile(bytes);
  if (mapping) CloseHandle(mapping);
  std::printf("%s\n", answer.c_str());
  return 0;
}

// An encapsulator whose jobs open and close without a device.
class HoldingEncapsulator : public VPDataEncapsulator {
 public:
  HoldingEncapsulator(VPCapabilities* caps, CSPerPrinter& printer, std::int32_t* error)
      : VPDataEncapsulator(caps, printer, error, 0xFF) {}
  std::int32_t OpenJob(VPDeviceContext*, std::uint32_t, std::uint32_t) override { return 0; }
  std::int32_t CloseJob(std::int32_t) override { return 0; }
};

int HoldPort(const char* name, const char* port, const char* event, const char* marker) {
  std::int32_t error = 0;
  CSPerPrinter printer(&error, Wide(port).c_str(), Wide(name).c_str());
  if (error != 0) return 2;
  VirtualPrinter* vp = nullptr;
  if (VPCreate2(&printer, &vp, 0, 0) != 0 || vp == nullptr) return 3;
  vp->AttachEncapsulator(new HoldingEncapsulator(vp->Capabilities(), vp->PerPrinter(), &error));
  std::uint32_t job = 0;
  if (vp->OpenJob(nullptr, &job) != 0) return 4;
  const int result = AwaitEvent(event, marker);
  vp->CloseJob(nullptr, job);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  const std::string command = argv[1];
  if (command == "set-event" && argc == 3) return SetEventWhenMade(argv[2]);
  if (command == "await-event" && argc == 4) return AwaitEvent(argv[2], argv[3]);
  if ((command == "read-int" && argc == 4) || (command == "set-int" && argc == 5)) {
    Objects objects;
    DWORD registration = objects.Register(argv[2], static_cast<DWORD>(std::atoi(argv[3])));
    if (registration == 0) return 2;
    if (command == "set-int") return objects.Set(registration, std::atoi(argv[4])) == 0 ? 0 : 3;
    std::printf("%d\n", objects.Get(registration));
    return 0;
  }
  if (command == "job-status" && argc == 4) return JobStatus(argv[2], static_cast<DWORD>(std::atoi(argv[3])));
  if (command == "printer-status" && argc == 3) return PrinterStatus(argv[2]);
  if (command == "post-page" && argc == 6)
    return PostPage(argv[2], argv[3], argv[4], static_cast<WPARAM>(std::atoi(argv[5])));
  if (command == "tray" && argc == 4) return Tray(argv[2], std::atoi(argv[3]));
  if (command == "align-state" && argc == 3) return AlignState(argv[2]);
  if (command == "hold-port" && argc == 6) return HoldPort(argv[2], argv[3], argv[4], argv[5]);
  return 64;
}
