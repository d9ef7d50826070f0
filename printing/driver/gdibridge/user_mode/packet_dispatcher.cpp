// QXDrvSplWritePrinter: every write of the kernel-mode half, under the
// machine-wide mutex "QXQXL05WritePrinter". Error packets are reported at
// once; the writes of one call are gathered, surface bits reassembled, and
// the write that completes the call (BLOCK_LAST) has the call dispatched, or
// discarded when it is an abort.
//
// Mended: a call whose blocks cannot be made whole (chunk data past cjBits,
// a short chunk total, a surface header shorter than its palette) is
// discarded, reported as -16 and answered with 0 written, so the next call
// never lands on its stale blocks; a surface without bits completes on its
// header; the block table grows past 500 blocks.
#include "printing/driver/gdibridge/user_mode/packet_dispatcher.h"

#include <cstring>
#include <new>

#include "platform/base/byte_order.h"
#include "printing/common/cs_mutex.h"
#include "printing/common/cs_per_printer.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/user_mode/spooler_calls.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr const char* kWriteMutex = "QXQXL05WritePrinter";
constexpr std::int32_t kFault = -16;
constexpr std::int32_t kNoMemory = -3;

std::uint32_t Identifier(const std::uint8_t* data) { return lumaro::LoadLE32(data) & ~BLOCK_LAST; }
bool Marked(const std::uint8_t* data) { return (lumaro::LoadLE32(data) & BLOCK_LAST) != 0; }

void ReportForPort(DeviceContext* context, std::int32_t code) {
  char16_t port[129] = u"Unknown Port";
  if (context != nullptr && context->perPrinter != nullptr) context->perPrinter->GetStr(kPPPort, port, 128);
  BrmHandleError2(code, port, -1);
}

BlockTable& Blocks(UMJOBDATA& job) {
  if (!job.blocks) job.blocks = std::make_unique<BlockTable>();
  return *job.blocks;
}

void Discard(UMJOBDATA& job) {
  if (job.blocks) job.blocks->packetBlocks.clear();
  job.chunksLeft = 0;
  job.lastPending = FALSE;
  job.readBlock = 0;
  job.readPtr = nullptr;
  job.packetData = nullptr;
}

// A copy of `size` bytes with room for `capacity`, zero-filled; false when
// the memory cannot be had.
bool GatherCopy(UMJOBDATA& job, const std::uint8_t* data, std::uint32_t size, std::uint32_t capacity) {
  GatheredBlock block;
  block.own.reset(new (std::nothrow) std::uint8_t[capacity == 0 ? 1 : capacity]());
  if (!block.own) return false;
  if (size != 0) std::memcpy(block.own.get(), data, size);
  block.data = block.own.get();
  block.size = size;
  block.capacity = capacity;
  Blocks(job).packetBlocks.push_back(std::move(block));
  return true;
}

void GatherInPlace(UMJOBDATA& job, const std::uint8_t* data, std::uint32_t size) {
  GatheredBlock block;
  block.data = data;
  block.size = block.capacity = size;
  Blocks(job).packetBlocks.push_back(std::move(block));
}

enum class Step { Done, Failed, Complete };

struct Outcome {
  Step step;
  std::int32_t report = 0;  // reported when failed
  const std::uint8_t* completing = nullptr;  // the first word that completes the call
};

// The header in the table's last-but-one block, the bits in the last.
Outcome TakeChunk(UMJOBDATA& job, const std::uint8_t* data, std::uint32_t size) {
  auto& blocks = Blocks(job).packetBlocks;
  if (blocks.size() < 2) return {Step::Failed, kFault};
  GatheredBlock& bits = blocks.back();
  GatheredBlock& header = blocks[blocks.size() - 2];
  if (size > bits.capacity - bits.size) return {Step::Failed, kFault};  // past cjBits
  std::memcpy(bits.own.get() + bits.size, data, size);
  bits.size += size;
  if (--job.chunksLeft != 0) return {Step::Done};
  if (bits.size != bits.capacity) return {Step::Failed, kFault};  // a short chunk total
  std::uint8_t* head = header.own.get();
  if (job.lastPending) {
    lumaro::StoreLE32(head, lumaro::LoadLE32(head) | BLOCK_LAST);
    job.lastPending = FALSE;
  }
  return {Step::Complete, 0, head};
}

Outcome TakeSurfaceHeader(UMJOBDATA& job, const std::uint8_t* data, std::uint32_t size) {
  using namespace surface_packet;
  if (size < kMinSize) return {Step::Failed, kFault};
  const std::uint32_t palette = lumaro::LoadLE16(data + kPaletteCount);
  if (size < kPalette + 4 * palette) return {Step::Failed, kFault};
  const std::uint32_t bits = lumaro::LoadLE32(data + kBitsSize);
  const std::uint32_t chunks = lumaro::LoadLE32(data + kChunkCount);
  if (!GatherCopy(job, data, size, size)) return {Step::Failed, kNoMemory};
  std::uint8_t* head = Blocks(job).packetBlocks.back().own.get();
  const bool last = Marked(head);
  if (!GatherCopy(job, nullptr, 0, bits)) return {Step::Failed, kNoMemory};
  if (bits == 0) return {Step::Complete, 0, head};  // nothing to wait for: complete on the header
  if (chunks == 0) return {Step::Failed, kFault};   // the bits could never arrive
  if (last) {
    lumaro::StoreLE32(head, lumaro::LoadLE32(head) & ~BLOCK_LAST);
    job.lastPending = TRUE;
  }
  job.chunksLeft = chunks;
  return {Step::Done};
}

