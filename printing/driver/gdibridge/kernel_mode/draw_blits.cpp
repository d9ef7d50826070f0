// The blit entries: each call becomes its main packet and the sub-blocks it
// announces (clip, then mask without colour translation, then source with
// the call's translation). In text-bitmap mode DrvBitBlt sends the string's
// area cut out of the 1-bit text surface.
#include <initializer_list>
#include <optional>

#include "printing/driver/gdibridge/kernel_mode/drawing.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/driver/gdibridge/kernel_mode/entry_guard.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/packets/sub_blocks.h"
#include "printing/driver/gdibridge/packets/transport.h"

namespace gdibridge {
namespace {

std::uint16_t Count(std::initializer_list<bool> announced) {
  std::uint16_t n = 0;
  for (bool a : announced) n = static_cast<std::uint16_t>(n + (a ? 1 : 0));
  return n;
}

void StoreAdjustment(PacketBuffer& p, std::size_t at, const COLORADJUSTMENT& ca) {
  const WORD words[12] = {ca.caSize,          ca.caFlags,          ca.caIlluminantIndex,
                          ca.caRedGamma,      ca.caGreenGamma,     ca.caBlueGamma,
                          ca.caReferenceBlack, ca.caReferenceWhite, static_cast<WORD>(ca.caContrast),
                          static_cast<WORD>(ca.caBrightness), static_cast<WORD>(ca.caColorfulness),
                          static_cast<WORD>(ca.caRedGreenTint)};
  for (int i = 0; i < 12; ++i) p.U16(at + 2 * i, words[i]);
}

// The blits' sub-blocks after their main packet: the clip, the mask without
// colour translation, the source with the call's.
int SendBlit(DEVDATA* pdev, PacketBuffer& main, CLIPOBJ* clip, SURFOBJ* mask, SURFOBJ* source, XLATEOBJ* xlate) {
  const bool clipped = ClipAnnounced(clip);
  std::uint16_t left = Count({clipped, mask != nullptr, source != nullptr});
  CallStatus call;
  call.Then([&] { return SendPacketToUserMode(pdev, main.data(), static_cast<DWORD>(main.size()), left, TRUE); });
  if (clipped) call.Then([&] { return SendClipObj(pdev, clip, --left); });
  if (mask) call.Then([&] { return SendSurfObj(pdev, mask, nullptr, --left); });
  if (source) call.Then([&] { return SendSurfObj(pdev, source, xlate, --left); });
  return call.Value();
}

}  // namespace

BOOL DrvBitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* targetRect,
               POINTL* sourcePoint, POINTL* maskPoint, BRUSHOBJ* brush, POINTL* brushOrigin, ROP4 rop4) {
  return Guarded(FALSE, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    using namespace bitblt_packet;
    BOOL answer;
    DEVDATA* pdev = BeginDrawing(target, EarlyAnswers{TRUE, FALSE}, &answer);
    if (pdev == nullptr) return answer;
    std::uint32_t brush_type, brush_value;
    SetBrushParms(brush, &brush_type, &brush_value);
    // Engine-rendered text: the string's area of the text surface, as a
    // surface of its own that this call owns.
    std::optional<CutOutSurface> cut;
    POINTL cut_point{};
    const bool text_bitmap = pdev->textBitmapMode == 1;
    if (text_bitmap) {
      cut.emplace();
      int status = ModifySurfObj(pdev, source, &*cut, targetRect, sourcePoint, &cut_point);
      if (status != kStatusOk) return DrawingResult(pdev, status);
      source = &cut->so;
      sourcePoint = &cut_point;
    }
    const bool clipped = ClipAnnounced(clip);
    PacketBuffer p(kSize);
    p.U32(0, BLOCK_BITBLT);
    p.Flag(kSourcePresent, source != nullptr);
    p.Flag(kMaskPresent, mask != nullptr);
    p.Flag(kClipPresent, clipped);
    p.OptionalRect(kTargetPresent, kTarget, targetRect);
    p.OptionalPoint(kSourcePointPresent, kSourcePoint, sourcePoint);
    p.OptionalPoint(kMaskPointPresent, kMaskPoint, maskPoint);
    p.U32(kBrushType, brush_type);
    p.U32(kBrushValue, brush_value);
    p.OptionalPoint(kBrushOriginPresent, kBrushOrigin, brushOrigin);
    p.U32(kRop4, rop4);
    p.Flag(kTextBitmap, text_bitmap);
    return DrawingResult(pdev, SendBlit(pdev, p, clip, mask, source, xlate));
  });
}

BOOL DrvStretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                   COLORADJUSTMENT* adjustment, POINTL* halftoneOrigin, RECTL* targetRect, RECTL* sourceRect,
                   POINTL* maskPoint, ULONG mode) {
  return Guarded(FALSE, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    using namespace stretchblt_packet;
    BOOL answer;
    DEVDATA* pdev = BeginDrawing(target, kDrawingAnswers, &answer);
    if (pdev == nullptr) return answer;
    const bool clipped = ClipAnnounced(clip);
    PacketBuffer p(kSize);
    p.U32(0, BLOCK_STRETCHBLT);
    p.Flag(kSourcePresent, source != nullptr);
    p.Flag(kMaskPresent, mask != nullptr);
    p.Flag(kClipPresent, clipped);
    p.Flag(kAdjustmentPresent, adjustment != nullptr);
    if (adjustment) StoreAdjustment(p, kAdjustment, *adjustment);
    p.OptionalPoint(kHalftoneOriginPresent, kHalftoneOrigin, halftoneOrigin);
    p.OptionalRect(kTargetPresent, kTarget, targetRect);
    p.OptionalRect(kSourceRectPresent, kSourceRect, sourceRect);
    p.OptionalPoint(kMaskPointPresent, kMaskPoint, maskPoint);
    p.U32(kMode, mode);
    return DrawingResult(pdev, SendBlit(pdev, p, clip, mask, source, xlate));
  });
}

BOOL DrvCopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* targetRect,
                 POINTL* sourcePoint) {
  return Guarded(FALSE, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    using namespace copybits_packet;
    BOOL answer;
    DEVDATA* pdev = BeginDrawing(target, kDrawingAnswers, &answer, false);
    if (pdev == nullptr) return answer;
    // The source is required, even before a failed job is asked about.
    if (source == nullptr) {
      SendKernelError(pdev, kStatusMissingObject);
      return DrawingResult(pdev, kStatusMissingObject);
    }
    if (pdev->flags & PDEV_FAILED) return TRUE;
    const bool clipped = ClipAnnounced(clip);
    PacketBuffer p(kSize);
    p.U32(0, BLOCK_COPYBITS);
    p.Flag(kClipPresent, clipped);
    p.OptionalRect(kTargetPresent, kTarget, targetRect);
    p.OptionalPoint(kSourcePointPresent, kSourcePoint, sourcePoint);
    return DrawingResult(pdev, SendBlit(pdev, p, clip, nullptr, source, xlate));
  });
}

}  // namespace gdibridge
