// Copies the pages on the root's simulated device through the PC, as the
// copy program would: copy_demo COPIES [collate|none] [colour]; it installs
// the device in the root first. The device scans its pages into page files (a
// text copy at full size, or a colour one), then prints them back COPIES
// times; the printed pages are the device's (its folder's "copies"
// directory, or "color" for a colour copy, which goes through the colour
// copy pipe).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "devgate/devgate_utils.h"
#include "devgate/tests/scan_client.h"
#include "platform/base/system_root.h"

namespace {

VdiError RunSession(HWND session, VdiError started) {
  if (started != 0 || !session) return started;
  VdiError r = 0;
  WORD state = 0, ended = 0;
  if (!lumaro::user::PumpMessagesUntil([&] { return r = vdiUpDnGetState(session, &state, &ended), ended != 0; },
                                       120000))
    r = -1936;
  vdiUpDnDestroy(session);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: copy_demo COPIES [collate|none] [colour]\n");
    return 64;
  }
  std::string root = lumaro::SystemRootDirectory();
  using devgate::scanclient::ScanClient;
  if (!ScanClient::Installed(argc, argv)) {
    ScanClient::Install(root);
    std::string ini = devgate::scanclient::kProdInfo;
    WritePrivateProfileString("Module File Names", "ImageProc", "qxip32.dll,,C:\\Program Files\\Lumaro", ini.c_str());
    WritePrivateProfileString("Module File Names", "ColorPCL", "qxcpcl32.dll,,C:\\Program Files\\Lumaro", ini.c_str());
    WritePrivateProfileString("Product Baselines", "Margin2", "0, 0, 240, 0", ini.c_str());
    // A colour copy needs a device that scans in colour: its upload fills the
    // paged copy file that the colour copy print reads.
    if (argc > 3 && std::strcmp(argv[3], "colour") == 0)
      WritePrivateProfileString("Product Baselines", "ScanBitDepth", "1,8,24", ini.c_str());
    SetRegString(kRegModelEnv, 1, "ImageDir", "C:\\copies");
    SetRegString(kRegModelEnv, 0, "ImageDir", "C:\\copies");
    // The installed run gets the choices in one word: "collate,colour".
    std::string mode = argc > 2 ? argv[2] : "none";
    if (argc > 3 && std::strcmp(argv[3], "colour") == 0) mode += ",colour";
    return ScanClient::RunInstalled(argv, mode, "copy_demo");
  }
  ScanClient client;
  if (!client.ready()) {
    std::fprintf(stderr, "copy_demo: no client\n");
    return 1;
  }
  std::filesystem::create_directories(lumaro::RootHostPath(root, "C:\\") + "/copies");
  WORD copies = static_cast<WORD>(std::atoi(argv[1]));
  std::string mode = argv[2];
  BOOL collate = mode.rfind("collate", 0) == 0;
  WORD kind = mode.find(",colour") != std::string::npos ? 2 : 0;  // text or colour
  HWND session{};
  VdiError r = RunSession(session, vdiUpDnUploadCopy(client.client(), nullptr, 0, 0, 1, kind, 50, 100, FALSE, 0, 0, 0,
                                                     &session));
  if (r != 0) {
    std::fprintf(stderr, "copy_demo: the copy scan ended with %d\n", static_cast<int>(r));
    return 1;
  }
  if (kind == 0)
    std::printf("scanned %d page file(s) into C:\\copies\\copy_t\n", CountPageFiles("C:\\copies\\copy_t.cpx", 5));
  else
    std::printf("scanned into the copy file C:\\copies\\copy_t.cpx\n");
  r = RunSession(session, vdiUpDnDownloadCopy(client.client(), nullptr, 0, 0, copies, kind, 50, 100, collate, 0, 0,
                                              &session));
  if (r != 0) {
    std::fprintf(stderr, "copy_demo: the copy print ended with %d\n", static_cast<int>(r));
    return 1;
  }
  return 0;
}
