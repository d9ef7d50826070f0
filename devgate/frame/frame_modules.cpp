#include "devgate/frame/frame_modules.h"

#include "devgate/dev/dev_config_sync.h"
#include "devgate/frame/frame_func_tables.h"

namespace devgate {
namespace {

// Every module answers message 9 with its function table; the others each
// module takes are answered by its own part of the library as it is built
// (the MLC and PML modules answer nothing else).
template <WORD Module>
LONG TableOnlyHandler(WORD message, ULONG_PTR argument) {
  return message == kMsgFuncTable ? AnswerFuncTable(Module, argument) : 0;
}

// The Parm module also answers the periodic work with the refresh of the
// configuration caches.
LONG ParmModuleHandler(WORD message, ULONG_PTR argument) {
  if (message == kMsgPeriodicWork) return VdiRefreshCaches();
  return TableOnlyHandler<kVdiModuleParm>(message, argument);
}

// The UI manager and the status window take messages 5, 6 and 11 (and the
// status window 7 and 8) in their own files.
template <WORD Module, LONG (*Handler)(WORD, ULONG_PTR)>
LONG WithFuncTable(WORD message, ULONG_PTR argument) {
  return message == kMsgFuncTable ? AnswerFuncTable(Module, argument) : Handler(message, argument);
}

constexpr VdiModule kModules[kVdiModuleCount] = {
    {kMaskCom, TableOnlyHandler<kVdiModuleCom>},   {kMaskMLC, TableOnlyHandler<kVdiModuleMLC>},
    {kMaskPML, TableOnlyHandler<kVdiModulePML>},   {kMaskDev, DevModuleHandler},
    {kMaskParm, ParmModuleHandler}, {kMaskFLog, TableOnlyHandler<kVdiModuleFLog>},
    {kMaskSchd, TableOnlyHandler<kVdiModuleSchd>}, {kMaskPrt, TableOnlyHandler<kVdiModulePrt>},
    {kMaskUpDn, TableOnlyHandler<kVdiModuleUpDn>}, {kMaskUIM, WithFuncTable<kVdiModuleUIM, UimModuleHandler>},
    {kMaskStat, WithFuncTable<kVdiModuleStat, StatModuleHandler>}, {kMaskCmd, TableOnlyHandler<kVdiModuleCmd>},
};

}  // namespace

const VdiModule* ModuleTable() { return kModules; }

DWORD VdiBroadcast(DWORD mask, WORD message, ULONG_PTR argument) {
  return BroadcastOver(kModules, kVdiModuleCount, mask, message, argument);
}

LONG SendFuncTableMessage(WORD module, VdiFuncTable* table) {
  if (module < 1 || module > kVdiModuleCount) return kVdiBadParameter;
  return kModules[module - 1].handler(kMsgFuncTable, reinterpret_cast<ULONG_PTR>(table));
}

}  // namespace devgate
