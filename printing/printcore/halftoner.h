// The halftoning library, loaded by its file name ("tonemill.dll") and used
// through its C interface: the band pipeline halftones bands of 8 bits a
// pixel through it. A printer object library without it still takes bands
// that arrive dithered.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "printing/halftone/tonemill.h"

namespace printcore_internal {

class Halftoner {
 public:
  Halftoner();   // loads the library; ready() tells whether it was found whole
  ~Halftoner();  // frees it
  Halftoner(const Halftoner&) = delete;
  Halftoner& operator=(const Halftoner&) = delete;

  bool ready() const { return open_ != nullptr && row_ != nullptr && close_ != nullptr; }
  // A dither for one plane (HT_PLANE_*), or null.
  HTDither* Open(std::uint16_t plane, std::uint16_t xResolution, std::uint16_t yResolution) const;
  std::int32_t Row(HTDither* dither, const std::uint8_t* samples, std::uint32_t count, std::int32_t x,
                   std::uint32_t y, std::uint8_t* dots, std::uint32_t dotBytes) const;
  void Close(HTDither* dither) const;

 private:
  HMODULE module_ = nullptr;
  HTOpenDitherProc open_ = nullptr;
  HTDitherRowProc row_ = nullptr;
  HTCloseDitherProc close_ = nullptr;
};

}  // namespace printcore_internal
