// A stand-in for the link service, loaded as "wlnebro.dll": it appends each
// call to "C:\nebro.log" of the root, and its pre-link test answers the
// number in "C:\nebro_pretest.txt" (1 when the file is missing). Each time
// it is loaded it writes the working directory and the error mode it was
// loaded under to "C:\nebro_loaded.txt".
#include <fstream>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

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

BOOL Entry(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    char dir[MAX_PATH] = "";
    GetCurrentDirectory(sizeof dir, dir);
    UINT mode = SetErrorMode(0);
    SetErrorMode(mode);
    std::ofstream(RootFile("C:\\nebro_loaded.txt")) << dir << "\n" << mode << "\n";
  }
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    {"NEBROLinkEx", 1, LUMARO_EXPORT_ADDRESS(NEBROLinkEx)},
    {"NEBROPreLinkTestLinkEx", 2, LUMARO_EXPORT_ADDRESS(NEBROPreLinkTestLinkEx)},
};

}  // namespace

LUMARO_DEFINE_MODULE(wlnebro, "wlnebro.dll", Entry, kExports)
