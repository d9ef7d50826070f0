// Baseline JPEG: the standard's tables, the transforms, the header the
// encoder writes, round trips through sessions, and what the decoder makes of
// broken or unusual streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <set>

#include "devsupport/codecbox/codecbox.h"
#include "devsupport/codecbox/jpeg/dct.h"
#include "devsupport/codecbox/jpeg/kernels.h"
#include "devsupport/codecbox/jpeg/tables.h"
#include "devsupport/codecbox/jpeg/tests/test_support.h"

namespace codecbox::test {
namespace {

constexpr BYTE kJpeg = 7;

PageRun EncodeJpeg(const SampleImage& img, std::uint32_t pageRows, BYTE q = 50, BYTE subsampled = 0,
                   BYTE alwaysEob = 0) {
  SessionSetup setup;
  setup.inRecordSize = 4 + static_cast<DWORD>(img.width * img.components) + 100;
  setup.outRecordSize = 4096;
  setup.outCoding = kJpeg;
  setup.options = [=](CvtSession* s) {
    cvtQFactor(s, q);
    cvtAlreadySubsampled(s, subsampled);
    cvtAlwaysEOB(s, alwaysEob);
  };
  return RunPage(setup,
                 MakeFormat(img.components == 1 ? 1 : 5, static_cast<WORD>(img.width),
                            static_cast<WORD>(8 * img.components), pageRows, 200, 200),
                 img.Rows());
}

PageRun DecodeJpeg(const Bytes& file, int components, DWORD record = 4096, BYTE subsampled = 0,
                   BYTE alwaysEob = 0) {
  SessionSetup setup;
  setup.inRecordSize = record;
  setup.outRecordSize = 0xFFFF;
  setup.outCoding = components == 1 ? 1 : 5;
  setup.options = [=](CvtSession* s) {
    cvtAlreadySubsampled(s, subsampled);
    cvtAlwaysEOB(s, alwaysEob);
  };
  return RunPageBytes(setup, MakeFormat(kJpeg, 0, 0, 0, 0, 0), file);
}

SampleImage AsImage(const PageRun& run, int width, int components) {
  SampleImage img{width, 0, components, run.data};
  img.height = static_cast<int>(run.data.size() / (static_cast<std::size_t>(width) * components));
  return img;
}

// The offset of the first segment with marker `code`, or npos.
std::size_t FindSegment(const Bytes& f, std::uint8_t code) {
  for (std::size_t i = 2; i + 4 <= f.size();) {
    if (f[i] != 0xFF) return std::string::npos;
    if (f[i + 1] == code) return i;
    if (f[i + 1] == 0xDA) return std::string::npos;
    i += 2 + ((f[i + 2] << 8) | f[i + 3]);
  }
  return std::string::npos;
}

TEST(JpegTables, HuffmanTablesHoldEverySymbolOnce) {
  std::set<int> ac;
  for (int run = 0; run < 16; ++run)
    for (int size = 1; size <= 10; ++size) ac.insert((run << 4) | size);
  ac.insert(0x00);
  ac.insert(0xF0);
  for (const JpegHuffmanSpec* table : {&kJpegAcLuminance, &kJpegAcChrominance}) {
    int counted = 0;
    for (int c : table->counts) counted += c;
    ASSERT_EQ(counted, table->symbolCount);
    EXPECT_EQ(std::set<int>(table->symbols, table->symbols + table->symbolCount), ac);
  }
  for (const JpegHuffmanSpec* table : {&kJpegDcLuminance, &kJpegDcChrominance}) {
    int counted = 0;
    for (int c : table->counts) counted += c;
    EXPECT_EQ(counted, 12);
  }
}

TEST(JpegTables, QualityFactorScalesTheStandardTables) {
  EXPECT_EQ(JpegScaledQuant(kJpegLuminanceQuant, 50), kJpegLuminanceQuant);
  const auto doubled = JpegScaledQuant(kJpegLuminanceQuant, 100);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(doubled[i], std::min(255, 2 * kJpegLuminanceQuant[i]));
  for (std::uint8_t q : JpegScaledQuant(kJpegLuminanceQuant, 1)) EXPECT_GE(q, 1);
}

TEST(JpegTransforms, MatchTheExactDct) {
  std::uint8_t block[64];
  for (int i = 0; i < 64; ++i) block[i] = static_cast<std::uint8_t>((i * 37 + (i / 8) * 11) % 256);
  // Forward with unit quantisation gives the DCT coefficients themselves.
  std::array<std::uint8_t, 64> ones;
  ones.fill(1);
  JpegQuantizer quant;
  quant.Build(ones);
  std::int32_t scaled[64];
  std::int16_t zz[64];
  JpegForwardDct(block, 8, scaled);
  quant.Quantize(scaled, zz);
  double exact[64];
  for (int v = 0; v < 8; ++v)
    for (int u = 0; u < 8; ++u) {
      double s = 0;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          s += (block[8 * y + x] - 128) * std::cos((2 * x + 1) * u * M_PI / 16) * std::cos((2 * y + 1) * v * M_PI / 16);
      exact[8 * v + u] = s * (u ? 1.0 : M_SQRT1_2) * (v ? 1.0 : M_SQRT1_2) / 4;
    }
  for (int i = 0; i < 64; ++i) {
    if (i == 63) continue;  // quantised with a table entry of at least 2
    EXPECT_NEAR(zz[i], exact[kJpegZigzagToNatural[i]], 2.01) << "zigzag " << i;
  }
  // Inverse of the exact coefficients gives the samples back.
  std::uint16_t table[64];
  std::fill(table, table + 64, 1);
  std::int32_t dequant[64];
  JpegBuildDequant(table, dequant);
  std::int32_t coef[64];
  for (int n = 0; n < 64; ++n)
    coef[n] = static_cast<std::int32_t>((static_cast<std::int64_t>(std::lround(exact[n])) * dequant[n]) >> 11);
  std::uint8_t back[64];
  JpegInverseDct(coef, back, 8);
  for (int i = 0; i < 64; ++i) EXPECT_NEAR(back[i], block[i], 2) << i;
}

// The kernel sets this processor runs, the portable one first.
std::vector<JpegKernelSet> RunnableKernelSets() {
  std::vector<JpegKernelSet> sets;
  for (JpegKernelSet set : {JpegKernelSet::kPortable, JpegKernelSet::kSse2, JpegKernelSet::kAvx2}) {
    if (JpegUseKernelSet(set) == set) sets.push_back(set);
  }
  JpegUseKernelSet(JpegBestKernelSet());
  return sets;
}

TEST(JpegKernels, EverySetGivesThePortableBytes) {
  const auto sets = RunnableKernelSets();
#if defined(__x86_64__)
  ASSERT_GE(sets.size(), 2u);  // SSE2 at least
#endif
  std::mt19937 rng(5);
  for (int round = 0; round < 600; ++round) {
    // Coefficients as dequantisation leaves them, up to the extremes it lets
    // through (+-2^14), where the first pass's results are clamped.
    alignas(kJpegCoefficientAlignment) std::int32_t coef[64];
    const int range = round < 500 ? 1 << (4 + round % 11) : 1 << 14;
    for (int& c : coef) c = static_cast<int>(rng() % (2 * range + 1)) - range;
    if (round % 7 == 0) std::fill(coef + 10, coef + 64, 0);
    std::uint8_t expected[8 * 11] = {}, got[8 * 11] = {};
    alignas(kJpegCoefficientAlignment) std::int32_t copy[64];
    std::copy(coef, coef + 64, copy);
    kJpegPortableKernels.inverseDct(copy, expected, 11);
    for (JpegKernelSet set : sets) {
      JpegUseKernelSet(set);
      std::copy(coef, coef + 64, copy);
      JpegActiveKernels().inverseDct(copy, got, 11);
      ASSERT_EQ(0, std::memcmp(expected, got, sizeof got)) << "set " << static_cast<int>(set) << " round " << round;
    }
  }
  for (std::size_t pixels = 1; pixels < 70; ++pixels) {
    std::uint8_t y[70], cb[35], cr[35];
    for (std::size_t i = 0; i < 70; ++i) y[i] = static_cast<std::uint8_t>(rng());
    for (std::size_t i = 0; i < 35; ++i) cb[i] = static_cast<std::uint8_t>(rng()), cr[i] = static_cast<std::uint8_t>(rng());
    std::vector<std::uint8_t> expected(3 * pixels + 5, 0xA5), got(3 * pixels + 5, 0xA5);
    kJpegPortableKernels.upsample420(y, cb, cr, expected.data(), pixels);
    for (JpegKernelSet set : sets) {
      JpegUseKernelSet(set);
      std::fill(got.begin(), got.end(), 0xA5);
      JpegActiveKernels().upsample420(y, cb, cr, got.data(), pixels);
      ASSERT_EQ(expected, got) << "set " << static_cast<int>(set) << ", " << pixels << " pixels";
    }
  }
  JpegUseKernelSet(JpegBestKernelSet());
}

TEST(JpegKernels, PagesDecodeAlikeWithEverySet) {
  const SampleImage ycc = RgbToYcc(MakeRgbPicture(203, 77));
  const Bytes colour = EncodeJpeg(ycc, 77, 20).data;
  const Bytes grey = EncodeJpeg(MakeGreyPicture(203, 77), 77, 90).data;
  std::vector<Bytes> reference;
  for (JpegKernelSet set : RunnableKernelSets()) {
    JpegUseKernelSet(set);
    const Bytes c = DecodeJpeg(colour, 3).data, g = DecodeJpeg(grey, 1).data;
    if (reference.empty()) reference = {c, g};
    EXPECT_EQ(c, reference[0]) << static_cast<int>(set);
    EXPECT_EQ(g, reference[1]) << static_cast<int>(set);
  }
  JpegUseKernelSet(JpegBestKernelSet());
}

TEST(JpegEncoder, HeaderCarriesTheTablesOfTheQualityFactor) {
  const SampleImage grey = MakeGreyPicture(64, 16);
  for (BYTE q : {BYTE{50}, BYTE{100}}) {
    const PageRun run = EncodeJpeg(grey, 16, q);
    ASSERT_TRUE(run.gotEnd);
    const std::size_t dqt = FindSegment(run.data, 0xDB);
    ASSERT_NE(dqt, std::string::npos);
    const auto expected = JpegScaledQuant(kJpegLuminanceQuant, q);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), run.data.begin() + dqt + 5));
    EXPECT_EQ(run.data[dqt + 5], q == 50 ? 16 : 32);
  }
  // JFIF, 4:2:0 frame with ids 0, 1, 2 and the tables 0 and 1.
  const PageRun colour = EncodeJpeg(RgbToYcc(MakeRgbPicture(48, 32)), 32);
  const Bytes& f = colour.data;
  ASSERT_GT(f.size(), 40u);
  EXPECT_EQ(Bytes(f.begin(), f.begin() + 11), (Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0}));
  EXPECT_EQ(f[13], 1);  // dots per inch
  EXPECT_EQ(Bytes(f.begin() + 20, f.begin() + 39),
            (Bytes{0xFF, 0xC0, 0, 17, 8, 0, 32, 0, 48, 3, 0, 0x22, 0, 1, 0x11, 1, 2, 0x11, 1}));
  EXPECT_EQ(Bytes(f.end() - 2, f.end()), (Bytes{0xFF, 0xD9}));
}

