// Paths and line styles in the 16-bit interface's form: a path's clipped
// lines as polylines inside the 16-bit box, line attributes as a pen-style
// table.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "printing/driver/gdibridge/user_mode/ddi_objects.h"
#include "printing/render/bandmill/bandmill.h"

namespace gdibridge {

struct Polylines {
  std::vector<std::uint32_t> counts;  // points of each polyline
  std::vector<QXPOINT> points;        // all polylines' points in order
};

// False (no polylines) when a record does not lie inside its sub-block or
// memory cannot be had.
bool ProcessPathObj(const OURPATHOBJ* path, Polylines* out);

// A pen-style table with its lengths; record.lengths points at `lengths`.
struct PenStyleTable {
  QXPENSTYLE record;
  std::vector<std::uint32_t> lengths;
};
// Null without attributes, without style entries, or without memory.
std::unique_ptr<PenStyleTable> GetPenStyleFromLineAttributes(const LA_INFO* attributes);

}  // namespace gdibridge
