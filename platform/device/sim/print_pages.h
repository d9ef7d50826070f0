// A printed page as the device keeps it: a PNG of the inks on white (black
// over all, cyan, magenta and yellow taking away red, green and blue).
#pragma once

#include <string>

#include "platform/device/sim/pcl_print.h"

namespace lumaro::device::sim {

bool WritePagePng(const pcl::PrintedPage& page, const std::string& path);

}  // namespace lumaro::device::sim
