// The 16-bit drawing interface's output entry: every pen-and-brush drawing
// call arrives here and leaves through the current page, described in the
// scanning pass and recorded in the recording pass.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi_types.h"
#include "printing/driver/gdibridge/user_mode/drawing/physical_objects.h"

namespace gdibridge {

// Output styles.
inline constexpr std::int16_t kStyleScanLines = 4;
inline constexpr std::int16_t kStyleRectangle = 6;
inline constexpr std::int16_t kStylePolyline = 18;
inline constexpr std::int16_t kStyleWindingPolygon = 20;
inline constexpr std::int16_t kStyleAlternatePolygon = 22;
inline constexpr std::int16_t kStyleScanGroupBegin = 80;
inline constexpr std::int16_t kStyleScanGroupEnd = 81;
inline constexpr std::int16_t kStylePenPolygon = 999;

// Binary raster operations.
inline constexpr std::int16_t kRop2Black = 1;
inline constexpr std::int16_t kRop2NotCopyPen = 4;
inline constexpr std::int16_t kRop2Not = 6;
inline constexpr std::int16_t kRop2Nop = 11;
inline constexpr std::int16_t kRop2CopyPen = 13;
inline constexpr std::int16_t kRop2White = 16;

// The page's answer; 1 for a call that needs no drawing; 0 on failure (the
// job's sticky error is then negative).
std::int32_t Output(DeviceContext* context, std::int16_t style, std::int16_t count, const QXPOINT* points,
                    GOPPEN* pen, GOPBRUSH* brush, DRAWMODE* mode, const QXRECT* clip, const QXPENSTYLE* penStyle);
// A device-independent bitmap: `bits` of `bitsSize` bytes after `header`
// and its colour table; the source y counts rows from the bottom. The rows
// drawn (the target height), 0 on failure, 0xFFFF (-1) for a mirrored image.
// brushImage: the image is drawn through the brush.
std::int16_t StretchDIBitsWin16(DeviceContext* context, std::int32_t getFlag, std::int16_t x, std::int16_t y,
                                std::int16_t width, std::int16_t height, std::int16_t sourceX, std::int16_t sourceY,
                                std::int16_t sourceWidth, std::int16_t sourceHeight, const void* bits,
                                const BITMAPINFOHEADER* header, std::uint32_t usage, std::uint32_t rop, GOPBRUSH* brush,
                                DRAWMODE* mode, const QXRECT* clip, std::int32_t brushImage, std::uint32_t bitsSize);
// Whether the brush draws only black and white, and whether it paints white.
void IsBrushBlackWhite(const GOPBRUSH* brush, const DRAWMODE* mode, std::uint32_t rop, int useRop,
                       std::int32_t* blackWhite, std::int32_t* paintsWhite);

}  // namespace gdibridge
