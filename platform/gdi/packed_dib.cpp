/*
 * Reads the header, then the colour table, in file order through one bounds-checked reader, and
 * then checks arithmetically that the rows fit in what is left. The pixels are not copied: the
 * result points into the caller's bytes, which must outlive it.
 */
#include "platform/gdi/packed_dib.h"

#include <cstdint>

#include "platform/base/byte_order.h"

namespace lumaro::gdi {

bool ReadPackedDib(const BYTE* dib, size_t size, PackedDib* out) {
  if (!dib || !out || size < 40) return false;
  *out = PackedDib{};
  ByteReader r(std::span<const std::uint8_t>(dib, size));
  BITMAPINFOHEADER& h = out->header;
  h.biSize = r.LE32();
  h.biWidth = static_cast<LONG>(r.LE32());
  h.biHeight = static_cast<LONG>(r.LE32());
  h.biPlanes = r.LE16();
  h.biBitCount = r.LE16();
  h.biCompression = r.LE32();
  h.biSizeImage = r.LE32();
  h.biXPelsPerMeter = static_cast<LONG>(r.LE32());
  h.biYPelsPerMeter = static_cast<LONG>(r.LE32());
  h.biClrUsed = r.LE32();
  h.biClrImportant = r.LE32();
  if (!r.ok() || h.biSize != 40 || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return false;
  if (h.biCompression != BI_RGB) return false;
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  const size_t depth_colors = h.biBitCount <= 8 ? (size_t{1} << h.biBitCount) : 0;
  // Above 8 bits depth_colors is 0, so only the 256 limit applies, which also keeps the loop below
  // inside colors[]. A 4-bit DIB claiming 17 colours is refused.
  if (h.biClrUsed > 256 || (depth_colors && h.biClrUsed > depth_colors)) return false;
  out->color_count = h.biClrUsed ? h.biClrUsed : depth_colors;
  for (size_t i = 0; i < out->color_count; ++i) {
    RGBQUAD& q = out->colors[i];
    q.rgbBlue = r.U8();
    q.rgbGreen = r.U8();
    q.rgbRed = r.U8();
    q.rgbReserved = r.U8();
  }
  if (!r.ok()) return false;
  // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, hence 8 words or 32 bytes.
  unsigned long long stride = ((static_cast<unsigned long long>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
  unsigned long long rows = h.biHeight > 0 ? h.biHeight : -static_cast<long long>(h.biHeight);
  size_t offset = 40 + 4 * out->color_count;
  if (stride * rows > size - offset) return false;
  out->pixels = dib + offset;
  return true;
}

}  // namespace lumaro::gdi
