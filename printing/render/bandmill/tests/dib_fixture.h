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

// A BI_RLE4 encoding of a 4-bit DIB by the format's rules with every kind of code: repeats
// of one index or of two alternating indices, literals (padded to 16 bits),
// ends of line and the end of the bitmap; with `deltas`, deltas over runs
// of index 0 and over whole rows of it.
inline std::vector<std::uint8_t> EncodeRle4(const Dib& d, bool deltas = false) {
  std::vector<std::uint8_t> out;
  const int w = d.header()->biWidth, h = d.header()->biHeight;
  auto px = [&](int x, int stored) {
    const std::uint8_t* row = d.bits.data() + static_cast<std::size_t>(stored) * d.Stride();
    return static_cast<std::uint8_t>((x & 1) ? row[x / 2] & 15 : row[x / 2] >> 4);
  };
  int pendingRows = 0;  // whole rows of index 0 not yet skipped
  for (int stored = 0; stored < h; ++stored) {
    int zeros = 0;
    while (zeros < w && px(zeros, stored) == 0) ++zeros;
    if (deltas && zeros == w && stored + 1 < h) {
      ++pendingRows;
      continue;
    }
    if (pendingRows > 0) {
      // At the start of a row: down, staying in column 0.
      out.insert(out.end(), {0, 2, 0, static_cast<std::uint8_t>(pendingRows)});
      pendingRows = 0;
    }
    int x = 0;
    while (x < w) {
      auto p = [&](int i) { return px(i, stored); };
      int zero = 0;
      while (x + zero < w && p(x + zero) == 0) ++zero;
      if (deltas && zero >= 4 && x + zero < w) {
        out.insert(out.end(), {0, 2, static_cast<std::uint8_t>(zero), 0});
        x += zero;
        continue;
      }
      // Two alternating indices (one repeated is the case a == b).
      int run = 1;
      while (x + run < w && run < 255 && p(x + run) == p(x + (run & 1))) ++run;
      if (run >= 4 || w - x < 3) {
        const std::uint8_t second = run > 1 ? p(x + 1) : p(x);
        out.push_back(static_cast<std::uint8_t>(run));
        out.push_back(static_cast<std::uint8_t>(p(x) << 4 | second));
        x += run;
        continue;
      }
      int n = 3;
      while (x + n < w && n < 255 && !(x + n + 3 < w && p(x + n) == p(x + n + 2) && p(x + n + 1) == p(x + n + 3))) ++n;
      out.push_back(0);
      out.push_back(static_cast<std::uint8_t>(n));
      std::vector<std::uint8_t> bytes((n + 1) / 2, 0);
      for (int i = 0; i < n; ++i) bytes[i / 2] |= static_cast<std::uint8_t>((i & 1) ? p(x + i) : p(x + i) << 4);
      if (bytes.size() % 2) bytes.push_back(0);
      out.insert(out.end(), bytes.begin(), bytes.end());
      x += n;
    }
    if (stored + 1 < h) out.insert(out.end(), {0, 0});
  }
  out.insert(out.end(), {0, 1});
  return out;
}

}  // namespace bandmill::test
