// The packets that carry every engine call from the kernel-mode half to the
// user-mode half: block identifiers and the byte layout of each packet.
//
// All packets are little-endian and byte-packed: fields follow each other
// with no gaps, so some 32-bit fields lie at odd offsets (the clip packet's
// size at 9, the surface header's chunk count at 38). They are written and
// read field by field (PacketBuffer), never through a struct. No packet
// carries a pointer. Every "present" field is a 32-bit Boolean; when it is 0
// the field it guards is 0.
//
// A call is one main (or control) packet and the sub-blocks its present
// fields announce; bit 31 (BLOCK_LAST) marks the first word of the write
// that completes the call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "platform/base/byte_order.h"
#include "platform/ddi/winddi.h"

namespace gdibridge {

inline constexpr std::uint32_t BLOCK_BITBLT = 0x1;
inline constexpr std::uint32_t BLOCK_STROKEANDFILLPATH = 0x2;
inline constexpr std::uint32_t BLOCK_STROKEPATH = 0x4;
inline constexpr std::uint32_t BLOCK_FILLPATH = 0x8;
inline constexpr std::uint32_t BLOCK_CLIP = 0x10;
inline constexpr std::uint32_t BLOCK_PATH = 0x20;
inline constexpr std::uint32_t BLOCK_SURFACE = 0x80;
inline constexpr std::uint32_t BLOCK_LINEATTRS = 0x100;
inline constexpr std::uint32_t BLOCK_BRUSH = 0x200;
inline constexpr std::uint32_t BLOCK_STRETCHBLT = 0x400;
inline constexpr std::uint32_t BLOCK_PAINT = 0x800;
inline constexpr std::uint32_t BLOCK_LINETO = 0x1000;
inline constexpr std::uint32_t BLOCK_COPYBITS = 0x2000;
inline constexpr std::uint32_t BLOCK_STARTDOC = 0x4000;
inline constexpr std::uint32_t BLOCK_STARTPAGE = 0x8000;
inline constexpr std::uint32_t BLOCK_STARTBANDING = 0x10000;
inline constexpr std::uint32_t BLOCK_NEXTBAND = 0x20000;
inline constexpr std::uint32_t BLOCK_ERROR = 0x40000;
inline constexpr std::uint32_t BLOCK_ABORTCALL = 0x100000;
inline constexpr std::uint32_t BLOCK_TEXTOUT = 0x200000;
inline constexpr std::uint32_t BLOCK_FONTQUERY = 0x400000;
inline constexpr std::uint32_t BLOCK_LAST = 0x80000000;
inline constexpr std::uint32_t ERROR_PACKET_MARKER = 0x19283746;

// BRUSHTYPE: what a packet's brush value is.
inline constexpr std::uint32_t BRUSH_NONE = 0;      // the value is 0
inline constexpr std::uint32_t BRUSH_SOLID = 1;     // the solid colour in the device's format
inline constexpr std::uint32_t BRUSH_REALIZED = 4;  // the number DrvRealizeBrush gave the brush

inline constexpr std::uint32_t kControlPacketSize = 4;  // STARTPAGE, STARTBANDING, NEXTBAND, ABORTCALL

namespace startdoc_packet {
inline constexpr std::size_t kSize = 1360;
inline constexpr std::size_t kDevmode = 4;  // the 1352-byte NTDEVMODE
inline constexpr std::size_t kRestart = 1356;
}  // namespace startdoc_packet

namespace error_packet {
inline constexpr std::size_t kSize = 12;
inline constexpr std::size_t kCode = 4;
inline constexpr std::size_t kMarker = 8;
}  // namespace error_packet

namespace fontquery_packet {
inline constexpr std::size_t kSize = 68;
inline constexpr std::size_t kFamily = 4;  // UTF-16, zero-terminated, at most 31 characters
inline constexpr std::size_t kFamilyChars = 31;
}  // namespace fontquery_packet

namespace bitblt_packet {
inline constexpr std::size_t kSize = 88;
inline constexpr std::size_t kSourcePresent = 4;
inline constexpr std::size_t kMaskPresent = 8;
inline constexpr std::size_t kClipPresent = 12;
inline constexpr std::size_t kTargetPresent = 16;
inline constexpr std::size_t kTarget = 20;
inline constexpr std::size_t kSourcePointPresent = 36;
inline constexpr std::size_t kSourcePoint = 40;
inline constexpr std::size_t kMaskPointPresent = 48;
inline constexpr std::size_t kMaskPoint = 52;
inline constexpr std::size_t kBrushType = 60;
inline constexpr std::size_t kBrushValue = 64;
inline constexpr std::size_t kBrushOriginPresent = 68;
inline constexpr std::size_t kBrushOrigin = 72;
inline constexpr std::size_t kRop4 = 80;
inline constexpr std::size_t kTextBitmap = 84;  // the source is the driver's 1-bit text surface
}  // namespace bitblt_packet

namespace stretchblt_packet {
inline constexpr std::size_t kSize = 112;
inline constexpr std::size_t kSourcePresent = 4;
inline constexpr std::size_t kMaskPresent = 8;
inline constexpr std::size_t kClipPresent = 12;
inline constexpr std::size_t kAdjustmentPresent = 16;
inline constexpr std::size_t kAdjustment = 20;  // COLORADJUSTMENT, 12 16-bit words
inline constexpr std::size_t kHalftoneOriginPresent = 44;
inline constexpr std::size_t kHalftoneOrigin = 48;
inline constexpr std::size_t kTargetPresent = 56;
inline constexpr std::size_t kTarget = 60;
inline constexpr std::size_t kSourceRectPresent = 76;
inline constexpr std::size_t kSourceRect = 80;
inline constexpr std::size_t kMaskPointPresent = 96;
inline constexpr std::size_t kMaskPoint = 100;
inline constexpr std::size_t kMode = 108;
}  // namespace stretchblt_packet

namespace copybits_packet {
inline constexpr std::size_t kSize = 40;
inline constexpr std::size_t kClipPresent = 4;
inline constexpr std::size_t kTargetPresent = 8;
inline constexpr std::size_t kTarget = 12;
inline constexpr std::size_t kSourcePointPresent = 28;
inline constexpr std::size_t kSourcePoint = 32;
}  // namespace copybits_packet

namespace fillpath_packet {
inline constexpr std::size_t kSize = 40;
inline constexpr std::size_t kPathPresent = 4;
inline constexpr std::size_t kClipPresent = 8;
inline constexpr std::size_t kBrushType = 12;
inline constexpr std::size_t kBrushValue = 16;
inline constexpr std::size_t kBrushOriginPresent = 20;
inline constexpr std::size_t kBrushOrigin = 24;
inline constexpr std::size_t kMix = 32;
inline constexpr std::size_t kOptions = 36;
}  // namespace fillpath_packet

namespace strokepath_packet {
inline constexpr std::size_t kSize = 40;
inline constexpr std::size_t kPathPresent = 4;
inline constexpr std::size_t kClipPresent = 8;
inline constexpr std::size_t kBrushType = 12;
inline constexpr std::size_t kBrushValue = 16;
inline constexpr std::size_t kBrushOriginPresent = 20;
inline constexpr std::size_t kBrushOrigin = 24;
inline constexpr std::size_t kLineAttrsPresent = 32;
inline constexpr std::size_t kMix = 36;
}  // namespace strokepath_packet

namespace strokefill_packet {
inline constexpr std::size_t kSize = 52;
inline constexpr std::size_t kPathPresent = 4;
inline constexpr std::size_t kClipPresent = 8;
inline constexpr std::size_t kStrokeBrushType = 12;
inline constexpr std::size_t kStrokeBrushValue = 16;
inline constexpr std::size_t kLineAttrsPresent = 20;
inline constexpr std::size_t kFillBrushType = 24;
inline constexpr std::size_t kFillBrushValue = 28;
inline constexpr std::size_t kBrushOriginPresent = 32;
inline constexpr std::size_t kBrushOrigin = 36;
inline constexpr std::size_t kFillMix = 44;
inline constexpr std::size_t kFillOptions = 48;
}  // namespace strokefill_packet

namespace lineto_packet {
inline constexpr std::size_t kSize = 56;
inline constexpr std::size_t kClipPresent = 4;
inline constexpr std::size_t kBrushType = 8;
inline constexpr std::size_t kBrushValue = 12;
inline constexpr std::size_t kX1 = 16;
inline constexpr std::size_t kY1 = 20;
inline constexpr std::size_t kX2 = 24;
inline constexpr std::size_t kY2 = 28;
inline constexpr std::size_t kBoundsPresent = 32;
inline constexpr std::size_t kBounds = 36;
inline constexpr std::size_t kMix = 52;
}  // namespace lineto_packet

namespace paint_packet {
inline constexpr std::size_t kSize = 32;
inline constexpr std::size_t kClipPresent = 4;  // 1 whenever the call has a clip object
inline constexpr std::size_t kBrushType = 8;
inline constexpr std::size_t kBrushValue = 12;
inline constexpr std::size_t kBrushOriginPresent = 16;
inline constexpr std::size_t kBrushOrigin = 20;
inline constexpr std::size_t kMix = 28;
}  // namespace paint_packet

namespace brush_packet {
inline constexpr std::size_t kSize = 20;
inline constexpr std::size_t kHatch = 4;  // 0 to 5 the engine's hatches, 6 and above a pattern
inline constexpr std::size_t kColor1 = 8;
inline constexpr std::size_t kColor2 = 12;
inline constexpr std::size_t kMaskPresent = 16;
}  // namespace brush_packet

// KM_TEXTOUT_PACKET: 138 + name bytes + 10 per glyph.
namespace textout_packet {
inline constexpr std::size_t kFixedSize = 138;  // with the string's terminating zero
inline constexpr std::size_t kTotalSize = 4;
inline constexpr std::size_t kClipPresent = 8;    // a single-rectangle clip follows
inline constexpr std::size_t kOpaquePresent = 12;
inline constexpr std::size_t kBackground = 16;
inline constexpr std::size_t kOpaque = 32;
inline constexpr std::size_t kUnitsPerEm = 48;
inline constexpr std::size_t kCharSet = 52;
inline constexpr std::size_t kPitchAndFamily = 56;
inline constexpr std::size_t kSelection = 60;
inline constexpr std::size_t kTransform = 64;  // XFORML: six 32-bit floats
inline constexpr std::size_t kGlyphCount = 88;
inline constexpr std::size_t kAccel = 92;
inline constexpr std::size_t kForeColor = 96;
inline constexpr std::size_t kOpaqueColor = 100;
inline constexpr std::size_t kMix = 104;
inline constexpr std::size_t kSimItalic = 108;
inline constexpr std::size_t kSimBold = 112;
inline constexpr std::size_t kCallNumber = 116;
inline constexpr std::size_t kReserved = 120;
inline constexpr std::size_t kNameOffset = 124;
inline constexpr std::size_t kStringOffset = 128;
inline constexpr std::size_t kPositionsOffset = 132;
inline constexpr std::size_t kName = 136;
}  // namespace textout_packet

// BLOCK_CLIP: a clip is one packet or a run of them.
namespace clip_packet {
inline constexpr std::size_t kHeaderSize = 17;
inline constexpr std::size_t kUniq = 4;
inline constexpr std::size_t kOptions = 8;  // one byte
inline constexpr std::size_t kSize = 9;
inline constexpr std::size_t kCount = 13;
inline constexpr std::size_t kRects = 17;  // 16 bytes each
inline constexpr std::size_t kBatch = 20;  // rectangles a packet carries at most
}  // namespace clip_packet

// BLOCK_PATH: records of clipped lines, each 24 + 8 per run.
namespace path_packet {
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kCount = 4;
inline constexpr std::size_t kSize = 8;
inline constexpr std::size_t kRecordHeader = 24;  // start, end (28.4 points), style state, run count
inline constexpr std::size_t kRecordRoom = 32;    // room of one record with one run
}  // namespace path_packet

// BLOCK_LINEATTRS: 16 + 4 per style entry, never below 20.
namespace lineattrs_packet {
inline constexpr std::size_t kMinSize = 20;
inline constexpr std::size_t kFlags = 4;
inline constexpr std::size_t kCount = 8;
inline constexpr std::size_t kStyleState = 12;
inline constexpr std::size_t kStyle = 16;
}  // namespace lineattrs_packet

// BLOCK_SURFACE header, then the bits in chunks that carry no header.
namespace surface_packet {
inline constexpr std::size_t kMinSize = 50;
inline constexpr std::size_t kWidth = 4;
inline constexpr std::size_t kHeight = 8;
inline constexpr std::size_t kBitsSize = 12;
inline constexpr std::size_t kStride = 16;
inline constexpr std::size_t kUniq = 20;
inline constexpr std::size_t kFormat = 24;
inline constexpr std::size_t kLayout = 28;  // 16-bit layout code
inline constexpr std::size_t kBitmapFlags = 30;  // 16 bits
inline constexpr std::size_t kColorOrder = 32;
inline constexpr std::size_t kPaletteCount = 36;  // 16 bits
inline constexpr std::size_t kChunkCount = 38;
inline constexpr std::size_t kPalette = 42;
inline constexpr std::uint32_t kChunkBytes = 0x40000;
}  // namespace surface_packet

// A packet's bytes, zero-filled, with field stores at byte offsets. Small
// packets live inline; larger ones get memory that may fail to come, so
// ok() is asked before use.
class PacketBuffer {
 public:
  explicit PacketBuffer(std::size_t size) : size_(size) {
    if (size > sizeof inline_) heap_.reset(new (std::nothrow) std::uint8_t[size]());
    data_ = size > sizeof inline_ ? heap_.get() : inline_;
    if (data_ == inline_) std::memset(inline_, 0, sizeof inline_);
  }
  PacketBuffer(const PacketBuffer&) = delete;
  PacketBuffer& operator=(const PacketBuffer&) = delete;

