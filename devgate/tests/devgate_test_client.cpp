// A client of the device interface library in a process of its own:
//   serve TITLE   a window "DevgateClient"/TITLE that runs the commands sent to
//                 it as WM_COPYDATA text: "reg NAME FLAGS" (the handle),
//                 "unreg HANDLE" (the result), "watched POS" (the value
//                 of the device record's watched entry POS: a number, or
//                 the length of its bytes), "watchedbyte POS K" (its byte
//                 K, -1 past the end), "quit", and "lockset NAME DEVICE
//                 BITS MS": soon after answering, locks the shared object,
//                 reads it, waits MS, writes it with BITS added and unlocks
//                 it (another process changing it meanwhile)
#include <sstream>
#include <string>

#include "devgate/dev_watched.h"
#include "devgate/devgate.h"
#include "foundation/objbus/objbus.h"
#include "platform/blockmem/blockmem.h"
#include "platform/windows.h"

namespace {

// The watched entry as this process finds it in the shared device record,
// as any process of the suite reads it.
bool ReadWatched(int position, devgate::WatchedObject& out) {
  HANDLE section = OpenFileMapping(FILE_MAP_READ, FALSE, "devgate.VDEV05");
  if (!section) return false;
  auto* record = static_cast<std::uint8_t*>(MapViewOfFile(section, FILE_MAP_READ, 0, 0, 4096));
  DWORD area = memCreateSharedArea(0x20000, "devgate", 0xC10002, nullptr);
  bool ok = record && area && devgate::ReadWatchedObject(area, record, position, out);
  if (record) UnmapViewOfFile(record);
  CloseHandle(section);
  return ok;
}

constexpr UINT kLockSetMessage = WM_USER + 100;
std::string lock_name;
unsigned long lock_device = 0, lock_bits = 0, lock_ms = 0;

void LockSet() {
  ObjRegistration r = ObjRegisterObject(lock_name.c_str(), lock_device);
  if (ObjLockObject(r, "peer", HWND()) >= 0) {
    WORD type = 0;
    LONG v = 0;
    ObjGetValue(r, &type, &v, sizeof v);
    Sleep(lock_ms);
    ObjSetValueInt(r, v | static_cast<LONG>(lock_bits), HWND());
    ObjUnlockObject(r, HWND());
  }
  ObjUnregisterObject(r);
}

LRESULT Run(const std::string& line) {
  std::istringstream in(line);
  std::string command, name;
  in >> command;
  if (command == "reg") {
    unsigned long flags = 0;
    in >> name >> flags;
    return static_cast<LRESULT>(vdiRegisterClient(name.c_str(), static_cast<DWORD>(flags)));
  }
  if (command == "unreg") {
    unsigned long handle = 0;
    in >> handle;
    return vdiUnregisterClient(static_cast<VdiClient>(handle));
  }
  if (command == "watched" || command == "watchedbyte") {
    int position = -1, k = -1;
    in >> position >> k;
    devgate::WatchedObject entry;
    if (!ReadWatched(position, entry)) return -101;
    if (command == "watched") return entry.value;
    return k >= 0 && static_cast<std::size_t>(k) < entry.data.size() ? entry.data[static_cast<std::size_t>(k)] : -1;
  }
  if (command == "lockset") {
    in >> lock_name >> lock_device >> lock_bits >> lock_ms;
    PostMessage(FindWindow("DevgateClient", nullptr), kLockSetMessage, 0, 0);
    return 0;
  }
  if (command == "quit") {
    PostQuitMessage(0);
    return 0;
  }
  return -100;
}

LRESULT CALLBACK ClientProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kLockSetMessage) {
    LockSet();
    return 0;
  }
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    return Run(std::string(static_cast<const char*>(cds->lpData), cds->cbData));
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "serve") return 64;
  WNDCLASS wc{};
  wc.lpfnWndProc = ClientProc;
  wc.lpszClassName = "DevgateClient";
  RegisterClass(&wc);
  CreateWindow("DevgateClient", argv[2], 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  return 0;
}
