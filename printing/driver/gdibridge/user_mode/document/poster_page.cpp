// The poster page renderer: one registered page cut into P x P tiles, each
// enlarged P times onto a sheet of its own, tile row by tile row, left to
// right, with optional cut lines and corner ticks. A tile's bands are the
// page's bands that its rows cross, each rendered at full size and
// magnified into one tile band.
//
// Rows are counted on the magnified page: band k of a plane covers rows
// k x B x P to (k + 1) x B x P, tile row i rows i x h to (i + 1) x h, and a
// tile band holds what the two share. Where a tile row begins and ends in
// different bands this is the start and end rule of the tile rows; it also
// holds a tile row that lies inside one band (P large beside the band
// count), which would otherwise take the next tile's rows of that band.
#include <algorithm>
#include <utility>

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/driver/gdibridge/user_mode/document/layout_renderers.h"
#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

using layout::BandBitmap;
using layout::kNotFitting;
using layout::kUnitsPerInch;

// One plane's geometry as it lies on the sheet, after any turn, with one page band and one
// magnified tile band. Width and height serve for the page and for a tile alike, since a P-th of
// the page enlarged P times has the page's size again.
struct PosterPlane {
  bool present = false;
  std::uint32_t width = 0, height = 0;
  std::uint16_t res[2] = {0, 0};
  std::uint32_t bandHeight = 0, lastBandHeight = 0;
  std::uint16_t planes = 0, bitsPerPixel = 0;
  BandBitmap source, tile;
  std::uint32_t offset = 0;  // rows sent on the current sheet

  // The rows band k gives tile row i, and the first of them on the page.
  std::uint32_t TileRows(std::uint32_t k, std::uint32_t i, std::uint32_t p) const {
    // Widened before multiplying, so that the products are formed in 64 bits.
    const std::uint64_t bandStart = static_cast<std::uint64_t>(k) * bandHeight * p;
    const std::uint64_t bandEnd = bandStart + static_cast<std::uint64_t>(bandHeight) * p;
    const std::uint64_t tileStart = static_cast<std::uint64_t>(i) * height;
    const std::uint64_t tileEnd = tileStart + height;
    // With height 1000, bands of 128 and p = 3, band 2 covers rows 768 to 1152: tile row 0 gets
    // 232 of them and tile row 1 the other 152. A short last band is counted as full here, and the
    // tile's end cuts it: band 7 would reach 3072, but tile row 2 stops at 3000.
    const std::uint64_t from = std::max(bandStart, tileStart), to = std::min(bandEnd, tileEnd);
    return to > from ? static_cast<std::uint32_t>(to - from) : 0;
  }
};

// Saturates at 65535 where a plain cast would wrap to a small, plausible value.
std::uint16_t Clamp16(std::uint32_t value) { return static_cast<std::uint16_t>(std::min<std::uint32_t>(value, UINT16_MAX)); }

}  // namespace

// Finds the page band in which a tile row begins, and how much of that band is left for it.
// RenderPosterPage also calls it with the following tile row to learn where the current one ends.
// Only startBand is required; the other outputs may be null. A present plane without height or
// band height gives kNotFitting, which also keeps the divisions below from dividing by zero.
std::int32_t Document::PosterComputeStartBand(std::uint16_t tileRow, DDIPAGEDATA page, std::uint16_t* startBand,
                                              std::uint16_t* kRows, std::uint16_t* kOffset,
                                              std::uint16_t* colorRows, std::uint16_t* colorOffset,
                                              BOOL* aligned) {
  const std::uint32_t p = posterTiles;
  if (p == 0 || startBand == nullptr) return kNotFitting;
  if (aligned != nullptr) *aligned = 1;
  struct Plane {
    bool present;
    std::int32_t height;
    std::uint32_t band;
    std::uint16_t* rows;
    std::uint16_t* offset;
  } planes[2] = {{page.hasKPage != 0, page.kHeight, page.kBandHeight, kRows, kOffset},
                 {page.hasColorPage != 0, page.colorHeight, page.colorBandHeight, colorRows, colorOffset}};
  for (const Plane& plane : planes) {
    if (!plane.present) continue;
    if (plane.band == 0 || plane.height <= 0) return kNotFitting;
    const std::uint32_t y = static_cast<std::uint32_t>(tileRow) * static_cast<std::uint32_t>(plane.height);
    // q is the source row at the tile row's top edge, r how many of its p magnified rows belong to
    // the tile row above. Height 1000, p = 3 and tile row 1 give q = 333 and r = 1; with bands of
    // 128 that is band 2, source row 77 within it.
    const std::uint32_t q = y / p, r = y % p;
    // A split source row is not counted as whole, and its remaining magnified rows go to offset.
    // In the same example rows is 128 - 77 - 1 = 50 and offset is 2, and 50 * 3 + 2 = 152 is what
    // TileRows gives.
    const std::uint32_t rows = plane.band - q % plane.band - (r != 0 ? 1 : 0);
    const std::uint32_t offset = (p - r) % p;
    *startBand = Clamp16(q / plane.band);
    if (plane.rows != nullptr) *plane.rows = Clamp16(rows);
    if (plane.offset != nullptr) *plane.offset = Clamp16(offset);
    // Aligned stays 1 only if the tile row begins exactly on a band boundary in every present
    // plane.
    if (aligned != nullptr && !(offset == 0 && rows == plane.band)) *aligned = 0;
  }
  return 0;
}

