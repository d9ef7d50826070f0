// PCX run-length files: one plane of 1 = white bits, or four bit planes of a
// 16-level image, each row coded as one run-length sequence over its planes.
#pragma once

#include <cstdint>

namespace codecbox::pcx {

constexpr std::uint32_t kHeaderSize = 128;
constexpr std::uint8_t kMaker = 10;
constexpr std::uint8_t kVersion = 2;
constexpr std::uint8_t kRunLength = 1;
constexpr std::uint8_t kRunMark = 0xC0;
constexpr std::uint8_t kMaxRun = 63;
constexpr std::uint32_t kYmaxOffset = 10;

inline std::uint32_t BytesPerPlaneLine(std::uint32_t width) { return (width + 7) / 8; }

// Splits a row held one byte per pixel (level in the high nibble) into four
// planes: bit 4 into plane 0 ... bit 7 into plane 3, first pixel in the top bit.
void SplitPlanes(const std::uint8_t* row, std::uint32_t width, std::uint32_t bytesPerLine, std::uint8_t* planes);
// The reverse: each pixel becomes 16 x plane 0 + 32 x plane 1 + 64 x plane 2 + 128 x plane 3.
void JoinPlanes(const std::uint8_t* planes, std::uint32_t width, std::uint32_t bytesPerLine, std::uint8_t* row);

// Run-length codes n bytes; returns the coded length (at most 2 n; out must
// have that room).
std::uint32_t EncodeRuns(const std::uint8_t* in, std::uint32_t n, std::uint8_t* out);

}  // namespace codecbox::pcx
