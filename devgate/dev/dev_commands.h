// The device's command channel (channel 9): one command string written and
// its text reply read, and the commands built on it.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr DWORD kCommandChannel = 9;
inline constexpr DWORD kCommandLimitMs = 3000;
// A command not written within the limit.
inline constexpr VdiError kVdiCommandNotWritten = -528;

// Sends `command` on the port's command channel and reads its reply into
// `reply` (up to reply_size - 1 characters and a zero; nothing read when
// reply_size is 0). Answers the channel open's positive answer, -262, or a
// channel failure shifted by -512 (a reply that does not start within
// 3000 ms: the time-out, with an empty reply).
VdiError VdiSendDeviceCommand(WORD port, LPCSTR command, LPSTR reply, int reply_size);

// The board revision: object 156, else (unless "NotSupportedFunc") the
// command "udw.brdrvraw;", else 0.
DWORD VdiReadBoardRevision(const std::uint8_t* record, DWORD registration, WORD port);

}  // namespace devgate
