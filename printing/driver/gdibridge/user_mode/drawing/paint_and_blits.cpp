// The engine's paint and pattern blits on the 16-bit interface: each clip
// rectangle becomes a rectangle output with the call's brush, a pattern
// brush's surface made its 8 x 8 pattern. Blits with a source come with the
// image drawing: until then they draw nothing.
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"

namespace gdibridge {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLeaveDestination = 0x00AA0029;
constexpr std::uint32_t kPatternCopyIndex = 0xF0;

// A physical brush for the length of one call.
struct Brush16 {
  DeviceContext* context;
  GOPBRUSH brush;
  bool made = false;
  Brush16(DeviceContext* c, const OURBRUSHOBJ* engine) : context(c) {
    if (engine == nullptr) return;
    RBLOGBRUSH in{};
    LOGBRUSH16& logical = in.logical;
    std::unique_ptr<PatternBitmap> pattern;  // the realised brush keeps a copy
    if (engine->kind == kBrushHatch) {
      logical.lbStyle = kBrushStyleHatched;
      logical.lbColor = engine->color1;
      logical.lbHatch = static_cast<std::uint16_t>(engine->hatch);
      SetBrushBackground(&logical, engine->color2);
    } else if (engine->kind == kBrushPattern) {
      logical.lbStyle = kBrushStylePattern;
      pattern = GetNTBrushBitmap(engine);
      if (!pattern) return;
      in.pattern = &pattern->descriptor;
    } else {
      logical.lbStyle = kBrushStyleSolid;
      logical.lbColor = engine->solidColor;
    }
    made = RealizeObject(context, kObjBrush, &in, &brush, nullptr) != 0;
  }
  ~Brush16() {
    if (made) RealizeObject(context, kObjDeleteBrush, nullptr, &brush, nullptr);
  }
  GOPBRUSH* get() { return made ? &brush : nullptr; }
};

DRAWMODE ModeFor(const OURBRUSHOBJ* brush) {
  DRAWMODE mode{};
  if (brush != nullptr) {
    mode.bkColor = mode.LbkColor = brush->kind == kBrushHatch ? brush->color2 : kWhite;
    mode.TextColor = mode.LTextColor = brush->kind == kBrushHatch ? brush->color1 : brush->solidColor;
  } else {
    mode.bkColor = mode.LbkColor = kWhite;
    mode.TextColor = mode.LTextColor = 0;
  }
  return mode;
}

}  // namespace

// The physical pen of an engine brush's solid colour; FreePen16 gives it back.
bool GetPen16(DeviceContext* context, const OURBRUSHOBJ* brush, GOPPEN* pen) {
  if (brush == nullptr || RealizeObject(context, kObjPen, nullptr, nullptr, nullptr) == 0) return false;
  tagLOGPEN logical{0, 0, 0, brush->solidColor};
  return RealizeObject(context, kObjPen, &logical, pen, nullptr) != 0;
}

void FreePen16(DeviceContext* context, GOPPEN* pen) { RealizeObject(context, kObjDeletePen, nullptr, pen, nullptr); }

BOOL UMPaint(DeviceContext* context, OURCLIPOBJ* clip, OURBRUSHOBJ* brush, const POINTL*, DWORD mix) {
  if (clip == nullptr) return TRUE;
  Brush16 physical(context, brush);
  DRAWMODE mode = ModeFor(brush);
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
              const POINTL* sourcePoint, const POINTL*, OURBRUSHOBJ* brush, const POINTL*, DWORD rop4, DWORD) {
  std::uint32_t index = (dwROP4toROP3_FG(rop4) >> 16) & 0xFF;
  const bool usesSource = ((index & 0x33) << 2) != (index & 0xCC);
  if (usesSource) {
    if (source == nullptr || sourcePoint == nullptr) return FALSE;
    return TRUE;  // transfers of a source come with the image drawing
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
  Brush16 physical(context, brush);
  DRAWMODE mode = ModeFor(brush);
  mode.Rop2 = static_cast<std::int16_t>((((index >> 2) & 0x0C) | 1) + (index & 3));
  mode.bkMode = dwROP4toROP3_BG(rop4) == kLeaveDestination ? kBkTransparent : kBkOpaque;
  const QXPOINT corners[2] = {{static_cast<std::int16_t>(target->left), static_cast<std::int16_t>(target->top)},
                              {static_cast<std::int16_t>(target->right), static_cast<std::int16_t>(target->bottom)}};
  QXRECT r;
  if (clip == nullptr) {
    Output(context, kStyleRectangle, 2, corners, nullptr, physical.get(), &mode, nullptr, nullptr);
    return TRUE;
  }
  for (std::uint32_t i = 0; GetClipRect(clip, i, &r) != nullptr; ++i)
    Output(context, kStyleRectangle, 2, corners, nullptr, physical.get(), &mode, &r, nullptr);
  return TRUE;
}

}  // namespace gdibridge
