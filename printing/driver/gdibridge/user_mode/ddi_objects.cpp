// The unpackers of clip, path and surface sub-blocks at the packet cursor.
//
// A clip sub-block: identifier, uniqueness (u32), options (u8), size (u32 at
// 9), rectangle count (u32 at 13), the rectangles. A path sub-block:
// identifier, record count (u32 at 4), size (u32 at 8), the records. A
// surface: its header in one block, its bits in the next. Every size and
// count read here is checked against the bytes the cursor has left: a size
// below its header (which would never advance), records running past their
// sub-block, or a clip size other than 17 + 16 per rectangle fail the
// unpack.
#include "printing/driver/gdibridge/user_mode/ddi_objects.h"

#include <cstring>
#include <new>

#include "platform/base/byte_order.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/user_mode/packet_dispatcher.h"

namespace gdibridge {
namespace {

constexpr std::int32_t kNoMemory = -3;

bool NextIs(const DeviceContext* context, std::uint32_t kind) {
  const std::uint8_t* at = CursorAt(context);
  return at != nullptr && CursorBytesLeft(context) >= 4 && (lumaro::LoadLE32(at) & ~BLOCK_LAST) == kind;
}

// The size and count of the sub-block at the cursor, checked against what
// the cursor's block holds; false when they lie.
bool PieceOf(const DeviceContext* context, std::uint32_t kind, std::uint32_t* size, std::uint32_t* count) {
  const std::uint8_t* at = CursorAt(context);
  const std::uint32_t left = CursorBytesLeft(context);
  if (kind == BLOCK_CLIP) {
    if (left < clip_packet::kHeaderSize) return false;
    *size = lumaro::LoadLE32(at + clip_packet::kSize);
    *count = lumaro::LoadLE32(at + clip_packet::kCount);
    return *size <= left && *size >= clip_packet::kHeaderSize &&
           clip_packet::kHeaderSize + 16ull * *count == *size;
  }
  if (left < path_packet::kHeaderSize) return false;
  *count = lumaro::LoadLE32(at + path_packet::kCount);
  *size = lumaro::LoadLE32(at + path_packet::kSize);
  if (*size > left || *size < path_packet::kHeaderSize) return false;
  // Each record, 24 bytes and 8 per run, lies inside the sub-block.
  std::uint64_t offset = path_packet::kHeaderSize;
  for (std::uint32_t r = 0; r < *count; ++r) {
    if (offset + path_packet::kRecordHeader > *size) return false;
    offset += path_packet::kRecordHeader + 8ull * lumaro::LoadLE32(at + offset + 20);
    if (offset > *size) return false;
  }
  return true;
}

// Walks the consecutive sub-blocks of the kind, keeping where each piece
// starts; 1, 0 (none there) or 0 with the failure reported.
template <class Record>
std::int32_t UnpackPieces(DeviceContext* context, std::uint32_t kind, std::size_t listAt,
                          std::unique_ptr<Record>* out, std::uint32_t Record::*total) {
  out->reset();
  if (!NextIs(context, kind)) return 0;
  auto record = std::unique_ptr<Record>(new (std::nothrow) Record());
  if (!record) {
    ReportJobError(context, kNoMemory);
    return 0;
  }
  while (NextIs(context, kind)) {
    std::uint32_t size = 0, count = 0;
    if (!PieceOf(context, kind, &size, &count)) {
      ReportJobError(context, kCursorCrossesBlock);
      return 0;
    }
    const std::uint8_t* piece = TakeBytes(context, size);
    if (piece == nullptr) return 0;
    record->pieces.push_back(piece + listAt);
    record.get()->*total += count;
  }
  *out = std::move(record);
  return 1;
}

}  // namespace

bool OURCLIPOBJ::Rect(std::uint32_t index, RECTL* rect) const {
  for (const std::uint8_t* piece : pieces) {
    const std::uint32_t count = lumaro::LoadLE32(piece);
    if (index >= count) {
      index -= count;
      continue;
    }
    const std::uint8_t* r = piece + 4 + 16 * static_cast<std::size_t>(index);
    *rect = RECTL{static_cast<LONG>(lumaro::LoadLE32(r)), static_cast<LONG>(lumaro::LoadLE32(r + 4)),
                  static_cast<LONG>(lumaro::LoadLE32(r + 8)), static_cast<LONG>(lumaro::LoadLE32(r + 12))};
    return true;
  }
  return false;
}

void FreeBrushRecord(OURBRUSHOBJ* brush) {
  if (brush == nullptr) return;
  delete brush->mask;
  delete brush->pattern;
  delete brush;
}

std::int32_t UnpackClipObj(DeviceContext* context, std::unique_ptr<OURCLIPOBJ>* clip) {
  return UnpackPieces(context, BLOCK_CLIP, clip_packet::kCount, clip, &OURCLIPOBJ::rectCount);
}

std::int32_t UnpackPathObj(DeviceContext* context, std::unique_ptr<OURPATHOBJ>* path) {
  return UnpackPieces(context, BLOCK_PATH, 0, path, &OURPATHOBJ::lineCount);
}

std::int32_t UnpackSurfObj(DeviceContext* context, std::unique_ptr<OURSURFOBJ>* surface, BOOL copyBits) {
  using namespace surface_packet;
  surface->reset();
  if (!NextIs(context, BLOCK_SURFACE)) return 0;
  const std::uint32_t headerSize = CursorBytesLeft(context);  // the header is a block of its own
  const std::uint8_t* h = CursorAt(context);
  if (headerSize < kMinSize) {
    ReportJobError(context, kCursorCrossesBlock);
    return 0;
  }
  auto s = std::unique_ptr<OURSURFOBJ>(new (std::nothrow) OURSURFOBJ());
  if (!s) {
    ReportJobError(context, kNoMemory);
    return 0;
  }
  s->width = static_cast<std::int32_t>(lumaro::LoadLE32(h + kWidth));
  s->height = static_cast<std::int32_t>(lumaro::LoadLE32(h + kHeight));
  s->bitsSize = lumaro::LoadLE32(h + kBitsSize);
  const std::int32_t stride = static_cast<std::int32_t>(lumaro::LoadLE32(h + kStride));
  s->stride = stride < 0 ? -stride : stride;
  s->uniq = lumaro::LoadLE32(h + kUniq);
  s->format = lumaro::LoadLE32(h + kFormat);
  s->layout = lumaro::LoadLE16(h + kLayout);
  s->flags = lumaro::LoadLE16(h + kBitmapFlags);
  s->swap = lumaro::LoadLE32(h + kColorOrder);
  s->paletteCount = lumaro::LoadLE16(h + kPaletteCount);
  if (headerSize < kPalette + 4u * s->paletteCount) {
    ReportJobError(context, kCursorCrossesBlock);
    return 0;
  }
  if (s->paletteCount != 0) {
    s->ownPalette.reset(new (std::nothrow) std::uint32_t[s->paletteCount]);
    if (!s->ownPalette) {
      ReportJobError(context, kNoMemory);
      return 0;
    }
    for (std::uint32_t i = 0; i < s->paletteCount; ++i) s->ownPalette[i] = lumaro::LoadLE32(h + kPalette + 4 * i);
    s->palette = s->ownPalette.get();
  }
  if (TakeBytes(context, headerSize) == nullptr) return 0;
  // The bits block follows, exactly cjBits long; it is empty for a surface
  // without bits.
  if (CursorBytesLeft(context) != s->bitsSize) {
    ReportJobError(context, kCursorCrossesBlock);
    return 0;
  }
  const std::uint8_t* bits = s->bitsSize == 0 ? CursorAt(context) : TakeBytes(context, s->bitsSize);
  if (s->bitsSize == 0 && IncBufPtr(context, 0) < 0) bits = nullptr;
  if (s->bitsSize != 0 && bits == nullptr) return 0;
  if (copyBits && s->bitsSize != 0) {
    s->ownBits.reset(new (std::nothrow) std::uint8_t[s->bitsSize]);
    if (!s->ownBits) {
      ReportJobError(context, kNoMemory);
      return 0;
    }
    std::memcpy(s->ownBits.get(), bits, s->bitsSize);
    s->bits = s->ownBits.get();
  } else {
    s->bits = s->bitsSize == 0 ? nullptr : const_cast<std::uint8_t*>(bits);
  }
  *surface = std::move(s);
  return 1;
}

}  // namespace gdibridge
