// What the editing operations share: the region record, the call log, and
// the area of a record an operation may change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/imagekit/edit_ops.h"
#include "platform/imagekit/record.h"

namespace lumaro::kit {

// A record's region: a rectangle in displayed rows (right and bottom outside).
struct Region {
  RECT rect;
};
inline const Region* RegionOf(const KitBitmap* b) { return static_cast<const Region*>(b->region); }

// The rectangle an operation may change: the region's, or the whole image.
RECT WorkArea(const KitBitmap* b);
inline bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The fill value of a colour at the record's depth: the colour itself above
// 8 bits, else the index of the palette's nearest entry (fill_color.cpp).
std::uint32_t FillValueOf(const KitBitmap* b, COLORREF c);

// Logs the call and answers a forced failure (1 when the call is to run).
int EnterCall(const char* name, std::initializer_list<int> parameters);
// A forced failure only, the call not logged (operations too common to log).
int ForcedFailure(const char* name);

// An area of a record as 8-bit channels: 1 (grey) or 3 (BGR) per pixel.
struct Plane {
  int width = 0, height = 0, channels = 3;
  std::vector<std::uint8_t> px;
  std::uint8_t* At(int x, int y) { return px.data() + (static_cast<size_t>(y) * width + x) * channels; }
};
// Reads `area` of the record: grey-ramp 8-bit records as grey, others as BGR.
Plane ReadArea(const KitBitmap* b, const RECT& area);
// Writes the plane back into `area`, mapped to the record's depth and
// palette (1 bit at the 50 % threshold, 4 and 8 bits to the nearest entry).
// Rows are written in order; `rows` limits how many (a stopped operation).
void WriteArea(KitBitmap* b, const RECT& area, const Plane& p, int rows = -1);

// Runs a per-area operation on the record's work area: reads it, lets `f`
// change the plane (f answers 1 or a stop code and the rows it finished),
// writes back what was done.
template <class F>
int RunOnArea(KitBitmap* b, F&& f) {
  if (!HasPixels(b)) return kKitBadArgument;
  RECT area = WorkArea(b);
  if (area.right <= area.left || area.bottom <= area.top) return kKitNoPixels;
  Plane p = ReadArea(b, area);
  int done = p.height;
  int rc = f(p, done);
  WriteArea(b, area, p, done);
  return rc;
}

// Status calls at least every 64 rows: Tick answers 1 or the stop code.
class RowTicker {
 public:
  explicit RowTicker(int rows) : progress_(rows) {}
  int Tick(int y) { return (y & 15) == 0 ? progress_.Step(y) : kKitSuccess; }
  int Finish() { return progress_.Finish(); }

 private:
  Progress progress_;
};

}  // namespace lumaro::kit
