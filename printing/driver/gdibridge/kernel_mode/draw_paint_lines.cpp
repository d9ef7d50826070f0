// DrvPaint and DrvLineTo: a main packet and its clip.
#include "printing/driver/gdibridge/kernel_mode/drawing.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/driver/gdibridge/kernel_mode/entry_guard.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/packets/sub_blocks.h"
#include "printing/driver/gdibridge/packets/transport.h"

namespace gdibridge {
namespace {

// A trivial clip painted as a rectangle for the length of the call, so that
// its bounds go as the area to paint; put back however the call ends.
class TrivialClipAsRect {
 public:
  explicit TrivialClipAsRect(CLIPOBJ* clip) : clip_(clip && clip->iDComplexity == DC_TRIVIAL ? clip : nullptr) {
    if (clip_) clip_->iDComplexity = DC_RECT;
  }
  ~TrivialClipAsRect() {
    if (clip_) clip_->iDComplexity = DC_TRIVIAL;
  }
  TrivialClipAsRect(const TrivialClipAsRect&) = delete;
  TrivialClipAsRect& operator=(const TrivialClipAsRect&) = delete;

 private:
  CLIPOBJ* clip_;
};

int SendWithClip(DEVDATA* pdev, PacketBuffer& main, CLIPOBJ* clip, bool clipped) {
  CallStatus call;
  call.Then([&] {
    return SendPacketToUserMode(pdev, main.data(), static_cast<DWORD>(main.size()), clipped ? 1 : 0, TRUE);
  });
  if (clipped) call.Then([&] { return SendClipObj(pdev, clip, 0); });
  return call.Value();
}

}  // namespace

BOOL DrvPaint(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brushOrigin, MIX mix) {
  TrivialClipAsRect as_rect(clip);
  return Guarded(FALSE, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    using namespace paint_packet;
    BOOL answer;
    DEVDATA* pdev = BeginDrawing(surface, kDrawingAnswers, &answer);
    if (pdev == nullptr) return answer;
    std::uint32_t type, value;
    SetBrushParms(brush, &type, &value);
    PacketBuffer p(kSize);
    p.U32(0, BLOCK_PAINT);
    p.Flag(kClipPresent, clip != nullptr);
    p.U32(kBrushType, type);
    p.U32(kBrushValue, value);
    p.OptionalPoint(kBrushOriginPresent, kBrushOrigin, brushOrigin);
    p.U32(kMix, mix);
    return DrawingResult(pdev, SendWithClip(pdev, p, clip, clip != nullptr));
  });
}

BOOL DrvLineTo(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2, RECTL* bounds,
               MIX mix) {
  return Guarded(FALSE, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    using namespace lineto_packet;
    BOOL answer;
    DEVDATA* pdev = BeginDrawing(surface, kDrawingAnswers, &answer);
    if (pdev == nullptr) return answer;
    std::uint32_t type, value;
    SetBrushParms(brush, &type, &value);
    const bool clipped = ClipAnnounced(clip);
    PacketBuffer p(kSize);
    p.U32(0, BLOCK_LINETO);
    p.Flag(kClipPresent, clipped);
    p.U32(kBrushType, type);
    p.U32(kBrushValue, value);
    p.I32(kX1, x1);
    p.I32(kY1, y1);
    p.I32(kX2, x2);
    p.I32(kY2, y2);
    p.OptionalRect(kBoundsPresent, kBounds, bounds);
    p.U32(kMix, mix);
    return DrawingResult(pdev, SendWithClip(pdev, p, clip, clipped));
  });
}

}  // namespace gdibridge
