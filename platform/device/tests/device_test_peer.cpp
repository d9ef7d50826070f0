// A client of the transports in a process of its own:
//   serve TITLE   a window "DeviceTestPeer"/TITLE that runs the commands sent
//                 to it as WM_COPYDATA text and answers their result:
//     "register"            a registration on port 0 notifying this window (1135)
//     "open CHANNEL"        a channel on port 0 notifying this window (1134): its handle
//     "get REG OID"         the number object OID holds, read through registration REG
//     "write HANDLE TEXT"   the bytes the device took
//     "seen MESSAGE CODE"   how many MESSAGE with CODE in lParam's low word arrived
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/chanio.h"
#include "platform/device/mgmtio.h"
#include "platform/windows.h"

namespace {

std::vector<std::pair<UINT, WORD>> seen;
HWND self;

std::vector<BYTE> Oid(const std::string& text) {
  std::vector<BYTE> oid;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, '.');) oid.push_back(static_cast<BYTE>(std::stoi(part)));
  return oid;
}

LRESULT Run(const std::string& line) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  if (command == "register") {
    DWORD registration = 0;
    LONG r = PMLRegister(0, self, 1135, 0, &registration);
    return r < 0 ? r : static_cast<LRESULT>(registration);
  }
  if (command == "open") {
    DWORD channel = 0, size = 1024, handle = 0;
    in >> channel;
    LONG r = MLCOpenChannel(0, channel, 1, &size, &handle, self, 1134, 0, 0, 0);
    return r < 0 ? r : static_cast<LRESULT>(handle);
  }
  if (command == "get") {
    DWORD registration = 0;
    std::string oid_text;
    in >> registration >> oid_text;
    std::vector<BYTE> oid = Oid(oid_text);
    BYTE value[4] = {};
    LONG r = PMLGetObjectValue(registration, oid.data(), static_cast<DWORD>(oid.size()), value, 4, nullptr, nullptr);
    return r < 0 ? r : static_cast<LRESULT>(value[0] | (value[1] << 8) | (value[2] << 16) | (value[3] << 24));
  }
  if (command == "write") {
    DWORD handle = 0;
    std::string text;
    in >> handle >> text;
    return MLCWrite(handle, text.data(), static_cast<DWORD>(text.size()), 1, 3000);
  }
  if (command == "seen") {
    UINT msg = 0;
    WORD code = 0;
    in >> msg >> code;
    LRESULT n = 0;
    for (const auto& [m, c] : seen) n += m == msg && c == code;
    return n;
  }
  return -100;
}

LRESULT CALLBACK PeerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    return Run(std::string(static_cast<const char*>(cds->lpData), cds->cbData));
  }
  if (msg == 1134 || msg == 1135) seen.emplace_back(msg, LOWORD(static_cast<DWORD>(lparam)));
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "serve") return 64;
  WNDCLASS wc{};
  wc.lpfnWndProc = PeerProc;
  wc.lpszClassName = "DeviceTestPeer";
  RegisterClass(&wc);
  self = CreateWindow("DeviceTestPeer", argv[2], 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  return 0;
}
