// Device-independent bitmaps for the transfer tests: a 40-byte header with
// its colour table, and the stored rows (bottom row first) or run-length
// data, made by the test.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace bandmill::test {

struct Dib {
  std::vector<std::uint8_t> info;  // header, then 4-byte table entries
  std::vector<std::uint8_t> bits;
  const BITMAPINFOHEADER* header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(info.data()); }
  BITMAPINFOHEADER* header() { return reinterpret_cast<BITMAPINFOHEADER*>(info.data()); }
  std::uint32_t Stride() const { return (static_cast<std::uint32_t>(header()->biWidth) * header()->biBitCount + 31) / 32 * 4; }
};

// The colour of image pixel (x, y) counted from the top, 0x00BBGGRR, or a
// palette index for indexed images.
using PixelFn = std::function<std::uint32_t(int x, int y)>;

inline Dib MakeDib(int width, int height, int bpp, const PixelFn& pixel, const std::vector<std::uint32_t>& table = {}) {
  Dib d;
  d.info.assign(sizeof(BITMAPINFOHEADER) + 4 * table.size(), 0);
  BITMAPINFOHEADER* h = d.header();
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = width;
  h->biHeight = height;
  h->biPlanes = 1;
  h->biBitCount = static_cast<WORD>(bpp);
  h->biClrUsed = static_cast<DWORD>(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::uint8_t* e = d.info.data() + sizeof(BITMAPINFOHEADER) + 4 * i;
    e[0] = static_cast<std::uint8_t>(table[i] >> 16), e[1] = static_cast<std::uint8_t>(table[i] >> 8);
    e[2] = static_cast<std::uint8_t>(table[i]);
  }
  const std::uint32_t stride = d.Stride();
  d.bits.assign(static_cast<std::size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = d.bits.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = pixel(x, y);
      switch (bpp) {
        case 1: if (v) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8)); break;
        case 4: row[x / 2] |= static_cast<std::uint8_t>((x & 1) ? v & 15 : (v & 15) << 4); break;
        case 8: row[x] = static_cast<std::uint8_t>(v); break;
        default:
          row[3 * x] = static_cast<std::uint8_t>(v >> 16);
          row[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
          row[3 * x + 2] = static_cast<std::uint8_t>(v);
      }
    }
  }
  h->biSizeImage = static_cast<DWORD>(d.bits.size());
  return d;
}

// The colour of an image pixel as the DIB stores it (a table lookup for
// indexed images).
inline std::uint32_t ColourAt(const Dib& d, int x, int y) {
  const BITMAPINFOHEADER* h = d.header();
  const std::uint8_t* row = d.bits.data() + static_cast<std::size_t>(h->biHeight - 1 - y) * d.Stride();
  std::uint32_t v;
  switch (h->biBitCount) {
    case 1: v = (row[x / 8] >> (7 - x % 8)) & 1; break;
    case 4: v = (x & 1) ? row[x / 2] & 15 : row[x / 2] >> 4; break;
    case 8: v = row[x]; break;
    default: return row[3 * x + 2] | (row[3 * x + 1] << 8) | (static_cast<std::uint32_t>(row[3 * x]) << 16);
  }
  const std::uint8_t* e = d.info.data() + sizeof(BITMAPINFOHEADER) + 4 * v;
  return e[2] | (e[1] << 8) | (static_cast<std::uint32_t>(e[0]) << 16);
}

// A BI_RLE4 encoding of a 4-bit DIB's rows by the format's rules: runs of
// one repeated index as two-nibble repeats, everything else as literals of 3
// or more pixels padded to 16 bits, an end of line per row and an end of
// bitmap.
inline std::vector<std::uint8_t> EncodeRle4(const Dib& d) {
  std::vector<std::uint8_t> out;
  const int w = d.header()->biWidth, h = d.header()->biHeight;
  for (int stored = 0; stored < h; ++stored) {
    const std::uint8_t* row = d.bits.data() + static_cast<std::size_t>(stored) * d.Stride();
    auto px = [&](int x) { return static_cast<std::uint8_t>((x & 1) ? row[x / 2] & 15 : row[x / 2] >> 4); };
    int x = 0;
    while (x < w) {
      int run = 1;
      while (x + run < w && run < 255 && px(x + run) == px(x)) ++run;
      if (run >= 3 || w - x < 3) {
        out.push_back(static_cast<std::uint8_t>(run));
        out.push_back(static_cast<std::uint8_t>(px(x) << 4 | px(x)));
        x += run;
        continue;
      }
      int n = 3;
      while (x + n < w && n < 255 && !(x + n + 2 < w && px(x + n) == px(x + n + 1) && px(x + n) == px(x + n + 2))) ++n;
      out.push_back(0);
      out.push_back(static_cast<std::uint8_t>(n));
      std::vector<std::uint8_t> bytes((n + 1) / 2, 0);
      for (int i = 0; i < n; ++i) bytes[i / 2] |= static_cast<std::uint8_t>((i & 1) ? px(x + i) : px(x + i) << 4);
      if (bytes.size() % 2) bytes.push_back(0);
      out.insert(out.end(), bytes.begin(), bytes.end());
      x += n;
    }
    out.push_back(0);
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(1);
  return out;
}

}  // namespace bandmill::test
