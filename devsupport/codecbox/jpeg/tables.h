// Tables of baseline JPEG: the zigzag order, the quantisation tables K.1 and
// K.2 and the typical Huffman tables K.3 to K.6 of the standard's Annex K.
#pragma once

#include <array>
#include <cstdint>

namespace codecbox {

// Natural (row-major) index of the coefficient at zigzag position i.
extern const std::uint8_t kJpegZigzagToNatural[64];

// K.1 (luminance) and K.2 (chrominance) in zigzag order.
extern const std::array<std::uint8_t, 64> kJpegLuminanceQuant;
extern const std::array<std::uint8_t, 64> kJpegChrominanceQuant;

// A Huffman table as a DHT segment carries it: code counts per length 1..16
// and the symbols in code order.
struct JpegHuffmanSpec {
  std::uint8_t counts[16];
  const std::uint8_t* symbols;
  int symbolCount;
};

extern const JpegHuffmanSpec kJpegDcLuminance;    // K.3
extern const JpegHuffmanSpec kJpegDcChrominance;  // K.4
extern const JpegHuffmanSpec kJpegAcLuminance;    // K.5
extern const JpegHuffmanSpec kJpegAcChrominance;  // K.6

// A quantisation table (zigzag order) from a standard one and quality factor
// Q: (s * Q + 25) / 50, kept within 1..255. Q = 50 gives the standard table.
std::array<std::uint8_t, 64> JpegScaledQuant(const std::array<std::uint8_t, 64>& standard, int q);

}  // namespace codecbox
