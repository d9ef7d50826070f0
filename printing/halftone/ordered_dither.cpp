// The least halftoner: an 8 x 8 ordered (Bayer) dither in page coordinates,
// the same for every plane.
#include <cstdint>
#include <new>

#include "printing/halftone/tonemill.h"

struct HTDither {
  HTDitherSetup setup;
};

namespace {

// The 8 x 8 Bayer matrix: each threshold 0..63 once.
constexpr std::uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// Darkness 0..255 at page position (x, y): a dot when it passes the
// threshold 2, 6, ..., 254 there, so 0 never prints, 255 always does and a
// flat 128 covers half the cells.
bool OrderedDot(std::uint8_t darkness, std::uint32_t x, std::uint32_t y) {
  return darkness > kBayer[y % 8][x % 8] * 4 + 2;
}

}  // namespace

extern "C" {

std::int32_t HTOpenDither(const HTDitherSetup* setup, HTDither** dither) {
  if (dither == nullptr) return HT_BAD_ARGUMENT;
  *dither = nullptr;
  if (setup == nullptr || setup->size < sizeof(HTDitherSetup) || setup->plane > HT_PLANE_YELLOW) {
    return HT_BAD_ARGUMENT;
  }
  *dither = new (std::nothrow) HTDither{*setup};
  return *dither != nullptr ? HT_OK : HT_NO_MEMORY;
}

std::int32_t HTDitherRow(HTDither* dither, const std::uint8_t* samples, std::uint32_t count, std::int32_t x,
                         std::uint32_t y, std::uint8_t* dots, std::uint32_t dotBytes) {
  if (dither == nullptr || (count != 0 && (samples == nullptr || dots == nullptr))) return HT_BAD_ARGUMENT;
  const std::int64_t limit = static_cast<std::int64_t>(dotBytes) * 8;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::int64_t column = static_cast<std::int64_t>(x) + i;
    if (column < 0 || column >= limit) continue;
    const auto c = static_cast<std::uint32_t>(column);
    if (OrderedDot(static_cast<std::uint8_t>(255 - samples[i]), c, y)) {
      dots[c / 8] = static_cast<std::uint8_t>(dots[c / 8] & ~(0x80u >> (c % 8)));
    }
  }
  return HT_OK;
}

void HTCloseDither(HTDither* dither) { delete dither; }

}  // extern "C"
