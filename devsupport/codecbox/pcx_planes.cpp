/*
 * Converts 16-level rows between one byte per pixel and four bit planes, and run-length codes row
 * bytes; the functions keep no state and leave buffer sizes to the caller.
 */
#include <cstring>

#include "devsupport/codecbox/pcx_format.h"

namespace codecbox::pcx {

void SplitPlanes(const std::uint8_t* row, std::uint32_t width, std::uint32_t bytesPerLine, std::uint8_t* planes) {
  // The loop only sets bits, so the planes start cleared and bits past width stay 0.
  std::memset(planes, 0, 4 * bytesPerLine);
  for (std::uint32_t x = 0; x < width; ++x) {
    const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
    const std::uint8_t v = row[x];
    for (std::uint32_t p = 0; p < 4; ++p) {
      if (v & (0x10 << p)) planes[p * bytesPerLine + x / 8] |= mask;
    }
  }
}

void JoinPlanes(const std::uint8_t* planes, std::uint32_t width, std::uint32_t bytesPerLine, std::uint8_t* row) {
  for (std::uint32_t x = 0; x < width; ++x) {
    const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
    std::uint8_t v = 0;
    for (std::uint32_t p = 0; p < 4; ++p) {
      if (planes[p * bytesPerLine + x / 8] & mask) v |= static_cast<std::uint8_t>(0x10 << p);
    }
    row[x] = v;
  }
}

std::uint32_t EncodeRuns(const std::uint8_t* in, std::uint32_t n, std::uint8_t* out) {
  std::uint32_t o = 0;
  for (std::uint32_t i = 0; i < n;) {
    const std::uint8_t b = in[i];
    std::uint32_t run = 1;
    while (i + run < n && run < kMaxRun && in[i + run] == b) ++run;
    // A lone byte of 0xC0 or more would read as a run mark, so it goes out as 0xC1 and itself; 100
    // bytes of 0x05 give 0xFF 0x05 0xE5 0x05.
    if (run > 1 || b >= kRunMark) {
      out[o++] = static_cast<std::uint8_t>(kRunMark | run);
      out[o++] = b;
    } else {
      out[o++] = b;
    }
    i += run;
  }
  return o;
}

}  // namespace codecbox::pcx
