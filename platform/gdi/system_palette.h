// The simulated 256-entry system palette of the display: 20 static colours
// (entries 0-9 and 246-255) and 236 entries that realised logical palettes
// claim. Realising in the foreground may take entries other palettes hold;
// in the background only free entries are taken and the rest map to the
// nearest colour. The answer is the number of system entries that changed,
// so realising the same palette twice answers 0 the second time.
#pragma once

#include <array>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace lumaro::gdi {

struct PaletteObject;

class SystemPalette {
 public:
  SystemPalette();
  UINT Realize(const PaletteObject* palette, const std::vector<PALETTEENTRY>& entries, bool background);
  void Forget(const PaletteObject* palette);
  PALETTEENTRY Entry(int i) const { return entries_[i]; }
  void Reset();

 private:
  std::array<PALETTEENTRY, 256> entries_;
  std::array<const PaletteObject*, 256> owners_;
};

SystemPalette& TheSystemPalette();

}  // namespace lumaro::gdi