TEST(JpegEncoder, OpenLengthPageIsPatchedToWholeMcuRows) {
  struct Case {
    int components;
    int rows;
    std::uint32_t patched;
  };
  for (const Case& c : {Case{1, 20, 24}, Case{3, 20, 32}, Case{3, 32, 32}}) {
    const SampleImage img = c.components == 1 ? MakeGreyPicture(40, c.rows) : RgbToYcc(MakeRgbPicture(40, c.rows));
    const PageRun run = EncodeJpeg(img, 0);
    ASSERT_TRUE(run.gotEnd);
    EXPECT_EQ((run.data[25] << 8) | run.data[26], 3300);
    ASSERT_EQ(run.patchCount, 1);
    EXPECT_EQ(run.patchOffsets[0], 25u);
    EXPECT_EQ(run.patchSizes[0], 2);
    const Bytes patched = run.Patched();
    EXPECT_EQ(static_cast<std::uint32_t>((patched[25] << 8) | patched[26]), c.patched);
    // The patched file decodes to the whole MCU rows, the missing ones white.
    const PageRun back = DecodeJpeg(patched, c.components);
    EXPECT_EQ(back.data.size(), static_cast<std::size_t>(c.patched) * 40 * c.components);
  }
  // A page whose rows were given needs no patch.
  EXPECT_EQ(EncodeJpeg(MakeGreyPicture(40, 20), 20).patchCount, 0);
}

