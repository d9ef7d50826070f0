// Fixed answers: the device keeps colours as given and enumerates nothing.
#include "printing/driver/gdibridge/user_mode/drawing/fixed_entries.h"

#include "printing/printcore/vp_api.h"

namespace gdibridge {

std::uint32_t ColorInfo(DeviceContext*, std::uint32_t colour, std::uint32_t* out) {
  BrmForceLoad();
  if (out != nullptr) *out = colour;
  return colour;
}

std::int32_t SetAttribute(DeviceContext*, std::int32_t, std::int32_t, std::int32_t) { return 1; }
std::int32_t DeviceBitmap(DeviceContext* context, std::int32_t a, std::int32_t b, std::int32_t c) {
  return SetAttribute(context, a, b, c);
}

std::int32_t EnumObj(DeviceContext*, std::int32_t, void*, void*) {
  BrmForceLoad();
  return 1;
}

std::int32_t ScanLR(DeviceContext*, std::int16_t, std::int16_t, std::uint32_t, std::int16_t) { return 1; }

}  // namespace gdibridge
