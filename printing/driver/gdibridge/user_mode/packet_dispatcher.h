// The user-mode packet dispatcher's block table and its read cursor.
//
// A call's writes are gathered as blocks: the first is the call's main
// packet. A write that completes the call is used in place (the kernel-mode
// half keeps it unchanged until the call returns); every other block is the
// dispatcher's own copy. Surface bits are put back together in one block of
// exactly the header's cjBits bytes.
//
// Handlers read the blocks through one cursor (readBlock, readPtr of the job
// block). Within a block the cursor moves over several packets of one write;
// IncBufPtr moves it on to the next block when it reaches a block's end.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

struct GatheredBlock {
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  std::uint32_t capacity = 0;           // bytes data may hold (the bits block fills up to it)
  std::unique_ptr<std::uint8_t[]> own;  // set when the dispatcher allocated the block
};

struct BlockTable {
  static constexpr std::size_t kInitialBlocks = 500;
  BlockTable() { packetBlocks.reserve(kInitialBlocks); }
  // Grows as needed: a clip region of many rectangles is one call of many
  // writes.
  std::vector<GatheredBlock> packetBlocks;
};

// Results of IncBufPtr.
inline constexpr std::int32_t kCursorMoved = 0;
inline constexpr std::int32_t kCursorPastLast = 2;
inline constexpr std::int32_t kCursorCrossesBlock = -3;

// Moves the cursor `count` bytes on: 0, 2 (moved past the last gathered
// block) or -3 (the move would cross the end of the current block; the
// cursor stays).
std::int32_t IncBufPtr(DeviceContext* context, std::uint32_t count);

// The bytes left in the cursor's block from the cursor on; 0 past the last.
std::uint32_t CursorBytesLeft(const DeviceContext* context);
// The cursor, or null past the last block.
const std::uint8_t* CursorAt(const DeviceContext* context);
// The block the cursor is in, its size when it is `size` bytes or more,
// moving the cursor past `size` bytes; else the cursor stays and -3 is
// reported for the job's printer. For main packets and sub-blocks alike.
const std::uint8_t* TakeBytes(DeviceContext* context, std::uint32_t size);

// Reports a code for the job's printer (BrmHandleError with its per-printer
// store, -1), or for "Unknown port" before the store exists.
void ReportJobError(DeviceContext* context, std::int32_t code);

// One write without the mutex: what QXDrvSplWritePrinter does under it.
BOOL DispatchWrite(DeviceContext* context, const std::uint8_t* data, std::uint32_t size);

// The dispatch by the first gathered block's identifier; the handler's result.
BOOL DispatchCall(DeviceContext* context);

}  // namespace gdibridge
