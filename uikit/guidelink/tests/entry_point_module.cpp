// A library a "TD" link calls, loaded as "gltd.dll": NEBROEntryPoint appends
// its arguments to "C:\entry.log" of the root and answers the number in
// "C:\entry_answer.txt" (1 when the file is missing).
#include <fstream>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/module_definition.h"

namespace {

std::string RootFile(const char* windows_path) {
  return lumaro::RootHostPath(lumaro::SystemRootDirectory(), windows_path);
}

BOOL NEBROEntryPoint(DWORD link_id, DWORD device_id) {
  std::ofstream(RootFile("C:\\entry.log"), std::ios::app) << link_id << " " << device_id << "\n";
  int answer = 1;
  std::ifstream(RootFile("C:\\entry_answer.txt")) >> answer;
  return answer;
}

const lumaro::ModuleExport kExports[] = {{"NEBROEntryPoint", 1, LUMARO_EXPORT_ADDRESS(NEBROEntryPoint)}};

}  // namespace

LUMARO_DEFINE_MODULE(gltd, "gltd.dll", nullptr, kExports)
