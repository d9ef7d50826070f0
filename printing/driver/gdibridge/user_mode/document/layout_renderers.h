// What the N-up, poster and VIEWGROW page renderers share: band bitmaps they
// own, the row count the virtual printer takes as a band's height, band
// heights scaled with their correction row, the black plane's values derived
// from the colour plane's, and the sending of a band.
//
// Everything is computed in 32 bits; a value that ends in a 16-bit field (a
// bitmap's extent, a band offset, a destination rectangle) and does not fit
// it is refused with -16 instead of wrapping.
#pragma once

#include <cstdint>
#include <memory>

#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/page_types.h"
#include "printing/render/bandmill/bandmill.h"

struct VPDeviceContext;

namespace gdibridge {

struct DeviceContext;
class Document;

namespace layout {

inline constexpr std::int32_t kUnitsPerInch = 2400;  // blank-band distances
inline constexpr std::int32_t kNotFitting = -16;

using BandBitmap = std::unique_ptr<BITMAP_OBJ>;

// A white band bitmap; -16 for an extent of 0 or past 16 bits, the
// bitmap's own error otherwise.
std::int32_t MakeBandBitmap(DeviceContext* context, std::uint32_t width, std::uint32_t rows, std::uint16_t planes,
                            std::uint16_t bitsPerPixel, BandBitmap* out);
void SetRows(BITMAP_OBJ* bitmap, std::uint32_t rows);
std::uint32_t RowsOf(const BITMAP_OBJ* bitmap);
void FillWhite(BITMAP_OBJ* bitmap);

// A page's band heights scaled to an output height: every band but the last
// `height` rows, one fewer from band `shorterFrom` on (the correction row),
// the last band `lastHeight` rows.
struct ScaledBands {
  std::uint32_t height = 0;
  std::uint32_t shorterFrom = 0;  // 0: no correction
  std::uint32_t lastHeight = 0;
  std::uint32_t Rows(std::uint32_t band) const { return height - (shorterFrom != 0 && band >= shorterFrom ? 1 : 0); }
};
ScaledBands ScaleBandHeights(std::uint32_t bandHeight, std::uint32_t lastBandHeight, std::uint32_t bandCount,
                             std::uint32_t sourceHeight, std::uint32_t outHeight);

// A value of the leading plane in the other plane's pixels: times the
// ratio of their resolutions, exact when the ratio is not whole (a black
// plane coarser than colour would otherwise vanish).
inline std::uint32_t ByRatio(std::uint32_t value, std::uint32_t to, std::uint32_t from) {
  return from == 0 ? 0 : static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) * to / from);
}

inline bool FitsI16(std::int64_t value) { return value >= 0 && value <= INT16_MAX; }

// A scaling routine of one 1-bit plane run over each plane of a band of
// three 1-bit planes (the colour of a print mode of one bit per dye),
// through single-plane copies; the destination's pixels outside what the
// routine writes are kept.
using OnePlaneScaling = std::int32_t (*)(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination,
                                         const QXRECT* rect);
std::int32_t ScaleEachPlane(DeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination, const QXRECT* rect,
                            OnePlaneScaling scaling);
// Adapts the 1-bit enlargement, which takes no rectangle.
std::int32_t EnlargeKPlane(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination, const QXRECT*);

// Both planes' bands sent as bitmaps at their row offsets; -16 for an offset
// past 16 bits.
std::int32_t SendBitmaps(DeviceContext* context, Document* document, PUBLICPAGEDATA* description,
                         BITMAP_OBJ* colour, const std::uint16_t colourRes[2], std::uint32_t colourOffset,
                         BITMAP_OBJ* black, const std::uint16_t blackRes[2], std::uint32_t blackOffset);

// Clears the context's band pointers however a page ends; the bitmaps
// themselves belong to the renderer's BandBitmaps.
struct ContextBands {
  DeviceContext* context;
  ~ContextBands();
};

// The end of a renderer: a band that failed to render is the result when
// nothing else failed; a failure other than the user's cancel becomes the
// job's sticky error.
std::int32_t FinishLayoutPage(DeviceContext* context, std::int32_t result, std::int32_t bandFailure);

// A band rendered by the page object: a failure is kept for the page's
// result and the job's sticky error, and the page goes on.
void NoteBandFailure(DeviceContext* context, std::int32_t rendered, std::int32_t* bandFailure);

}  // namespace layout
}  // namespace gdibridge
