// The demo programs' start in a root: the device installed with the queue
// and image directories below C:\DEMO, then the program started again, as
// the libraries attach to the root when a program starts.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "devgate/tests/scan_client.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/system_root.h"

namespace faxflow::test {

// True in the program started again ("--installed" last); otherwise
// installs and starts it again, and answers false only when that failed.
inline bool InstallDemoRootOnce(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[argc - 1], "--installed") == 0) return true;
  std::string root = lumaro::SystemRootDirectory();
  devgate::scanclient::ScanClient::Install(root);
  std::ofstream(lumaro::RootHostPath(root, devgate::scanclient::kProdInfo), std::ios::app)
      << "ModNameFmt=qx%s32\nImageProc=ip:1,dll,C:\\Program Files\\Lumaro\n";
  SetRegString(kRegModelEnv, 0, "FaxQueueDir", "C:\\DEMO\\FAXQ");
  SetRegString(kRegModelEnv, 0, "FaxImageDir", "C:\\DEMO\\FAXIMG");
  SetRegString(kRegModelEnv, 0, "FaxLogDir", "C:\\DEMO\\FAXLOG");
  std::filesystem::create_directories(lumaro::RootHostPath(root, "C:\\DEMO\\FAXQ"));
  std::vector<char*> args(argv, argv + argc);
  std::string installed = "--installed";
  args.push_back(installed.data());
  args.push_back(nullptr);
  execv("/proc/self/exe", args.data());
  std::perror(argv[0]);
  return false;
}

}  // namespace faxflow::test
