// upscaler.dll: resolution synthesis, which doubles a three-plane 8-bit image
// by choosing each source pixel's 2 x 2 block from its neighbourhood.
// upscaleutil loads it by file name and binds DoResSyn.
#pragma once

#include <cstdint>

#include "platform/base/export.h"

#ifdef UPSCALER_EXPORTS
#define UPSCALER_API LUMARO_EXPORT
#else
#define UPSCALER_API
#endif

// The image record of both sides of the doubling. It never leaves a process,
// so `planes` is a native pointer: three plane pointers (red, green, blue),
// each to a table of row pointers; row r of plane p is an array of 8-bit
// values.
struct RESSYNIMAGE {
  std::uint16_t rows;
  std::uint16_t columns;
  std::uint8_t unused[6];
  std::uint8_t*** planes;
};

extern "C" {
// Doubles rows 2 to rows - 3 and columns 2 to columns - 3 of `input` into
// `output`, which the caller allocated at (2 x rows - 8) x (2 x columns - 8):
// source pixel (r, c) fills output rows 2(r - 2) and 2(r - 2) + 1, columns
// 2(c - 2) and 2(c - 2) + 1. An input of 4 rows or columns or fewer leaves
// the output untouched. Result 0.
UPSCALER_API std::int32_t DoResSyn(const RESSYNIMAGE* input, RESSYNIMAGE* output);
}

using DoResSynProc = std::int32_t (*)(const RESSYNIMAGE* input, RESSYNIMAGE* output);
