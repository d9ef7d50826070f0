// Sends and receives a fax through the root's simulated device, as the fax
// programs would: fax_demo send DIAL (the page files of C:\DEMO\FAXOUT go
// to the device, which dials and sends) or fax_demo receive (the device's
// received pages become page files in C:\DEMO\FAXIN). It installs the device
// in the root first.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "devgate/tests/scan_client.h"
#include "platform/base/system_root.h"

namespace {

VdiError RunToEnd(HWND session) {
  VdiError r = vdiUpDnTrigger(session);
  if (r != 0) return r;
  WORD state = 0, ended = 0;
  if (!lumaro::user::PumpMessagesUntil([&] { return r = vdiUpDnGetState(session, &state, &ended), ended != 0; },
                                       120000))
    r = -1936;
  return r;
}

VdiError Send(VdiClient client, const char* dial) {
  HWND session{};
  VdiError r = vdiUpDnCreate(client, 1, nullptr, 0, 0, &session);
  if (r != 0) return r;
  UpDnDownloadParms d{};
  std::snprintf(d.path, sizeof d.path, "%s", "C:\\DEMO\\FAXOUT");
  std::strncpy(d.dial, dial, sizeof d.dial - 1);
  d.resolution = 1;
  if ((r = vdiUpDnCfgDownload(session, &d)) == 0) r = RunToEnd(session);
  vdiUpDnDestroy(session);
  return r;
}

VdiError Receive(VdiClient client) {
  HWND session{};
  VdiError r = vdiUpDnCreate(client, 0, nullptr, 0, 0, &session);
  if (r != 0) return r;
  UpDnUploadParms u{};
  std::snprintf(u.path, sizeof u.path, "%s", "C:\\DEMO\\FAXIN");
  if ((r = vdiUpDnCfgUpload(session, &u)) == 0) r = RunToEnd(session);
  vdiUpDnDestroy(session);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  bool send = argc >= 3 && std::strcmp(argv[1], "send") == 0;
  if (!send && !(argc >= 2 && std::strcmp(argv[1], "receive") == 0)) {
    std::fprintf(stderr, "usage: fax_demo send DIAL | fax_demo receive\n");
    return 64;
  }
  std::string root = lumaro::SystemRootDirectory();
  // The library attached to the root as this program started: install, then
  // start again so that it finds the device.
  if (std::strcmp(argv[argc - 1], "--installed") != 0) {
    devgate::scanclient::ScanClient::Install(root);
    std::ofstream(lumaro::RootHostPath(root, devgate::scanclient::kProdInfo), std::ios::app)
        << "ModNameFmt=qx%s32\nImageProc=ip:1,dll,C:\\Program Files\\Lumaro\n";
    if (send) execl("/proc/self/exe", argv[0], argv[1], argv[2], "--installed", static_cast<char*>(nullptr));
    else execl("/proc/self/exe", argv[0], argv[1], "--installed", static_cast<char*>(nullptr));
    std::perror("fax_demo");
    return 1;
  }
  devgate::scanclient::ScanClient client;
  if (!client.ready()) {
    std::fprintf(stderr, "fax_demo: no client\n");
    return 1;
  }
  VdiError r = send ? Send(client.client(), argv[2]) : Receive(client.client());
  if (r != 0) {
    std::fprintf(stderr, "fax_demo: the %s ended with %d\n", send ? "send" : "reception", static_cast<int>(r));
    return 1;
  }
  std::printf("fax_demo: %s done\n", send ? "send" : "reception");
  return 0;
}
