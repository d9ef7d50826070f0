// What the drawing calls need to map the engine's objects onto the 16-bit
// drawing interface: clip rectangles, 16-bit coordinates, mixes and raster
// operations.
#pragma once

#include <cstdint>

#include "printing/driver/gdibridge/user_mode/ddi_objects.h"

namespace gdibridge {

inline constexpr std::int16_t kBkTransparent = 1;
inline constexpr std::int16_t kBkOpaque = 2;

// Clamped to -32768 ... 32767.
std::int16_t Safe32to16(std::int32_t value);
// The product of two 16-bit values, clamped likewise.
std::int16_t SafeScaleSigned16(std::int16_t a, std::int16_t b);
// Rectangle `index` of the clip record in 16 bits, or null past its end.
QXRECT* GetClipRect(const OURCLIPOBJ* clip, std::uint32_t index, QXRECT* out);
// The mix's low byte is the raster operation; a background operation of
// 0x0B (leave the destination) is a transparent background. False, with the
// mode unchanged, for an operation outside 1 to 16, which the band
// renderer's operation table does not hold.
bool GetRop2AndBKModeFromMix(std::uint32_t mix, DRAWMODE* mode);
// The ternary raster operation code of the four-operand operation's
// foreground (its low byte) and background (its second byte): the index in
// bits 16 to 23, the operation's code in the low word.
std::uint32_t dwROP4toROP3_FG(std::uint32_t rop4);
std::uint32_t dwROP4toROP3_BG(std::uint32_t rop4);

}  // namespace gdibridge
