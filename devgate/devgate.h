// devgate: the device interface library, the suite's only door to the
// device. Twelve modules (Com, MLC, PML, Dev, Parm, FLog, Schd, Prt, UpDn,
// UIM, Stat, Cmd) each hand out a table of their entry points; clients
// register by name from any process and get a handle valid in all of them;
// the device manager program ("devwatch", started hidden on the first
// registration) hosts the background work and ends after the last client.
//
// Results are signed 16-bit codes carried in 32 bits: 0 or more is success,
// negative an error; vdiGetErrorString gives each code's text. Each module
// owns a block of 256 codes: Com from -257, MLC -513, PML -769, Schd -1025,
// Dev -1281, Parm -1537, UpDn -1793, UIM -2049, Stat -2305, FLog -2561 and
// Prt -2817 (a block of 512).
#pragma once

#include <cstddef>

#include "devgate/devgate_api.h"
#include "platform/windows.h"

using VdiError = LONG;
// A client: a block handle of the library's shared area, valid in every
// process; 0 is no client.
using VdiClient = DWORD;

inline constexpr VdiError kVdiBadClient = -257;        // invalid client handle
inline constexpr VdiError kVdiNoMemory = -262;         // unable to allocate memory
inline constexpr VdiError kVdiManagerNotLoaded = -263; // the manager program could not be started
inline constexpr VdiError kVdiManagerTimeout = -264;   // it did not initialise the library in time
inline constexpr VdiError kVdiBadParameter = -266;     // invalid API parameter
inline constexpr VdiError kVdiWindowGone = -272;       // a needed window was destroyed while yielding
inline constexpr VdiError kVdiUnknownCommand = -274;
inline constexpr VdiError kVdiBadTableSize = -287;     // a function table of the wrong size
inline constexpr VdiError kVdiNoSystemFile = -1289;    // missing system file (no product INI)

// Module indexes of vdiGetFuncPtrs, in the order a broadcast visits them.
enum VdiModuleIndex : WORD {
  kVdiModuleCom = 1,
  kVdiModuleMLC,
  kVdiModulePML,
  kVdiModuleDev,
  kVdiModuleParm,
  kVdiModuleFLog,
  kVdiModuleSchd,
  kVdiModulePrt,
  kVdiModuleUpDn,
  kVdiModuleUIM,
  kVdiModuleStat,
  kVdiModuleCmd,
};
inline constexpr WORD kVdiModuleCount = 12;

// A function table: a size and the module's entry points. The size counts
// what the record held as 32-bit addresses, 2 plus 4 per slot, and is kept
// as the table's version tag; the slots are native addresses. Callers make
// the record of their module's slot count (VdiFuncTableOf<10> for Com) and
// set `size` to VdiFuncTableSize of that count; a module whose table lists
// one empty slot still answers size 6.
struct VdiFuncTable {
  SHORT size;
};
template <std::size_t Slots>
struct VdiFuncTableOf : VdiFuncTable {
  FARPROC slot[Slots];
};
constexpr SHORT VdiFuncTableSize(std::size_t slots) { return static_cast<SHORT>(2 + 4 * slots); }

// A status record: the last result of a client or device, with its time
// (seconds since 1970) and its text cut to 79 characters. 92 bytes.
struct VdiStatusRecord {
  LONG code;
  LONG value;
  LONG time;
  CHAR text[80];
};
static_assert(sizeof(VdiStatusRecord) == 92);

// What vdiGetClientInfo fills: an interface record laid out without gaps.
inline constexpr WORD kVdiClientInfoSize = 900;
#pragma pack(push, 1)
struct VdiClientInfo {
  WORD size;                // the caller sets kVdiClientInfoSize
  DWORD device;             // the client's device number
  BYTE device_record[802];  // its device record from the capability block on
  VdiStatusRecord status;   // the client's status record
};
#pragma pack(pop)
static_assert(sizeof(VdiClientInfo) == 900);
// Within the record: the client's open channel and management-object
// registration, written over the copied device data.
inline constexpr std::size_t kVdiClientInfoChannel = 380;
inline constexpr std::size_t kVdiClientInfoRegistration = 384;

// Messages to the manager program's window. WM_VDI_USEAGECOUNT: wParam the
// shutdown delay in timer ticks, lParam low word the client count before the
// change and high word after it. kVdiManagerDialog: lParam a modeless dialog
// whose keyboard messages the manager's loop passes to it (0: none).
inline constexpr UINT WM_VDI_USEAGECOUNT = 1124;
inline constexpr UINT kVdiManagerDialog = 1129;

