// The Com module's services that the library's other modules use: error
// texts, the library's message box, yielding while waiting, global memory
// blocks for records handed to other processes, integers of a device's
// product INI, and the highest bit of a mask.
#pragma once

#include "devgate/devgate.h"

namespace devgate {

// The text of `code`, into `buffer` (cut to `size`) when one is given and
// `size` is positive; else a text kept for the calling thread until its
// next call.
LPCSTR VdiErrorText(VdiError code, LPSTR buffer, WORD size);

// Icon kinds of VdiMessageBox.
inline constexpr DWORD kVdiBoxWarning = 2;
inline constexpr DWORD kVdiBoxError = 4;
// Button styles: OK with a stop icon, OK and Cancel with a stop icon.
inline constexpr UINT kVdiBoxOk = 16;
inline constexpr UINT kVdiBoxOkCancel = 17;
// The suite's message box; the button pressed (1 OK, 2 Cancel).
int VdiMessageBox(VdiClient client, DWORD icon_kind, LPCSTR text, LPCSTR caption, WORD help_link, UINT buttons);

// Gives up the time slice, then dispatches every pending message of
// `hwnd` (of the thread when null); a WM_QUIT is posted again and ends the
// pumping. With `poll` the logical channels are polled after each message.
void VdiYield(HWND hwnd, BOOL poll);
// A nonzero status at once; else yields with polling and answers -272 when
// `hwnd` is gone, 0 otherwise.
VdiError VdiYieldWindowCheck(HWND hwnd, VdiError status);
// The channel transport's poll, run by VdiYield's polling (none until the
// transport attaches).
void SetChannelPoll(void (*poll)());

// One movable, zero-filled, shareable global block per holder: its locked
// address is kept in *holder. Nothing for a null holder, and nothing when
// the holder already holds a block.
void VdiGlobalAlloc(void** holder, std::size_t size);
void VdiGlobalFree(void** holder);

// An integer of the product INI of the device's model; the default when no
// product INI is known.
LONG VdiReadDeviceIniInt(LONG device, LPCSTR section, LPCSTR key, LONG default_value);

// The number of the highest set bit, -1 for 0.
int VdiHighestBit(DWORD value);

}  // namespace devgate
