// chanio: byte traffic over numbered logical channels of a parallel port, and
// the IEEE 1284 device ID of the device on a port. Every call goes to the
// root's simulated device (started on demand), so all processes of a root
// share one device as they would share one port.
//
// Handles are numbers of the device, valid in every process of the root; a
// handle's low 16 bits name it. Results below 0 are the codes below; a
// channel opened with a window and a message has that message posted to the
// window (lParam low word: kMlcDataReady, kMlcWriteReady, kMlcClosed) from a
// thread of the transport, whenever the device has news for the channel; the
// link's loss (an unplugged or vanished device) posts kMlcClosed.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

#ifdef CHANIO_EXPORTS
#define CHANIO_API LUMARO_EXPORT
#else
#define CHANIO_API
#endif

// Failure codes, in the order of the channel library's error texts.
inline constexpr LONG kMlcBadPort = -1;
inline constexpr LONG kMlcBadChannel = -2;
inline constexpr LONG kMlcBadWindow = -3;
inline constexpr LONG kMlcNoChannels = -4;
inline constexpr LONG kMlcNoConfiguration = -5;
inline constexpr LONG kMlcLinkFailure = -6;
inline constexpr LONG kMlcInitFailed = -7;
inline constexpr LONG kMlcMemory = -8;
inline constexpr LONG kMlcBadLength = -9;
inline constexpr LONG kMlcBadHandle = -10;
inline constexpr LONG kMlcWriteOnly = -11;
inline constexpr LONG kMlcOpenFailed = -12;
inline constexpr LONG kMlcCloseFailed = -13;
inline constexpr LONG kMlcBufferTooSmall = -14;
inline constexpr LONG kMlcNoMessage = -15;
inline constexpr LONG kMlcTimeout = -16;
inline constexpr LONG kMlcWriteFailure = -17;
inline constexpr LONG kMlcRequestsPending = -18;
inline constexpr LONG kMlcInternal = -19;

// Notification codes (the low word of lParam).
inline constexpr WORD kMlcDataReady = 0x100;   // data waits to be read
inline constexpr WORD kMlcWriteReady = 0x101;  // the device takes data again
inline constexpr WORD kMlcClosed = 0x103;      // the channel is gone: unplugged, or closed by the device

// The device buffer size a channel gets when the caller asks for none.
inline constexpr DWORD kMlcDefaultBufferSize = 1024;

extern "C" {

// Opens channel `channel` on the port in the low 8 bits of `port`. *size is
// the buffer size asked for (0: the default) and receives the one granted;
// *handle receives the handle. `window` and `message` (both or neither) name
// where notifications go. `value` and the last three are accepted and not
// used. Answers 1 on success.
CHANIO_API LONG MLCOpenChannel(DWORD port, DWORD channel, DWORD value, DWORD* size, DWORD* handle, HWND window,
                               UINT message, DWORD reserved1, DWORD reserved2, DWORD reserved3);
// Writes at most `count` bytes and answers how many the device took, which
// may be fewer. With `wait` it waits up to `limit_ms` (root clock) for room
// and answers kMlcTimeout when none came; without, it takes what fits now.
CHANIO_API LONG MLCWrite(DWORD handle, const void* data, DWORD count, DWORD wait, DWORD limit_ms);
// Reads at most `count` bytes and answers how many arrived. With `wait` it
// waits up to `limit_ms` for the first data (only for the first: callers
// loop for the rest) and answers kMlcTimeout when none came; without, it
// answers what is there, 0 when nothing is.
CHANIO_API LONG MLCRead(DWORD handle, void* buffer, DWORD count, DWORD wait, DWORD limit_ms);
CHANIO_API LONG MLCCloseChannel(DWORD handle);
// Pending channel work: there is none the caller must drive (notifications
// arrive by themselves). Answers 0.
CHANIO_API LONG MLCPollChannels(DWORD value);
// The device ID of the port in the low 8 bits of `port` as zero-terminated
// text, cut to size - 1 characters; empty when no device answers there.
// Answers the text's length. A slow device answers within a bounded time
// (kMlcTimeout past it).
CHANIO_API LONG MLCGetDeviceId(DWORD port, LPSTR buffer, WORD size);

}  // extern "C"
