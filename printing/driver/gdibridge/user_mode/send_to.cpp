// The send-to family: each handler takes its call's main packet at the
// cursor, looks up its brush, unpacks the sub-blocks the packet announces in
// the packet's order and calls the drawing function with the packet's values.
// Each checks that its block holds the whole main packet before reading it.
#include <algorithm>
#include <memory>

#include "platform/base/byte_order.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/user_mode/drawing/dib_cache.h"
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"
#include "printing/driver/gdibridge/user_mode/packet_dispatcher.h"
#include "printing/driver/gdibridge/user_mode/send_to.h"
#include "printing/printcore/list.h"

namespace gdibridge {
namespace {

// A packet's fields, read at their offsets.
class Fields {
 public:
  explicit Fields(const std::uint8_t* p) : p_(p) {}
  // Reads little-endian whatever the host's byte order. The offset isn't checked here: a handler
  // may only use offsets inside the bytes it has already taken.
  std::uint32_t U32(std::size_t at) const { return lumaro::LoadLE32(p_ + at); }
  // The cast keeps the bit pattern, so coordinates left of or above the origin survive: 0xFFFFFFFF
  // reads as -1.
  LONG I32(std::size_t at) const { return static_cast<LONG>(U32(at)); }
  bool Flag(std::size_t at) const { return U32(at) != 0; }
  POINTL Point(std::size_t at) const { return POINTL{I32(at), I32(at + 4)}; }
  RECTL Rect(std::size_t at) const { return RECTL{I32(at), I32(at + 4), I32(at + 8), I32(at + 12)}; }
  // The value when its present flag is set: the pointer to pass on, else null.
  const POINTL* OptionalPoint(std::size_t flag, std::size_t at, POINTL* place) const {
    // With the flag clear, `place` stays unwritten, so callers must use the returned pointer and
    // not their own variable. With it set, the pointer is `place` itself, which therefore has to
    // outlive the drawing call.
    if (!Flag(flag)) return nullptr;
    *place = Point(at);
    return place;
  }
  const RECTL* OptionalRect(std::size_t flag, std::size_t at, RECTL* place) const {
    if (!Flag(flag)) return nullptr;
    *place = Rect(at);
    return place;
  }

