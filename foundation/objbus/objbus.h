// The shared objects library: small named values per device that the suite's
// processes share, with reference counts, a lock owned by one process, a copy
// in the registry, and trap messages posted to registered windows when an
// object is locked, unlocked or set. A lock or a registration of a process
// that has ended counts for nothing. Beneath them, a general event table.
#pragma once

#include "platform/windows.h"

#ifdef OBJBUS_EXPORTS
#define OBJBUS_API LUMARO_EXPORT
#else
#define OBJBUS_API
#endif

// Value types of an object.
inline constexpr WORD OBJ_TYPE_INT = 1;
inline constexpr WORD OBJ_TYPE_STR = 2;
inline constexpr WORD OBJ_TYPE_BIN = 3;

// Events and event filters.
inline constexpr WORD OBJ_EVENT_LOCK = 1;
inline constexpr WORD OBJ_EVENT_UNLOCK = 2;
inline constexpr WORD OBJ_EVENT_SET = 4;
inline constexpr WORD OBJ_EVENT_ALL = 0xFFFF;

// A registration: the handle ObjRegisterObject answers, a block handle of the
// library's shared area, valid in every process.
using ObjRegistration = DWORD;

extern "C" {

OBJBUS_API ObjRegistration ObjRegisterObject(LPCSTR name, DWORD device_id);
OBJBUS_API int ObjUnregisterObject(ObjRegistration registration);
OBJBUS_API int ObjSetTrapEventMsg(ObjRegistration registration, WORD filter, HWND window, UINT message,
                                  DWORD extra);
OBJBUS_API int ObjClearTrapEvent(ObjRegistration registration, WORD filter);
OBJBUS_API int ObjClearAllEvents(ObjRegistration registration);
OBJBUS_API int ObjSetValueInt(ObjRegistration registration, LONG value, HWND exclude);
OBJBUS_API int ObjSetValueStr(ObjRegistration registration, LPCSTR text, HWND exclude);
OBJBUS_API int ObjSetValueBin(ObjRegistration registration, LPCVOID data, DWORD length, HWND exclude);
OBJBUS_API int ObjGetValue(ObjRegistration registration, WORD* type, LPVOID buffer, DWORD size);
OBJBUS_API int ObjGetRefs(ObjRegistration registration);
OBJBUS_API int ObjLockObject(ObjRegistration registration, LPCSTR owner, HWND exclude);
OBJBUS_API int ObjUnlockObject(ObjRegistration registration, HWND exclude);
OBJBUS_API int ObjGetLockInfo(ObjRegistration registration, DWORD* owner_process, LPSTR owner, int size);
OBJBUS_API int ObjIsLocked(ObjRegistration registration);

OBJBUS_API DWORD NewEventTable(WORD capacity);
OBJBUS_API int DestroyEventTable(DWORD table);
OBJBUS_API int SetTrapEventMsg(DWORD table, DWORD device_id, DWORD object, DWORD registration, WORD filter,
                               HWND window, UINT message, DWORD extra);
OBJBUS_API int ClearTrapEvent(DWORD table, DWORD device_id, DWORD object, WORD filter, HWND window);
OBJBUS_API int ClearClientEvents(DWORD table, DWORD device_id, DWORD object, HWND window);
OBJBUS_API int FireEvent(DWORD table, DWORD object, DWORD device_id, WORD event, LPARAM lparam, HWND exclude);

}  // extern "C"
