// The engine's paint and pattern blits on the 16-bit interface: each clip
// rectangle becomes a rectangle output with the call's brush, a pattern
// brush's surface made its 8 x 8 pattern; blits with a source draw it as an
// image through the brush.
//
// Mended: the pattern blit's rectangle is clamped to 16 bits, and a brush
// that cannot be realised fails the call instead of drawing black.
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/call_objects.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/image_blits.h"
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"

namespace gdibridge {
namespace {

constexpr std::uint32_t kLeaveDestination = 0x00AA0029;
constexpr std::uint32_t kPatternCopyIndex = 0xF0;
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

BOOL UMPaint(DeviceContext* context, OURCLIPOBJ* clip, OURBRUSHOBJ* brush, const POINTL*, DWORD mix) {
  if (clip == nullptr) return TRUE;
  Brush16 physical(context, brush);
  if (physical.failed()) return FALSE;
  DRAWMODE mode = DrawModeFor(brush);
  if (!GetRop2AndBKModeFromMix(mix, &mode)) return FALSE;
  DRIVERDATA* data = context->driverData;
  DDIPage* page = CurrentDDIPage(context);
  PSObject area;
  if (data != nullptr && !data->scanPass && page != nullptr && clip->rectCount > 0) {
    // One question of the scan information for the union of the rectangles.
    QXRECT r;
    GetClipRect(clip, 0, &r);
    area.left = r.left, area.top = r.top, area.right = r.right, area.bottom = r.bottom;
    for (std::uint32_t i = 1; GetClipRect(clip, i, &r) != nullptr; ++i) {
      area.left = std::min(area.left, r.left), area.top = std::min(area.top, r.top);
      area.right = std::max(area.right, r.right), area.bottom = std::max(area.bottom, r.bottom);
    }
    if (PSIGetAreaInfo(page->pageScanInfo, &area, context, &page->pageData) < 0) area.hasBlack = area.hasColor = 1;
    data->paintArea = &area;
  }
  QXRECT r;
  for (std::uint32_t i = 0; GetClipRect(clip, i, &r) != nullptr; ++i) {
    const QXPOINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    Output(context, kStyleRectangle, 2, corners, nullptr, physical.get(), &mode, nullptr, nullptr);
  }
  if (data != nullptr) data->paintArea = nullptr;
  return TRUE;
}

BOOL UMBitBlt(DeviceContext* context, OURSURFOBJ* source, OURSURFOBJ*, OURCLIPOBJ* clip, const RECTL* target,
              const POINTL* sourcePoint, const POINTL*, OURBRUSHOBJ* brush, const POINTL*, DWORD rop4,
              DWORD textBitmap) {
  std::uint32_t index = (dwROP4toROP3_FG(rop4) >> 16) & 0xFF;
  const bool usesSource = ((index & 0x33) << 2) != (index & 0xCC);
  if (usesSource) {
    if (source == nullptr || sourcePoint == nullptr) return FALSE;
  } else {
    source = nullptr;  // the operation ignores it
  }
  OURBRUSHOBJ fill{};
  if (index == 0x00 || index == 0xFF) {
    fill.kind = kBrushSolid;
    fill.solidColor = index == 0x00 ? 0 : kWhite;
    brush = &fill;
    index = kPatternCopyIndex;
  } else if (((index & 0x0F) << 4) == (index & 0xF0)) {
    brush = nullptr;  // the operation ignores the pattern
  } else if (brush == nullptr) {
    return TRUE;
  }
  if (target == nullptr) return FALSE;
  if (source != nullptr)
    return BlitSource(context, source, clip, *target, *sourcePoint, brush, dwROP4toROP3_FG(rop4), textBitmap) ? TRUE
                                                                                                              : FALSE;
  Brush16 physical(context, brush);
  if (physical.failed()) return FALSE;
  DRAWMODE mode = DrawModeFor(brush);
  mode.Rop2 = static_cast<std::int16_t>((((index >> 2) & 0x0C) | 1) + (index & 3));
  mode.bkMode = dwROP4toROP3_BG(rop4) == kLeaveDestination ? kBkTransparent : kBkOpaque;
  // Clamped like every other coordinate, so that a rectangle past the
  // 16-bit range stops at its edge rather than wrapping across the page.
  const QXPOINT corners[2] = {{Safe32to16(target->left), Safe32to16(target->top)},
                              {Safe32to16(target->right), Safe32to16(target->bottom)}};
  ForEachClip(clip, [&](const QXRECT* r) {
    Output(context, kStyleRectangle, 2, corners, nullptr, physical.get(), &mode, r, nullptr);
  });
  return TRUE;
}

}  // namespace gdibridge
