/*
 * Draws single pixels, run-length lines and row spans into the three planes of a colour band,
 * combining destination bytes with brush bytes through SimpleRop. The entries refuse an unknown
 * operation by Known and have BandOf fill a BandPlanes view before any byte changes; Apply then
 * rewrites a pixel's three plane bytes in place. Apply checks no bounds, so its callers must first
 * reject, clamp or cut the coordinates. The pixel entry reports an unknown operation as 1, while
 * lines and spans return 0 with nothing drawn.
 */
#include "printing/plugins/deepraster/simple_entries.h"

#include <algorithm>
#include <cstdlib>

#include "printing/plugins/deepraster/band_planes.h"
#include "printing/plugins/deepraster/brush_patterns.h"

namespace deepraster {

// Only the low byte of rop selects the case, and *out stays unwritten when the result is false.
// XOR is a distance here, not a bit operation: 0x5A with d = 200 and p = 50 gives 150, where a
// bitwise XOR would give 250.
bool SimpleRop(std::uint32_t rop, std::uint8_t d, std::uint8_t p, std::uint8_t* out) {
  const auto min = [](int a, int b) { return a < b ? a : b; };
  const auto max = [](int a, int b) { return a > b ? a : b; };
  int r = 0;
  switch (rop & 0xFF) {
    case 0x00: r = 0; break;
    case 0x05: r = 255 - max(d, p); break;
    case 0x0A: r = min(d, 255 - p); break;
    case 0x0F: r = 255 - p; break;
    case 0x50: r = min(p, 255 - d); break;
    case 0x55: r = 255 - d; break;
    case 0x5A: r = std::abs(d - p); break;
    case 0x5F: r = 255 - min(d, p); break;
    case 0xA0: r = min(d, p); break;
    case 0xA5: r = 255 - std::abs(d - p); break;
    case 0xAA: r = d; break;
    case 0xAF: r = max(d, 255 - p); break;
    case 0xF0: r = p; break;
    case 0xF5: r = max(p, 255 - d); break;
    case 0xFA: r = max(d, p); break;
    case 0xFF: r = 255; break;
    default: return false;
  }
  *out = static_cast<std::uint8_t>(r);
  return true;
}

namespace {

// Support depends on the code alone, so zero operands serve as a probe.
bool Known(std::uint32_t rop) {
  std::uint8_t ignored;
  return SimpleRop(rop, 0, 0, &ignored);
}

void Apply(const BandPlanes& band, std::int32_t x, std::int32_t y, const std::uint8_t p[3], std::uint32_t rop) {
  std::uint8_t* at = band.Row(y) + x;
  for (int k = 0; k < 3; ++k) SimpleRop(rop, at[k * band.planeStride], p[k], &at[k * band.planeStride]);
}

// The walk keeps the line's own position; only the pixels drawn are held
// to the band, piling on its edge. A step past the edge thus never shifts
// the pixels after it, so a piece cut at a band row meets the next.
struct LineWalk {
  const BandPlanes& band;
  const std::uint8_t* p;
  std::uint32_t rop;
  std::int32_t x, y;
  // Shared by all runs of the line, so run lengths that are too large in total still end the
  // drawing.
  std::uint32_t budget;

