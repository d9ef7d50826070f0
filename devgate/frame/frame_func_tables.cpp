#include "devgate/frame/frame_func_tables.h"

#include <array>
#include <cstddef>
#include <span>

#include "devgate/frame/frame_modules.h"

namespace devgate {
namespace {

template <class F>
FARPROC Slot(F* function) {
  return reinterpret_cast<FARPROC>(function);
}

// Each module's slots, in order. Null: an entry of a module part that is
// not built into the library.
const std::array<FARPROC, 10> kComSlots = {
    Slot(vdiGetProdIniFileName), Slot(vdiGetDevIniFileName), Slot(vdiRegisterClient), Slot(vdiUnregisterClient),
    Slot(vdiGetClientInfo),      Slot(vdiGetErrorString),    Slot(vdiSetTrapEventMsg), Slot(vdiClearTrapEvent),
    Slot(vdiClearAllEvents),     Slot(vdiPrintDebugStr)};
const std::array<FARPROC, 8> kMLCSlots = {
    Slot(vdiMLCOpenChannel),   Slot(vdiMLCCloseChannel),  Slot(vdiMLCRead),         Slot(vdiMLCWrite),
    Slot(vdiMLCPollChannels),  Slot(vdiMLCParseDeviceID), Slot(vdiMLCGetDeviceID),  Slot(vdiMLCCompareDevID)};
const std::array<FARPROC, 11> kPMLSlots = {
    Slot(vdiPMLRegister),          Slot(vdiPMLUnRegister),      Slot(vdiPMLGetObjectValue),
    Slot(vdiPMLSetObjectValue),    Slot(vdiPMLEnableNotification), Slot(vdiPMLReadTrap),
    Slot(vdiPMLDisableNotification), Slot(vdiPMLGetOIStr),      Slot(vdiPMLGetOIInfo),
    Slot(vdiPMLGetErrorDetails),   Slot(vdiPMLMakeSetXferSyntax)};
// Dev, Parm, UIM and Stat: one slot, always null.
const std::array<FARPROC, 1> kEmptySlot = {nullptr};
// vdiFLogGetLast.
const std::array<FARPROC, 1> kFLogSlots = {Slot(vdiFLogGetLast)};
const std::array<FARPROC, 2> kSchdSlots = {Slot(vdiSchdGetTimeQuantum), Slot(vdiSchdPollForTasks)};
// vdiPrtUpdateStatus, FaxInit, FaxStartPage, FaxProcess, FaxEndPage, FaxTerm.
const std::array<FARPROC, 6> kPrtSlots = {Slot(vdiPrtUpdateStatus), Slot(vdiPrtFaxInit),    Slot(vdiPrtFaxStartPage),
                                          Slot(vdiPrtFaxProcess),   Slot(vdiPrtFaxEndPage), Slot(vdiPrtFaxTerm)};
// vdiUpDnCreate, Destroy, GetState, CfgUpload, CfgDownload, Trigger, Abort, GetThumbnail.
// The thumbnail bitmap comes with the image handlers: its slot stays null.
const std::array<FARPROC, 8> kUpDnSlots = {Slot(vdiUpDnCreate), Slot(vdiUpDnDestroy),     Slot(vdiUpDnGetState),
                                           Slot(vdiUpDnCfgUpload), Slot(vdiUpDnCfgDownload), Slot(vdiUpDnTrigger),
                                           Slot(vdiUpDnAbort),   nullptr};
// vdiCommandRequest.
const std::array<FARPROC, 1> kCmdSlots = {Slot(vdiCommandRequest)};

// Where the slots start after the size, in a table of any slot count.
std::ptrdiff_t SlotsOffset() {
  static const std::ptrdiff_t offset = [] {
    VdiFuncTableOf<1> probe{};
    return reinterpret_cast<char*>(&probe.slot[0]) - reinterpret_cast<char*>(static_cast<VdiFuncTable*>(&probe));
  }();
  return offset;
}

std::span<const FARPROC> SlotsOf(WORD module) {
  switch (module) {
    case kVdiModuleCom: return kComSlots;
    case kVdiModuleMLC: return kMLCSlots;
    case kVdiModulePML: return kPMLSlots;
    case kVdiModuleFLog: return kFLogSlots;
    case kVdiModuleSchd: return kSchdSlots;
    case kVdiModulePrt: return kPrtSlots;
    case kVdiModuleUpDn: return kUpDnSlots;
    case kVdiModuleCmd: return kCmdSlots;
    default: return kEmptySlot;  // Dev, Parm, UIM, Stat
  }
}

}  // namespace

LONG AnswerFuncTable(WORD module, ULONG_PTR argument) {
  std::span<const FARPROC> slots = SlotsOf(module);
  SHORT size = VdiFuncTableSize(slots.size());
  auto* table = reinterpret_cast<VdiFuncTable*>(argument);
  if (!table) return size;
  if (table->size != size) return kVdiBadTableSize;
  // The caller made the record of this module's slot count: its size says so.
  auto* out = reinterpret_cast<FARPROC*>(reinterpret_cast<char*>(table) + SlotsOffset());
  for (std::size_t i = 0; i < slots.size(); ++i) out[i] = slots[i];
  return 0;
}

}  // namespace devgate

extern "C" {

int vdiGetFuncPtrs(WORD module, VdiFuncTable* table) {
  if (module == 0) return kVdiModuleCount;
  if (module > kVdiModuleCount) return kVdiBadParameter;
  return static_cast<SHORT>(devgate::SendFuncTableMessage(module, table));
}

int vdiComGetFuncPtrs(VdiFuncTable* table) { return vdiGetFuncPtrs(kVdiModuleCom, table); }
int vdiMLCGetFuncPtrs(VdiFuncTable* table) { return vdiGetFuncPtrs(kVdiModuleMLC, table); }
int vdiPMLGetFuncPtrs(VdiFuncTable* table) { return vdiGetFuncPtrs(kVdiModulePML, table); }
// One function for four modules, whose tables are alike.
int vdiDevGetFuncPtrs(VdiFuncTable* table) { return vdiGetFuncPtrs(kVdiModuleDev, table); }
int vdiParmGetFuncPtrs(VdiFuncTable* table) __attribute__((alias("vdiDevGetFuncPtrs")));
int vdiUIMGetFuncPtrs(VdiFuncTable* table) __attribute__((alias("vdiDevGetFuncPtrs")));
int vdiStatGetFuncPtrs(VdiFuncTable* table) __attribute__((alias("vdiDevGetFuncPtrs")));
int vdiFLogGetFuncPtrs(VdiFuncTable* table) { return vdiGetFuncPtrs(kVdiModuleFLog, table); }
int vdiSchdGetFuncPtrs(VdiFuncTable* table) { return vdiGetFuncPtrs(kVdiModuleSchd, table); }
int vdiPrtGetFuncPtrs(VdiFuncTable* table) { return vdiGetFuncPtrs(kVdiModulePrt, table); }
int vdiUpDnGetFuncPtrs(VdiFuncTable* table) { return vdiGetFuncPtrs(kVdiModuleUpDn, table); }
int vdiCmdGetFuncPtrs(VdiFuncTable* table) { return vdiGetFuncPtrs(kVdiModuleCmd, table); }

}  // extern "C"
