// The redirector's entry point (process attach and detach) and its exports.
#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/module_definition.h"
#include "scan/twainshim/dialogs.h"
#include "scan/twainshim/shim_state.h"
#include "scan/twainshim/trace_log.h"
#include "scan/twainshim/trace_names.h"
#include "scan/twainshim/twainshim.h"

namespace twainshim {
namespace {

void AttachProcess(HINSTANCE instance) {
  ShimState& s = State();
  s = ShimState{};
  s.self = instance;
  GetProdInfoFileName(instance, nullptr, s.productIni, sizeof s.productIni);
  GetIndirectionDirPath(instance, s.indirectionDir, sizeof s.indirectionDir);
  char log[MAX_PATH] = "";
  if (s.productIni[0]) GetIniStringEx(kIdentitySection, "LogFileName", log, sizeof log, s.productIni, kExpandFlags);
  LoadNameTables(instance);
  Trace().Start(log);
  Trace().Line("Process attach, product INI %s", s.productIni[0] ? s.productIni : "(none)");
}

void DetachProcess() {
  Trace().EndEventRun();
  Trace().Line("Process detach");
  Trace().Stop();
  FreeNameTables();
}

BOOL TwainShimMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) AttachProcess(instance);
  if (reason == DLL_PROCESS_DETACH) DetachProcess();
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    {"DS_Entry", 0, LUMARO_EXPORT_ADDRESS(DS_Entry)},
    {"_LocateDSDlgProc@16", 0, LUMARO_EXPORT_ADDRESS(LocateDSDlgProc)},
    {"_SettingsDlgProc@16", 0, LUMARO_EXPORT_ADDRESS(SettingsDlgProc)},
};

}  // namespace
}  // namespace twainshim

LUMARO_DEFINE_MODULE(twainshim, "twainshim.ds", twainshim::TwainShimMain, twainshim::kExports)
