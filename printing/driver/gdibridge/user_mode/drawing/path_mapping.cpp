// Paths into polylines, line attributes into pen styles.
//
// A path sub-block: identifier, record count (u32 at 4), size (u32 at 8),
// then records of 24 bytes plus 8 per run: start and end in 28.4 (two i32
// each), style state (u32), run count (u32 at 20), the runs. The runs are
// not used: the clip region is applied per rectangle when drawing.
#include "printing/driver/gdibridge/user_mode/drawing/path_mapping.h"

#include <new>

#include "platform/base/byte_order.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/user_mode/drawing/line_clipping.h"

namespace gdibridge {
namespace {

constexpr std::uint32_t kStyleStartsWithGap = 0x4;
constexpr std::uint32_t kStyleScale = 5;

POINTL PointAt(const std::uint8_t* at) {
  return POINTL{static_cast<LONG>(lumaro::LoadLE32(at)), static_cast<LONG>(lumaro::LoadLE32(at + 4))};
}

}  // namespace

bool ProcessPathObj(const OURPATHOBJ* path, Polylines* out) {
  using namespace path_packet;
  out->counts.clear();
  out->points.clear();
  if (path == nullptr) return false;
  try {
    out->points.reserve(4 * static_cast<std::size_t>(path->lineCount));
    out->counts.reserve(path->lineCount + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  out->counts.push_back(0);
  bool haveEnd = false;
  POINTL lastEnd{};
  for (const std::uint8_t* piece : path->pieces) {
    const std::uint32_t records = lumaro::LoadLE32(piece + kCount);
    const std::uint64_t size = lumaro::LoadLE32(piece + kSize);
    std::uint64_t at = kHeaderSize;
    for (std::uint32_t r = 0; r < records; ++r) {
      if (at + kRecordHeader > size) return out->counts.clear(), out->points.clear(), false;
      const std::uint8_t* record = piece + at;
      const std::uint64_t next = at + kRecordHeader + 8ull * lumaro::LoadLE32(record + 20);
      if (next > size) return out->counts.clear(), out->points.clear(), false;
      const POINTL start = PointAt(record);
      const POINTL end = PointAt(record + 8);
      if (out->counts.back() != 0 && haveEnd && (start.x != lastEnd.x || start.y != lastEnd.y))
        out->counts.push_back(0);
      QXPOINT clipped[4];
      int n = 0;
      ClipLineSegment28_4To16(start, end, clipped, &n);
      // A polyline that goes on repeats its joint; leave that point out.
      for (int i = out->counts.back() != 0 ? 1 : 0; i < n; ++i) {
        out->points.push_back(clipped[i]);
        ++out->counts.back();
      }
      lastEnd = end;
      haveEnd = true;
      at = next;
    }
  }
  return true;
}

std::unique_ptr<PenStyleTable> GetPenStyleFromLineAttributes(const LA_INFO* attributes) {
  if (attributes == nullptr || attributes->styleCount <= 0 || attributes->style == nullptr) return nullptr;
  auto table = std::unique_ptr<PenStyleTable>(new (std::nothrow) PenStyleTable());
  if (!table) return nullptr;
  const std::size_t n = static_cast<std::size_t>(attributes->styleCount);
  const bool doubled = n % 2 == 1;
  const bool gap = (attributes->flags & kStyleStartsWithGap) != 0;
  try {
    table->lengths.reserve((doubled ? 2 * n : n) + (gap ? 2 : 0));
    if (gap) table->lengths.push_back(0);
    for (int copy = 0; copy < (doubled ? 2 : 1); ++copy)
      for (std::size_t i = 0; i < n; ++i)
        table->lengths.push_back((lumaro::LoadLE32(attributes->style + 4 * i) & 0xFFFF) * kStyleScale);
    if (gap) table->lengths.push_back(0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  std::uint16_t total = 0;
  for (std::uint32_t length : table->lengths) total = static_cast<std::uint16_t>(total + length);
  table->record.lead = total;
  table->record.count = static_cast<std::uint16_t>(table->lengths.size());
  table->record.lengths = table->lengths.data();
  return table;
}

}  // namespace gdibridge
