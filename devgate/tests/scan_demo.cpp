// Scans one page from the root's simulated device into a bitmap file, as a
// scanning program would: scan_demo OUTPUT.bmp [photo|none]; it installs the
// device in the root first. The trimmed page
// from post-processing is written to OUTPUT.bmp (a host path).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include "devgate/tests/scan_client.h"
#include "platform/base/system_root.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: scan_demo OUTPUT.bmp [photo|none]\n");
    return 64;
  }
  std::string root = lumaro::SystemRootDirectory();
  using devgate::scanclient::ScanClient;
  if (!ScanClient::Installed(argc, argv)) {
    ScanClient::Install(root);
    return ScanClient::RunInstalled(argv, argc > 2 ? argv[2] : "photo", "scan_demo");
  }
  devgate::scanclient::ScanClient client;
  if (!client.ready()) {
    std::fprintf(stderr, "scan_demo: no client\n");
    return 1;
  }
  std::filesystem::create_directories(lumaro::RootHostPath(root, "C:\\") + "/scan");
  DWORD crop = argc > 2 && std::strcmp(argv[2], "none") == 0 ? 0 : 2;
  UpDnScanParms parms = {26, 24, 300, 300, 300, 50, 85, crop, 0, 2};
  std::vector<BYTE> image;
  VdiError r = client.ScanPage("C:\\scan\\page.bmp", parms, &image);
  if (r != 0 || image.empty()) {
    std::fprintf(stderr, "scan_demo: the scan ended with %d\n", static_cast<int>(r));
    return 1;
  }
  std::ofstream(argv[1], std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                 static_cast<std::streamsize>(image.size()));
  std::printf("scanned %u bytes into %s\n", static_cast<unsigned>(image.size()), argv[1]);
  return 0;
}
