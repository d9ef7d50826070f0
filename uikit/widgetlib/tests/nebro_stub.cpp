// A stand-in for the link service, loaded as "wlnebro.dll": it appends each
// call to "C:\nebro.log" of the root, and its pre-link test answers the
// number in "C:\nebro_pretest.txt" (1 when the file is missing).
#include <fstream>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/module_definition.h"

namespace {

std::string RootFile(const char* windows_path) {
  return lumaro::RootHostPath(lumaro::SystemRootDirectory(), windows_path);
}

BOOL NEBROLinkEx(DWORD link_id, DWORD device_id, HWND window) {
  std::ofstream(RootFile("C:\\nebro.log"), std::ios::app)
      << "link " << link_id << " device " << device_id << " window " << window.Value() << "\n";
  return TRUE;
}

BOOL NEBROPreLinkTestLinkEx(DWORD link_id, DWORD device_id) {
  std::ofstream(RootFile("C:\\nebro.log"), std::ios::app) << "pretest " << link_id << " device " << device_id << "\n";
  int answer = 1;
  std::ifstream(RootFile("C:\\nebro_pretest.txt")) >> answer;
  return answer;
}

const lumaro::ModuleExport kExports[] = {
    {"NEBROLinkEx", 1, LUMARO_EXPORT_ADDRESS(NEBROLinkEx)},
    {"NEBROPreLinkTestLinkEx", 2, LUMARO_EXPORT_ADDRESS(NEBROPreLinkTestLinkEx)},
};

}  // namespace

LUMARO_DEFINE_MODULE(wlnebro, "wlnebro.dll", nullptr, kExports)