  void Step(std::int32_t dx, std::int32_t dy) { x += dx, y += dy; }
  void Run(std::int32_t pixels, const bandmill::RunSliceLine& l) {
    for (std::int32_t i = 0; i < pixels && budget > 0; ++i, --budget) {
      Apply(band, std::clamp(x, 0, band.width - 1), std::clamp(y, 0, band.height - 1), p, rop);
      // The step follows the run's last pixel too, so a correction is added to a position already
      // one step past it.
      Step(l.runStepX, l.runStepY);
    }
  }
};

}  // namespace

std::uint16_t DrawBandPixel(const QXBITMAP* bitmap, std::int32_t x, std::int32_t y, std::uint32_t colour,
                            std::uint32_t rop) {
  if (!Known(rop)) return 1;
  BandPlanes band;
  if (!BandOf(bitmap, &band) || !band.Holds(x, y)) return 0;
  const std::uint8_t p[3] = {ColourByte(colour, 0), ColourByte(colour, 1), ColourByte(colour, 2)};
  Apply(band, x, y, p, rop);
  return 0;
}

std::uint16_t DrawBandLine(const QXBITMAP* bitmap, const bandmill::RunSliceLine& l, std::uint32_t rop,
                           std::uint32_t colour) {
  BandPlanes band;
  // An empty band has to leave here: LineWalk clamps to width - 1 and height - 1, and std::clamp
  // is undefined with an upper bound of -1 below 0.
  if (!Known(rop) || !BandOf(bitmap, &band) || band.width == 0 || band.height == 0) return 0;
  const std::uint8_t p[3] = {ColourByte(colour, 0), ColourByte(colour, 1), ColourByte(colour, 2)};
  // A line has as many pixels as its longer extent, one more when it ends on
  // its last pixel; a corrupt record stops there.
  const std::uint32_t extent = static_cast<std::uint32_t>(std::max(std::abs(l.endX - l.startX), std::abs(l.endY - l.startY)));
  LineWalk walk{band, p, rop, l.startX, l.startY, extent + 1};
  // A correction joins two runs, so the first run is followed by one only if another run comes.
  const bool more = l.lastRun != 0 || l.middleRuns > 0;
  if (l.firstRun != 0) {
    walk.Run(l.firstRun, l);
    if (more) walk.Step(l.correctionX, l.correctionY);
  }
  std::int32_t error = l.initialError;
  for (std::int32_t i = 0; i < l.middleRuns && walk.budget > 0; ++i) {
    // With wholeRun 2, initialError -1, adjustUp 2 and adjustDown -2, the runs are 2, 3, 2, 3 and
    // so on, as the error swings between -1 and 1.
    if (error >= 0) {
      walk.Run(l.wholeRun + 1, l);
      error += l.adjustDown;
    } else {
      walk.Run(l.wholeRun, l);
      error += l.adjustUp;
    }
    if (l.lastRun != 0 || i + 1 < l.middleRuns) walk.Step(l.correctionX, l.correctionY);
  }
  if (l.lastRun != 0) walk.Run(l.lastRun, l);
  return 0;
}

std::uint16_t FillBandSpans(const QXBITMAP* bitmap, std::uint16_t count, const std::uint16_t* spans,
                            const RPBRUSH* brush, std::uint32_t rop) {
  BandPlanes band;
  if (!Known(rop) || !BandOf(bitmap, &band) || spans == nullptr) return 0;
  const bool patterned = HasPattern(brush);
  const std::uint32_t solid = brush != nullptr ? brush->colour : 0;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::int32_t row = spans[3 * i], first = spans[3 * i + 1];
    const std::int32_t end = std::min<std::int32_t>(spans[3 * i + 2], band.width);
    if (row >= band.height) continue;
    std::uint8_t p[3] = {ColourByte(solid, 0), ColourByte(solid, 1), ColourByte(solid, 2)};
    const std::uint8_t* patternRow = nullptr;
    std::int32_t column = 0;
    if (patterned) {
      const std::int32_t w = brush->patternWidth, h = brush->patternHeight;
      // The second modulo brings a negative remainder into range: origin -3, row 0 and height 8
      // give -3, then 5. A pattern row holds three planes of w bytes, hence the factor 3 * w.
      patternRow = brush->pattern + static_cast<std::size_t>(((brush->originY + row) % h + h) % h) * 3 * w;
      column = ((first - brush->originX) % w + w) % w;
    }
    for (std::int32_t x = first; x < end; ++x) {
      if (patternRow != nullptr) {
        for (int k = 0; k < 3; ++k) p[k] = patternRow[k * brush->patternWidth + column];
        // Wrapping by comparison works because column starts within 0 to w - 1 and grows by one
        // per pixel.
        if (++column == brush->patternWidth) column = 0;
      }
      Apply(band, x, row, p, rop);
    }
  }
  return 0;
}

}  // namespace deepraster
