// The ternary raster-operation blit into the colour band: clipping, the
// source rows (read directly or converted into a work row), the brush's
// pattern rows, and one row routine per call, generated or evaluated, run
// under the process-shared blit mutex.
#pragma once

#include <atomic>
#include <cstdint>

#include "printing/render/bandmill/rp_capabilities.h"

class CSMemCollection;
struct QXBITMAP;
struct DRAWMODE;

namespace deepraster {

struct BlitRequest {
  std::int16_t x = 0;  // first destination column; negative columns are cut off
  std::int16_t y = 0;  // first destination row; negative rows are cut off
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  const QXBITMAP* source = nullptr;  // its row 0 and first pixel lie at (x, y)
  std::uint8_t rop = 0xCC;
  RPBRUSH* brush = nullptr;  // a one-bit pattern is recoloured in place
  const DRAWMODE* mode = nullptr;
  std::uint16_t colours = 0;  // entries of the colour table; 0 for as many as the depth has
  const std::uint8_t* colourTable = nullptr;
  std::uint16_t bitOffset = 0;  // of a one-bit source's first pixel; an odd one starts a 4-bit source at its low half
};

// 0 done or nothing to draw; 1 when the band is no three-plane 8-bit band,
// the destination describes another size, the source has a depth other than
// 1, 4, 8 or 24 bits or rows too short for it, memory is refused, or the
// mutex cannot be had.
std::uint16_t BlitBand(CSMemCollection* memory, const QXBITMAP* band, const QXBITMAP* destination,
                       const BlitRequest& request);

enum class BlitPath : std::uint8_t { kNone, kGenerated, kEvaluator };

// Seams for tests: force the evaluator, pause inside the locked part after
// the rows are drawn, and see which path the calling thread's last blit took.
struct BlitSeams {
  std::atomic<bool> forceEvaluator{false};
  std::atomic<void (*)(void*)> insideLock{nullptr};
  std::atomic<void*> insideLockArgument{nullptr};
};
BlitSeams& Seams();
BlitPath LastBlitPath();

}  // namespace deepraster
