// The device's compact JPEG stream: its header, its quantisation tables and
// its conversion to a JFIF stream that libjpeg reads.
#include "platform/imageproc/jpeg_compact.h"

#include <algorithm>
#include <cstdio>

// libjpeg after our own headers: it defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace imageproc {
namespace {

// Natural index of each zigzag position (T.81 figure A.6).
constexpr int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Annex K tables K.1 (luminance) and K.2 (chrominance), natural order.
// clang-format off
constexpr unsigned int kStandardQuant[2][64] = {
    {
      16,  11,  10,  16,  24,  40,  51,  61,
      12,  12,  14,  19,  26,  58,  60,  55,
      14,  13,  16,  24,  40,  57,  69,  56,
      14,  17,  22,  29,  51,  87,  80,  62,
      18,  22,  37,  56,  68, 109, 103,  77,
      24,  35,  55,  64,  81, 104, 113,  92,
      49,  64,  78,  87, 103, 121, 120, 101,
      72,  92,  95,  98, 112, 100, 103,  99,
    },
    {
      17,  18,  24,  47,  99,  99,  99,  99,
      18,  21,  26,  66,  99,  99,  99,  99,
      24,  26,  56,  99,  99,  99,  99,  99,
      47,  66,  99,  99,  99,  99,  99,  99,
      99,  99,  99,  99,  99,  99,  99,  99,
      99,  99,  99,  99,  99,  99,  99,  99,
      99,  99,  99,  99,  99,  99,  99,  99,
      99,  99,  99,  99,  99,  99,  99,  99,
    }};
// clang-format on

void Put16(std::vector<std::uint8_t>* out, unsigned value) {
  // JPEG segments hold 16-bit numbers high byte first; bits above the sixteenth are dropped.
  out->push_back(static_cast<std::uint8_t>(value >> 8));
  out->push_back(static_cast<std::uint8_t>(value));
}
unsigned Get16(const std::uint8_t* p) { return static_cast<unsigned>(p[0] << 8 | p[1]); }

// The typical Huffman tables (K.3 to K.6) as libjpeg's defaults hold them:
// DC 0, DC 1, AC 0, AC 1, each as its DHT body (class and id, 16 counts,
// the values).
std::vector<std::uint8_t> StandardHuffmanTables() {
  // This compressor never codes an image: jpeg_set_defaults fills its Huffman slots, which are
  // then copied out. The colour space has to be set first, since the defaults depend on it.
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  std::vector<std::uint8_t> body;
  for (int cls = 0; cls < 2; ++cls) {
    for (int id = 0; id < 2; ++id) {
      const JHUFF_TBL* t = cls == 0 ? info.dc_huff_tbl_ptrs[id] : info.ac_huff_tbl_ptrs[id];
      // Class in the high four bits, id in the low: AC table 1 gives 0x11.
      body.push_back(static_cast<std::uint8_t>(cls << 4 | id));
      int count = 0;
      // bits[0] is unused; bits[i] is the number of codes i bits long, so their sum is the number
      // of values to copy from huffval.
      for (int i = 1; i <= 16; ++i) {
        body.push_back(t->bits[i]);
        count += t->bits[i];
      }
      body.insert(body.end(), t->huffval, t->huffval + count);
    }
  }
  jpeg_destroy_compress(&info);
  return body;
}

}  // namespace

bool StartsAsCompactJpeg(const std::uint8_t* data, std::size_t size) {
  return size >= 4 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF && data[3] == 0xE1;
}

// Component 0 shifts by 12, component 2 by 4: fields of 0x2110 give 2, 1, 1. The component must be
// 0 to 3, or the shift goes negative.
int CompactSampling(std::uint16_t fields, int component) { return (fields >> (12 - 4 * component)) & 0xF; }

CompactParse ParseCompactJpeg(const std::uint8_t* data, std::size_t size, CompactJpegHeader* header) {
  // Six bytes reach the end of the length field, enough to reject a foreign stream before the
  // whole header has arrived. The caller may try again with more bytes after kIncomplete.
  if (size < 6) return CompactParse::kIncomplete;
  if (!StartsAsCompactJpeg(data, size) || Get16(data + 4) != 18) return CompactParse::kBad;
  if (size < kCompactHeaderBytes) return CompactParse::kIncomplete;
  // Offsets count from the length field, which is part of the 18 bytes, so the first value stands
  // at s + 2. The last byte, s[17], is not read.
  const std::uint8_t* s = data + 4;
  CompactJpegHeader h;
  h.rows = static_cast<std::uint16_t>(Get16(s + 2));
  h.width = static_cast<std::uint16_t>(Get16(s + 4));
  h.x_dpi = static_cast<std::uint16_t>(Get16(s + 6));
  h.y_dpi = static_cast<std::uint16_t>(Get16(s + 8));
  h.quality = s[10];
  h.components = s[11];
  h.h_sampling = static_cast<std::uint16_t>(Get16(s + 12));
  h.v_sampling = static_cast<std::uint16_t>(Get16(s + 14));
  h.dc_quality = s[16];
  if (h.rows == 0 || h.width == 0 || (h.components != 1 && h.components != 3)) return CompactParse::kBad;
  // Only the fields of components in use are checked; the others may hold anything.
  for (int c = 0; c < h.components; ++c) {
    int hs = CompactSampling(h.h_sampling, c), vs = CompactSampling(h.v_sampling, c);
    if (hs < 1 || hs > 4 || vs < 1 || vs > 4) return CompactParse::kBad;
  }
  *header = h;
  return CompactParse::kOk;
}

