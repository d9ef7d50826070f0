// The simulated 256-entry system palette of the display: 20 static colours
// (entries 0-9 and 246-255) and 236 entries that realised logical palettes
// claim. Realising in the foreground may take entries other palettes hold;
// in the background only free entries are taken and the rest map to the
// nearest colour. The answer is the number of system entries that changed,
// so realising the same palette twice answers 0 the second time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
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
  // A realisation that left the system palette as it was: the same palette
  // with the same entries and mode, realised again before anything changed
  // the system palette, leaves it as it is again and answers 0, so it is
  // answered without the search. A window painted a row at a time realises
  // its palette for every row.
  struct Settled {
    const PaletteObject* palette;
    std::vector<PALETTEENTRY> entries;
    bool background;
    std::uint64_t generation;
  };
  bool IsSettled(const PaletteObject* palette, const std::vector<PALETTEENTRY>& entries, bool background) const;
  UINT Search(const PaletteObject* palette, const std::vector<PALETTEENTRY>& entries, bool background);

  std::array<PALETTEENTRY, 256> entries_;
  std::array<const PaletteObject*, 256> owners_;
  std::uint64_t generation_ = 0;  // counts the changes of entries_ and owners_
  std::optional<Settled> settled_;
};

SystemPalette& TheSystemPalette();

}  // namespace lumaro::gdi
