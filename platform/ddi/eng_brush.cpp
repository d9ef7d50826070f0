// BRUSHOBJ_pvGetRbrush and BRUSHOBJ_pvAllocRbrush: a hatch or pattern brush
// is realised by the driver's DrvRealizeBrush on its first use in a
// document; the realisation then serves every later call and band of the
// document, and is dropped when the document ends or the device resets.
#include "platform/ddi/engine_device.h"
#include "platform/ddi/engine_objects.h"
#include "platform/ddi/engine_surface.h"
#include "platform/gdi/painter.h"

namespace lumaro::ddi {
namespace {

constexpr ULONG kMaxRealization = 1u << 20;

// A hatch as DrvRealizeBrush takes it: 8 x 8 pixels, 1 where the hatch lines
// are, aligned to the brush origin.
std::shared_ptr<gdi::Surface> HatchPattern(int hatch) {
  auto pattern = std::make_shared<gdi::Surface>(8, 8, 1, false);
  gdi::DcState dc;
  gdi::Painter painter(dc);
  gdi::BrushObject brush;
  brush.style = BS_HATCHED;
  brush.hatch = hatch;
  brush.color = RGB(255, 255, 255);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pattern->SetRaw(x, y, painter.BrushAt(brush, x, y, false) ? 1 : 0);
  return pattern;
}

}  // namespace
}  // namespace lumaro::ddi

using namespace lumaro::ddi;

PVOID BRUSHOBJ_pvGetRbrush(BRUSHOBJ* brush) {
  EngineBrush* own = EngineBrush::Of(brush);
  if (own == nullptr) return brush ? brush->pvRbrush : nullptr;
  if (brush->pvRbrush) return brush->pvRbrush;
  const BrushSpec& wanted = own->wanted;
  bool patterned = wanted.kind == BrushSpec::Kind::Hatch || (wanted.kind == BrushSpec::Kind::Pattern && wanted.pattern);
  if (!own->device || !patterned || own->realizing) return nullptr;
  EngineDevice& device = *own->device;
  auto& realized = device.Realizations().realized;
  std::vector<uint64_t> key = own->Key();
  if (auto it = realized.find(key); it != realized.end()) return brush->pvRbrush = it->second.data();
  auto realize = device.Module().Get<PFN_DrvRealizeBrush>(INDEX_DrvRealizeBrush);
  if (!realize) return nullptr;
  bool hatch = wanted.kind == BrushSpec::Kind::Hatch;
  std::shared_ptr<lumaro::gdi::Surface> pixels =
      hatch ? HatchPattern(wanted.hatch) : std::make_shared<lumaro::gdi::Surface>(*wanted.pattern);
  TemporarySurface pattern(pixels);
  std::unique_ptr<EngineXlate> xlate;
  if (hatch) {
    xlate = std::make_unique<EngineXlate>(wanted.background, wanted.color, device.Colors());
  } else {
    std::vector<COLORREF> colors;
    if (pixels->BitsPerPixel() == 1) colors = {wanted.foreground, wanted.background};
    xlate = std::make_unique<EngineXlate>(*pixels, colors, device.Colors());
  }
  own->realizing = true;
  own->pending.clear();
  BOOL ok = realize(brush, device.Surface(), pattern.Object(), nullptr, xlate->Object(),
                    hatch ? static_cast<ULONG>(wanted.hatch) : HS_PATTERN);
  own->realizing = false;
  if (!ok || own->pending.empty()) return nullptr;
  auto& stored = realized[key];
  stored = std::move(own->pending);
  return brush->pvRbrush = stored.data();
}

PVOID BRUSHOBJ_pvAllocRbrush(BRUSHOBJ* brush, ULONG size) {
  EngineBrush* own = EngineBrush::Of(brush);
  if (own == nullptr || size == 0 || size > kMaxRealization) return nullptr;
  if (own->realizing || !own->device) {
    own->pending.assign(size, 0);
    return own->pending.data();
  }
  auto& loose = own->device->Realizations().loose;
  loose.emplace_back(size, 0);
  return loose.back().data();
}
