// Chooses the scaler for a page.
#include "devsupport/codecbox/scaler_kinds.h"

namespace codecbox {

std::unique_ptr<Scaler> CreateScaler(ScalerKind kind, std::uint32_t inWidth, std::uint32_t h, std::uint32_t v,
                                     bool scaleFast, std::uint32_t outRowBytes) {
  if (inWidth == 0 || h == 0 || v == 0) return nullptr;
  // Vertical enlargement needs no smoothing when speed is asked for.
  if (kind == ScalerKind::kSmoothingBilevel && scaleFast && v >= kScaleOne) kind = ScalerKind::kFastBilevel;
  switch (kind) {
    case ScalerKind::kSmoothingBilevel:
      return CreateSmoothingBilevelScaler(inWidth, h, v, outRowBytes);
    case ScalerKind::kFastBilevel:
      return CreateFastBilevelScaler(inWidth, h, v, outRowBytes);
    case ScalerKind::kGrey:
      return CreateGreyScaler(inWidth, 1, h, v, outRowBytes);
    case ScalerKind::kColour:
      return CreateGreyScaler(inWidth, 3, h, v, outRowBytes);
  }
  return nullptr;
}

}  // namespace codecbox
