// The library's entry point and export table.
#include "foundation/objbus/library_state.h"
#include "foundation/objbus/objbus.h"
#include "platform/kernel/module_definition.h"

namespace {

// Ties the library's life to the process that loads it and publishes its functions by name.
// Loading runs AttachProcess, which must come before the exports can find the shared lists and
// table; unloading runs DetachProcess, which gives them back. Other reasons, such as threads
// starting and ending, do nothing.
BOOL Entry(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) objbus::AttachProcess(instance);
  if (reason == DLL_PROCESS_DETACH) objbus::DetachProcess();
  return TRUE;
}

// A caller that looks a function up with GetProcAddress, as the churn test does with
// "ObjRegisterObject", depends on the exact spelling here, so a renamed entry breaks it at run
// time and not at link time.
const lumaro::ModuleExport kExports[] = {
    {"ObjRegisterObject", 0, LUMARO_EXPORT_ADDRESS(ObjRegisterObject)},
    {"ObjUnregisterObject", 0, LUMARO_EXPORT_ADDRESS(ObjUnregisterObject)},
    {"ObjSetTrapEventMsg", 0, LUMARO_EXPORT_ADDRESS(ObjSetTrapEventMsg)},
    {"ObjClearTrapEvent", 0, LUMARO_EXPORT_ADDRESS(ObjClearTrapEvent)},
    {"ObjClearAllEvents", 0, LUMARO_EXPORT_ADDRESS(ObjClearAllEvents)},
    {"ObjSetValueInt", 0, LUMARO_EXPORT_ADDRESS(ObjSetValueInt)},
    {"ObjSetValueStr", 0, LUMARO_EXPORT_ADDRESS(ObjSetValueStr)},
    {"ObjSetValueBin", 0, LUMARO_EXPORT_ADDRESS(ObjSetValueBin)},
    {"ObjGetValue", 0, LUMARO_EXPORT_ADDRESS(ObjGetValue)},
    {"ObjGetRefs", 0, LUMARO_EXPORT_ADDRESS(ObjGetRefs)},
    {"ObjLockObject", 0, LUMARO_EXPORT_ADDRESS(ObjLockObject)},
    {"ObjUnlockObject", 0, LUMARO_EXPORT_ADDRESS(ObjUnlockObject)},
    {"ObjGetLockInfo", 0, LUMARO_EXPORT_ADDRESS(ObjGetLockInfo)},
    {"ObjIsLocked", 0, LUMARO_EXPORT_ADDRESS(ObjIsLocked)},
    {"NewEventTable", 0, LUMARO_EXPORT_ADDRESS(NewEventTable)},
    {"DestroyEventTable", 0, LUMARO_EXPORT_ADDRESS(DestroyEventTable)},
    {"SetTrapEventMsg", 0, LUMARO_EXPORT_ADDRESS(SetTrapEventMsg)},
    {"ClearTrapEvent", 0, LUMARO_EXPORT_ADDRESS(ClearTrapEvent)},
    {"ClearClientEvents", 0, LUMARO_EXPORT_ADDRESS(ClearClientEvents)},
    {"FireEvent", 0, LUMARO_EXPORT_ADDRESS(FireEvent)},
};

}  // namespace

// LoadLibrary finds the module under this file name.
LUMARO_DEFINE_MODULE(objbus, "objbus.dll", Entry, kExports)
