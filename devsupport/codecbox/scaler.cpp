// Chooses the scaler for a page.
#include "devsupport/codecbox/scaler.h"

namespace codecbox {

std::unique_ptr<Scaler> CreateScaler(ScalerKind, std::uint32_t, std::uint32_t, std::uint32_t, bool,
                                     std::uint32_t) {
  return nullptr;
}

}  // namespace codecbox
