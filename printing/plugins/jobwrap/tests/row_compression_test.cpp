#include "printing/plugins/jobwrap/row_compression.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/testing/test_root.h"
#include "printing/testsupport/pcl_raster_reader.h"

namespace jobwrap {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Method2(const Bytes& row) {
  Bytes out(2 * row.size() + 2);
  out.resize(CompressMethod2(static_cast<std::uint16_t>(row.size()), row.data(), out.data()));
  return out;
}
Bytes Method3(const Bytes& row, const Bytes& seed) {
  Bytes out(2 * row.size() + 2);
  out.resize(CompressMethod3(static_cast<std::uint16_t>(row.size()), row.data(), seed.data(), out.data()));
  return out;
}
Bytes Method9(const Bytes& row, const Bytes& seed) {
  Bytes out(2 * row.size() + 2);
  out.resize(CompressMethod9(static_cast<std::uint16_t>(row.size()), row.data(), seed.data(), out.data()));
  return out;
}
Bytes Repeat(std::size_t n, std::uint8_t b) { return Bytes(n, b); }

TEST(RowCompression, Method2Blocks) {
  struct Case {
    const char* name;
    Bytes row;
    Bytes expected;
  };
  const std::vector<Case> cases = {
      {"129 equal bytes", Repeat(129, 0x5A), {0x82, 0x5A, 0xFF, 0x5A}},
      {"130 equal bytes", Repeat(130, 0x5A), {0x81, 0x5A, 0xFF, 0x5A}},
      {"3 equal bytes", Repeat(3, 7), {0xFE, 7}},
      {"pair then other", {9, 9, 4}, {0x02, 9, 9, 4}},
      {"all zero", Repeat(50, 0), {}},
      {"one byte", {6}, {0x00, 6}},
      {"one zero byte", {0}, {}},
      {"trailing zero run dropped", {1, 2, 0, 0, 0}, {0x01, 1, 2}},
      {"trailing single zero dropped", {1, 0}, {0x00, 1}},
      {"trailing zero pair joins literal", {1, 0, 0}, {0x02, 1, 0, 0}},
      {"trailing zero pair after run dropped", {3, 3, 3, 0, 0}, {0xFE, 3}},
      {"leading zeros are written", {0, 0, 0, 5}, {0xFE, 0, 0x00, 5}},
  };
  for (const auto& c : cases) EXPECT_EQ(Method2(c.row), c.expected) << c.name;

  // A literal block is closed at 128 bytes and goes on in a new one.
  Bytes alternating;
  for (int i = 0; i < 130; ++i) alternating.push_back(static_cast<std::uint8_t>(i % 2 ? 1 : 2));
  Bytes packed = Method2(alternating);
  ASSERT_EQ(packed.size(), 1u + 128 + 1 + 2);
  EXPECT_EQ(packed[0], 0x7F);
  EXPECT_EQ(packed[129], 0x01);
  for (std::uint8_t control : {packed[0], packed[129]}) EXPECT_NE(control, 0x80);
}

TEST(RowCompression, Method3Commands) {
  Bytes seed(40, 0);
  Bytes row = seed;
  for (int i = 5; i < 15; ++i) row[i] = static_cast<std::uint8_t>(i);
  // Ten differing bytes: a command of 8 at offset 5, then one of 2 at offset 0.
  Bytes expected = {0xE5, 5, 6, 7, 8, 9, 10, 11, 12, 0x20, 13, 14};
  EXPECT_EQ(Method3(row, seed), expected);
  EXPECT_TRUE(Method3(seed, seed).empty());

  // Offsets of 31 and more carry extension bytes; 286 = 31 + 255 + 0.
  Bytes wide(400, 0), changed = wide;
  changed[31] = 1;
  changed[31 + 1 + 286] = 2;
  EXPECT_EQ(Method3(changed, wide), (Bytes{0x1F, 0x00, 1, 0x1F, 0xFF, 0x00, 2}));
}

TEST(RowCompression, Method9Commands) {
  Bytes seed(400, 0);
  Bytes row = seed;
  row[300] = 1;
  row[301] = 2;
  // A literal of 2 at offset 300: offset field 15, extension 285 = 255, 30.
  EXPECT_EQ(Method9(row, seed), (Bytes{0x79, 255, 30, 1, 2}));

  Bytes run = seed;
  for (int i = 0; i < 33; ++i) run[i] = 0x44;
  // A repeat of 33: count field 31 and the single count byte 0.
  EXPECT_EQ(Method9(run, seed), (Bytes{0x9F, 0x00, 0x44}));

  // A literal stops before an equal pair, which starts a repeat.
  Bytes mixed = seed;
  mixed[0] = 1;
  mixed[1] = 2;
  mixed[2] = 3;
  mixed[3] = 3;
  EXPECT_EQ(Method9(mixed, seed), (Bytes{0x01, 1, 2, 0x80, 3}));
  EXPECT_TRUE(Method9(seed, seed).empty());
}

TEST(RowCompression, CountDots) {
  Bytes row = {0xFF, 0x01, 0x80, 0x00, 0x0F};
  EXPECT_EQ(CountDots(row.data(), row.size()), 8u + 1 + 1 + 0 + 4);
}

// Rows of the kinds a halftoned page has: random, runs, text-like strokes,
// blank, and rows that differ little from the one before.
std::vector<Bytes> SampleRows(std::size_t width) {
  std::mt19937 rng(1234);
  std::vector<Bytes> rows;
  for (int k = 0; k < 200; ++k) {
    Bytes r(width, 0);
    switch (k % 5) {
      case 0:
        for (auto& b : r) b = static_cast<std::uint8_t>(rng());
        break;
      case 1:
        for (std::size_t i = 0; i < width;) {
          std::size_t n = 1 + rng() % 300;
          std::uint8_t b = static_cast<std::uint8_t>(rng() % 4 == 0 ? 0 : rng());
          for (std::size_t j = 0; j < n && i < width; ++j) r[i++] = b;
        }
        break;
      case 2:
        for (std::size_t i = 0; i < width; ++i) r[i] = (rng() % 9 == 0) ? static_cast<std::uint8_t>(rng()) : 0;
        break;
      case 3:
        break;
      case 4:
        r = rows.back();
        for (int n = 0; n < 6; ++n) r[rng() % width] ^= static_cast<std::uint8_t>(1 + rng() % 255);
        break;
    }
    rows.push_back(r);
  }
  return rows;
}

// The delta methods find a changed byte wherever it lies against the eight
// bytes compared at once: each row differs from its zero seed in the bytes
// named (0x55 each).
TEST(RowCompression, DeltaMethodsFindChangesAtEveryPlaceInAWord) {
  struct Case {
    const char* what;
    std::vector<std::size_t> changed;
    Bytes method3, method9;
  };
  const Case cases[] = {
      {"the first byte", {0}, {0x00, 0x55}, {0x00, 0x55}},
      {"the last byte of the first word", {7}, {0x07, 0x55}, {0x38, 0x55}},
      {"the first byte of the second word", {8}, {0x08, 0x55}, {0x40, 0x55}},
      {"inside the second word", {9}, {0x09, 0x55}, {0x48, 0x55}},
      {"two in one word", {3, 5}, {0x03, 0x55, 0x01, 0x55}, {0x18, 0x55, 0x08, 0x55}},
      {"the row's last byte, past the last whole word", {39}, {0x1F, 8, 0x55}, {0x78, 24, 0x55}},
  };
  const Bytes seed(40, 0);
  for (const Case& c : cases) {
    Bytes row = seed;
    for (std::size_t i : c.changed) row[i] = 0x55;
    EXPECT_EQ(Method3(row, seed), c.method3) << c.what;
    EXPECT_EQ(Method9(row, seed), c.method9) << c.what;
  }
}

TEST(RowCompression, EveryMethodRoundTripsThroughAnIndependentDecoder) {
  for (std::size_t width : {1u, 2u, 3u, 127u, 128u, 129u, 300u, 620u}) {
    Bytes seed3(width, 0), seed9(width, 0);
    for (const Bytes& row : SampleRows(width)) {
      Bytes out(width);
      testsupport::pcl::DecodeMethod2(Method2(row), out);
      ASSERT_EQ(out, row) << "method 2, width " << width;

      Bytes packed3 = Method3(row, seed3);
      ASSERT_LE(packed3.size(), 2 * width);
      out = seed3;
      testsupport::pcl::DecodeMethod3(packed3, out);
      ASSERT_EQ(out, row) << "method 3, width " << width;
      seed3 = row;

      Bytes packed9 = Method9(row, seed9);
      ASSERT_LE(packed9.size(), 2 * width);
      out = seed9;
      testsupport::pcl::DecodeMethod9(packed9, out);
      ASSERT_EQ(out, row) << "method 9, width " << width;
      seed9 = row;
    }
  }
}

// libtiff's PackBits decoder is an outside judge of method 2: each row is
// written as the one strip of a bi-level TIFF and read back. Method 2 leaves
// out trailing zeros, which the zero-filled read buffer restores.
TEST(RowCompression, Method2RowsDecodeWithLibtiffPackBits) {
  lumaro::test::TestRoot root;
  const std::string path = root.path() + "/row.tif";
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  const std::size_t width = 300;
  for (const Bytes& row : SampleRows(width)) {
    Bytes packed = Method2(row);
    TIFF* out = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width * 8));
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, 1u);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, 1u);
    TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    Bytes raw = packed.empty() ? Bytes{0x80} : packed;  // a strip may not be empty
    ASSERT_GE(TIFFWriteRawStrip(out, 0, raw.data(), static_cast<tmsize_t>(raw.size())), 0);
    TIFFClose(out);

    TIFF* in = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(in, nullptr);
    Bytes decoded(width, 0);
    TIFFReadEncodedStrip(in, 0, decoded.data(), static_cast<tmsize_t>(width));
    TIFFClose(in);
    ASSERT_EQ(decoded, row);
  }
}

}  // namespace
}  // namespace jobwrap