extern "C" {

// The module frame.
DEVGATE_API int vdiInitialize(DWORD caller_id, HWND manager_window, DWORD port);
DEVGATE_API int vdiTerminate(DWORD caller_id);
DEVGATE_API int vdiGetFuncPtrs(WORD module, VdiFuncTable* table);
DEVGATE_API int vdiComGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiMLCGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiPMLGetFuncPtrs(VdiFuncTable* table);
// Also exported as vdiParmGetFuncPtrs, vdiUIMGetFuncPtrs and vdiStatGetFuncPtrs.
DEVGATE_API int vdiDevGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiParmGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiUIMGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiStatGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiFLogGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiSchdGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiPrtGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiUpDnGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API int vdiCmdGetFuncPtrs(VdiFuncTable* table);
DEVGATE_API HWND vdiGetDebugWnd();
// Trace hooks: they do nothing. vdiDebugDisplay is the same function.
DEVGATE_API int vdiDebugPrint(DWORD trace_class, LPCSTR text);
DEVGATE_API int vdiDebugDisplay(DWORD trace_class, LPCSTR text);

// Clients: the high 16 bits of `flags` are the port the manager program is
// started for. 0 when no client block can be allocated.
DEVGATE_API VdiClient vdiRegisterClient(LPCSTR name, DWORD flags);
DEVGATE_API VdiError vdiUnregisterClient(VdiClient client);
DEVGATE_API VdiError vdiGetClientInfo(VdiClient client, VdiClientInfo* info);
DEVGATE_API int vdiGetProdIniFileName(VdiClient client, LPSTR buffer, int size);
DEVGATE_API int vdiGetDevIniFileName(VdiClient client, LPSTR buffer, int size);
DEVGATE_API VdiError vdiGetErrorString(VdiError code, LPSTR buffer, WORD size);
DEVGATE_API VdiError vdiPrintDebugStr(DWORD value, VdiError code, DWORD extra);

// Device locks lock nothing: locking lives in the shared objects.
DEVGATE_API VdiError vdiLockDevice(VdiClient client, DWORD value);
DEVGATE_API VdiError vdiUnlockDevice(VdiClient client);
DEVGATE_API VdiError vdiGetLockInfo(VdiClient client, DWORD value);
DEVGATE_API VdiError vdiDevGetLockInfo(VdiClient client, DWORD value);
DEVGATE_API VdiError vdiIsDeviceLocked(VdiClient client, DWORD value);
DEVGATE_API VdiError vdiDevIsLocked(VdiClient client, DWORD value);
DEVGATE_API VdiClient vdiGetLockClient(VdiClient client, DWORD a, DWORD b, DWORD c);

// Entries that do nothing and answer 0 (events live in the shared objects'
// trap messages). vdiDevLock is also vdiPMLGetErrorDetails; vdiClearTrapEvent
// is also vdiDevUnlock, vdiDevSetStatusWnd and vdiInitNewDevice;
// vdiClearAllEvents is also vdiDevGetStatusWnd.
DEVGATE_API VdiError vdiSetTrapEventMsg(DWORD a, DWORD b, DWORD c, DWORD d, DWORD e);
DEVGATE_API VdiError vdiClearTrapEvent(DWORD a, DWORD b);
DEVGATE_API VdiError vdiClearAllEvents(DWORD a);
DEVGATE_API VdiError vdiDevLock(DWORD a, DWORD b, DWORD c);
DEVGATE_API VdiError vdiPMLGetErrorDetails(DWORD a, DWORD b, DWORD c);
DEVGATE_API VdiError vdiDevUnlock(DWORD a, DWORD b);
DEVGATE_API VdiError vdiDevSetStatusWnd(DWORD a, DWORD b);
DEVGATE_API VdiError vdiInitNewDevice(DWORD a, DWORD b);
DEVGATE_API VdiError vdiDevGetStatusWnd(DWORD a);
DEVGATE_API VdiError vdiMLCCompareDevID(DWORD a, DWORD b, DWORD c, DWORD d);
DEVGATE_API VdiError vdiPMLMakeSetXferSyntax(DWORD a, DWORD b, DWORD c, DWORD d, DWORD e, DWORD f, DWORD g);

// The scheduler: the period of the manager program's timer in seconds
// (-1289 without a product INI; the period is then 5), and one tick.
DEVGATE_API VdiError vdiSchdGetTimeQuantum(LONG* seconds);
DEVGATE_API VdiError vdiSchdPollForTasks();

}  // extern "C"
