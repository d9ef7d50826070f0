// Pen styles: the dash patterns of the built-in pen styles and of custom
// dash records, and the walk along a pattern pixel by pixel.
#pragma once

#include <cstdint>

namespace bandmill {

struct RenderContext;

// A pattern of segments, alternately drawn and left, in pixels before
// scaling. Zero-length segments are already stepped past and neighbours of
// the same kind merged, so that each pixel advances at most one segment.
struct DashPattern {
  const std::uint64_t* segments = nullptr;  // length, with kDashOn set for a drawn segment
  std::uint32_t count = 0;
  std::uint64_t period = 0;  // sum of the lengths; 0 for none
};
inline constexpr std::uint64_t kDashOn = 1ull << 63;

// The pattern of a built-in pen style 1 to 4; null segments for the others.
DashPattern PenStylePattern(std::uint8_t style);
// The period AdvanceDashPhase uses for a built-in style: its pattern's, and
// 65535 for the solid styles (0, 6 and anything above 6, drawn as solid).
std::uint16_t PenStylePeriod(std::uint8_t style);

// A custom dash as a record in host memory: the 64-bit period, the segment
// count, then the merged segments, 8 bytes each. The lengths come as the
// display list stores them (little-endian 32-bit values) or as the host's
// native values. A dash whose lengths add up to 0, or that has none, has
// period 0 and draws as solid. The period is the lengths' own sum: the
// host's 16-bit period may have wrapped.
std::uint32_t DashRecordBytes(std::uint32_t lengths);
void BuildDashRecordLE(const std::uint8_t* lengths, std::uint32_t count, std::uint8_t* record);
void BuildDashRecord(const std::uint32_t* lengths, std::uint32_t count, std::uint8_t* record);
DashPattern DashOfRecord(const std::uint8_t* record);

// The walker's place in a pattern at a scale.
struct DashState {
  const std::uint64_t* segments = nullptr;
  std::uint32_t count = 0;
  std::uint32_t index = 0;
  std::uint64_t position = 0;  // pixels into the current segment
  std::uint64_t length = 0;    // the current segment's scaled length
  std::uint32_t scale = 1;
  bool on = true;
};

// The state at `phase` scaled pixels into the pattern (phase below period x
// scale); the pattern has a nonzero period.
DashState StartDash(const DashPattern& pattern, std::uint32_t scale, std::uint64_t phase);

// On (drawn) or off for the current pixel, then one pixel on.
inline bool StepDash(DashState* d) {
  const bool on = d->on;
  if (++d->position == d->length) {
    d->position = 0;
    d->index = d->index + 1 == d->count ? 0 : d->index + 1;
    d->length = (d->segments[d->index] & ~kDashOn) * d->scale;
    d->on = (d->segments[d->index] & kDashOn) != 0;
  }
  return on;
}

// Sets the context's custom dash from the lengths, replacing an earlier one:
// a host block the context owns. A dash of no lengths is a dash too, and
// draws solid. False when the host refused the memory; the context then has
// none.
bool SetContextDashLE(RenderContext* context, const std::uint8_t* lengths, std::uint32_t count);
bool SetContextDash(RenderContext* context, const std::uint32_t* lengths, std::uint32_t count);
void DropContextDash(RenderContext* context);

}  // namespace bandmill
