#include "printing/render/bandmill/line_dash.h"

#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/render_context.h"

namespace bandmill {
namespace {

constexpr std::uint64_t kDash[] = {20 | kDashOn, 8};
constexpr std::uint64_t kDot[] = {4 | kDashOn, 4};
constexpr std::uint64_t kDashDot[] = {14 | kDashOn, 8, 4 | kDashOn, 8};
constexpr std::uint64_t kDashDotDot[] = {14 | kDashOn, 8, 4 | kDashOn, 4, 4 | kDashOn, 8};
constexpr std::uint16_t kSolidPeriod = 65535;
constexpr std::uint32_t kRecordHeader = 16;

// The segments start at the first 8-byte boundary after the header, wherever
// the host's block lies.
std::uint64_t* SegmentsOf(std::uint8_t* record) {
  const auto at = reinterpret_cast<std::uintptr_t>(record + kRecordHeader);
  return reinterpret_cast<std::uint64_t*>((at + 7) & ~std::uintptr_t{7});
}

// Drops zero-length segments and merges neighbours of the same kind; even
// segments are drawn. Returns the merged count; the period goes to *period.
template <typename Length>
std::uint32_t MergeSegments(Length length, std::uint32_t count, std::uint64_t* out, std::uint64_t* period) {
  std::uint32_t n = 0;
  std::uint64_t sum = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t len = length(i);
    if (len == 0) continue;
    sum += len;
    const std::uint64_t on = (i % 2 == 0) ? kDashOn : 0;
    if (n > 0 && (out[n - 1] & kDashOn) == on) {
      out[n - 1] += len;
    } else {
      out[n++] = len | on;
    }
  }
  *period = sum;
  return n;
}

template <typename Length>
void BuildRecord(Length length, std::uint32_t count, std::uint8_t* record) {
  std::uint64_t period = 0;
  const std::uint32_t n = MergeSegments(length, count, SegmentsOf(record), &period);
  std::memcpy(record, &period, 8);
  std::memcpy(record + 8, &n, 4);
}

template <typename Build>
bool SetDash(RenderContext* c, std::uint32_t count, Build build) {
  DropContextDash(c);
  std::uint32_t handle = 0;
  auto* record = static_cast<std::uint8_t*>(c->memory.AllocLocked(kMovableZero, DashRecordBytes(count), &handle));
  if (record == nullptr) return false;
  build(record);
  c->dashHandle = handle;
  c->dash = record;
  return true;
}

}  // namespace

DashPattern PenStylePattern(std::uint8_t style) {
  switch (style) {
    case 1: return {kDash, 2, 28};
    case 2: return {kDot, 2, 8};
    case 3: return {kDashDot, 4, 34};
    case 4: return {kDashDotDot, 6, 42};
    default: return {};
  }
}

std::uint16_t PenStylePeriod(std::uint8_t style) {
  const DashPattern p = PenStylePattern(style);
  return p.period != 0 ? static_cast<std::uint16_t>(p.period) : kSolidPeriod;
}

std::uint32_t DashRecordBytes(std::uint32_t lengths) { return kRecordHeader + 7u + 8u * lengths; }

void BuildDashRecordLE(const std::uint8_t* lengths, std::uint32_t count, std::uint8_t* record) {
  BuildRecord([&](std::uint32_t i) -> std::uint64_t { return lumaro::LoadLE32(lengths + 4 * i); }, count, record);
}

void BuildDashRecord(const std::uint32_t* lengths, std::uint32_t count, std::uint8_t* record) {
  BuildRecord([&](std::uint32_t i) -> std::uint64_t { return lengths[i]; }, count, record);
}

DashPattern DashOfRecord(const std::uint8_t* record) {
  DashPattern p;
  std::memcpy(&p.period, record, 8);
  std::memcpy(&p.count, record + 8, 4);
  p.segments = SegmentsOf(const_cast<std::uint8_t*>(record));
  return p;
}

DashState StartDash(const DashPattern& pattern, std::uint32_t scale, std::uint64_t phase) {
  DashState d;
  d.segments = pattern.segments;
  d.count = pattern.count;
  d.scale = scale;
  std::uint64_t at = 0;
  for (std::uint32_t i = 0; i < pattern.count; ++i) {
    const std::uint64_t length = (pattern.segments[i] & ~kDashOn) * scale;
    if (phase < at + length) {
      d.index = i;
      d.position = phase - at;
      d.length = length;
      d.on = (pattern.segments[i] & kDashOn) != 0;
      return d;
    }
    at += length;
  }
  d.length = (pattern.segments[0] & ~kDashOn) * scale;
  d.on = (pattern.segments[0] & kDashOn) != 0;
  return d;
}

bool SetContextDashLE(RenderContext* c, const std::uint8_t* lengths, std::uint32_t count) {
  return SetDash(c, count, [&](std::uint8_t* record) { BuildDashRecordLE(lengths, count, record); });
}

bool SetContextDash(RenderContext* c, const std::uint32_t* lengths, std::uint32_t count) {
  if (lengths == nullptr) count = 0;
  return SetDash(c, count, [&](std::uint8_t* record) { BuildDashRecord(lengths, count, record); });
}

void DropContextDash(RenderContext* c) {
  if (c->dash != nullptr) c->memory.UnlockFree(c->dashHandle);
  c->dash = nullptr;
  c->dashHandle = 0;
}

}  // namespace bandmill