TEST(JpegCoding, RoundTripsThroughSessions) {
  const SampleImage grey = MakeGreyPicture(203, 77);
  const SampleImage ycc = RgbToYcc(MakeRgbPicture(203, 77));
  for (const SampleImage* img : {&grey, &ycc}) {
    const PageRun enc = EncodeJpeg(*img, static_cast<std::uint32_t>(img->height), 25);
    ASSERT_TRUE(enc.gotEnd);
    for (DWORD record : {DWORD{100}, DWORD{4096}}) {
      const PageRun dec = DecodeJpeg(enc.data, img->components, record);
      ASSERT_FALSE(dec.fatal) << img->components << " " << record;
      EXPECT_FALSE(dec.allResults & kCvtDataError);
      EXPECT_EQ(dec.format.first.width, 203);
      EXPECT_EQ(dec.format.first.rows, 77u);
      EXPECT_EQ(dec.format.first.xRes, 200u << 16);
      EXPECT_EQ(dec.endRows, 77u);
      EXPECT_GT(Psnr(AsImage(dec, 203, img->components), *img), 30.0);
    }
  }
}

TEST(JpegCoding, SubsampledLayoutBothWays) {
  // Packed 4:2:0 input, then packed output: the samples come back in place.
  const SampleImage ycc = RgbToYcc(MakeRgbPicture(64, 32));
  SampleImage packed{64, 16, 3, {}};
  for (int pair = 0; pair < 16; ++pair)
    for (int u = 0; u < 32; ++u) {
      auto at = [&](int x, int y, int c) { return ycc.samples[(static_cast<std::size_t>(y) * 64 + x) * 3 + c]; };
      const int y = 2 * pair, x = 2 * u;
      for (std::uint8_t v : {at(x, y, 0), at(x + 1, y, 0), at(x, y + 1, 0), at(x + 1, y + 1, 0), at(x, y, 1), at(x, y, 2)})
        packed.samples.push_back(v);
    }
  SessionSetup setup;
  setup.inRecordSize = 4 + 64 * 3;
  setup.outCoding = kJpeg;
  setup.options = [](CvtSession* s) {
    cvtQFactor(s, 10);
    cvtAlreadySubsampled(s, 2);
  };
  const PageRun enc = RunPage(setup, MakeFormat(6, 64, 24, 32, 200, 200), packed.Rows());
  ASSERT_TRUE(enc.gotEnd);
  const PageRun whole = DecodeJpeg(enc.data, 3);
  EXPECT_EQ(whole.data.size(), 64u * 32 * 3);
  const PageRun sub = DecodeJpeg(enc.data, 3, 4096, 1);
  ASSERT_EQ(sub.data.size(), packed.samples.size());
  EXPECT_GT(Psnr(AsImage(sub, 64, 3), packed), 35.0);
}

