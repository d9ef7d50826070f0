// The library's entry point and export table.
#include "devgate/devgate.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame_state.h"
#include "platform/kernel/module_definition.h"

namespace {

BOOL Entry(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) devgate::AttachProcess(instance);
  if (reason == DLL_PROCESS_DETACH) devgate::DetachProcess();
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    // The module frame, the clients and error texts, the scheduler.
    {"vdiInitialize", 0, LUMARO_EXPORT_ADDRESS(vdiInitialize)},
    {"vdiTerminate", 0, LUMARO_EXPORT_ADDRESS(vdiTerminate)},
    {"vdiGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiGetFuncPtrs)},
    {"vdiComGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiComGetFuncPtrs)},
    {"vdiMLCGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiMLCGetFuncPtrs)},
    {"vdiPMLGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiPMLGetFuncPtrs)},
    {"vdiDevGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiDevGetFuncPtrs)},
    {"vdiParmGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiParmGetFuncPtrs)},
    {"vdiUIMGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiUIMGetFuncPtrs)},
    {"vdiStatGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiStatGetFuncPtrs)},
    {"vdiFLogGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiFLogGetFuncPtrs)},
    {"vdiSchdGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiSchdGetFuncPtrs)},
    {"vdiPrtGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiPrtGetFuncPtrs)},
    {"vdiUpDnGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiUpDnGetFuncPtrs)},
    {"vdiCmdGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(vdiCmdGetFuncPtrs)},
    {"vdiGetDebugWnd", 0, LUMARO_EXPORT_ADDRESS(vdiGetDebugWnd)},
    {"vdiDebugPrint", 0, LUMARO_EXPORT_ADDRESS(vdiDebugPrint)},
    {"vdiDebugDisplay", 0, LUMARO_EXPORT_ADDRESS(vdiDebugDisplay)},
    {"vdiRegisterClient", 0, LUMARO_EXPORT_ADDRESS(vdiRegisterClient)},
    {"vdiUnregisterClient", 0, LUMARO_EXPORT_ADDRESS(vdiUnregisterClient)},
    {"vdiGetClientInfo", 0, LUMARO_EXPORT_ADDRESS(vdiGetClientInfo)},
    {"vdiGetProdIniFileName", 0, LUMARO_EXPORT_ADDRESS(vdiGetProdIniFileName)},
    {"vdiGetDevIniFileName", 0, LUMARO_EXPORT_ADDRESS(vdiGetDevIniFileName)},
    {"vdiGetErrorString", 0, LUMARO_EXPORT_ADDRESS(vdiGetErrorString)},
    {"vdiPrintDebugStr", 0, LUMARO_EXPORT_ADDRESS(vdiPrintDebugStr)},
    {"vdiLockDevice", 0, LUMARO_EXPORT_ADDRESS(vdiLockDevice)},
    {"vdiUnlockDevice", 0, LUMARO_EXPORT_ADDRESS(vdiUnlockDevice)},
    {"vdiGetLockInfo", 0, LUMARO_EXPORT_ADDRESS(vdiGetLockInfo)},
    {"vdiDevGetLockInfo", 0, LUMARO_EXPORT_ADDRESS(vdiDevGetLockInfo)},
    {"vdiIsDeviceLocked", 0, LUMARO_EXPORT_ADDRESS(vdiIsDeviceLocked)},
    {"vdiDevIsLocked", 0, LUMARO_EXPORT_ADDRESS(vdiDevIsLocked)},
    {"vdiGetLockClient", 0, LUMARO_EXPORT_ADDRESS(vdiGetLockClient)},
    {"vdiSetTrapEventMsg", 0, LUMARO_EXPORT_ADDRESS(vdiSetTrapEventMsg)},
    {"vdiClearTrapEvent", 0, LUMARO_EXPORT_ADDRESS(vdiClearTrapEvent)},
    {"vdiClearAllEvents", 0, LUMARO_EXPORT_ADDRESS(vdiClearAllEvents)},
    {"vdiDevLock", 0, LUMARO_EXPORT_ADDRESS(vdiDevLock)},
    {"vdiPMLGetErrorDetails", 0, LUMARO_EXPORT_ADDRESS(vdiPMLGetErrorDetails)},
    {"vdiDevUnlock", 0, LUMARO_EXPORT_ADDRESS(vdiDevUnlock)},
    {"vdiDevSetStatusWnd", 0, LUMARO_EXPORT_ADDRESS(vdiDevSetStatusWnd)},
    {"vdiInitNewDevice", 0, LUMARO_EXPORT_ADDRESS(vdiInitNewDevice)},
    {"vdiDevGetStatusWnd", 0, LUMARO_EXPORT_ADDRESS(vdiDevGetStatusWnd)},
    {"vdiMLCCompareDevID", 0, LUMARO_EXPORT_ADDRESS(vdiMLCCompareDevID)},
    {"vdiPMLMakeSetXferSyntax", 0, LUMARO_EXPORT_ADDRESS(vdiPMLMakeSetXferSyntax)},
    {"vdiSchdGetTimeQuantum", 0, LUMARO_EXPORT_ADDRESS(vdiSchdGetTimeQuantum)},
    {"vdiSchdPollForTasks", 0, LUMARO_EXPORT_ADDRESS(vdiSchdPollForTasks)},
    // The utilities, dates and times.
    {"WinExecByKey", 0, LUMARO_EXPORT_ADDRESS(WinExecByKey)},
    {"BuildWinexecCmdLine", 0, LUMARO_EXPORT_ADDRESS(BuildWinexecCmdLine)},
    {"GetProdIniFileName", 0, LUMARO_EXPORT_ADDRESS(GetProdIniFileName)},
    {"LoadLibraryInGivenDir", 0, LUMARO_EXPORT_ADDRESS(LoadLibraryInGivenDir)},
    {"GetModuleProc", 0, LUMARO_EXPORT_ADDRESS(GetModuleProc)},
    {"FreeProdModule", 0, LUMARO_EXPORT_ADDRESS(FreeProdModule)},
    {"SetResModule", 0, LUMARO_EXPORT_ADDRESS(SetResModule)},
    {"CreateDialogFromModule", 0, LUMARO_EXPORT_ADDRESS(CreateDialogFromModule)},
    {"FindWindowByClass", 0, LUMARO_EXPORT_ADDRESS(FindWindowByClass)},
    {"GetFileVersionFixedInfo", 0, LUMARO_EXPORT_ADDRESS(GetFileVersionFixedInfo)},
    {"CheckDirectory", 0, LUMARO_EXPORT_ADDRESS(CheckDirectory)},
    {"DeleteDirTree", 0, LUMARO_EXPORT_ADDRESS(DeleteDirTree)},
    {"SplitPageDirSpec", 0, LUMARO_EXPORT_ADDRESS(SplitPageDirSpec)},
    {"CreatePageDir", 0, LUMARO_EXPORT_ADDRESS(CreatePageDir)},
    {"DeletePageDir", 0, LUMARO_EXPORT_ADDRESS(DeletePageDir)},
    {"CountPageFiles", 0, LUMARO_EXPORT_ADDRESS(CountPageFiles)},
    {"CreatePageFile", 0, LUMARO_EXPORT_ADDRESS(CreatePageFile)},
    {"DeletePageFiles", 0, LUMARO_EXPORT_ADDRESS(DeletePageFiles)},
    {"GetPageFileName", 0, LUMARO_EXPORT_ADDRESS(GetPageFileName)},
    {"PageFileNamePattern", 0, LUMARO_EXPORT_ADDRESS(PageFileNamePattern)},
    {"ReverseBytes", 0, LUMARO_EXPORT_ADDRESS(ReverseBytes)},
    {"CopyCountedStr", 0, LUMARO_EXPORT_ADDRESS(CopyCountedStr)},
    {"ReplaceDbcsChars", 0, LUMARO_EXPORT_ADDRESS(ReplaceDbcsChars)},
    {"SetDlgItemEnable", 0, LUMARO_EXPORT_ADDRESS(SetDlgItemEnable)},
    {"GetWorkArea", 0, LUMARO_EXPORT_ADDRESS(GetWorkArea)},
    {"KeepInsideRect", 0, LUMARO_EXPORT_ADDRESS(KeepInsideRect)},
    {"PositionWindow", 0, LUMARO_EXPORT_ADDRESS(PositionWindow)},
    {"HasQueuedMessage", 0, LUMARO_EXPORT_ADDRESS(HasQueuedMessage)},
    {"PostMessageWait", 0, LUMARO_EXPORT_ADDRESS(PostMessageWait)},
    {"PumpMessagesFor", 0, LUMARO_EXPORT_ADDRESS(PumpMessagesFor)},
    {"ExpandMenuMacros", 0, LUMARO_EXPORT_ADDRESS(ExpandMenuMacros)},
    {"AddClientNoBlock", 0, LUMARO_EXPORT_ADDRESS(AddClientNoBlock)},
    {"AllocSharedAreaBlock", 0, LUMARO_EXPORT_ADDRESS(AllocSharedAreaBlock)},
    {"FreeSharedAreaBlock", 0, LUMARO_EXPORT_ADDRESS(FreeSharedAreaBlock)},
    {"GetClientName", 0, LUMARO_EXPORT_ADDRESS(GetClientName)},
    {"CallClientYield", 0, LUMARO_EXPORT_ADDRESS(CallClientYield)},
    {"InitIntlDateTime", 0, LUMARO_EXPORT_ADDRESS(InitIntlDateTime)},
    {"FormatTimeStr", 0, LUMARO_EXPORT_ADDRESS(FormatTimeStr)},
    {"FormatDateStr", 0, LUMARO_EXPORT_ADDRESS(FormatDateStr)},
    {"FormatTimeStrStd", 0, LUMARO_EXPORT_ADDRESS(FormatTimeStrStd)},
    {"FormatDateStrStd", 0, LUMARO_EXPORT_ADDRESS(FormatDateStrStd)},
    {"InitIntlDateTimeStd", 0, LUMARO_EXPORT_ADDRESS(InitIntlDateTimeStd)},
    {"SkipPictureLetters", 0, LUMARO_EXPORT_ADDRESS(SkipPictureLetters)},
    {"FindPictureLetter", 0, LUMARO_EXPORT_ADDRESS(FindPictureLetter)},
};

}  // namespace

LUMARO_DEFINE_MODULE(devgate, "devgate.dll", Entry, kExports)
