// Surfaces brought into the 16-bit interface's form: at most 24 bits per
// pixel, blue-green-red, bottom-up rows, and mirrored rows on request.
#pragma once

#include <cstdint>
#include <memory>

#include "printing/driver/gdibridge/user_mode/ddi_objects.h"

namespace gdibridge {

// Bitmap formats of OURSURFOBJ.
inline constexpr std::uint32_t kBmf1Bpp = 1;
inline constexpr std::uint32_t kBmf4Bpp = 2;
inline constexpr std::uint32_t kBmf8Bpp = 3;
inline constexpr std::uint32_t kBmf16Bpp = 4;
inline constexpr std::uint32_t kBmf24Bpp = 5;
inline constexpr std::uint32_t kBmf32Bpp = 6;
inline constexpr std::uint32_t kBmf4Rle = 7;
inline constexpr std::uint32_t kBmf8Rle = 8;
// OURSURFOBJ::flags.
inline constexpr std::uint16_t kSurfTopDown = 0x1;

std::uint16_t BMFtoBPP(std::uint32_t format);
std::uint16_t BMFtoCompression(std::uint32_t format);

// Whether the surface's rows fit its bits: a stride of at least the row's
// bytes, stride x height within the size. Compressed surfaces pass.
bool SurfaceRowsFit(const OURSURFOBJ& surface);

// Normalises the surface. A 16-bit surface becomes a new 24-bit one in
// `converted`; the others are fixed in place and `converted` stays empty;
// the bits of a proxy of the bound image server are left as they are.
// False, with nothing changed, for a surface whose rows do not fit its bits
// or when memory cannot be had.
bool FixSurf(OURSURFOBJ* surface, std::unique_ptr<OURSURFOBJ>* converted, const ISSDATA* server = nullptr);
// Exchanges red and blue (of 24-bit pixels, else of the palette) when the
// swap flag asks, and clears it.
void FixSurfColors(OURSURFOBJ* surface);
// Turns a top-down surface bottom-up and clears its flag.
void FixTopdownSurf(OURSURFOBJ* surface);
// Flips the rows and/or reverses each row's pixels (1, 4, 8, 24 bits).
void FixMirrorSurf(OURSURFOBJ* surface, bool flip, bool mirror);

// The pixel conversions, apart for benchmarks: `count` 16-bit pixels of the
// layout into 3-byte pixels; `count` 4-byte pixels into 3 bytes, in place.
void Convert16To24(const std::uint8_t* from, std::uint8_t* to, std::size_t count, std::uint16_t layout);
void Convert32To24(std::uint8_t* row, std::size_t count);

}  // namespace gdibridge
