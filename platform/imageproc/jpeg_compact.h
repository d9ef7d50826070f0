// The device's compact JPEG stream: SOI, one APP1 segment of 18 bytes that
// stands for the table segments and the frame and scan headers, the
// entropy-coded data at once, then EOI. The segment implies 8-bit samples,
// component ids 0, 1, 2, quantisation table 0 for component 0 and table 1
// for the others (likewise the Huffman tables), the typical Huffman tables of
// the JPEG standard's Annex K and no restart interval.
#ifndef LUMARO_PLATFORM_IMAGEPROC_JPEG_COMPACT_H_
#define LUMARO_PLATFORM_IMAGEPROC_JPEG_COMPACT_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace imageproc {

struct CompactJpegHeader {
  std::uint16_t rows = 0;
  std::uint16_t width = 0;
  std::uint16_t x_dpi = 0;
  std::uint16_t y_dpi = 0;
  std::uint8_t quality = 50;  // Q: 50 gives the standard tables, larger is coarser
  std::uint8_t components = 0;
  std::uint16_t h_sampling = 0;  // four 4-bit fields, component 0 in the highest
  std::uint16_t v_sampling = 0;
  std::uint8_t dc_quality = 0;  // 0: the same as `quality`
};

// SOI, the APP1 marker and its 18 bytes.
constexpr std::size_t kCompactHeaderBytes = 22;

enum class CompactParse { kIncomplete, kBad, kOk };

// True when the stream opens with SOI and an APP1 marker (needs 4 bytes).
bool StartsAsCompactJpeg(const std::uint8_t* data, std::size_t size);
// Reads and checks the header: segment length 18, sizes above 0, one or
// three components with sampling factors 1 to 4.
CompactParse ParseCompactJpeg(const std::uint8_t* data, std::size_t size, CompactJpegHeader* header);
int CompactSampling(std::uint16_t fields, int component);

// The two quantisation tables (luminance, chrominance) in natural order:
// q = (s * Q + 25) / 50 within 1..255, coefficient 0 from the DC factor.
void CompactQuantTables(const CompactJpegHeader& header, unsigned int tables[2][64]);
// The Q of a 1..100 quality that gives libjpeg's tables for that quality.
std::uint8_t CompactQualityFactor(int quality);

// SOI and the APP1 segment of `header`.
std::vector<std::uint8_t> CompactHeaderBytes(const CompactJpegHeader& header);
// A JFIF stream of the same entropy-coded data: the compact header replaced
// by the quantisation and Huffman tables and the frame and scan headers.
std::vector<std::uint8_t> CompactToJfif(const std::vector<std::uint8_t>& stream, const CompactJpegHeader& header);

}  // namespace imageproc

#endif  // LUMARO_PLATFORM_IMAGEPROC_JPEG_COMPACT_H_
