// Realising a pattern brush: a 4-byte realisation holding the brush's
// number, and the brush packet with its pattern and mask surfaces. Both
// sides number brushes in the order they are realised, so the number is the
// brush's position in the user-mode side's list for the job.
#include <cstring>

#include "printing/driver/gdibridge/kernel_mode/drawing.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/driver/gdibridge/kernel_mode/entry_guard.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/packets/sub_blocks.h"
#include "printing/driver/gdibridge/packets/transport.h"

namespace gdibridge {
namespace {

constexpr ULONG kFirstPatternHatch = 6;  // hatch styles 0 to 5 are the engine's hatches
constexpr ULONG kDefaultColor1 = 0;
constexpr ULONG kDefaultColor2 = 0xFFFFFF;

// The hatch's two colours from the brush's colour translation.
void HatchColors(XLATEOBJ* xlate, ULONG* first, ULONG* second) {
  *first = kDefaultColor1;
  *second = kDefaultColor2;
  if (xlate == nullptr) return;
  const bool indexed = xlate->iSrcType == PAL_INDEXED;
  ULONG count = indexed ? XLATEOBJ_cGetPalette(xlate, XO_SRCPALETTE, 0, nullptr) : xlate->cEntries;
  if (count != 2) return;
  if (indexed) {
    ULONG palette[2] = {};
    if (XLATEOBJ_cGetPalette(xlate, XO_SRCPALETTE, 2, palette) == 2) {
      *first = palette[0];
      *second = palette[1];
    }
  } else if (xlate->pulXlate != nullptr) {
    *first = xlate->pulXlate[1];
    *second = xlate->pulXlate[0];
  }
}

}  // namespace

BOOL DrvRealizeBrush(BRUSHOBJ* brush, SURFOBJ* target, SURFOBJ* pattern, SURFOBJ* mask, XLATEOBJ* xlate,
                     ULONG hatch) {
  return Guarded(FALSE, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    using namespace brush_packet;
    BOOL answer;
    DEVDATA* pdev = BeginDrawing(target, kDrawingAnswers, &answer);
    if (pdev == nullptr) return answer;
    // Only a pattern that has no realisation yet is realised.
    if (brush == nullptr || brush->iSolidColor != kNotSolidColor || brush->pvRbrush != nullptr) return TRUE;
    void* realization = BRUSHOBJ_pvAllocRbrush(brush, sizeof(std::uint32_t));
    if (realization == nullptr) {
      SendKernelError(pdev, kStatusMissingObject);
      return DrawingResult(pdev, kStatusMissingObject);
    }
    brush->pvRbrush = realization;
    const std::uint32_t number = pdev->nextBrushId++;
    std::memcpy(realization, &number, sizeof number);

    const bool is_pattern = hatch >= kFirstPatternHatch;
    const bool has_mask = mask != nullptr && mask->pvBits != nullptr && mask->cjBits != 0;
    ULONG first = 0, second = 0;
    if (!is_pattern) HatchColors(xlate, &first, &second);
    PacketBuffer p(kSize);
    p.U32(0, BLOCK_BRUSH);
    p.U32(kHatch, hatch);
    p.U32(kColor1, first);
    p.U32(kColor2, second);
    p.Flag(kMaskPresent, has_mask);
    std::uint16_t left = static_cast<std::uint16_t>((is_pattern ? 1 : 0) + (has_mask ? 1 : 0));
    CallStatus call;
    call.Then([&] { return SendPacketToUserMode(pdev, p.data(), kSize, left, TRUE); });
    if (is_pattern) call.Then([&] { return SendSurfObj(pdev, pattern, xlate, --left); });
    if (has_mask) call.Then([&] { return SendSurfObj(pdev, mask, nullptr, --left); });
    return DrawingResult(pdev, call.Value());
  });
}

}  // namespace gdibridge
