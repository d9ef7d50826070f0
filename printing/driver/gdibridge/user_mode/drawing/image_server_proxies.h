// Images the image server stands in for: its proxies are recognised through
// the bound library, which gives their header, palette and places.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi_types.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

// The header of a proxy image: 1064 bytes, a header and a 1024-byte table.
struct FORMATINFO {
  BITMAPINFOHEADER header;
  std::uint8_t table[1024];
};
static_assert(sizeof(FORMATINFO) == 1064);

// FORMATINFO compression of a proxy, and its flags.
inline constexpr std::uint32_t kProxyCompression = 15;
inline constexpr std::uint32_t kProxyRotated = 0x10;
inline constexpr std::uint32_t kProxyMirrorAcross = 0x20;  // on an unrotated page
inline constexpr std::uint32_t kProxyMirrorDown = 0x40;    // on an unrotated page

// Whether the bits are a proxy of the bound image server.
bool CheckImageServerDIB(const ISSDATA* server, const void* bits);

struct ProxyPlaces {
  std::int16_t sourceX, sourceY, sourceWidth, sourceHeight;
  std::int16_t x, y, width, height;
};
// Fills the proxy's header, palette and places from the server; false when
// a call fails.
bool FixupImageServerDIB(const ISSDATA* server, const void* bits, FORMATINFO* format, ProxyPlaces* places);

}  // namespace gdibridge
