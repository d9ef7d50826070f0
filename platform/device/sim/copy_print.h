// The device's printer for PC-assisted copies: the Copy Print job's blocks
// on channel 11, its copy job record and the raster records of each page.
// Every printed page is kept, in the order printed, as a file of the device
// folder's "copies" directory: "page001.pbm" for bi-level rows (coding 0),
// "page001.jpg" for JPEG pages (coding 7). The transcript has a line per
// page ("copy page N coding C width W rows R records K largest L file F")
// and one for the job record ("copy job pages=P copies=C quality=Q").
#pragma once

#include <memory>

#include "platform/device/sim/channels.h"

namespace lumaro::device::sim {

inline constexpr int kCopyPrintChannel = 11;

std::unique_ptr<ChannelService> MakeCopyPrintJob(Device& device);

}  // namespace lumaro::device::sim
