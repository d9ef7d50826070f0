/*
 * Builds the halftone palette on the first call and returns that same table afterwards. The four
 * loops fill 10 + 216 + 20 + 10 = 256 entries in index order.
 */
#include "platform/gdi/palette_tables.h"

namespace lumaro::gdi {

const std::array<PALETTEENTRY, 256>& HalftonePaletteEntries() {
  static const std::array<PALETTEENTRY, 256> table = [] {
    std::array<PALETTEENTRY, 256> t{};
    auto entry = [](COLORREF c) { return PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0}; };
    int n = 0;
    for (int i = 0; i < 10; ++i) t[n++] = entry(kStaticColors[i]);
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          t[n++] = PALETTEENTRY{static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0};
    for (int i = 0; i < 20; ++i) {
      // Runs from 12 to 242, leaving out black and white, which the cube already holds.
      BYTE v = static_cast<BYTE>((i + 1) * 255 / 21);
      t[n++] = PALETTEENTRY{v, v, v, 0};
    }
    for (int i = 10; i < 20; ++i) t[n++] = entry(kStaticColors[i]);
    return t;
  }();
  return table;
}

}  // namespace lumaro::gdi
