// The library's entry in the module loader, so that it can be loaded by its
// file name and its plain functions found by name.
#include "platform/kernel/module_definition.h"
#include "printing/printcore/data_comm_path.h"
#include "printing/printcore/spool_file.h"
#include "printing/printcore/status_window.h"
#include "printing/printcore/vp_api.h"

namespace {

// Lists the library's plain functions with their addresses and hands the list to the module loader
// at the end, so that callers can look them up at run time. Each row ties a quoted name to the
// function of the same name. The quoted text is what a lookup compares, so renaming a function
// means changing both parts of its row and the callers that ask by the old text. The rows hold
// functions only: classes such as PMLBinder and PrintMode are not in the list.
const lumaro::ModuleExport kExports[] = {
    {"BidiEnabled", 0, LUMARO_EXPORT_ADDRESS(BidiEnabled)},
    {"BrmForceLoad", 0, LUMARO_EXPORT_ADDRESS(BrmForceLoad)},
    {"BrmHandleError", 0, LUMARO_EXPORT_ADDRESS(BrmHandleError)},
    {"BrmHandleError2", 0, LUMARO_EXPORT_ADDRESS(BrmHandleError2)},
    {"BrmLogInternalError", 0, LUMARO_EXPORT_ADDRESS(BrmLogInternalError)},
    {"BrmSetCancelState2", 0, LUMARO_EXPORT_ADDRESS(BrmSetCancelState2)},
    {"BrmYield", 0, LUMARO_EXPORT_ADDRESS(BrmYield)},
    {"CheckAsianEnv", 0, LUMARO_EXPORT_ADDRESS(CheckAsianEnv)},
    {"ConvertQualityTypeToQXTNType", 0, LUMARO_EXPORT_ADDRESS(ConvertQualityTypeToQXTNType)},
    {"CreateAndOpenStreamPath", 0, LUMARO_EXPORT_ADDRESS(CreateAndOpenStreamPath)},
    {"GetJobId", 0, LUMARO_EXPORT_ADDRESS(GetJobId)},
    {"GetPathAttributes", 0, LUMARO_EXPORT_ADDRESS(GetPathAttributes)},
    {"GetPortType", 0, LUMARO_EXPORT_ADDRESS(GetPortType)},
    {"IsVPPortBusy", 0, LUMARO_EXPORT_ADDRESS(IsVPPortBusy)},
    {"PMLTrapMux", 0, LUMARO_EXPORT_ADDRESS(PMLTrapMux)},
    {"PenQueriesEnabled", 0, LUMARO_EXPORT_ADDRESS(PenQueriesEnabled)},
    {"PostToStatusWindow", 0, LUMARO_EXPORT_ADDRESS(PostToStatusWindow)},
    {"QXPlaneMirror", 0, LUMARO_EXPORT_ADDRESS(QXPlaneMirror)},
    {"SetVPPortNotBusy2", 0, LUMARO_EXPORT_ADDRESS(SetVPPortNotBusy2)},
    {"SFCreateBackEndSpoolFile", 0, LUMARO_EXPORT_ADDRESS(SFCreateBackEndSpoolFile)},
    {"SFCreateFrontEndSpoolFile", 0, LUMARO_EXPORT_ADDRESS(SFCreateFrontEndSpoolFile)},
    {"SFDestroySpoolFileObject", 0, LUMARO_EXPORT_ADDRESS(SFDestroySpoolFileObject)},
    {"SFGetFileName", 0, LUMARO_EXPORT_ADDRESS(SFGetFileName)},
    {"SFNextWritePosition", 0, LUMARO_EXPORT_ADDRESS(SFNextWritePosition)},
    {"SFReadBytes", 0, LUMARO_EXPORT_ADDRESS(SFReadBytes)},
    {"SFStartPage", 0, LUMARO_EXPORT_ADDRESS(SFStartPage)},
    {"SFWriteData", 0, LUMARO_EXPORT_ADDRESS(SFWriteData)},
    {"VPCapFreePtr", 0, LUMARO_EXPORT_ADDRESS(VPCapFreePtr)},
    {"VPCapGetPtr2", 0, LUMARO_EXPORT_ADDRESS(VPCapGetPtr2)},
    {"VPCreate2", 0, LUMARO_EXPORT_ADDRESS(VPCreate2)},
    {"VPDestroy", 0, LUMARO_EXPORT_ADDRESS(VPDestroy)},
    {"VPEndPage", 0, LUMARO_EXPORT_ADDRESS(VPEndPage)},
    {"VPFindPointer2", 0, LUMARO_EXPORT_ADDRESS(VPFindPointer2)},
    {"VPGetPathAttributes", 0, LUMARO_EXPORT_ADDRESS(VPGetPathAttributes)},
    {"VPGetPointer2", 0, LUMARO_EXPORT_ADDRESS(VPGetPointer2)},
    {"VPPageScanComplete", 0, LUMARO_EXPORT_ADDRESS(VPPageScanComplete)},
    {"VPReceiveBitmaps", 0, LUMARO_EXPORT_ADDRESS(VPReceiveBitmaps)},
    {"VPReceiveBlankBand", 0, LUMARO_EXPORT_ADDRESS(VPReceiveBlankBand)},
    {"VPSetAlignState", 0, LUMARO_EXPORT_ADDRESS(VPSetAlignState)},
    {"VPSetGraphicsMode", 0, LUMARO_EXPORT_ADDRESS(VPSetGraphicsMode)},
    {"VPStartPage", 0, LUMARO_EXPORT_ADDRESS(VPStartPage)},
    {"VPTopOfPage", 0, LUMARO_EXPORT_ADDRESS(VPTopOfPage)},
    {"VP_FinishFax", 0, LUMARO_EXPORT_ADDRESS(VP_FinishFax)},
    {"VP_GetOSBinary", 0, LUMARO_EXPORT_ADDRESS(VP_GetOSBinary)},
    {"VP_LoadVCOMMLib", 0, LUMARO_EXPORT_ADDRESS(VP_LoadVCOMMLib)},
    {"VP_StartFax", 0, LUMARO_EXPORT_ADDRESS(VP_StartFax)},
    {"VP_UnloadVCOMMLib", 0, LUMARO_EXPORT_ADDRESS(VP_UnloadVCOMMLib)},
    {"VP_UpdateCounter", 0, LUMARO_EXPORT_ADDRESS(VP_UpdateCounter)},
};

}  // namespace

// The table is in the unnamed namespace, so this registration is its one way out of the file and
// has to come after it. The file name given here is the one the library is loaded by, so it must
// stay as callers write it. A new function needs its declaring header among the includes and a row
// in the table; this line stays as it is, since the array is passed whole, without a count.
LUMARO_DEFINE_MODULE(printcore, "printcore.dll", nullptr, kExports)
