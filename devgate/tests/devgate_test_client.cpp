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
//                 Transfers of the client registered last, one at a time:
//                 "transfer TYPE PATH" creates, configures and starts one
//                 (13 a grey scan into the bitmap file PATH, 1 a fax send
//                 of the pages in PATH, 0 a fax reception into PATH; the
//                 first failure, or 0), "prepare TYPE PATH" and "go" do
//                 the same in two steps, "transferwhenback TYPE PATH" starts
//                 it the moment vdiDevOnline answers 1 after it answered 0,
//                 "result" (1 while it runs or waits, else its end's result
//                 or the failure of its start); a session is destroyed at
//                 its end, as clients do
#include <cstdio>
#include <cstring>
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
constexpr UINT kTransferMessage = WM_USER + 101;
constexpr UINT kWatchOnlineMessage = WM_USER + 102;
constexpr LRESULT kRunning = 1;

struct Transfer {
  VdiClient client = 0;
  HWND session{};
  LRESULT result = kRunning;
  WORD type = 0;
  std::string path;
  bool seen_offline = false;
};
Transfer transfer;
HWND own_window{};

// Creates and configures the transfer: the first failure, or 0.
VdiError PrepareTransfer(HWND window) {
  HWND session{};
  VdiError r = vdiUpDnCreate(transfer.client, transfer.type, window, kTransferMessage, UDN_END_OF_DATA, &session);
  if (r != 0) return r;
  transfer.session = session;
  if (transfer.type == 1) {
    UpDnDownloadParms d{};
    std::snprintf(d.path, sizeof d.path, "%s", transfer.path.c_str());
    std::memcpy(d.dial, "5551234", 7);
    d.resolution = 1;
    r = vdiUpDnCfgDownload(session, &d);
  } else {
    UpDnUploadParms u{};
    std::snprintf(u.path, sizeof u.path, "%s", transfer.path.c_str());
    if (transfer.type == 13) u.outputFormat = 14;
    r = vdiUpDnCfgUpload(session, &u);
    constexpr UpDnScanParms kGrey = {26, 8, 300, 300, 300, 50, 0, 0, 0, 1};
    if (r == 0 && transfer.type == 13) r = vdiUpDnSetScanParms(session, &kGrey);
  }
  return r;
}

void EndTransfer(LRESULT result) {
  transfer.result = result;
  if (transfer.session) vdiUpDnDestroy(transfer.session);
  transfer.session = HWND{};
}

VdiError StartTransfer(HWND window) {
  VdiError r = PrepareTransfer(window);
  return r == 0 ? vdiUpDnTrigger(transfer.session) : r;
}

void Begin(HWND window) {
  VdiError r = StartTransfer(window);
  if (r != 0) EndTransfer(r);
}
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
    transfer.client = vdiRegisterClient(name.c_str(), static_cast<DWORD>(flags));
    return static_cast<LRESULT>(transfer.client);
  }
  if (command == "go") {
    VdiError r = transfer.session ? vdiUpDnTrigger(transfer.session) : -1908;
    if (r != 0) EndTransfer(r);
    return r;
  }
  if (command == "transfer" || command == "transferwhenback" || command == "prepare") {
    in >> transfer.type >> transfer.path;
    transfer.result = kRunning;
    transfer.seen_offline = false;
    HWND window = own_window;
    if (command == "transferwhenback") {
      PostMessage(window, kWatchOnlineMessage, 0, 0);
      return 0;
    }
    VdiError r = command == "prepare" ? PrepareTransfer(window) : StartTransfer(window);
    if (r != 0) EndTransfer(r);
    return r;
  }
  if (command == "result") return transfer.result;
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
  if (msg == kTransferMessage && wparam == UDN_END_OF_DATA) {
    // The end a destruction reports comes after the result is known.
    if (transfer.result == kRunning) EndTransfer(static_cast<LRESULT>(lparam));
    return 0;
  }
  if (msg == kWatchOnlineMessage) {
    // Watches without a pause, so that the start follows the device's
    // return as closely as a client can.
    bool online = vdiDevOnline(transfer.client) == 1;
    if (!online) transfer.seen_offline = true;
    if (online && transfer.seen_offline) Begin(hwnd);
    else PostMessage(hwnd, kWatchOnlineMessage, 0, 0);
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
  own_window = CreateWindow("DevgateClient", argv[2], 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  return 0;
}
