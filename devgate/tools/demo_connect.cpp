// Connects the suite to the simulated device of the root: installs model 1
// "Lumaro 5300" with its device 12345 on LPT1 (product INI, registry, data
// files), then loads the device interface library, registers a client (which
// starts the device manager program hidden, whose device window finds and
// initializes the device) and shows what the client sees. Exits 1 when the
// device is not on line within 30 s.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/modelbase/modelbase.h"
#include "platform/base/system_root.h"
#include "platform/windows.h"

namespace {

constexpr const char* kProdInfo = "C:\\Program Files\\Lumaro\\prodinfo.ini";
constexpr const char* kDataDir = "C:\\Lumaro\\Data";
constexpr const char* kImageDir = "C:\\Lumaro\\Images";

void WriteFile(const char* windows_path, const std::string& text) {
  HANDLE file = CreateFile(windows_path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

void Install() {
  WriteFile(kProdInfo,
            "[Global Strings]\nProdFullName=QX Lumaro Series 5300\n"
            "[Module File Names]\nHiddenExe=devwatch.exe,,C:\\Program Files\\Lumaro\n"
            "[Product Identity]\nModelID=1\nIEEE1284MfgID=Corvatek\nIEEE1284ProdID=Lumaro 5300\n"
            "[VDI Settings]\nFWRevision=A.01.00\n[Model 3]\nMaxCfgParms=320\nFaxSpeedDials=100\n");
  CreateDirectory("C:\\Lumaro", nullptr);
  CreateDirectory(kDataDir, nullptr);
  WriteFile("C:\\Lumaro\\Data\\PIDS_5300.INI",
            "[Cfg Parms]\n0=0,255\n1=0,255\n2=0,255,C\n[PML Object Names]\n8=Busy\n");
  WriteFile("C:\\Lumaro\\Data\\LU15_5300.INI", "[Cfg Parms]\n0=11\n1=12\n2=13\n");
  for (LONG model : {0, 1}) {
    SetRegString(kRegModelEnv, model, "ProdIniFile", kProdInfo);
    SetRegString(kRegModelEnv, model, "DataDir", kDataDir);
    SetRegString(kRegModels, 0, std::to_string(model).c_str(), "Lumaro 5300");
  }
  SetRegString(kRegInstall, 1, "NextNewDevice", "3,LPT1,12345");
  // Where scans land, unless a step before chose its own folder.
  char image_dir[MAX_PATH] = "";
  if (GetRegString(kRegModelEnv, 0, "ImageDir", image_dir, sizeof image_dir) <= 0 || !image_dir[0]) {
    CreateDirectory(kImageDir, nullptr);
    for (LONG model : {0, 1}) SetRegString(kRegModelEnv, model, "ImageDir", kImageDir);
  }
}

template <typename F>
F Export(HMODULE library, const char* name) {
  return reinterpret_cast<F>(GetProcAddress(library, name));
}

}  // namespace

int main() {
  std::printf("system root: %s\n", lumaro::SystemRootDirectory().c_str());
  Install();
  // Loaded after the installation, so that the library finds the new device.
  HMODULE library = LoadLibrary("devgate.dll");
  if (!library) {
    std::printf("devgate.dll not found\n");
    return 1;
  }
  auto register_client = Export<DWORD (*)(LPCSTR, DWORD)>(library, "vdiRegisterClient");
  auto unregister_client = Export<LONG (*)(DWORD)>(library, "vdiUnregisterClient");
  auto online = Export<int (*)(DWORD)>(library, "vdiDevOnline");
  auto initialized = Export<int (*)(WORD)>(library, "vdiIsDeviceInitialized");
  auto reconnect = Export<LONG (*)(DWORD)>(library, "vdiDevReconnect");
  if (!register_client || !unregister_client || !online || !initialized || !reconnect) return 1;

  DWORD client = register_client("demo", 0);
  std::printf("client: 0x%08lX\n", static_cast<unsigned long>(client));
  auto show = [&] {
    HWND device_window = FindWindow("vdiDevWnd05", nullptr);
    char title[128] = "(none)";
    if (device_window) GetWindowText(device_window, title, sizeof title);
    std::printf("device window of the manager program: \"%s\"\n", title);
    std::printf("initialization result: %d, vdiDevOnline: %d\n", initialized(0), online(client));
  };
  show();
  std::printf("vdiDevReconnect: %ld\n", static_cast<long>(reconnect(client)));
  show();
  // A device stopped by an earlier caller starts again on demand, and the
  // manager program may still be leaving it: try again for a while, as a
  // person would press Reconnect again.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (online(client) != 1 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("vdiDevReconnect: %ld\n", static_cast<long>(reconnect(client)));
  }
  if (online(client) == 1) show();
  const bool on_line = online(client) == 1;
  std::printf("vdiDevOnline: %s\n", on_line ? "on line" : "off line");
  unregister_client(client);
  return on_line ? 0 : 1;
}
