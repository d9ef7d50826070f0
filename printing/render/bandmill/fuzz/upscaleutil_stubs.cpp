// Resolution synthesis as on a system without it: the doubling state cannot
// be made (the replay then doubles by replication) and no picture counts as
// repeated. The fuzz target is built without upscaleutil.
#include "printing/plugins/upscaleutil/upscaleutil.h"

std::int32_t ResSynInitRE(ResSynREState** place) {
  if (place) *place = nullptr;
  return -1;
}
std::int32_t ResSynDeInitRE(ResSynREState*) { return 0; }
std::int32_t DoResSynRE(ResSynREState*, const ResSynRect*, const std::uint8_t*, ResSynRect*, std::uint8_t**) {
  return kResSynNoPlaneMemory;
}
std::int32_t CheckPixelCounts(ResSynState*, std::uint16_t* factor, std::uint16_t* patternCount, const std::uint8_t*,
                              std::int32_t, std::uint16_t width, std::uint16_t) {
  if (factor) *factor = static_cast<std::uint16_t>(width + 200);
  if (patternCount) *patternCount = 0;
  return 0;
}
std::int32_t SetReplicationArrays(ResSynState*, std::uint16_t*, std::uint16_t*, std::uint16_t*, std::uint16_t*,
                                  std::uint16_t*, const std::uint8_t*, std::int32_t, std::uint16_t, std::uint16_t,
                                  std::uint16_t, std::uint16_t) {
  return 0;
}
std::int32_t DownSampleDIB(ResSynState*, const std::uint16_t*, const std::uint16_t*, const std::uint8_t*,
                           std::uint8_t*, std::int32_t, std::int32_t) {
  return 0;
}
std::int32_t AddPixelBorder(void*, std::uint16_t, std::uint16_t, const std::uint8_t*, std::uint8_t*, std::int32_t,
                            std::int32_t) {
  return 0;
}
