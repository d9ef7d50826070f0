// A colour fax page as the device keeps it: its samples are T.42 CIELAB (L*,
// a*, b* in T.42's default ranges, under D50), which a JPEG reader would
// take for YCbCr and convert unless the stream says otherwise.
#pragma once

#include <cstdint>
#include <vector>

namespace lumaro::device::sim {

// The stream with an Adobe segment (APP14, transform 0) right after SOI in
// place of any JFIF or Adobe segment, so that djpeg gives the three
// channels as they stand; a grey stream (or none it can walk) as it is.
std::vector<std::uint8_t> MarkedAsUntransformed(const std::vector<std::uint8_t>& jpeg);

}  // namespace lumaro::device::sim
