// The library's entry point and export table. The exports carry the
// decorated names of the 32-bit interface: @ and the byte size of the
// arguments at 4 bytes each, whatever the pointer size of this build.
#include "fax/control/pcfaxcore/cas_section.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "platform/kernel/module_definition.h"

namespace {

// Process attach and detach are handed on; thread notifications fall through. TRUE comes back
// whatever AttachProcess did, so a successful library load does not tell a client that the queue
// is usable; the answer of QXCASLoad does.
BOOL Entry(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) pcfaxcore::AttachProcess(instance);
  if (reason == DLL_PROCESS_DETACH) pcfaxcore::DetachProcess();
  return TRUE;
}

// Each name must agree with its function's parameter list in pcfaxcore.h. QXCASSubmitATaskEx takes
// ten arguments, so its suffix is 10 x 4 = 40, and Receive_Done takes twelve, which gives 48; a
// pointer counts as 4 even where it is 8 bytes wide. Adding or dropping a parameter therefore
// changes the exported name, and a client that looks up the old name no longer finds it. A new
// call needs a row here as well as its declaration, since the decorated name comes from this
// table.
const lumaro::ModuleExport kExports[] = {
    {"_QXCASLoad@4", 0, LUMARO_EXPORT_ADDRESS(QXCASLoad)},
    {"_QXCASUnLoad@4", 0, LUMARO_EXPORT_ADDRESS(QXCASUnLoad)},
    {"_QXCASSubmitATaskEx@40", 0, LUMARO_EXPORT_ADDRESS(QXCASSubmitATaskEx)},
    {"_QXCASAbortCurrentEvent@0", 0, LUMARO_EXPORT_ADDRESS(QXCASAbortCurrentEvent)},
    {"_QXCASFindFirstEntryInQueue@16", 0, LUMARO_EXPORT_ADDRESS(QXCASFindFirstEntryInQueue)},
    {"_QXCASFindNextEntryInQueue@8", 0, LUMARO_EXPORT_ADDRESS(QXCASFindNextEntryInQueue)},
    {"_QXCASOpenAFile@16", 0, LUMARO_EXPORT_ADDRESS(QXCASOpenAFile)},
    {"_QXCASDeleteAFile@12", 0, LUMARO_EXPORT_ADDRESS(QXCASDeleteAFile)},
    {"_QXCASDeleteAllFiles@4", 0, LUMARO_EXPORT_ADDRESS(QXCASDeleteAllFiles)},
    {"_QXCASGetEventDate@20", 0, LUMARO_EXPORT_ADDRESS(QXCASGetEventDate)},
    {"_QXCASSetTaskDate@16", 0, LUMARO_EXPORT_ADDRESS(QXCASSetTaskDate)},
    {"_QXCASGetEventTime@20", 0, LUMARO_EXPORT_ADDRESS(QXCASGetEventTime)},
    {"_QXCASSetTaskTime@16", 0, LUMARO_EXPORT_ADDRESS(QXCASSetTaskTime)},
    {"_QXCASGetCurrentEventSendStatus@8", 0, LUMARO_EXPORT_ADDRESS(QXCASGetCurrentEventSendStatus)},
    {"_QXCASGetQueueStatus@16", 0, LUMARO_EXPORT_ADDRESS(QXCASGetQueueStatus)},
    {"_QXCASSubmitATask@4", 0, LUMARO_EXPORT_ADDRESS(QXCASSubmitATask)},
    {"_QXCASGetExternalDataBlock@4", 0, LUMARO_EXPORT_ADDRESS(QXCASGetExternalDataBlock)},
    {"_QXCASGetOrSetAutoreceiveState@8", 0, LUMARO_EXPORT_ADDRESS(QXCASGetOrSetAutoreceiveState)},
    {"_QXCASGetCurrentEventStatus@8", 0, LUMARO_EXPORT_ADDRESS(QXCASGetCurrentEventStatus)},
    {"_QXCASGetHardwareStatus@4", 0, LUMARO_EXPORT_ADDRESS(QXCASGetHardwareStatus)},
    {"_QXCASRunDiagnostics@4", 0, LUMARO_EXPORT_ADDRESS(QXCASRunDiagnostics)},
    {"_QXCASMoveReceivedFile@12", 0, LUMARO_EXPORT_ADDRESS(QXCASMoveReceivedFile)},
    {"_QXCASSubmitSingleFileToSend@4", 0, LUMARO_EXPORT_ADDRESS(QXCASSubmitSingleFileToSend)},
    {"_QXCASSubmitADFFaxToSend@4", 0, LUMARO_EXPORT_ADDRESS(QXCASSubmitADFFaxToSend)},
    {"_QXCASReadReceiveControlFile@12", 0, LUMARO_EXPORT_ADDRESS(QXCASReadReceiveControlFile)},
    {"_Send_Anything@40", 0, LUMARO_EXPORT_ADDRESS(Send_Anything)},
    {"_Send_Start@0", 0, LUMARO_EXPORT_ADDRESS(Send_Start)},
    {"_Send_GetFileName@16", 0, LUMARO_EXPORT_ADDRESS(Send_GetFileName)},
    {"_Send_Dialed@4", 0, LUMARO_EXPORT_ADDRESS(Send_Dialed)},
    {"_Send_Active@16", 0, LUMARO_EXPORT_ADDRESS(Send_Active)},
    {"_Send_ToBeAborted@4", 0, LUMARO_EXPORT_ADDRESS(Send_ToBeAborted)},
    {"_Send_Finished@16", 0, LUMARO_EXPORT_ADDRESS(Send_Finished)},
    {"_Send_Undo@4", 0, LUMARO_EXPORT_ADDRESS(Send_Undo)},
    {"_Send_When@16", 0, LUMARO_EXPORT_ADDRESS(Send_When)},
    {"_Send_SetNumDials@8", 0, LUMARO_EXPORT_ADDRESS(Send_SetNumDials)},
    {"_Send_GetNumDials@8", 0, LUMARO_EXPORT_ADDRESS(Send_GetNumDials)},
    {"_Send_MakeCoverPageText@16", 0, LUMARO_EXPORT_ADDRESS(Send_MakeCoverPageText)},
    {"_Receive_Start@0", 0, LUMARO_EXPORT_ADDRESS(Receive_Start)},
    {"_Receive_FileName@4", 0, LUMARO_EXPORT_ADDRESS(Receive_FileName)},
    {"_Receive_Done@48", 0, LUMARO_EXPORT_ADDRESS(Receive_Done)},
    {"_Receive_Stale@4", 0, LUMARO_EXPORT_ADDRESS(Receive_Stale)},
};

}  // namespace

// Ties the module name, the entry point and the export table together. It stands outside the
// unnamed namespace but can still name Entry and kExports, because both are visible in the rest of
// this source file.
LUMARO_DEFINE_MODULE(pcfaxcore, "pcfaxcore.dll", Entry, kExports)
