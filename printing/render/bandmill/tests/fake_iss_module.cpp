// A stand-in image-server library, staged as issfake.dll (and, without its
// close entry, as issnoclose.dll). It serves one picture of known pixels,
// 24 bits a pixel: the pixel at (x, y) is IssPixel(x, y). Proxy data whose
// first byte is 'S' is delivered one byte short. IssLastCall reports the
// region and flags of the last fetch.
#include <cstdint>
#include <cstring>

#include "platform/kernel/module_definition.h"
#include "printing/render/bandmill/tests/fake_iss_picture.h"

namespace {

bandmill::test::IssCall g_last;

std::int32_t OpenImage(const std::uint8_t* proxy, std::uint32_t, std::uintptr_t* image) {
  if (proxy == nullptr || proxy[0] == 'X') return -1;
  *image = proxy[0] == 'S' ? 2 : 1;
  return 0;
}

std::int32_t GetSubImage(std::uintptr_t image, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         const std::uint8_t* header, std::uint8_t* out, std::uint32_t expected,
                         std::uint32_t* delivered, std::uint32_t flags) {
  g_last = bandmill::test::IssCall{x, y, width, height, flags};
  std::int32_t columns = 0;
  std::memcpy(&columns, header + 4, 4);
  const std::uint32_t rowBytes = (3u * static_cast<std::uint32_t>(columns) + 3) / 4 * 4;
  for (std::int32_t j = 0; j < height; ++j) {
    for (std::int32_t i = 0; i < columns && (j + 1) * rowBytes <= expected; ++i) {
      const std::uint32_t v = bandmill::test::IssPixel(x + i, y + j);
      std::uint8_t* p = out + j * rowBytes + 3 * i;
      p[0] = static_cast<std::uint8_t>(v >> 16), p[1] = static_cast<std::uint8_t>(v >> 8), p[2] = static_cast<std::uint8_t>(v);
    }
  }
  *delivered = image == 2 ? expected - 1 : expected;
  return 0;
}

[[maybe_unused]] std::int32_t CloseImage(std::uintptr_t) { return 0; }
const bandmill::test::IssCall* LastCall() { return &g_last; }

const lumaro::ModuleExport kExports[] = {
    {"_ISS_OpenImage@12", 0, LUMARO_EXPORT_ADDRESS(OpenImage)},
    {"_ISS_GetSubImage@28", 0, LUMARO_EXPORT_ADDRESS(GetSubImage)},
#ifndef FAKE_WITHOUT_CLOSE
    {"_ISS_CloseImage@4", 0, LUMARO_EXPORT_ADDRESS(CloseImage)},
#endif
    {"IssLastCall", 0, LUMARO_EXPORT_ADDRESS(LastCall)},
};

}  // namespace

#ifdef FAKE_WITHOUT_CLOSE
LUMARO_DEFINE_MODULE(issnoclose, "issnoclose.dll", nullptr, kExports)
#else
LUMARO_DEFINE_MODULE(issfake, "issfake.dll", nullptr, kExports)
#endif
