// The decoder's inner loops in several instruction sets, chosen once from
// what the processor offers: the inverse transform of a block and the
// upsampling of a 4:2:0 row into interleaved pixels. Every set gives the
// same bytes as the portable one, which stays for other processors and for
// tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace codecbox {

enum class JpegKernelSet { kPortable, kSse2, kAvx2 };

inline constexpr std::size_t kJpegCoefficientAlignment = 32;

struct JpegKernels {
  // As JpegInverseDct (dct.h): dequantised coefficients in natural order, on
  // a 32-byte boundary (kJpegCoefficientAlignment), the 8 x 8 samples out.
  void (*inverseDct)(std::int32_t* coefficients, std::uint8_t* out, int stride);
  // `pixels` interleaved Y, Cb, Cr pixels from a full Y row and half-width
  // Cb and Cr rows, each chroma sample serving two pixels.
  void (*upsample420)(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::uint8_t* out,
                      std::size_t pixels);
};

// The best set this processor runs.
JpegKernelSet JpegBestKernelSet();
// The kernels in use: the best set unless JpegUseKernelSet chose another.
const JpegKernels& JpegActiveKernels();
// Chooses the set decoders opened from now on use (tests and benchmarks);
// a set the processor cannot run falls back to the portable one. Returns the
// set in use.
JpegKernelSet JpegUseKernelSet(JpegKernelSet set);

// The portable kernels (kernels.cpp) and the x86 ones (kernels_x86.cpp).
extern const JpegKernels kJpegPortableKernels;
bool JpegX86Kernels(JpegKernelSet set, JpegKernels* kernels);

}  // namespace codecbox
