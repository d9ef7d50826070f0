// The line walker of the built-in renderer kinds: the first run, the middle
// runs chosen short or long by the error term, and the last run, each handed
// to the kind's run drawer, with the pen's dashes carried from line to line.
#include <cstdlib>

#include "printing/render/bandmill/blit_cursor.h"
#include "printing/render/bandmill/line_dash.h"
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {
namespace {

constexpr std::uint8_t kNullPen = 5;

std::uint32_t LongerExtent(const RunSliceLine& l) {
  const int dx = std::abs(l.endX - l.startX), dy = std::abs(l.endY - l.startY);
  return static_cast<std::uint32_t>(dx > dy ? dx : dy);
}

// The pattern the pen draws with: a custom dash overrides the style; a
// style without segments is solid.
DashPattern PenPattern(const RenderContext* c) {
  if (c->dash != nullptr) return DashOfRecord(c->dash);
  return PenStylePattern(c->penStyle);
}

// The period of the dash phase's advance, unscaled: the custom dash's, or the
// style's (65535 for the solid ones).
std::uint64_t AdvancePeriod(const RenderContext* c) {
  if (c->dash != nullptr) return DashOfRecord(c->dash).period;
  return PenStylePeriod(c->penStyle);
}

void AdvanceDashPhase(RenderContext* c, const RunSliceLine& l) {
  const std::uint64_t period = AdvancePeriod(c);
  if (period != 0) c->dashPhase = static_cast<std::uint16_t>((c->dashPhase + LongerExtent(l)) % period);
}

void Correct(BlitCursor* cursor, const RunSliceLine& l) {
  cursor->x = static_cast<std::int16_t>(cursor->x + l.correctionX);
  if (l.correctionY != 0) cursor->MoveRows(l.correctionY);
}

}  // namespace

std::uint16_t DrawRunSliceLine(RenderContext* c) {
  if (c->line == nullptr || !c->hasBand || c->drawRun == nullptr) return 0;
  const RunSliceLine& l = *c->line;
  if (c->penStyle == kNullPen && c->dash == nullptr) return 0;
  BlitCursor cursor;
  SetBlitCursor(c, &cursor, l.startX, l.startY);

  // Dashes: the scale follows the line's longer axis; the phase starts where
  // the last line (or the style offset) left it.
  const DashPattern pattern = PenPattern(c);
  const bool solid = c->penStyle == 0 && c->dash == nullptr;
  const std::uint32_t scale =
      solid ? 1 : (std::abs(l.endX - l.startX) > std::abs(l.endY - l.startY) ? c->dashScaleX : c->dashScaleY);
  const std::uint64_t period = pattern.segments != nullptr ? pattern.period : AdvancePeriod(c);
  if (period != 0) c->dashPhase = static_cast<std::uint16_t>(c->dashPhase % (period * scale));
  DashState dashState;
  DashState* dash = nullptr;
  if (pattern.segments != nullptr && pattern.count != 0 && pattern.period != 0) {
    dashState = StartDash(pattern, scale, c->dashPhase);
    dash = &dashState;
  }

  // A valid line has as many pixels as its longer extent (one more for a
  // piece cut at a band row, which ends on its last pixel); a corrupt record
  // stops there instead of walking its runs for ever.
  std::uint32_t budget = LongerExtent(l) + 1;
  auto run = [&](std::int32_t pixels) {
    if (pixels <= 0 || budget == 0) return;
    const std::uint32_t n = static_cast<std::uint32_t>(pixels) < budget ? static_cast<std::uint32_t>(pixels) : budget;
    c->drawRun(c, &cursor, dash, n);
    budget -= n;
  };
  if (l.firstRun != 0) {
    run(l.firstRun);
    Correct(&cursor, l);
  }
  std::int32_t error = l.initialError;
  for (std::int32_t m = 0; m < l.middleRuns && budget > 0; ++m) {
    if (error >= 0) {
      run(l.wholeRun + 1);
      error += l.adjustDown;
    } else {
      run(l.wholeRun);
      error += l.adjustUp;
    }
    Correct(&cursor, l);
  }
  run(l.lastRun);
  AdvanceDashPhase(c, l);
  return 0;
}

}  // namespace bandmill