 private:
  const std::uint8_t* p_;
};

// The brush a packet names: none, a solid brush built on the stack, or a
// realised one looked up by its position in the job's brush list. False when
// the number has no record.
bool LookUpBrush(DeviceContext* context, std::uint32_t type, std::uint32_t value, OURBRUSHOBJ* solid,
                 OURBRUSHOBJ** brush) {
  *brush = nullptr;
  if (type == BRUSH_SOLID) {
    *solid = OURBRUSHOBJ{};
    // `value` depends on the type: here it is the colour itself, while for a realised brush it is
    // a position in the list.
    solid->solidColor = value;
    solid->kind = kBrushSolid;
    *brush = solid;
    return true;
  }
  // Any type other than solid or realised succeeds with a null brush, so a true answer doesn't
  // promise the caller a brush.
  if (type != BRUSH_REALIZED) return true;
  List* list = context->jobData->brushList;
  *brush = list == nullptr ? nullptr : static_cast<OURBRUSHOBJ*>(list->Peek(static_cast<std::uint16_t>(value)));
  // The record stays in the job's list and is only lent to the caller, who must not free it. A
  // missing list and an empty position both end here as false.
  return *brush != nullptr;
}

// A clip that isn't announced counts as success: `clip` stays null and nothing is unpacked. Only
// an answer of 1 from the unpacker counts as unpacked; any other value fails the call. Surface and
// Path follow the same rule.
bool Clip(DeviceContext* context, bool announced, std::unique_ptr<OURCLIPOBJ>* clip) {
  return !announced || UnpackClipObj(context, clip) == 1;
}
bool Surface(DeviceContext* context, bool announced, std::unique_ptr<OURSURFOBJ>* surface) {
  return !announced || UnpackSurfObj(context, surface, FALSE) == 1;
}
bool Path(DeviceContext* context, bool announced, std::unique_ptr<OURPATHOBJ>* path) {
  return !announced || UnpackPathObj(context, path) == 1;
}

// The line attributes at the cursor, when announced; false when the packet
// there is not line attributes or is shorter than its style.
bool LineAttrs(DeviceContext* context, bool announced, LA_INFO* info, const LA_INFO** out) {
  namespace la = lineattrs_packet;
  *out = nullptr;
  if (!announced) return true;
  // Only looks at the packet; the bytes are taken further down, once the type and the style count
  // have been checked against what is left.
  const std::uint8_t* at = CursorAt(context);
  const std::uint32_t left = CursorBytesLeft(context);
  // BLOCK_LAST is masked out because it is a flag within the type word: the final block of a run
  // must still be recognised as line attributes.
  if (at == nullptr || left < la::kMinSize || (lumaro::LoadLE32(at) & ~BLOCK_LAST) != BLOCK_LINEATTRS) return false;
  const std::uint32_t count = lumaro::LoadLE32(at + la::kCount);
  // Dividing the space left avoids an overflow that multiplying the count would allow: 4 *
  // 0x40000000 wraps to 0 in 32 bits and would pass. The subtraction relies on the kMinSize check
  // above and on kMinSize being no smaller than kStyle.
  if (count > (left - la::kStyle) / 4) return false;
  // A short or empty style still occupies kMinSize bytes, so the next sub-block is looked for
  // after the padding and not straight after the last style entry.
  const std::uint32_t size = std::max<std::uint32_t>(la::kMinSize, la::kStyle + 4 * count);
  if (TakeBytes(context, size) == nullptr) return false;
  info->flags = lumaro::LoadLE32(at + la::kFlags);
  info->styleCount = static_cast<std::int32_t>(count);
  info->styleState = lumaro::LoadLE32(at + la::kStyleState);
  // The style isn't copied: it points into the packet, as 4-byte entries in packet byte order, and
  // is valid only as long as the packet's memory.
  info->style = at + la::kStyle;
  *out = info;
  return true;
}

// The sub-blocks of a stroke: line attributes, path and clip, in that order.
struct StrokeObjects {
  // Filled only when line attributes are announced; read it through `line`, which is null
  // otherwise.
  LA_INFO info;
  // Points at `info` in this same object after a successful Unpack, so the object must stay where
  // it is until the drawing call returns.
  const LA_INFO* line = nullptr;
  std::unique_ptr<OURPATHOBJ> path;
  std::unique_ptr<OURCLIPOBJ> clip;
  bool Unpack(DeviceContext* context, bool lineAttrs, bool path_, bool clip_) {
    // The && chain fixes the reading order and stops at the first failure. Each unpacker starts
    // where the one before it left the cursor, so swapping two of them would read the wrong block.
    return LineAttrs(context, lineAttrs, &info, &line) && Path(context, path_, &path) && Clip(context, clip_, &clip);
  }
};

}  // namespace

BOOL UMSendToBitblt(DeviceContext* context) {
  using namespace bitblt_packet;
  const std::uint8_t* p = TakeBytes(context, kSize);
  if (p == nullptr) return FALSE;
  Fields f(p);
  // `brush` may end up pointing at `solid`, so both live in the handler's frame until the drawing
  // function has returned.
  OURBRUSHOBJ solid, *brush;
  if (!LookUpBrush(context, f.U32(kBrushType), f.U32(kBrushValue), &solid, &brush)) return FALSE;
  std::unique_ptr<OURCLIPOBJ> clip;
  std::unique_ptr<OURSURFOBJ> mask, source;
  // Clip, mask, source is the order of the blocks behind the main packet, and || evaluates them in
  // just that order.
  if (!Clip(context, f.Flag(kClipPresent), &clip) || !Surface(context, f.Flag(kMaskPresent), &mask) ||
      !Surface(context, f.Flag(kSourcePresent), &source))
    return FALSE;
  RECTL target;
  POINTL sourcePoint, maskPoint, origin;
  // The drawing function borrows everything: the sub-objects belong to the unique_ptrs and the
  // points and rectangle to this frame, and all are gone when the handler returns.
  return UMBitBlt(context, source.get(), mask.get(), clip.get(), f.OptionalRect(kTargetPresent, kTarget, &target),
                  f.OptionalPoint(kSourcePointPresent, kSourcePoint, &sourcePoint),
                  f.OptionalPoint(kMaskPointPresent, kMaskPoint, &maskPoint), brush,
                  f.OptionalPoint(kBrushOriginPresent, kBrushOrigin, &origin), f.U32(kRop4), f.U32(kTextBitmap));
}

BOOL UMSendToStretchBlt(DeviceContext* context) {
  using namespace stretchblt_packet;
  const std::uint8_t* p = TakeBytes(context, kSize);
  if (p == nullptr) return FALSE;
  Fields f(p);
  std::unique_ptr<OURCLIPOBJ> clip;
  std::unique_ptr<OURSURFOBJ> mask, source;
  if (!Clip(context, f.Flag(kClipPresent), &clip) || !Surface(context, f.Flag(kMaskPresent), &mask) ||
      !Surface(context, f.Flag(kSourcePresent), &source))
    return FALSE;
  COLORADJUSTMENT adjustment{};
  const COLORADJUSTMENT* adjust = nullptr;
  if (f.Flag(kAdjustmentPresent)) {
    WORD* words = &adjustment.caSize;
    // COLORADJUSTMENT is twelve 16-bit members in a row, starting at caSize, so it is filled as an
    // array: i = 11 reads packet offset kAdjustment + 22 into the last one. Loading word by word
    // keeps the byte order right on any host.
    for (std::size_t i = 0; i < 12; ++i) words[i] = lumaro::LoadLE16(p + kAdjustment + 2 * i);
    adjust = &adjustment;
  }
  POINTL halftone, maskPoint;
  RECTL target, sourceRect;
  return UMStretchBlt(context, source.get(), mask.get(), clip.get(), adjust,
                      f.OptionalPoint(kHalftoneOriginPresent, kHalftoneOrigin, &halftone),
                      f.OptionalRect(kTargetPresent, kTarget, &target),
                      f.OptionalRect(kSourceRectPresent, kSourceRect, &sourceRect),
                      f.OptionalPoint(kMaskPointPresent, kMaskPoint, &maskPoint), f.U32(kMode));
}

BOOL UMSendToCopyBits(DeviceContext* context) {
  using namespace copybits_packet;
  const std::uint8_t* p = TakeBytes(context, kSize);
  if (p == nullptr) return FALSE;
  Fields f(p);
  std::unique_ptr<OURCLIPOBJ> clip;
  std::unique_ptr<OURSURFOBJ> source;
  // The source has no present flag: it is always expected after the optional clip, and the call
  // fails without it.
  if (!Clip(context, f.Flag(kClipPresent), &clip) || !Surface(context, true, &source)) return FALSE;
  RECTL target;
  POINTL sourcePoint;
  return UMCopyBits(context, source.get(), clip.get(), f.OptionalRect(kTargetPresent, kTarget, &target),
                    f.OptionalPoint(kSourcePointPresent, kSourcePoint, &sourcePoint));
}

BOOL UMSendToFillPath(DeviceContext* context) {
  using namespace fillpath_packet;
  const std::uint8_t* p = TakeBytes(context, kSize);
  if (p == nullptr) return FALSE;
  Fields f(p);
  OURBRUSHOBJ solid, *brush;
  if (!LookUpBrush(context, f.U32(kBrushType), f.U32(kBrushValue), &solid, &brush)) return FALSE;
  std::unique_ptr<OURPATHOBJ> path;
  std::unique_ptr<OURCLIPOBJ> clip;
  // Here the path comes before the clip, as in the stroke handlers.
  if (!Path(context, f.Flag(kPathPresent), &path) || !Clip(context, f.Flag(kClipPresent), &clip)) return FALSE;
  POINTL origin;
  return UMFillPath(context, path.get(), clip.get(), brush, f.OptionalPoint(kBrushOriginPresent, kBrushOrigin, &origin),
                    f.U32(kMix), f.U32(kOptions));
}

BOOL UMSendToStrokePath(DeviceContext* context) {
  using namespace strokepath_packet;
  const std::uint8_t* p = TakeBytes(context, kSize);
  if (p == nullptr) return FALSE;
  Fields f(p);
  OURBRUSHOBJ solid, *brush;
  if (!LookUpBrush(context, f.U32(kBrushType), f.U32(kBrushValue), &solid, &brush)) return FALSE;
  StrokeObjects o;
  if (!o.Unpack(context, f.Flag(kLineAttrsPresent), f.Flag(kPathPresent), f.Flag(kClipPresent))) return FALSE;
  POINTL origin;
  return UMStrokePath(context, o.path.get(), o.clip.get(), brush,
                      f.OptionalPoint(kBrushOriginPresent, kBrushOrigin, &origin), o.line, f.U32(kMix));
}

BOOL UMSendToSFPath(DeviceContext* context) {
  using namespace strokefill_packet;
  const std::uint8_t* p = TakeBytes(context, kSize);
  if (p == nullptr) return FALSE;
  Fields f(p);
  // Two stack brushes are needed because both may be solid; with a shared one, the fill's colour
  // would overwrite the stroke's.
  OURBRUSHOBJ strokeSolid, fillSolid, *stroke, *fill;
  if (!LookUpBrush(context, f.U32(kStrokeBrushType), f.U32(kStrokeBrushValue), &strokeSolid, &stroke) ||
      !LookUpBrush(context, f.U32(kFillBrushType), f.U32(kFillBrushValue), &fillSolid, &fill))
    return FALSE;
  StrokeObjects o;
  if (!o.Unpack(context, f.Flag(kLineAttrsPresent), f.Flag(kPathPresent), f.Flag(kClipPresent))) return FALSE;
  POINTL origin;
  return UMStrokeAndFillPath(context, o.path.get(), o.clip.get(), stroke, o.line, fill,
                             f.OptionalPoint(kBrushOriginPresent, kBrushOrigin, &origin), f.U32(kFillMix),
                             f.U32(kFillOptions));
}

BOOL UMSendToLineTo(DeviceContext* context) {
  using namespace lineto_packet;
  const std::uint8_t* p = TakeBytes(context, kSize);
  if (p == nullptr) return FALSE;
  Fields f(p);
  OURBRUSHOBJ solid, *brush;
  if (!LookUpBrush(context, f.U32(kBrushType), f.U32(kBrushValue), &solid, &brush)) return FALSE;
  std::unique_ptr<OURCLIPOBJ> clip;
  if (!Clip(context, f.Flag(kClipPresent), &clip)) return FALSE;
  RECTL bounds;
  // The end points are always in the packet, so they are passed by value; only the bounds are
  // optional and may go as null.
  return UMLineTo(context, clip.get(), brush, f.I32(kX1), f.I32(kY1), f.I32(kX2), f.I32(kY2),
                  f.OptionalRect(kBoundsPresent, kBounds, &bounds), f.U32(kMix));
}

BOOL UMSendToPaint(DeviceContext* context) {
  using namespace paint_packet;
  const std::uint8_t* p = TakeBytes(context, kSize);
  if (p == nullptr) return FALSE;
  Fields f(p);
  OURBRUSHOBJ solid, *brush;
  if (!LookUpBrush(context, f.U32(kBrushType), f.U32(kBrushValue), &solid, &brush)) return FALSE;
  std::unique_ptr<OURCLIPOBJ> clip;
  if (!Clip(context, f.Flag(kClipPresent), &clip)) return FALSE;
  POINTL origin;
  return UMPaint(context, clip.get(), brush, f.OptionalPoint(kBrushOriginPresent, kBrushOrigin, &origin),
                 f.U32(kMix));
}

BOOL UMSendToTextOut(DeviceContext* context) {
  using namespace textout_packet;
  // This packet varies in length, so its size has to be read before it can be taken. The fixed
  // part must be present first, since the size field lies in it.
  const std::uint8_t* at = CursorAt(context);
  if (at == nullptr || CursorBytesLeft(context) < kFixedSize) {
    ReportJobError(context, kCursorCrossesBlock);
    return FALSE;
  }
  const std::uint32_t size = lumaro::LoadLE32(at + kTotalSize);
  // A stated size below the fixed part would leave the fields read later, such as kClipPresent,
  // outside the bytes taken.
  if (size < kFixedSize) {
    ReportJobError(context, kCursorCrossesBlock);
    return FALSE;
  }
  // Takes the whole variable-length packet, not just its fixed part, because the clip block starts
  // only after its end.
  const std::uint8_t* p = TakeBytes(context, size);
  if (p == nullptr) return FALSE;
  std::unique_ptr<OURCLIPOBJ> clip;
  if (!Clip(context, Fields(p).Flag(kClipPresent), &clip)) return FALSE;
  // Comes before the text call so that bitmaps still held in the cache are dealt with ahead of the
  // text that follows them.
  FlushDibCache(context);
  NTTextOut(context, p, size, clip.get());  // what it drew or not is its own business
  return TRUE;
}

BOOL UMRealizeBrush(DeviceContext* context) {
  using namespace brush_packet;
  const std::uint8_t* first = context->jobData->readPtr;
  if (first == nullptr || (lumaro::LoadLE32(first) & ~BLOCK_LAST) != BLOCK_BRUSH) {
    ReportJobError(context, kCursorCrossesBlock);
    return FALSE;
  }
  const std::uint8_t* p = TakeBytes(context, kSize);
  if (p == nullptr) return FALSE;
  Fields f(p);
  const std::uint32_t hatch = f.U32(kHatch);
  std::unique_ptr<OURSURFOBJ> pattern, mask;
  // The hatch number itself announces the pattern: from kPatternHatchFrom upwards a surface must
  // follow, while the mask has its own flag. The pattern is read first.
  if (hatch >= kPatternHatchFrom && UnpackSurfObj(context, &pattern, TRUE) != 1) return FALSE;
  if (f.Flag(kMaskPresent) && UnpackSurfObj(context, &mask, TRUE) != 1) return FALSE;
  auto brush = std::unique_ptr<OURBRUSHOBJ>(new (std::nothrow) OURBRUSHOBJ());
  List* list = context->jobData->brushList;
  if (!brush || list == nullptr) return FALSE;
  brush->kind = hatch < kPatternHatchFrom ? kBrushHatch : kBrushPattern;
  brush->hatch = hatch;
  brush->color1 = f.U32(kColor1);
  brush->color2 = f.U32(kColor2);
  // A 1-bit pattern with its own palette overrides the packet's two colours: entry 0 becomes
  // color1 and entry 1 color2. The count check keeps both reads within the palette.
  if (pattern && pattern->format == BMF_1BPP && pattern->paletteCount >= 2) {
    brush->color1 = pattern->palette[0];
    brush->color2 = pattern->palette[1];
  }
  // From here the record holds the surfaces as raw pointers, which is why the failure path below
  // hands it to FreeBrushRecord instead of leaving it to the unique_ptr.
  brush->pattern = pattern.release();
  brush->mask = mask.release();
  // Zero means the record was added. Its position becomes the number that LookUpBrush is given
  // later, so records must be appended in the order the brush packets arrive.
  if (list->AddTail(brush.get()) != 0) {
    FreeBrushRecord(brush.release());
    return FALSE;
  }
  // The list holds the record now; without this release the unique_ptr would delete it on return
  // and leave the list with a dangling pointer.
  brush.release();
  return TRUE;
}

}  // namespace gdibridge
