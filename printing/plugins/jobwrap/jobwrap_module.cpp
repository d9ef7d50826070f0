#include "printing/plugins/jobwrap/jobwrap_module.h"

#include "platform/kernel/module_definition.h"
#include "platform/kernel/modules.h"
#include "printing/common/cs_profiling.h"
#include "printing/plugins/jobwrap/pcl_encapsulator.h"

namespace {

HMODULE g_module = nullptr;

BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    if (CSQXAWatch* watch = CSQXAGetWatch()) {
      watch->Stop();
      watch->Reset();
      watch->Start();
    }
    CSQXAGetLog();
  }
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    {"LoadEncapsulator", 1, LUMARO_EXPORT_ADDRESS(LoadEncapsulator)},
};

}  // namespace

LUMARO_DEFINE_MODULE(jobwrap, "jobwrap.dll", DllMain, kExports)

namespace jobwrap {

std::string ModuleDirectory() {
  char path[MAX_PATH] = {};
  if (!g_module || GetModuleFileName(g_module, path, sizeof path) == 0) return {};
  std::string full = path;
  const auto slash = full.find_last_of('\\');
  return slash == std::string::npos ? std::string() : full.substr(0, slash);
}

}  // namespace jobwrap
