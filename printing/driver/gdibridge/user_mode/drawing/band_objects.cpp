// The band renderer's realisations of the physical pens and brushes, one per
// logical page kind and variant. Colours are made fit for the logical page:
// palette indices on an 8-bit palette page (kind 2), white for the white-out
// variant 3, and black as 0x010000 elsewhere, so that the colour page never
// takes it for the black page's ink.
#include <new>

#include "printing/common/cs_mem_collection.h"
#include "printing/driver/gdibridge/user_mode/drawing/physical_objects.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"

namespace gdibridge {
namespace {

constexpr int kPalettePageKind = 2;
constexpr int kWhiteOutVariant = 3;
constexpr std::uint32_t kNearBlack = 0x010000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint32_t NotBlack(std::uint32_t colour) { return (colour & kWhite) == 0 ? kNearBlack : colour; }

std::uint32_t ForPage(DeviceContext* context, int kind, int mode, std::uint32_t colour) {
  if (kind == kPalettePageKind) return GetUsedPaletteIndex(context, NotBlack(colour));
  if (mode == kWhiteOutVariant) return kWhite;
  return NotBlack(colour);
}

// Every pixel of a three-plane pattern in the page's colours: a palette
// index in all three planes on a palette page, white in the white-out
// variant, and black as 0x010000 (1 in the third plane) elsewhere.
void FitPatternColours(DeviceContext* context, int kind, int mode, PatternBitmap* pattern) {
  for (int y = 0; y < pattern->descriptor.bmHeight; ++y) {
    std::uint8_t* planes[3] = {pattern->Row(y, 0), pattern->Row(y, 1), pattern->Row(y, 2)};
    for (int x = 0; x < pattern->descriptor.bmWidth; ++x) {
      const std::uint32_t colour = PatternPixel(pattern->descriptor, x, y);
      if (kind == kPalettePageKind) {
        const auto index = static_cast<std::uint8_t>(GetUsedPaletteIndex(context, NotBlack(colour)));
        planes[0][x] = planes[1][x] = planes[2][x] = index;
      } else if (mode == kWhiteOutVariant) {
        planes[0][x] = planes[1][x] = planes[2][x] = 255;
      } else if (colour == 0) {
        planes[2][x] = 1;
      }
    }
  }
}

// Sets the page description's imaging mode for the length of a realisation.
struct ImagingModeFor {
  DeviceContext* context;
  std::uint16_t saved;
  ImagingModeFor(DeviceContext* c, int mode) : context(c), saved(c->pageData != nullptr ? c->pageData->imagingMode : 0) {
    if (context->pageData != nullptr) context->pageData->imagingMode = static_cast<std::uint16_t>(mode);
  }
  ~ImagingModeFor() {
    if (context->pageData != nullptr) context->pageData->imagingMode = saved;
  }
};

template <class Physical>
Physical* Realise(RBPAGEHANDLE* page, DeviceContext* context, std::int16_t type, const void* logical) {
  const RBPROCTABLE& procs = context->driverData->rbProcs;
  if (procs.RBRealizeObject == nullptr || page == nullptr || context->memory == nullptr) return nullptr;
  procs.RBRealizeObject(page, context, type, logical, nullptr, nullptr);  // its size; the type is ours
  void* block = nullptr;
  if (const std::int32_t result = context->memory->NewBlockPtrA(sizeof(Physical), 1, &block, nullptr, 0);
      result != 0) {
    context->drawError = result < 0 ? result : -3;
    return nullptr;
  }
  auto* physical = new (block) Physical{};
  if (procs.RBRealizeObject(page, context, type, logical, physical, nullptr) == 0) {
    physical->~Physical();
    context->memory->DeleteBlockPtr(block);
    return nullptr;
  }
  return physical;
}

}  // namespace

RBPHYSPEN* CreateRBPen(RBPAGEHANDLE* page, DeviceContext* context, int kind, int mode, GOPPEN* pen) {
  const int slot = kind * 4 + mode;
  if (pen == nullptr || slot < 0 || slot >= kRealisationSlots || context->driverData == nullptr) return nullptr;
  if (pen->realisations[slot] != nullptr) return pen->realisations[slot];
  ImagingModeFor imaging(context, mode);
  tagLOGPEN logical = pen->logical;
  logical.lopnColor = ForPage(context, kind, mode, logical.lopnColor);
  pen->realisations[slot] = Realise<RBPHYSPEN>(page, context, kObjPen, &logical);
  return pen->realisations[slot];
}

RBPHYSBRUSH* CreateRBBrush(RBPAGEHANDLE* page, DeviceContext* context, int kind, int mode, GOPBRUSH* brush) {
  const int slot = kind * 4 + mode;
  if (brush == nullptr || slot < 0 || slot >= kRealisationSlots || context->driverData == nullptr) return nullptr;
  if (brush->realisations[slot] != nullptr) return brush->realisations[slot];
  ImagingModeFor imaging(context, mode);
  RBLOGBRUSH logical{brush->logical, nullptr};
  LOGBRUSH16& l = logical.logical;
  std::unique_ptr<PatternBitmap> fitted;  // the pattern in the page's colours, for this realisation only
  if (l.lbStyle == kBrushStyleSolid || l.lbStyle == kBrushStyleHatched) {
    l.lbColor = ForPage(context, kind, mode, l.lbColor);
    if (l.lbStyle == kBrushStyleHatched) SetBrushBackground(&l, ForPage(context, kind, mode, BrushBackground(l)));
  } else if (l.lbStyle == kBrushStylePattern) {
    if (brush->pattern == nullptr) return nullptr;
    const QXBITMAP& pattern = brush->pattern->descriptor;
    logical.pattern = &pattern;
    if (IsThreeBytePlanes(pattern)) {
      fitted = CopyPattern(pattern);
      if (!fitted) {
        context->drawError = -3;
        return nullptr;
      }
      FitPatternColours(context, kind, mode, fitted.get());
      logical.pattern = &fitted->descriptor;
    } else if (kind != kPalettePageKind && mode == kWhiteOutVariant) {
      l = LOGBRUSH16{};
      l.lbStyle = kBrushStyleSolid;
      l.lbColor = kWhite;
      logical.pattern = nullptr;
    }
  }
  brush->realisations[slot] = Realise<RBPHYSBRUSH>(page, context, kObjBrush, &logical);
  return brush->realisations[slot];
}

}  // namespace gdibridge
