// The second program of the send sheet's cross-process test: loads the
// device library and propdeck as a suite program does, opens the send-fax
// settings sheet and, once it shows, writes the marker file named on its
// command line and stays in the sheet until it is killed. Boxes that ask
// meanwhile are answered with their second button (Cancel), else the first.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/base/system_root.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace {

constexpr int kBoxButton1 = 1506, kBoxButton2 = 1507;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  const std::string marker = lumaro::RootHostPath(lumaro::SystemRootDirectory(), argv[1]);
  HMODULE devgate = LoadLibrary("devgate.dll");
  HMODULE propdeck = LoadLibrary("propdeck.dll");
  auto register_client =
      devgate ? reinterpret_cast<DWORD (*)(LPCSTR, DWORD)>(GetProcAddress(devgate, "vdiRegisterClient")) : nullptr;
  auto send = propdeck ? reinterpret_cast<int (*)(HWND, DWORD)>(GetProcAddress(propdeck, "PROP_SendFaxSettings"))
                       : nullptr;
  if (!register_client || !send) return 2;
  DWORD client = register_client("sheet child", 0);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "SheetChildOwner";
  RegisterClass(&wc);
  HWND owner = CreateWindow("SheetChildOwner", "Sheet Child Owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 60, nullptr,
                            nullptr, nullptr, nullptr);
  lumaro::dialog::SetModalResponder([&](HWND hwnd) {
    char caption[256] = "";
    GetWindowText(hwnd, caption, sizeof caption);
    if (std::string(caption).find("Send Fax Settings") == std::string::npos) {
      lumaro::dialog::ClickDlgItem(hwnd, GetDlgItem(hwnd, kBoxButton2) ? kBoxButton2 : kBoxButton1);
      return;
    }
    std::ofstream(marker) << "open\n";
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  });
  return send(owner, client) == 0 ? 3 : 4;
}
