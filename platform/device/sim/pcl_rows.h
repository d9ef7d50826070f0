// The raster row decoders of the device's PCL reader: compression methods
// 0 (none), 1 (run-length pairs), 2 (TIFF PackBits), 3 (delta row) and 9
// (compressed replacement delta row). Each gets the row's data and the
// plane's seed row, `row`, already of the plane's width in bytes; methods 0
// to 2 replace it, 3 and 9 edit it in place. A row whose data would reach
// past that width answers false (the printer ends the job: the width lies
// or the data does); the row is then unspecified. Data cut short ends the
// row where it stops.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lumaro::device::sim::pcl {

bool DecodeRow(int method, std::span<const std::uint8_t> data, std::vector<std::uint8_t>& row);

}  // namespace lumaro::device::sim::pcl
