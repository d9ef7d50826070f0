// A scanning client of the device library for the benchmark and the demo:
// the model installed in the current root, a window standing for the device
// manager program, a registered client, the device record put on line (as
// the device window's connection will), and one page scanned, trimmed and
// handed back.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "devgate/devgate.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace devgate::scanclient {

inline constexpr const char* kProdInfo = "C:\\Program Files\\Lumaro\\prodinfo.ini";
inline constexpr DWORD kCallerId = 0x5150;

inline LRESULT CALLBACK ManagerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

class ScanClient {
 public:
  // Installs model 1 with its device 12345 on LPT1 in the registry of
  // `root` (the current system root) and writes its product INI. The library
  // reads them when it attaches to the root: a process must install before
  // its first call into the library reaches the root.
  static void Install(const std::string& root) {
    std::filesystem::create_directories(lumaro::RootHostPath(root, lumaro::kProgramDirectory));
    std::filesystem::create_directories(lumaro::RootHostPath(root, "C:\\") + "/Lumaro/Data");
    std::ofstream(lumaro::RootHostPath(root, kProdInfo))
        << "[Global Strings]\nProdFullName=QX Lumaro Series 5300\n"
        << "[Module File Names]\nAutoCrop=pagetrim.dll,,C:\\Program Files\\Lumaro\n";
    SetRegString(kRegModelEnv, 0, "ProdIniFile", kProdInfo);
    SetRegString(kRegModels, 0, "1", "Lumaro 5300");
    SetRegString(kRegModels, 0, "0", "Lumaro 5300");
    SetRegString(kRegModelEnv, 1, "DataDir", "C:\\Lumaro\\Data");
    SetRegString(kRegModelEnv, 0, "DataDir", "C:\\Lumaro\\Data");
    SetRegString(kRegInstall, 1, "NextNewDevice", "3,LPT1,12345");
  }

  // The library attaches to the root as a program starts: a program that
  // installs runs itself again, with its first argument, `mode` and
  // "--installed". Returns only when that fails.
  static int RunInstalled(char** argv, const std::string& mode, const char* name) {
    execl("/proc/self/exe", argv[0], argv[1], mode.c_str(), "--installed", static_cast<char*>(nullptr));
    std::perror(name);
    return 1;
  }
  static bool Installed(int argc, char** argv) { return argc >= 4 && std::strcmp(argv[3], "--installed") == 0; }

  // A client of the installed device.
  ScanClient() {
    WNDCLASS wc{};
    wc.lpfnWndProc = ManagerProc;
    wc.lpszClassName = "devwatch";
    RegisterClass(&wc);
    manager_ = CreateWindow("devwatch", "scan client", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    vdiInitialize(kCallerId, manager_, 0);
    client_ = vdiRegisterClient("Scan client", 0);
    HANDLE section = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "devgate.VDEV05");
    if (section) {
      auto* bytes = static_cast<std::uint8_t*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 4096));
      if (bytes) {
        lumaro::StoreLE32(bytes + kConnectionStateAt, kOnLine);
        UnmapViewOfFile(bytes);
      }
      CloseHandle(section);
    }
  }
  ~ScanClient() {
    vdiUnregisterClient(client_);
    vdiTerminate(kCallerId);
    DestroyWindow(manager_);
  }
  ScanClient(const ScanClient&) = delete;
  ScanClient& operator=(const ScanClient&) = delete;

  bool ready() const { return client_ != 0; }
  VdiClient client() const { return client_; }

  // Scans one page into the bitmap file `path` (a Windows path) and trims
  // it; the trimmed bitmap file image goes to *image when asked for. The
  // result of the transfer, or the first failure.
  VdiError ScanPage(const char* path, const UpDnScanParms& parms, std::vector<BYTE>* image = nullptr) {
    HWND session{};
    VdiError r = vdiUpDnCreate(client_, 13, nullptr, 0, 0, &session);
    if (r != 0) return r;
    UpDnUploadParms upload{};
    std::snprintf(upload.path, sizeof upload.path, "%s", path);
    upload.outputFormat = 14;
    if ((r = vdiUpDnCfgUpload(session, &upload)) == 0 && (r = vdiUpDnSetScanParms(session, &parms)) == 0 &&
        (r = vdiUpDnTrigger(session)) == 0) {
      WORD state = 0, ended = 0;
      if (!lumaro::user::PumpMessagesUntil([&] { return r = vdiUpDnGetState(session, &state, &ended), ended != 0; },
                                           120000))
        r = -1936;
    }
    BYTE* trimmed = nullptr;
    if (r == 0 && vdiUpDnPostProcess(session, nullptr, 0, &trimmed, FALSE) >= 0 && trimmed && image)
      image->assign(trimmed, trimmed + lumaro::LoadLE32(trimmed + 2));
    vdiUpDnDestroy(session);
    return r;
  }

 private:
  static constexpr std::size_t kConnectionStateAt = 80;
  static constexpr DWORD kOnLine = 3;
  HWND manager_{};
  VdiClient client_ = 0;
};

}  // namespace devgate::scanclient
