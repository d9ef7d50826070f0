// The page palette: the colours a page uses, collected while it is scanned so
// that the band planning can count them and the recording pass can draw an
// 8-bit colour page in palette indices.
//
// The palette is the current page description's 256 entries (0x00BBGGRR):
// entry 0 black, 255 white, free entries 0xFFFFFFFF. It is symmetric: a colour
// placed at index i (1 to 127) has its complement at 255 - i. Results are
// tagged, 0x11000000 | index; black and white are answered as themselves.
#pragma once

#include <cstdint>

#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

inline constexpr std::uint32_t kPaletteTag = 0x11000000;
inline constexpr std::uint32_t kPaletteOverflow = 0xFFFFFFFF;  // -1: no room for another colour
inline constexpr std::uint16_t kPaletteFull = 128;             // allocCount of a full palette

// Enters the colour when it is new: its tagged index; 0 for black, 0xFFFFFF
// for white, kPaletteOverflow when the palette overflows (colour tracking
// stops), 0 when it is full. 0 without a current page.
std::uint32_t GetPaletteIndex(DeviceContext* context, std::uint32_t colour);
// Looks a colour up without entering it: its tagged index, or 0.
std::uint32_t GetUsedPaletteIndex(DeviceContext* context, std::uint32_t colour);
// Sets (never clears) the flags the colour calls for: equal red, green and
// blue are grey, levels 0 and 255 black-and-white; anything else colour.
void AnalyzeColor(std::uint32_t colour, std::uint8_t* black, std::uint8_t* grey, std::uint8_t* colourFlag);
// Empties the palette's bookkeeping and enters 0x010000, so that index 1 and
// its complement are taken before anything is drawn.
void ResetPagePalette(DeviceContext* context);

}  // namespace gdibridge
