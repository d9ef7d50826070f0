// The twelve modules of the library, their module messages, and the
// broadcast that hands the messages to them.
#pragma once

#include "devgate/devgate.h"
#include "devgate/frame/frame_broadcast.h"

namespace devgate {

// Module messages (VdiModuleMsg) and what each carries.
enum VdiModuleMsg : WORD {
  kMsgLoaded = 0,          // the library was loaded into a process
  kMsgLeaving = 2,         // the library leaves a process
  kMsgStart = 3,           // the manager program begins its work (vdiInitialize)
  kMsgStop = 4,            // vdiTerminate
  kMsgConnected = 5,       // the device is connected: the device record
  kMsgDisconnected = 6,    // the device record
  kMsgWindowCreated = 7,   // the device window: the device record
  kMsgWindowClosing = 8,   // the device record
  kMsgFuncTable = 9,       // to one module: the caller's VdiFuncTable
  kMsgPeriodicWork = 10,   // the mask of the modules that asked for it
  kMsgValueChanged = 11,   // a value-change record
};

// Module masks, by module.
inline constexpr DWORD kMaskCom = 0x001;
inline constexpr DWORD kMaskDev = 0x002;
inline constexpr DWORD kMaskFLog = 0x004;
inline constexpr DWORD kMaskMLC = 0x008;
inline constexpr DWORD kMaskParm = 0x010;
inline constexpr DWORD kMaskPML = 0x020;
inline constexpr DWORD kMaskSchd = 0x040;
inline constexpr DWORD kMaskUpDn = 0x080;
inline constexpr DWORD kMaskPrt = 0x100;
inline constexpr DWORD kMaskUIM = 0x200;
inline constexpr DWORD kMaskStat = 0x400;
inline constexpr DWORD kMaskCmd = 0x800;
inline constexpr DWORD kMaskAll = 0xFFFFFFFF;

// The handlers of the modules that take more than message 9, each in its
// module's files.
LONG DevModuleHandler(WORD message, ULONG_PTR argument);
// The UI manager and the status window: every message but 9.
LONG UimModuleHandler(WORD message, ULONG_PTR argument);
LONG StatModuleHandler(WORD message, ULONG_PTR argument);

// The module table in its fixed order (module index 1 at position 0).
const VdiModule* ModuleTable();

// VdiBroadcast: the result word of BroadcastOver on the module table.
DWORD VdiBroadcast(DWORD mask, WORD message, ULONG_PTR argument);
// Message 9 to one module (index 1 to 12).
LONG SendFuncTableMessage(WORD module, VdiFuncTable* table);

}  // namespace devgate
