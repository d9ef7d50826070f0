// Copies and comparisons of the image cache, on 32-byte vectors where the
// processor has them (AVX2); memcpy and memcmp otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gdibridge::dib_rows {

// Copies `count` bytes between blocks that do not overlap. The target's
// stores fall on 32-byte boundaries: stores that split cache lines, and the
// string moves the C library uses for blocks of a band's size, cost this
// cache more than its bookkeeping.
void CopyBits(std::uint8_t* to, const std::uint8_t* from, std::size_t count);
// Whether `count` bytes at `a` and `b` are equal; reads all of them.
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t count);

// Tests run both forms: false keeps to memcpy and memcmp.
void UseVectors(bool use);

}  // namespace gdibridge::dib_rows
