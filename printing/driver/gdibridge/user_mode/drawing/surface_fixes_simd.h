// Row kernels of the surface fixes built on byte shuffles, used when the
// processor has them (SSSE3). Each does the bulk of a row and answers how
// much it did; the caller finishes the rest one pixel at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gdibridge::surface_rows {

// The widest kernels that run: none, 16-byte shuffles (SSSE3) or 32-byte
// ones too (AVX2). Tests limit them to compare each with the plain loops;
// a limit above what the processor has changes nothing.
enum class Vectors { kNone, kShuffles, kWide };
Vectors VectorsInUse();
void LimitVectors(Vectors most);

// Exchanges bytes 0 and 2 of 3-byte pixels from the row's start; answers
// the pixels done.
std::size_t SwapRedBlue(std::uint8_t* row, std::size_t count);
// Packs 4-byte pixels into 3 bytes in place from the row's start; answers
// the pixels done.
std::size_t Pack32To24(std::uint8_t* row, std::size_t count);

// Row reversals from both ends, answering the units done at each end: the
// middle [done, count - done) is left as it was; an answer of at least half
// the count means the whole row is done.
enum class ByteOrder { kPlain, kNibblesSwapped, kBitsReversed };
// Reverses the first `count` bytes of each of `rows` rows `stride` apart,
// swapping each byte's nibbles or reversing its bits too; the answer holds
// for every row.
std::size_t ReverseBytes(std::uint8_t* bits, std::size_t stride, std::size_t rows, std::size_t count, ByteOrder order);
// Reverses the order of 3-byte pixels.
std::size_t ReversePixels24(std::uint8_t* row, std::size_t count);

}  // namespace gdibridge::surface_rows