  bool ok() const { return data_ != nullptr; }
  std::uint8_t* data() { return data_; }
  std::size_t size() const { return size_; }

  void U8(std::size_t at, std::uint8_t v) { data_[at] = v; }
  void U16(std::size_t at, std::uint16_t v) { lumaro::StoreLE16(data_ + at, v); }
  void U32(std::size_t at, std::uint32_t v) { lumaro::StoreLE32(data_ + at, v); }
  void I32(std::size_t at, std::int32_t v) { U32(at, static_cast<std::uint32_t>(v)); }
  void Flag(std::size_t at, bool v) { U32(at, v ? 1 : 0); }
  void Float(std::size_t at, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(at, bits);
  }
  void Point(std::size_t at, const POINTL& p) {
    I32(at, p.x);
    I32(at + 4, p.y);
  }
  void Rect(std::size_t at, const RECTL& r) {
    I32(at, r.left);
    I32(at + 4, r.top);
    I32(at + 8, r.right);
    I32(at + 12, r.bottom);
  }
  // A present flag and, when the value is given, the value after it.
  void OptionalPoint(std::size_t flag_at, std::size_t at, const POINTL* p) {
    Flag(flag_at, p != nullptr);
    if (p) Point(at, *p);
  }
  void OptionalRect(std::size_t flag_at, std::size_t at, const RECTL* r) {
    Flag(flag_at, r != nullptr);
    if (r) Rect(at, *r);
  }

 private:
  std::uint8_t inline_[128];
  std::unique_ptr<std::uint8_t[]> heap_;
  std::uint8_t* data_ = nullptr;
  std::size_t size_;
};

}  // namespace gdibridge
