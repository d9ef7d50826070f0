// The external renderer's line adapter: lines cut to the rendered rows,
// drawn by the library's line entry when the pen is solid, else pixel by
// pixel with the pen's dashes.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "printing/render/bandmill/external_library.h"
#include "printing/render/bandmill/line_dash.h"
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {
namespace {

constexpr std::uint8_t kNullPen = 5;

// One run of a line: its first pixel, its pixels, and for a middle run the
// error term it was chosen by.
struct LineRun {
  std::int32_t x, y;
  std::int32_t length;
  std::int32_t errorBefore;
};

std::uint32_t LongerExtent(const RunSliceLine& l) {
  return static_cast<std::uint32_t>(std::max(std::abs(l.endX - l.startX), std::abs(l.endY - l.startY)));
}

// The runs as the line walker draws them: middle runs long while the error
// term is at least 0. A corrupt record stops after as many pixels as a valid
// line of its extent has.
std::vector<LineRun> Runs(const RunSliceLine& l) {
  std::vector<LineRun> runs;
  std::int64_t budget = static_cast<std::int64_t>(LongerExtent(l)) + 1;
  std::int32_t x = l.startX, y = l.startY;
  auto run = [&](std::int32_t length, std::int32_t error) {
    if (length <= 0 || budget <= 0) return;
    length = static_cast<std::int32_t>(std::min<std::int64_t>(length, budget));
    budget -= length;
    runs.push_back({x, y, length, error});
    x += length * l.runStepX + l.correctionX;
    y += length * l.runStepY + l.correctionY;
  };
  if (l.firstRun != 0) run(l.firstRun, 0);
  std::int32_t error = l.initialError;
  for (std::int32_t m = 0; m < l.middleRuns && budget > 0; ++m) {
    const bool longRun = error >= 0;
    run(longRun ? l.wholeRun + 1 : l.wholeRun, error);
    error += longRun ? l.adjustDown : l.adjustUp;
  }
  run(l.lastRun, 0);
  return runs;
}

}  // namespace

bool ClipRunSliceLine(std::int32_t top, std::int32_t bottom, RunSliceLine* l) {
  const std::vector<LineRun> runs = Runs(*l);
  std::int32_t firstRun = -1, firstPixel = 0, lastRun = -1, lastPixel = 0;
  for (std::size_t j = 0; j < runs.size(); ++j) {
    for (std::int32_t i = 0; i < runs[j].length; ++i) {
      const std::int32_t row = runs[j].y + i * l->runStepY;
      if (row < top || row >= bottom) continue;
      if (firstRun < 0) firstRun = static_cast<std::int32_t>(j), firstPixel = i;
      lastRun = static_cast<std::int32_t>(j), lastPixel = i;
    }
  }
  if (firstRun < 0) return false;
  const LineRun& a = runs[firstRun];
  const LineRun& b = runs[lastRun];
  RunSliceLine cut = *l;
  cut.startX = static_cast<std::int16_t>(a.x + firstPixel * l->runStepX);
  cut.startY = static_cast<std::int16_t>(a.y + firstPixel * l->runStepY - top);
  cut.endX = static_cast<std::int16_t>(b.x + lastPixel * l->runStepX);
  cut.endY = static_cast<std::int16_t>(b.y + lastPixel * l->runStepY - top);
  if (firstRun == lastRun) {
    cut.firstRun = static_cast<std::int16_t>(lastPixel - firstPixel + 1);
    cut.middleRuns = 0, cut.lastRun = 0;
  } else {
    cut.firstRun = static_cast<std::int16_t>(a.length - firstPixel);
    cut.middleRuns = static_cast<std::int16_t>(lastRun - firstRun - 1);
    cut.initialError = static_cast<std::int16_t>(cut.middleRuns > 0 ? runs[firstRun + 1].errorBefore : 0);
    cut.lastRun = static_cast<std::int16_t>(lastPixel + 1);
  }
  *l = cut;
  return true;
}

std::uint16_t DrawLineByPixels(RenderContext* c, const RunSliceLine& l, bool wide) {
  const DashPattern pattern = c->dash != nullptr ? DashOfRecord(c->dash) : PenStylePattern(c->penStyle);
  const bool solid = c->penStyle == 0 && c->dash == nullptr;
  const std::uint32_t scale = solid ? 1 : (wide ? c->dashScaleX : c->dashScaleY);
  DashState dash;
  const bool dashed = pattern.segments != nullptr && pattern.count != 0 && pattern.period != 0;
  if (dashed) dash = StartDash(pattern, scale, c->dashPhase % (pattern.period * scale));
  const bool drawGaps = c->penStyle != 0 && c->backgroundMode != 1;
  QXBITMAP band = ExternalBandDescriptor(c);
  for (const LineRun& run : Runs(l)) {
    for (std::int32_t i = 0; i < run.length; ++i) {
      const bool on = dashed ? StepDash(&dash) : true;
      if (!on && !drawGaps) continue;
      c->capabilities.RPPixel(c->hostContext, &band, static_cast<std::int16_t>(run.x + i * l.runStepX),
                              static_cast<std::int16_t>(run.y + i * l.runStepY), on ? c->foreground : c->background,
                              c->rop3);
    }
  }
  return 0;
}

std::uint16_t DrawLineExternal(RenderContext* c) {
  if (c->line == nullptr || !c->hasBand) return 0;
  if (c->penStyle == kNullPen && c->dash == nullptr) return 0;
  RunSliceLine l = *c->line;
  const bool wide = std::abs(l.endX - l.startX) > std::abs(l.endY - l.startY);
  const std::int32_t top = c->bandRect[1], bottom = c->bandRect[3];
  const auto inside = [&](std::int32_t row) { return row >= top && row < bottom; };
  // A piece the recorder cut at a band row may start on the row above the
  // band, whose pixels the built-in kinds leave out; the library would pile
  // them on the band's first row instead, so every line reaching outside
  // the rendered rows is cut to them, partial band or not.
  if (!(inside(l.startY) && inside(l.endY))) {
    if ((l.startY < top && l.endY < top) || (l.startY >= bottom && l.endY >= bottom)) return 0;
    if (!ClipRunSliceLine(top, bottom, &l)) return 0;
  } else {
    l.startY = static_cast<std::int16_t>(l.startY - top);
    l.endY = static_cast<std::int16_t>(l.endY - top);
  }
  const bool solid = c->penStyle == 0 && c->dash == nullptr;
  if (solid && c->capabilities.RPDrawLine != nullptr) {
    QXBITMAP band = ExternalBandDescriptor(c);
    return c->capabilities.RPDrawLine(c->hostContext, &band, &l, 0, c->dashPhase, c->rop3, c->foreground);
  }
  return DrawLineByPixels(c, l, wide);
}

}  // namespace bandmill