Outcome Gather(UMJOBDATA& job, const std::uint8_t* data, std::uint32_t size) {
  if (job.chunksLeft != 0) return TakeChunk(job, data, size);
  if (size >= 4 && (lumaro::LoadLE32(data) & BLOCK_SURFACE) != 0) return TakeSurfaceHeader(job, data, size);
  if (size >= 4 && Marked(data)) {
    GatherInPlace(job, data, size);
    return {Step::Complete, 0, data};
  }
  if (!GatherCopy(job, data, size, size)) return {Step::Failed, kNoMemory};
  return {Step::Done};
}

bool IsErrorPacket(const std::uint8_t* data, std::uint32_t size) {
  return size == error_packet::kSize && Identifier(data) == BLOCK_ERROR &&
         lumaro::LoadLE32(data + error_packet::kMarker) == ERROR_PACKET_MARKER;
}

}  // namespace

BOOL DispatchWrite(DeviceContext* context, const std::uint8_t* data, std::uint32_t size) {
  if (size == 0 || data == nullptr) return TRUE;
  if (IsErrorPacket(data, size)) {
    ReportForPort(context, static_cast<std::int32_t>(lumaro::LoadLE32(data + error_packet::kCode)));
    return TRUE;
  }
  UMJOBDATA& job = *context->jobData;
  const Outcome outcome = Gather(job, data, size);
  if (outcome.step == Step::Failed) {
    Discard(job);
    ReportForPort(context, outcome.report);
    return FALSE;
  }
  if (outcome.step == Step::Done || !Marked(outcome.completing)) return TRUE;
  BOOL result = TRUE;
  if (!(lumaro::LoadLE32(outcome.completing) & BLOCK_ABORTCALL)) {
    try {
      result = DispatchCall(context);
    } catch (...) {
      ReportForPort(context, kFault);
      result = FALSE;
    }
  }
  Discard(job);
  return result;
}

namespace {

CSMutex& WriteMutexOf(DeviceContext* context) {
  UMJOBDATA& job = *context->jobData;
  if (!job.writeMutex) job.writeMutex = std::make_unique<CSMutex>(kWriteMutex);
  return *job.writeMutex;
}

}  // namespace

std::int32_t IncBufPtr(DeviceContext* context, std::uint32_t count) {
  UMJOBDATA& job = *context->jobData;
  auto& blocks = Blocks(job).packetBlocks;
  if (job.readBlock >= blocks.size()) return count == 0 ? kCursorPastLast : kCursorCrossesBlock;
  const GatheredBlock& block = blocks[job.readBlock];
  const std::uint64_t offset = static_cast<std::uint64_t>(job.readPtr - block.data) + count;
  if (offset > block.size) return kCursorCrossesBlock;
  if (offset < block.size) {
    job.readPtr += count;
    return kCursorMoved;
  }
  if (++job.readBlock >= blocks.size()) {
    job.readPtr = nullptr;
    return kCursorPastLast;
  }
  job.readPtr = blocks[job.readBlock].data;
  return kCursorMoved;
}

std::uint32_t CursorBytesLeft(const DeviceContext* context) {
  const UMJOBDATA& job = *context->jobData;
  if (!job.blocks || job.readBlock >= job.blocks->packetBlocks.size()) return 0;
  const GatheredBlock& block = job.blocks->packetBlocks[job.readBlock];
  return block.size - static_cast<std::uint32_t>(job.readPtr - block.data);
}

const std::uint8_t* CursorAt(const DeviceContext* context) {
  return CursorBytesLeft(context) == 0 && context->jobData->readPtr == nullptr ? nullptr : context->jobData->readPtr;
}

const std::uint8_t* TakeBytes(DeviceContext* context, std::uint32_t size) {
  const std::uint8_t* at = context->jobData->readPtr;
  if (at == nullptr || CursorBytesLeft(context) < size || IncBufPtr(context, size) < 0) {
    ReportJobError(context, kCursorCrossesBlock);
    return nullptr;
  }
  return at;
}

void ReportJobError(DeviceContext* context, std::int32_t code) {
  if (context->perPrinter != nullptr) BrmHandleError(code, context->perPrinter, -1);
  else BrmHandleError2(code, u"Unknown port", -1);
}

BOOL QXDrvSplWritePrinter(DeviceContext* context, LPVOID data, DWORD size, LPDWORD written) {
  BOOL result = FALSE;
  try {
    if (context == nullptr || context->jobData == nullptr) {
      ReportForPort(context, kFault);
    } else if (CSMutex& mutex = WriteMutexOf(context); mutex.Aquire() != 0) {
      ReportForPort(context, kFault);
    } else {
      // Released on every path; a failed release fails the write.
      struct Held {
        CSMutex& mutex;
        bool failed = false;
        ~Held() {
          if (!failed) mutex.Release();
        }
      } held{mutex};
      try {
        result = DispatchWrite(context, static_cast<const std::uint8_t*>(data), size);
      } catch (...) {
        ReportForPort(context, kFault);
        result = FALSE;
      }
      held.failed = true;
      if (mutex.Release() < 0) {
        ReportForPort(context, kFault);
        result = FALSE;
      }
    }
  } catch (...) {
    ReportForPort(context, kFault);
    result = FALSE;
  }
  if (written != nullptr) *written = result ? size : 0;
  return result;
}

}  // namespace gdibridge
