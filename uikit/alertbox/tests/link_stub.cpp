// A stand-in for the link service, loaded as "abnebro.dll": it appends each
// call to "C:\nebro.log" of the root; its pre-link test answers the number
// in "C:\nebro_pretest.txt" and its help type the number in
// "C:\nebro_helptype.txt" (1 for each when the file is missing).
#include <fstream>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/module_definition.h"

namespace {

std::string RootFile(const char* windows_path) {
  return lumaro::RootHostPath(lumaro::SystemRootDirectory(), windows_path);
}

void Log(const std::string& line) { std::ofstream(RootFile("C:\\nebro.log"), std::ios::app) << line << "\n"; }

int Answer(const char* file) {
  int answer = 1;
  std::ifstream(RootFile(file)) >> answer;
  return answer;
}

BOOL NEBROLinkEx(DWORD link_id, DWORD device_id, HWND window) {
  Log("link " + std::to_string(link_id) + " device " + std::to_string(device_id) + " window " +
      std::to_string(window.Value()));
  return TRUE;
}

BOOL NEBROPreLinkTestLinkEx(DWORD link_id, DWORD device_id) {
  Log("pretest " + std::to_string(link_id) + " device " + std::to_string(device_id));
  return Answer("C:\\nebro_pretest.txt");
}

int NEBROGetLinkHelpType(DWORD link_id, DWORD device_id) {
  Log("helptype " + std::to_string(link_id) + " device " + std::to_string(device_id));
  return Answer("C:\\nebro_helptype.txt");
}

const lumaro::ModuleExport kExports[] = {
    {"NEBROLinkEx", 1, LUMARO_EXPORT_ADDRESS(NEBROLinkEx)},
    {"NEBROPreLinkTestLinkEx", 2, LUMARO_EXPORT_ADDRESS(NEBROPreLinkTestLinkEx)},
    {"NEBROGetLinkHelpType", 3, LUMARO_EXPORT_ADDRESS(NEBROGetLinkHelpType)},
};

}  // namespace

LUMARO_DEFINE_MODULE(abnebro, "abnebro.dll", nullptr, kExports)
