// Image-server proxies through the bound library.
#include "printing/driver/gdibridge/user_mode/drawing/image_server_proxies.h"

#include <algorithm>
#include <cstring>

namespace gdibridge {
namespace {

// Out-of-range values stop at the limit instead of wrapping: 40000 becomes 32767, where a bare
// cast would give -25536.
std::int16_t To16(std::int32_t v) { return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32768, 32767)); }

}  // namespace

// FixupImageServerDIB uses the server without testing it for null, so this check has to come
// first.
bool CheckImageServerDIB(const ISSDATA* server, const void* bits) {
  if (server == nullptr || server->module == HMODULE() || server->GetProxySize == nullptr || bits == nullptr)
    return false;
  std::uint32_t size = 0;
  return server->GetProxySize(static_cast<const std::uint8_t*>(bits), &size) >= 0 && size != 0;
}

bool FixupImageServerDIB(const ISSDATA* server, const void* bits, FORMATINFO* format, ProxyPlaces* places) {
  std::uintptr_t image = 0;
  if (server->OpenImage(static_cast<const std::uint8_t*>(bits), 0, &image) < 0) return false;
  std::int32_t source[4] = {}, target[4] = {};
  bool ok = server->GetSourceInfo(image, source) >= 0 && server->GetDestInfo(image, target) >= 0;
  if (ok) {
    *places = ProxyPlaces{To16(source[0]), To16(source[1]), To16(source[2]), To16(source[3]),
                          To16(target[0]), To16(target[1]), To16(target[2]), To16(target[3])};
    std::memset(format, 0, sizeof *format);
    std::uint32_t written = 0;
    // The server fills the header here, so the size, compression and depth are set after the call;
    // set earlier, they could be overwritten.
    ok = server->GetBitmapInfo(image, &format->header, sizeof(BITMAPINFOHEADER), &written) >= 0;
    format->header.biSize = sizeof(BITMAPINFOHEADER);
    format->header.biCompression = kProxyCompression;
    // A depth raised to 24 also skips the palette request below.
    if (format->header.biBitCount == 16 || format->header.biBitCount == 32) format->header.biBitCount = 24;
    if (ok && format->header.biBitCount < 16) {
      // The table holds 256 entries, whatever the header claims.
      const std::uint32_t entries = format->header.biClrUsed == 0 ? 256 : std::min<std::uint32_t>(format->header.biClrUsed, 256);
      // Four bytes an entry: 16 colours ask for 64 bytes, and 256 fill the 1024-byte table
      // exactly.
      ok = server->GetPalette(image, format->table, 4 * entries, &written) >= 0;
    }
  }
  // Closed before ok is looked at, so an opened image is released even when an earlier call
  // failed.
  const bool closed = server->CloseImage(image) >= 0;
  return ok && closed;
}

}  // namespace gdibridge
