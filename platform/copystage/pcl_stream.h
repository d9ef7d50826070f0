// Writing the colour print stream (the PCL subset of README.md): job start
// and end, a page's raster start and end, and raster rows in PackBits. Each
// writer puts its bytes at `out` only when all of them fit in `space` and
// answers their count, or -1 (nothing written) when they do not.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pclstream {

long PutJobStart(std::uint8_t* out, long space, long pen);
long PutJobEnd(std::uint8_t* out, long space);
// `rows` below 1 leaves the page length open (no height command).
long PutPageStart(std::uint8_t* out, long space, long pixels, long rows, long dpi);
long PutPageEnd(std::uint8_t* out, long space);
// One row of `bytes` bytes (R, G, B per pixel) in method 2; `method_set`
// says whether the stream already selected it since the page start.
long PutRow(std::uint8_t* out, long space, const std::uint8_t* row, std::size_t bytes, bool& method_set);

// PackBits (TIFF, PCL method 2) of `count` bytes into `out`, which holds at
// least PackBitsBound(count) bytes; the bytes written.
std::size_t PackBits(const std::uint8_t* in, std::size_t count, std::uint8_t* out);
constexpr std::size_t PackBitsBound(std::size_t count) { return count + (count + 127) / 128; }

}  // namespace pclstream
