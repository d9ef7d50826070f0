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
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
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

// Queues the demo's page (C:\DEMO\FAXIMG\S0000001, one page) as a task to
// `dial`, saying so under `tool`'s name; the task's number, or below 0.
inline LONG QueueDemoTask(const char* tool, const char* dial) {
  std::vector<std::uint8_t> record(128, 0);
  record[0] = 2;
  lumaro::StoreLE16(record.data() + 13, 1);
  std::snprintf(reinterpret_cast<char*>(record.data() + 15), 80, "%s", "C:\\DEMO\\FAXIMG\\S0000001.1");
  LONG task = QXCASSubmitATaskEx(dial, "Demo", 0, 1, 0, 0, 0, 1, record.data(), 1);
  if (task < 0)
    std::fprintf(stderr, "%s: the task was refused (%ld)\n", tool, static_cast<long>(task));
  else
    std::printf("%s: task %ld queued for %s\n", tool, static_cast<long>(task), dial);
  return task;
}

}  // namespace faxflow::test