void CompactQuantTables(const CompactJpegHeader& header, unsigned int tables[2][64]) {
  unsigned dc = header.dc_quality ? header.dc_quality : header.quality;
  for (int t = 0; t < 2; ++t) {
    for (int i = 0; i < 64; ++i) {
      unsigned factor = i == 0 ? dc : header.quality;
      // With Q 25 the entry 16 becomes (16 * 25 + 25) / 50 = 8. The clamp keeps a small Q from
      // giving a divisor of 0 and a large one from passing the single byte CompactToJfif writes.
      tables[t][i] = std::clamp((kStandardQuant[t][i] * factor + 25) / 50, 1u, 255u);
    }
  }
}

std::uint8_t CompactQualityFactor(int quality) {
  // libjpeg scales the standard tables by a percentage; Q is half of it.
  quality = std::clamp(quality, 1, 100);
  // Quality 75 gives scale 50 and Q 25. Quality 100 gives Q 0, which CompactQuantTables turns into
  // tables of 1; quality 1 gives 2500, cut to 255 to fit the header's byte.
  int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
  return static_cast<std::uint8_t>(std::min((scale + 1) / 2, 255));
}

std::vector<std::uint8_t> CompactHeaderBytes(const CompactJpegHeader& h) {
  std::vector<std::uint8_t> out = {0xFF, 0xD8, 0xFF, 0xE1};
  // The fields must keep the order and widths ParseCompactJpeg reads; with the length itself they
  // make 18 bytes.
  Put16(&out, 18);
  Put16(&out, h.rows);
  Put16(&out, h.width);
  Put16(&out, h.x_dpi);
  Put16(&out, h.y_dpi);
  out.push_back(h.quality);
  out.push_back(h.components);
  Put16(&out, h.h_sampling);
  Put16(&out, h.v_sampling);
  out.push_back(h.dc_quality);
  out.push_back(0);
  return out;
}

// The stream must begin with the compact header that h was parsed from, as its first 22 bytes are
// skipped unread. The resolution is not carried into the result.
std::vector<std::uint8_t> CompactToJfif(const std::vector<std::uint8_t>& stream, const CompactJpegHeader& h) {
  std::vector<std::uint8_t> out = {0xFF, 0xD8, 0xFF, 0xDB};
  unsigned int tables[2][64];
  CompactQuantTables(h, tables);
  // One segment carries both tables, each an id byte and 64 values: 132 with the length field.
  // Table 1 is written for grey streams too, where no component refers to it.
  Put16(&out, 2 + 2 * 65);
  for (int t = 0; t < 2; ++t) {
    out.push_back(static_cast<std::uint8_t>(t));
    // DQT wants zigzag order while the tables are in natural order: k = 2 takes index 8, the start
    // of the second row.
    for (int k = 0; k < 64; ++k) out.push_back(static_cast<std::uint8_t>(tables[t][kZigzag[k]]));
  }
  // Built on the first call and reused, since the tables do not depend on the header.
  static const std::vector<std::uint8_t> huffman = StandardHuffmanTables();
  out.push_back(0xFF);
  out.push_back(0xC4);
  Put16(&out, static_cast<unsigned>(2 + huffman.size()));
  out.insert(out.end(), huffman.begin(), huffman.end());
  out.push_back(0xFF);
  out.push_back(0xC0);  // baseline frame
  // 17 for three components, 11 for one.
  Put16(&out, 8 + 3u * h.components);
  out.push_back(8);
  Put16(&out, h.rows);
  Put16(&out, h.width);
  out.push_back(h.components);
  for (int c = 0; c < h.components; ++c) {
    out.push_back(static_cast<std::uint8_t>(c));
    // Horizontal factor in the high four bits: 2 by 2 gives 0x22.
    out.push_back(static_cast<std::uint8_t>(CompactSampling(h.h_sampling, c) << 4 | CompactSampling(h.v_sampling, c)));
    // Quantisation table 0 for the first component, 1 for the others, as UseCompactTables assigns
    // them when encoding.
    out.push_back(c == 0 ? 0 : 1);
  }
  out.push_back(0xFF);
  out.push_back(0xDA);
  Put16(&out, 6 + 2u * h.components);
  out.push_back(h.components);
  for (int c = 0; c < h.components; ++c) {
    out.push_back(static_cast<std::uint8_t>(c));
    // DC table in the high four bits, AC table in the low. The ids must match those in the frame
    // header.
    out.push_back(c == 0 ? 0x00 : 0x11);
  }
  // A baseline scan covers coefficients 0 to 63 with no successive approximation.
  out.insert(out.end(), {0, 63, 0});
  // The coded data is copied unchanged, with whatever end marker it carries. A stream no longer
  // than its header adds nothing, and the test keeps the start iterator within the vector.
  if (stream.size() > kCompactHeaderBytes) out.insert(out.end(), stream.begin() + kCompactHeaderBytes, stream.end());
  return out;
}

}  // namespace imageproc
