// The path entries. A fill of a disconnected path is refused so that the
// engine fills it through simpler calls; a path of Bézier curves only is
// aborted after its main packet, so that the engine breaks the curves into
// lines and calls again.
#include "printing/driver/gdibridge/kernel_mode/drawing.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/driver/gdibridge/kernel_mode/entry_guard.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/packets/sub_blocks.h"
#include "printing/driver/gdibridge/packets/transport.h"

namespace gdibridge {
namespace {

constexpr BOOL kDdiError = static_cast<BOOL>(DDI_ERROR);

// The fill and stroke packets share their first 32 bytes: identifier, path
// and clip present, brush type and value, brush origin.
static_assert(fillpath_packet::kBrushOrigin == strokepath_packet::kBrushOrigin &&
              fillpath_packet::kBrushValue == strokepath_packet::kBrushValue);
void StorePathHead(PacketBuffer& p, std::uint32_t block, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush,
                   POINTL* origin) {
  using namespace fillpath_packet;
  std::uint32_t type, value;
  SetBrushParms(brush, &type, &value);
  p.U32(0, block);
  p.Flag(kPathPresent, path != nullptr);
  p.Flag(kClipPresent, ClipAnnounced(clip));
  p.U32(kBrushType, type);
  p.U32(kBrushValue, value);
  p.OptionalPoint(kBrushOriginPresent, kBrushOrigin, origin);
}

// The line attributes (when given), the path (when given) and the clip (when
// announced), each with the count of the call's packets still to follow.
int SendPathCall(DEVDATA* pdev, PacketBuffer& main, SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip,
                 LINEATTRS* line) {
  const bool clipped = ClipAnnounced(clip);
  std::uint16_t left = static_cast<std::uint16_t>((line ? 1 : 0) + (path ? 1 : 0) + (clipped ? 1 : 0));
  CallStatus call;
  call.Then([&] { return SendPacketToUserMode(pdev, main.data(), static_cast<DWORD>(main.size()), left, TRUE); });
  if (line) call.Then([&] { return SendLineAttr(pdev, line, --left); });
  if (path) call.Then([&] { return SendPathObj(pdev, path, clip, surface, line, --left); });
  if (clipped) call.Then([&] { return SendClipObj(pdev, clip, --left); });
  return call.Value();
}

}  // namespace

BOOL DrvFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brushOrigin, MIX mix,
                 FLONG options) {
  return Guarded(kDdiError, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    using namespace fillpath_packet;
    BOOL answer;
    DEVDATA* pdev = BeginDrawing(surface, kPathAnswers, &answer);
    if (pdev == nullptr) return answer;
    if (IsPathDisconnected(path, clip, surface, nullptr)) return FALSE;
    PacketBuffer p(kSize);
    StorePathHead(p, BLOCK_FILLPATH, path, clip, brush, brushOrigin);
    p.U32(kMix, mix);
    p.U32(kOptions, options);
    return PathResult(pdev, SendPathCall(pdev, p, surface, path, clip, nullptr));
  });
}

BOOL DrvStrokePath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ*, BRUSHOBJ* brush, POINTL* brushOrigin,
                   LINEATTRS* line, MIX mix) {
  return Guarded(kDdiError, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    using namespace strokepath_packet;
    BOOL answer;
    DEVDATA* pdev = BeginDrawing(surface, kPathAnswers, &answer);
    if (pdev == nullptr) return answer;
    PacketBuffer p(kSize);
    StorePathHead(p, BLOCK_STROKEPATH, path, clip, brush, brushOrigin);
    p.Flag(kLineAttrsPresent, line != nullptr);
    p.U32(kMix, mix);
    return PathResult(pdev, SendPathCall(pdev, p, surface, path, clip, line));
  });
}

BOOL DrvStrokeAndFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ*, BRUSHOBJ* stroke,
                          LINEATTRS* line, BRUSHOBJ* fill, POINTL* brushOrigin, MIX fillMix, FLONG options) {
  return Guarded(kDdiError, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    using namespace strokefill_packet;
    BOOL answer;
    DEVDATA* pdev = BeginDrawing(surface, kPathAnswers, &answer);
    if (pdev == nullptr) return answer;
    if (IsPathDisconnected(path, clip, surface, line)) return FALSE;
    std::uint32_t stroke_type, stroke_value, fill_type, fill_value;
    SetBrushParms(stroke, &stroke_type, &stroke_value);
    SetBrushParms(fill, &fill_type, &fill_value);
    PacketBuffer p(kSize);
    p.U32(0, BLOCK_STROKEANDFILLPATH);
    p.Flag(kPathPresent, path != nullptr);
    p.Flag(kClipPresent, ClipAnnounced(clip));
    p.U32(kStrokeBrushType, stroke_type);
    p.U32(kStrokeBrushValue, stroke_value);
    p.Flag(kLineAttrsPresent, line != nullptr);
    p.U32(kFillBrushType, fill_type);
    p.U32(kFillBrushValue, fill_value);
    p.OptionalPoint(kBrushOriginPresent, kBrushOrigin, brushOrigin);
    p.U32(kFillMix, fillMix);
    p.U32(kFillOptions, options);
    return PathResult(pdev, SendPathCall(pdev, p, surface, path, clip, line));
  });
}

}  // namespace gdibridge
