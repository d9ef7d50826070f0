// Fixed colour tables: the 20 static colours of the system palette, the 16
// colours of a 4-bit bitmap, and the 256-entry halftone palette.
#pragma once

#include <array>

#include "platform/gdi/gdi_types.h"

namespace lumaro::gdi {

// Entries 0-9 and 246-255 of the system palette.
inline constexpr std::array<COLORREF, 20> kStaticColors = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
    RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};

inline constexpr std::array<COLORREF, 16> kVgaColors = {
    RGB(0, 0, 0),     RGB(128, 0, 0),     RGB(0, 128, 0),   RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128),
    RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255),   RGB(0, 255, 255), RGB(255, 255, 255)};

// System-palette index of static colour i (0-19).
constexpr int StaticColorSlot(int i) { return i < 10 ? i : 236 + i; }

// The static colours first and last, a 6x6x6 colour cube and 20 greys between.
const std::array<PALETTEENTRY, 256>& HalftonePaletteEntries();

}  // namespace lumaro::gdi
