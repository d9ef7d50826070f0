// The library's entry point and its export table, under the plain names and
// the decorated names of the 32-bit build (4 bytes counted per argument).
#include "platform/kernel/module_definition.h"
#include "scan/scanport/scanport.h"
#include "scan/scanport/scanport_state.h"

namespace scanport {
namespace {

// The attach result decides whether the library loads. Detaching after a failed attach is
// possible, as DetachProcess skips the shared parts when the start-up did not succeed. Thread
// notices need no work.
BOOL ScanPortMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return AttachProcess(instance);
  if (reason == DLL_PROCESS_DETACH) DetachProcess();
  return TRUE;
}

// Makes two entries with one address: SCANPORT_EXPORT(ScnSetParameter, 8) gives "ScnSetParameter"
// and "_ScnSetParameter@8". Each argument counts 4 bytes whatever its type, so the SHORT port of
// ScnRegisterClient still makes 16 for four arguments.
#define SCANPORT_EXPORT(name, bytes)                      \
  {#name, 0, LUMARO_EXPORT_ADDRESS(name)}, {"_" #name "@" #bytes, 0, LUMARO_EXPORT_ADDRESS(name)}

// The byte counts are typed by hand and nothing compares them with the declarations. A changed
// parameter list needs its count changed here, or 32-bit programs that import the decorated name
// look for one that does not match. The entries written out in full appear under a single name,
// decorated or plain.
const lumaro::ModuleExport kExports[] = {
    SCANPORT_EXPORT(ScnRegisterClient, 16),
    SCANPORT_EXPORT(ScnUnregisterClient, 4),
    SCANPORT_EXPORT(ScnSetParameter, 8),
    SCANPORT_EXPORT(ScnGetParameter, 8),
    SCANPORT_EXPORT(ScnGetEnhResInfo, 8),
    SCANPORT_EXPORT(ScnGetDeviceID, 4),
    SCANPORT_EXPORT(ScnPresent, 4),
    SCANPORT_EXPORT(ScnGetDeviceOnline, 4),
    SCANPORT_EXPORT(ScnGetDevicePhysicalWidth, 4),
    SCANPORT_EXPORT(ScnGetDevicePhysicalLength, 4),
    SCANPORT_EXPORT(ScnGetDeviceMaxDPI, 4),
    SCANPORT_EXPORT(ScnGetDevIniFileName, 12),
    SCANPORT_EXPORT(ScnGetProdIniFileName, 12),
    SCANPORT_EXPORT(ScnGetImageFileName, 12),
    SCANPORT_EXPORT(ScnResetDevice, 4),
    SCANPORT_EXPORT(ScnGetStatus, 8),
    SCANPORT_EXPORT(PageLoadedInScanner, 4),
    SCANPORT_EXPORT(ScnStartImageAcquire, 28),
    SCANPORT_EXPORT(ScnAbortImageAcquire, 4),
    SCANPORT_EXPORT(ScnDestroyScanSession, 4),
    SCANPORT_EXPORT(ScnDisplayUserInfc, 16),
    SCANPORT_EXPORT(ScnCloseUserInfc, 4),
    SCANPORT_EXPORT(ScnIsDialogMessage, 8),
    SCANPORT_EXPORT(ScnIsOcrAvail, 0),
    SCANPORT_EXPORT(ScnDoOcr, 8),
    SCANPORT_EXPORT(ScnSetOcrLang, 8),
    SCANPORT_EXPORT(ScnGetOcrLang, 12),
    SCANPORT_EXPORT(ScnSetOcrWp, 8),
    SCANPORT_EXPORT(ScnGetOcrWp, 4),
    {"_ScanWndProc@16", 0, LUMARO_EXPORT_ADDRESS(ScanWndProc)},
    {"_StatusProc@16", 0, LUMARO_EXPORT_ADDRESS(StatusProc)},
    {"_InitScanAPI@0", 0, LUMARO_EXPORT_ADDRESS(InitScanAPI)},
    {"_TermScanAPI@0", 0, LUMARO_EXPORT_ADDRESS(TermScanAPI)},
    {"IsKorean", 0, LUMARO_EXPORT_ADDRESS(IsKorean)},
    {"IsChinese", 0, LUMARO_EXPORT_ADDRESS(IsChinese)},
    {"IsCHT", 0, LUMARO_EXPORT_ADDRESS(IsCHT)},
    {"IsCHS", 0, LUMARO_EXPORT_ADDRESS(IsCHS)},
    {"YieldProcess", 0, LUMARO_EXPORT_ADDRESS(YieldProcess)},
    {"DeleteAtomAll", 0, LUMARO_EXPORT_ADDRESS(DeleteAtomAll)},
    {"IsWintoneInstalled", 0, LUMARO_EXPORT_ADDRESS(IsWintoneInstalled)},
    {"DS_Entry", 0, LUMARO_EXPORT_ADDRESS(DS_Entry)},
    {"_TwainWndProc@16", 0, LUMARO_EXPORT_ADDRESS(TwainWndProc)},
};

#undef SCANPORT_EXPORT

}  // namespace
}  // namespace scanport

// Stands outside the namespace, hence the qualified names; it joins the entry point and the table
// under the module's file name.
LUMARO_DEFINE_MODULE(scanport, "scanport.dll", scanport::ScanPortMain, scanport::kExports)
