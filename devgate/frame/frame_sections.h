// The library's shared data sections, the same memory in every process that
// loads the library: the global block ("devgate.VGBL05") and the device
// table ("devgate.VDEV05"). Like every named section they live while a live
// process maps them; the first process to map one after that finds it
// zero-filled and writes its initial image into it, under the mutex
// "devgate.sections", so that no process reads a section half made.
#pragma once

#include <cstdint>

namespace devgate {

// Maps both sections for this process; false when one cannot be mapped.
bool MapSections();
void UnmapSections();

// This process's views, null while unmapped.
std::uint8_t* GlobalSection();
std::uint8_t* DeviceSection();

}  // namespace devgate
