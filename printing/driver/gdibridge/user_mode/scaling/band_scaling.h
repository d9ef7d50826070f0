// The band scaling routines of the job layouts: a band of a page drawn at its
// own size is written scaled into a destination band. One routine per
// direction and pixel layout: 1-bit black bands (1 is white, leftmost pixel in
// the most significant bit), one-plane 8-bit bands (palette indices) and
// three-plane 8-bit bands (0xFF is white). Reductions keep one-pixel lines and
// gaps visible; enlargements replicate pixels by integer factors, spreading the
// remainder with an error accumulator. Also the aspect-ratio fit of a page into
// an area.
//
// Every routine answers 0 or a negative error. A zero extent, a bitmap of the
// wrong layout, a destination area outside the destination, a reduction to a
// larger size or an enlargement to a smaller one is refused with
// kScaleBadExtent before anything is written. Working memory comes from the
// context's general memory collection; its failure is passed on.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"
#include "printing/render/bandmill/bandmill.h"

class BITMAP_OBJ;
struct VPDeviceContext;

namespace gdibridge {

inline constexpr std::int32_t kScaleBadExtent = -16;
inline constexpr std::int32_t kScaleFactorTooLarge = -14;
inline constexpr std::uint16_t kMaxKUpscaleFactor = 6;

struct Pix_2d {
  std::uint16_t width;
  std::uint16_t height;
};

// The largest size of the source's aspect that fits the area, filling the
// area's height when both fits are possible; -16 when neither is.
std::int32_t NUP_ComputeScaledDimensions(Pix_2d area, Pix_2d source, Pix_2d* result);

// 1-bit reduction of the whole source into `rect` of the destination (rows
// from rect.top, pixels from rect.left). Destination bits outside the
// rectangle are kept.
std::int32_t DownScaleKBitmap(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination,
                              const QXRECT* rect);
// 8-bit reductions (one plane, three planes) into columns rect.left to
// rect.right; the rows are written from the destination's row 0 whatever
// rect.top is (callers pass 0).
std::int32_t DownScaleIndexedBitmap(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination,
                                    const QXRECT* rect);
std::int32_t DownScaleRGBBitmap(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination,
                                const QXRECT* rect);

// Enlargements of the whole source onto the whole destination. The 1-bit one
// answers -14 when the horizontal factor passes 6.
std::int32_t VGUpscaleKBitmap(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination);
std::int32_t VGUpscaleIndexedBitmap(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination);
std::int32_t VGUpscaleRGBBitmap(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination);

// The 1-bit enlargement's expansion table for factor f: entry e expands the 4
// pixels of its low nibble (pixel 1 in bit 3), each f times, or f + 1 times
// when its bit 7 - j is set, left-aligned in 32 bits. -14 above 6, the table
// untouched then.
std::int32_t BuildVGUpscaleLUT(std::uint16_t factor, std::uint32_t table[256]);

// The poster magnifier: destination rows from firstDestRow (at most rowCount
// of them) are the source magnified P times from (firstColumn, firstRow), the
// first column used P - columnPhase times and the first row P - rowPhase
// times. The layout (1 or 3 planes of 1 bit, 1 or 3 planes of 8 bits)
// follows the source; a destination of another layout is left untouched. Phases must be
// below P.
std::int32_t UpscaleBitmap(BITMAP_OBJ* source, BITMAP_OBJ* destination, std::uint16_t factor,
                           std::uint16_t firstColumn, std::uint16_t columnPhase, std::uint16_t firstRow,
                           std::uint16_t rowPhase, std::uint16_t firstDestRow, std::uint16_t rowCount);

// The 1-bit row combiners, byte by byte over `bytes` bytes. Each byte of the
// inputs is read before the same byte of an output is written, so an output
// may be an input.
// out = ((a | b) & ~prev) | (a & b & prev)
std::int32_t QuickVDownScaleTwoRows(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out,
                                    const std::uint8_t* previous, std::uint16_t bytes);
// z = invert ? ~c : c; out1 = majority(a, b, z); out2 = a ^ b ^ z.
std::int32_t VDownScaleAnotherRow(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out1,
                                  const std::uint8_t* c, std::uint8_t* out2, BOOL invert, std::uint16_t bytes);

}  // namespace gdibridge