// Draws the cut marks of one tile band straight into its pixels: dashed lines along the top and
// left edges, solid corner ticks at the bottom and right. The outer edges of the poster get none.
// The offset is the number of rows already sent on this sheet. A missing or empty band is left
// alone.
std::int32_t Document::AddPosterAlignmentMarks(BITMAP_OBJ* band, std::uint16_t offset, BOOL firstBand, BOOL lastBand,
                                               BOOL firstColumn, BOOL lastColumn, BOOL firstRow, BOOL lastRow,
                                               Res_2d resolution) {
  if (band == nullptr || band->GetHeader() == nullptr) return 0;
  const std::uint32_t width = band->GetHeader()->bmWidth, rows = band->GetHeader()->bmHeight;
  if (width == 0 || rows == 0) return 0;
  const std::uint32_t dx = resolution.x / 10u, dy = resolution.y / 10u;
  const std::uint32_t dashX = resolution.x / 20u, dashY = resolution.y / 20u;
  const auto dot = [band](std::uint32_t x, std::uint32_t y) {
    band->SetPixelZero(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
  };
  if (firstBand && !firstRow) {
    // At 600 dots per inch a dash is 30 dots in every 60. A resolution below 10 makes the period
    // 0, which must not reach the remainder.
    if (dx != 0)
      for (std::uint32_t x = 0; x < width; ++x)
        if (x % dx < dashX) dot(x, 0);
  } else if (lastBand && !lastRow) {
    // Limited to the width, so that width - 1 - x cannot wrap below zero.
    for (std::uint32_t x = 0; x < std::min(dx, width); ++x) {
      dot(x, rows - 1);
      dot(width - 1 - x, rows - 1);
    }
  }
  // Counting from the sheet's top keeps the dashes in step across bands: at 600 dpi a band
  // starting at row 384 is 24 rows into a period and finishes the dash with 6 more.
  if (!firstColumn && dy != 0)
    for (std::uint32_t y = 0; y < rows; ++y)
      if ((offset + y) % dy < dashY) dot(0, y);
  if (!lastColumn) {
    // Ticks stay within the band at hand, so a band shorter than a tenth of an inch gets shorter
    // ones.
    const std::uint32_t tick = std::min(dy, rows);
    if (firstBand)
      for (std::uint32_t y = 0; y < tick; ++y) dot(width - 1, y);
    if (lastBand)
      for (std::uint32_t y = 0; y < tick; ++y) dot(width - 1, rows - 1 - y);
  }
  return 0;
}

// Prints p x p sheets from one page. Only one source band per plane is held at a time, so each
// band is rendered again for every tile column, and once more for the next tile row if it crosses
// the boundary. Every way out goes through FinishLayoutPage.
std::int32_t Document::RenderPosterPage(DeviceContext* c, std::uint16_t logicalPage) {
  auto* page = dynamic_cast<DDIPage*>(pages.Peek(logicalPage));
  if (page == nullptr) return layout::FinishLayoutPage(c, kDocNotRendered, 0);
  c->pageData = &page->pageData;
  DDIPAGEDATA info;
  std::int32_t result = page->GetDDIPageInfo(c, &info);
  if (result < 0) return layout::FinishLayoutPage(c, result, 0);
  // The tiles' rows are not the page's: its black-only areas must not steer
  // them. The page object keeps its own pointer and frees the tables.
  page->pageData.pageScanInfo = nullptr;

  const PUBLICPAGEDATA& data = page->pageData;
  const std::int16_t angle = data.orientation == 1 ? data.pageFormat.portraitAngle : data.pageFormat.landscapeAngle;
  // A quarter turn swaps width with height and the two resolutions with them; the band heights are
  // taken over as they are.
  const bool rotated = angle == 90 || angle == 270;
  PosterPlane k, colour;
  const auto take = [rotated](PosterPlane* plane, bool present, std::int16_t w, std::int16_t h, std::int16_t rx,
                              std::int16_t ry, std::uint16_t band, std::uint16_t last, std::uint16_t planes,
                              std::uint16_t bits) {
    plane->present = present;
    plane->width = static_cast<std::uint16_t>(rotated ? h : w);
    plane->height = static_cast<std::uint16_t>(rotated ? w : h);
    plane->res[0] = static_cast<std::uint16_t>(rotated ? ry : rx);
    plane->res[1] = static_cast<std::uint16_t>(rotated ? rx : ry);
    plane->bandHeight = band, plane->lastBandHeight = last, plane->planes = planes, plane->bitsPerPixel = bits;
  };
  take(&k, info.hasKPage != 0, info.kWidth, info.kHeight, info.kResolutionX, info.kResolutionY, info.kBandHeight,
       info.kLastBandHeight, info.kPlanes, info.kBitsPerPixel);
  take(&colour, info.hasColorPage != 0, info.colorWidth, info.colorHeight, info.colorResolutionX,
       info.colorResolutionY, info.colorBandHeight, info.colorLastBandHeight, info.colorPlanes,
       info.colorBitsPerPixel);
  // The tile rows are computed from the turned geometry.
  info.kWidth = static_cast<std::int16_t>(k.width), info.kHeight = static_cast<std::int16_t>(k.height);
  info.colorWidth = static_cast<std::int16_t>(colour.width), info.colorHeight = static_cast<std::int16_t>(colour.height);

  const std::uint32_t p = posterTiles;
  layout::ContextBands contextBands{c};
  for (PosterPlane* plane : {&k, &colour}) {
    if (!plane->present) continue;
    // The tile bitmap is as wide as the page but p times as high as a page band, 384 rows for a
    // band of 128 and p = 3, the most one band can yield.
    if ((result = layout::MakeBandBitmap(c, plane->width, plane->bandHeight, plane->planes, plane->bitsPerPixel,
                                         &plane->source)) < 0 ||
        (result = layout::MakeBandBitmap(c, plane->width, plane->bandHeight * p, plane->planes, plane->bitsPerPixel,
                                         &plane->tile)) < 0)
      return layout::FinishLayoutPage(c, result, 0);
  }
  // The plane with the lower vertical resolution, black on a tie, sets the page's resolution and
  // the measure of blank bands.
  const PosterPlane& reference = !k.present                                          ? colour
                                 : colour.present && colour.res[1] < k.res[1] ? colour
                                                                               : k;
  if (!reference.present || reference.res[1] == 0) return layout::FinishLayoutPage(c, kNotFitting, 0);
  // The marks go into one plane only, black if there is one.
  PosterPlane& marked = k.present ? k : colour;

  VirtualPrinter* printer = c->virtualPrinter;
  PUBLICPAGEDATA* description = &page->pageData;
  std::int32_t bandFailure = 0;
  const std::uint16_t last = static_cast<std::uint16_t>(info.bandCount - 1);
  for (std::uint32_t i = 0; i < p; ++i) {
    std::uint16_t start = 0, next = 0, rows[2] = {}, offsets[2] = {}, nextRows[2] = {}, nextOffsets[2] = {};
    BOOL aligned = 1;
    if ((result = PosterComputeStartBand(static_cast<std::uint16_t>(i), info, &start, &rows[0], &offsets[0],
                                         &rows[1], &offsets[1], nullptr)) < 0 ||
        (result = PosterComputeStartBand(static_cast<std::uint16_t>(i + 1), info, &next, &nextRows[0],
                                         &nextOffsets[0], &nextRows[1], &nextOffsets[1], &aligned)) < 0)
      return layout::FinishLayoutPage(c, result, bandFailure);
    // If the next tile row starts on a band boundary, this one ends a band earlier; otherwise both
    // share the band. With height 1000, bands of 128 and p = 3 the tile rows take bands 0 to 2, 2
    // to 5 and 5 to 7.
    const std::uint16_t end = std::min<std::uint16_t>(aligned && next > 0 ? next - 1 : next, last);
    for (std::uint32_t j = 0; j < p; ++j) {
      c->kBand = k.tile.get();
      c->colorBand = colour.tile.get();
      if ((result = VPStartPage(printer, c, description, logicalPage, 0, reference.res[1],
                                static_cast<std::uint16_t>(data.pageResolution[0]),
                                static_cast<std::uint16_t>(data.pageResolution[1]))) < 0 ||
          (result = VPTopOfPage(printer, c, description)) < 0 ||
          (result = VPSetGraphicsMode(printer, c, description, colour.tile.get(), colour.res[0], colour.res[1],
                                      k.tile.get(), k.res[0], k.res[1])) < 0)
        return layout::FinishLayoutPage(c, result, bandFailure);
      // Offsets count from the top of each sheet, so they start over here.
      k.offset = colour.offset = 0;
      for (std::uint16_t band = start; band <= end; ++band) {
        std::int32_t kInked = 0, colourInked = 0;
        for (PosterPlane* plane : {&k, &colour})
          if (plane->present) layout::SetRows(plane->source.get(), band == last ? plane->lastBandHeight : plane->bandHeight);
        // The context must name the bitmaps in use: the source bands while the page renders, the
        // tile bands again for the printer calls after it.
        c->kBand = k.source.get();
        c->colorBand = colour.source.get();
        // A band that fails to render does not end the sheet; the failure is kept and handed to
        // FinishLayoutPage at the end.
        layout::NoteBandFailure(c, page->RenderKestrel(c, k.source.get(), colour.source.get(), band, &kInked, &colourInked),
                                &bandFailure);
        c->kBand = k.tile.get();
        c->colorBand = colour.tile.get();
        // Marks can fall on a band without ink, so with marks on no band may be skipped as blank.
        if (posterMarks) kInked = colourInked = 1;
        // The first and last bands may give the tile only part of their rows, while the blank skip
        // below measures a whole magnified band.
        const bool edge = band == start || band == end;
        if (!edge && !kInked && !colourInked) {
          // The height goes out in units, not rows: 3 * 128 rows at 600 dpi are 0.64 inch.
          result = VPReceiveBlankBand(printer, c,
                                      static_cast<std::int32_t>(p * reference.bandHeight * kUnitsPerInch / reference.res[1]));
        } else {
          for (PosterPlane* plane : {&k, &colour}) {
            if (!plane->present) continue;
            const std::uint32_t tileRows = plane->TileRows(band, i, p);
            // The bitmap is reused for every band, so it is cut to this band's rows and cleared of
            // the previous picture first.
            layout::SetRows(plane->tile.get(), tileRows);
            layout::FillWhite(plane->tile.get());
            // The first band begins inside the tile row's first source row.
            const std::uint64_t tileStart = static_cast<std::uint64_t>(i) * plane->height;
            const std::uint64_t bandStart = static_cast<std::uint64_t>(band) * plane->bandHeight * p;
            // Magnified rows of this band that belong to the tile row above. For tile row 1 and
            // band 2 of the example that is 1000 - 768 = 232, and the quotient 77 and remainder 1
            // pick the source row and the copy of it to start from.
            const std::uint64_t first = tileStart > bandStart ? tileStart - bandStart : 0;
            // The same split across: for width 1600, p = 3 and j = 1 the tile starts at source
            // column 533, one dot in.
            const std::uint64_t column = static_cast<std::uint64_t>(j) * plane->width;
            if (tileRows != 0 &&
                (result = UpscaleBitmap(plane->source.get(), plane->tile.get(), static_cast<std::uint16_t>(p),
                                        static_cast<std::uint16_t>(column / p), static_cast<std::uint16_t>(column % p),
                                        static_cast<std::uint16_t>(first / p), static_cast<std::uint16_t>(first % p), 0,
                                        static_cast<std::uint16_t>(tileRows))) < 0)
              return layout::FinishLayoutPage(c, result, bandFailure);
          }
          // Drawn after the enlargement, so the marks keep their size whatever p is.
          if (posterMarks)
            AddPosterAlignmentMarks(marked.tile.get(), static_cast<std::uint16_t>(marked.offset), band == start,
                                    band == end, j == 0, j + 1 == p, i == 0, i + 1 == p, {marked.res[0], marked.res[1]});
          result = layout::SendBitmaps(c, this, description, colour.tile.get(), colour.res, colour.offset,
                                       k.tile.get(), k.res, k.offset);
        }
        if (result < 0) return layout::FinishLayoutPage(c, result, bandFailure);
        // Advanced only after sending, since the marks and SendBitmaps need the band's own start.
        // Skipped blank bands count too, or later bands would sit too high.
        for (PosterPlane* plane : {&k, &colour})
          if (plane->present) plane->offset += plane->TileRows(band, i, p);
      }
      if ((result = VPEndPage(printer, c, nullptr, nullptr)) < 0) return layout::FinishLayoutPage(c, result, bandFailure);
      // The last band may have left the tile bitmaps short; the next sheet's VPSetGraphicsMode is
      // given them at full height again.
      for (PosterPlane* plane : {&k, &colour})
        if (plane->present) layout::SetRows(plane->tile.get(), plane->bandHeight * p);
    }
  }
  return layout::FinishLayoutPage(c, 0, bandFailure);
}

}  // namespace gdibridge
