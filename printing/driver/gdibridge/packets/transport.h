// The transport from the kernel-mode half to the user-mode half. A write is
// one transfer: the buffer (one or more whole packets of one call), one
// packet alone, or one chunk of surface bits; it is a direct call of the
// user-mode dispatcher and has been processed when the call returns.
//
// Sending rules (SendPacketToUserMode): packets that may wait (bufferable)
// and are not the call's last gather in the 4096-byte buffer; the last
// packet joins and completes it. Bulk and error traffic never waits. So the
// user-mode side gets whole packets, each call's first packet starts a
// write, no write is empty, and exactly one write of each call (the one that
// completes it) carries BLOCK_LAST on its first word.
#pragma once

#include <cstdint>

#include "printing/driver/gdibridge/kernel_mode/devdata.h"

namespace gdibridge {

// FALSE when the buffer cannot be allocated.
BOOL ConstructTransportData(TRANSPORTDATA* transport);
void DestructTransportData(TRANSPORTDATA* transport);

// `remaining`: packets of the call that follow this one (0 for its last).
// 0, or -2 when a write was short (PDEV_FAILED and ERROR_WRITE_FAULT set).
// The packet's first word may be marked in place.
int SendPacketToUserMode(DEVDATA* pdev, std::uint8_t* packet, DWORD size, std::uint16_t remaining, BOOL bufferable);

// Writes straight to the user-mode side; TRUE whatever happened, the byte
// count written tells.
BOOL QXEngWritePrinter(DeviceContext* job, LPVOID data, DWORD size, LPDWORD written);

// The error packet, from the record's errorPacket, after any packets waiting
// in the buffer; nothing for a null record.
void SendKernelError(DEVDATA* pdev, std::int32_t code);
// Ends the call in progress as discarded.
int SendAbortCurrentAPI(DEVDATA* pdev);

}  // namespace gdibridge
