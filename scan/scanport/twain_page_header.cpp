#include "scan/scanport/twain_page_header.h"

#include <limits>

#include "platform/base/byte_order.h"

namespace scanport {
namespace {

constexpr DWORD kBiRgb = 0;
constexpr DWORD kMaxPad = 3;

}  // namespace

// File header: "BM", bfSize at 2, reserved, bfOffBits at 10. Information
// header at 14: biSize, biWidth at 4, biHeight at 8, planes, biBitCount at
// 14, biCompression at 16, biSizeImage, biXPelsPerMeter at 24,
// biYPelsPerMeter at 28.
PageHeader ReadPageHeader(const BYTE* bytes) {
  const BYTE* info = bytes + kPageFileHeaderSize;
  PageHeader h;
  h.bfSize = lumaro::LoadLE32(bytes + 2);
  h.bfOffBits = lumaro::LoadLE32(bytes + 10);
  h.biWidth = static_cast<LONG>(lumaro::LoadLE32(info + 4));
  h.biHeight = static_cast<LONG>(lumaro::LoadLE32(info + 8));
  h.biBitCount = lumaro::LoadLE16(info + 14);
  h.biCompression = lumaro::LoadLE32(info + 16);
  h.biXPelsPerMeter = static_cast<LONG>(lumaro::LoadLE32(info + 24));
  h.biYPelsPerMeter = static_cast<LONG>(lumaro::LoadLE32(info + 28));
  return h;
}

bool CheckPageHeader(PageHeader& h, std::uint64_t available) {
  if (h.bfSize < kPageHeadersSize || h.bfSize > available) return false;
  if (h.bfOffBits < kPageHeadersSize || h.bfOffBits > h.bfSize) return false;
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == std::numeric_limits<LONG>::min()) return false;
  if (h.biCompression != kBiRgb || h.biBitCount == 0) return false;
  std::uint64_t row_bytes = (static_cast<std::uint64_t>(h.biBitCount) * static_cast<std::uint64_t>(h.biWidth) + 7) / 8;
  if (row_bytes > h.bfSize) return false;
  h.rowBytes = static_cast<DWORD>(row_bytes);
  h.rows = static_cast<DWORD>(h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight);
  // The pad is what bfSize leaves each row beyond its bytes; it must be the
  // 0 to 3 bytes of alignment, never negative or huge.
  std::uint64_t per_row = (h.bfSize - h.bfOffBits) / h.rows;
  if (row_bytes % 4 == 0) {
    h.pad = 0;
  } else {
    if (per_row < row_bytes || per_row - row_bytes > kMaxPad) return false;
    h.pad = static_cast<DWORD>(per_row - row_bytes);
  }
  h.stride = h.rowBytes + h.pad;
  return h.bfOffBits + static_cast<std::uint64_t>(h.stride) * h.rows <= h.bfSize;
}

}  // namespace scanport