TEST(JpegCoding, AlwaysEobBitsAgree) {
  // A busy block at a fine table codes coefficient 63; with the encoder's bit
  // the decoder's check passes, without it the decoder refuses the stream.
  SampleImage noise{16, 16, 1, {}};
  for (int i = 0; i < 256; ++i) noise.samples.push_back(((i + i / 16) & 1) ? 255 : 0);
  const PageRun with = EncodeJpeg(noise, 16, 1, 0, 2);
  const PageRun without = EncodeJpeg(noise, 16, 1, 0, 0);
  EXPECT_GT(with.data.size(), without.data.size());
  // (A fatal error at the end of the input ends the page early rather than
  // failing it.)
  auto rows = [](const PageRun& r) { return r.fatal ? 0u : r.endRows; };
  EXPECT_EQ(rows(DecodeJpeg(with.data, 1, 4096, 0, 1)), 16u);
  EXPECT_EQ(rows(DecodeJpeg(without.data, 1)), 16u);
  EXPECT_LT(rows(DecodeJpeg(without.data, 1, 4096, 0, 1)), 16u);
}

TEST(JpegCoding, TwoSessionsAtOnceKeepTheirOwnState) {
  // Pages of different geometry coded row by row, interleaved in one process.
  const SampleImage a = MakeGreyPicture(64, 40);
  const SampleImage b = RgbToYcc(MakeRgbPicture(100, 24));
  const Bytes aloneA = EncodeJpeg(a, 40).data, aloneB = EncodeJpeg(b, 24).data;
  CvtSession* sa = cvtOpen(4096, 4096, kJpeg, 0, 0);
  CvtSession* sb = cvtOpen(4096, 4096, kJpeg, 0, 0);
  Bytes outA, outB;
  // Each session has its records: the converter fills an output record over
  // several calls.
  Bytes inA(4096), recA(4096), inB(4096), recB(4096);
  auto drive = [](CvtSession* s, const SampleImage& img, std::size_t& nextRow, int& stage, Bytes& out, Bytes& in,
                  Bytes& rec) {
    // stage 0 format, 1 rows, 2 end record, 3 done
    if (stage == 3) return;
    if (stage == 0) {
      WritePageFormatRecord(in.data(), MakeFormat(img.components == 1 ? 1 : 5, static_cast<WORD>(img.width),
                                                  static_cast<WORD>(8 * img.components), img.height, 200, 200));
    } else if (stage == 1) {
      const std::size_t n = static_cast<std::size_t>(img.width) * img.components;
      in[0] = 1;
      in[2] = static_cast<std::uint8_t>(n);
      in[3] = static_cast<std::uint8_t>(n >> 8);
      std::copy_n(img.samples.begin() + nextRow * n, n, in.begin() + 4);
    } else {
      in[0] = 2;
    }
    for (int guard = 0; guard < 1000; ++guard) {
      const DWORD r = cvtConvert(s, in.data(), rec.data(), nullptr);
      if (r & kCvtDataOut) out.insert(out.end(), rec.begin() + 4, rec.begin() + 4 + (rec[2] | (rec[3] << 8)));
      if (r & kCvtEndOut) {
        stage = 3;
        return;
      }
      if (r & kCvtInputUsed) {
        if (stage == 0) stage = 1;
        else if (stage == 1 && ++nextRow == static_cast<std::size_t>(img.height)) stage = 2;
        return;
      }
    }
  };
  std::size_t ra = 0, rb = 0;
  int ga = 0, gb = 0;
  while (ga != 3 || gb != 3) {
    drive(sa, a, ra, ga, outA, inA, recA);
    drive(sb, b, rb, gb, outB, inB, recB);
  }
  EXPECT_EQ(cvtClose(sa, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(cvtClose(sb, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(outA, aloneA);
  EXPECT_EQ(outB, aloneB);
}

// A grey page's stream from our encoder, to break in the cases below.
Bytes GreyStream() { return EncodeJpeg(MakeGreyPicture(64, 32), 32).data; }

TEST(JpegDecoder, BadStreamsGiveTheirResultBits) {
  const Bytes good = GreyStream();
  const std::size_t dht = FindSegment(good, 0xC4);
  const std::size_t app0 = FindSegment(good, 0xE0);
  ASSERT_NE(dht, std::string::npos);
  struct Case {
    const char* what;
    Bytes file;
    bool fatal;
    bool dataError;
  };
  std::vector<Case> cases;
  {
    Bytes f = good;
    f[dht + 4] = 0x04;  // DC table id 4
    cases.push_back({"huffman table id above 3", f, true, false});
  }
  {
    Bytes f = good;
    f[dht + 4 + 16] = 0xFF;  // 255 codes of length 16 on top of the others
    cases.push_back({"more than 256 values", f, true, false});
  }
  const std::size_t sos = FindSegment(good, 0xDA);
  {
    // Cut inside the entropy-coded data: the rows before the cut come, the
    // page ends there.
    Bytes f(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(sos + 14 + (good.size() - sos) / 2));
    cases.push_back({"truncated stream", f, false, true});
  }
  {
    Bytes f(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(sos - 40));
    cases.push_back({"truncated header", f, true, false});
  }
  for (int length : {1002, 1003, 65535}) {
    // A comment segment: skipped by its length, however long.
    Bytes f = {0xFF, 0xD8, 0xFF, 0xFE, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    f.resize(f.size() + length - 2, 'c');
    f.insert(f.end(), good.begin() + 2, good.end());
    cases.push_back({"skipped comment", f, false, false});
  }
  {
    // A table segment longer than what the header is first read in.
    Bytes f = {0xFF, 0xD8, 0xFF, 0xDB, 0x0A, 0x2A};  // DQT of 2602 bytes: 40 copies of table 3
    for (int t = 0; t < 40; ++t) {
      f.push_back(3);
      f.insert(f.end(), 64, 1);
    }
    f.insert(f.end(), good.begin() + 2, good.end());
    cases.push_back({"long table segment", f, false, false});
  }
  {
    Bytes f(good.begin(), good.begin() + 2);
    f.insert(f.end(), {0xFF, 0xE2, 0x10, 0x00});  // an APP2 that says 4096 bytes and holds 30
    f.resize(f.size() + 30, 'i');
    cases.push_back({"data ends inside a skipped segment", f, true, false});
  }
  {
    Bytes f(good.begin(), good.end() - 2);
    cases.push_back({"no end marker", f, false, true});
  }
  {
    // APP1 of another length than the compact header's (an Exif block, say).
    Bytes f = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x08, 'E', 'x', 'i', 'f', 0, 0};
    f.insert(f.end(), good.begin() + 2, good.end());
    cases.push_back({"app1 that is not the compact header", f, false, false});
  }
  {
    Bytes f = good;
    f[FindSegment(good, 0xC0) + 1] = 0xC2;  // progressive frame
    cases.push_back({"progressive frame", f, true, false});
  }
  {
    Bytes f = good;
    f[app0 + 2] = 0x04;  // APP0 length 0x0410, past the end of the file
    cases.push_back({"segment length past the data", f, true, false});
  }
  {
    // One 8 x 8 grey block coded by hand: DC code 0 is a difference of 0;
    // AC code 0 is sixteen places on (a run of 15 and a coefficient of 1
    // bit), code 10 the end of block. Three such codes end at place 48; a
    // fourth would put its coefficient past the block's end.
    auto block = [](std::initializer_list<std::uint8_t> entropy) {
      Bytes f = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
      f.insert(f.end(), 64, 1);
      f.insert(f.end(), {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00});
      f.insert(f.end(), {0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01});
      f.insert(f.end(), 15, 0);
      f.insert(f.end(), {0x00, 0xFF, 0xC4, 0x00, 0x15, 0x10, 0x01, 0x01});
      f.insert(f.end(), 14, 0);
      f.insert(f.end(), {0xF1, 0x00, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
      f.insert(f.end(), entropy);
      f.insert(f.end(), {0xFF, 0xD9});
      return f;
    };
    cases.push_back({"runs that end inside the block", block({0x2B, 0x7F}), false, false});  // 0 01 01 01 10
    // (The page is all in the last records, so that the error ends it.)
    cases.push_back({"a run past the block's end", block({0x2A, 0xFF, 0x00}), false, true});  // 0 01 01 01 01
  }
  for (const Case& c : cases) {
    for (DWORD record : {DWORD{64}, DWORD{4096}}) {
      const PageRun run = DecodeJpeg(c.file, 1, record);
      EXPECT_EQ(run.fatal, c.fatal) << c.what;
      if (!c.fatal) {
        EXPECT_TRUE(run.gotEnd) << c.what;
        EXPECT_EQ(static_cast<bool>(run.allResults & kCvtDataError), c.dataError) << c.what;
      }
    }
  }
}

TEST(JpegDecoder, LastRowsComeEvenWhenTheEndMarkerFollowsAtOnce) {
  const PageRun run = DecodeJpeg(GreyStream(), 1, 40);
  EXPECT_EQ(run.endRows, 32u);
  EXPECT_EQ(run.data.size(), 64u * 32);
}

TEST(JpegDecoder, FlatPageEndingInsideItsLastByteKeepsItsLastMcus) {
  // Flat blocks take 6 bits each (grey) or less, so the last MCUs of a page
  // can sit in the stream's last byte beside the fill: they are data, not fill.
  for (int components : {1, 3}) {
    SampleImage flat{64, 32, components, {}};
    flat.samples.assign(64 * 32 * components, 0x80);
    const PageRun enc = EncodeJpeg(flat, 32);
    SampleImage theirs;
    ASSERT_TRUE(LibjpegDecode(enc.data, &theirs));
    const PageRun dec = DecodeJpeg(enc.data, components);
    EXPECT_FALSE(dec.allResults & (kCvtDataError | kCvtFatal)) << components;
    EXPECT_EQ(dec.endRows, 32u) << components;
    EXPECT_EQ(dec.data, theirs.samples) << components;
  }
}

TEST(JpegDecoder, ResolutionFromJfifDotsPerInchOnly) {
  Bytes f = GreyStream();
  const std::size_t app0 = FindSegment(f, 0xE0);
  EXPECT_EQ(DecodeJpeg(f, 1).format.first.yRes, 200u << 16);
  f[app0 + 11] = 2;  // per centimetre
  EXPECT_EQ(DecodeJpeg(f, 1).format.first.yRes, 300u << 16);
  EXPECT_EQ(DecodeJpeg(f, 1).format.first.xRes, 300u << 16);
}

TEST(JpegDecoder, CompactDeviceStreamDecodes) {
  // The device's stream: SOI, the 18-byte APP1, our encoder's entropy data
  // (made with the implied tables: Annex K, Q 50), EOI.
  const SampleImage ycc = RgbToYcc(MakeRgbPicture(48, 32));
  const Bytes jfif = EncodeJpeg(ycc, 32).data;
  const std::size_t sos = FindSegment(jfif, 0xDA);
  ASSERT_NE(sos, std::string::npos);
  const std::size_t data = sos + 2 + ((jfif[sos + 2] << 8) | jfif[sos + 3]);
  Bytes compact = {0xFF, 0xD8, 0xFF, 0xE1, 0, 18, 0, 32, 0, 48, 0x01, 0x2C, 0x00, 0x96, 50, 3, 0x21, 0x10, 0x21, 0x10, 0, 0};
  compact.insert(compact.end(), jfif.begin() + static_cast<std::ptrdiff_t>(data), jfif.end());
  const PageRun dev = DecodeJpeg(compact, 3);
  const PageRun ref = DecodeJpeg(jfif, 3);
  ASSERT_FALSE(dev.fatal);
  EXPECT_EQ(dev.format.first.width, 48);
  EXPECT_EQ(dev.format.first.rows, 32u);
  EXPECT_EQ(dev.format.first.xRes, 300u << 16);
  EXPECT_EQ(dev.format.first.yRes, 150u << 16);
  EXPECT_EQ(dev.data, ref.data);
  // A DC quality factor of its own changes only coefficient 0's table entry.
  Bytes dc = compact;
  dc[20] = 100;
  const PageRun brighter = DecodeJpeg(dc, 3);
  ASSERT_FALSE(brighter.fatal);
  EXPECT_NE(brighter.data, ref.data);
}

}  // namespace
}  // namespace codecbox::test
