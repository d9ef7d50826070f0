#include <gtest/gtest.h>

#include <vector>

#include "printing/render/bandmill/rop_tables.h"
#include "printing/render/bandmill/span_masks.h"

namespace bandmill {
namespace {

// With D = 0xAA, S = 0xCC and P = 0xF0 bit i of each operand is exactly bit
// (4p + 2s + d) of the truth table, so every operation yields its own code.
TEST(RopTables, EveryEntryComputesItsOwnCodeInBothForms) {
  for (int i = 0; i < 256; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(RopByteTable[i](0xAA, 0xCC, 0xF0), i);
    std::vector<std::uint8_t> dst(7, 0xAA), src(7, 0xCC), pat(3, 0xF0);
    RopKernels().runs[i](dst.data(), src.data(), pat.data(), 7, 3, 3);
    for (std::uint8_t d : dst) EXPECT_EQ(d, i);
  }
}

TEST(RopTables, SourceFreeCodesNeverTouchTheSource) {
  const std::uint8_t codes[] = {0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                                0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};
  int sourceFree = 0;
  for (int i = 0; i < 256; ++i) sourceFree += RopUsesSource(static_cast<std::uint8_t>(i)) ? 0 : 1;
  EXPECT_EQ(sourceFree, 16);
  for (std::uint8_t code : codes) {
    EXPECT_FALSE(RopUsesSource(code));
    std::uint8_t dst[5] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    const std::uint8_t pat[1] = {0xF0};
    RopKernels().runs[code](dst, nullptr, pat, 5, 1, 1);  // a null source must not be read
    for (std::uint8_t d : dst) EXPECT_EQ(d, code);
  }
}

TEST(RopTables, RunPatternWrapsAndCountZeroDoesNothing) {
  std::uint8_t dst[6] = {};
  const std::uint8_t pat[3] = {1, 2, 3};
  // Starting at byte 2 of the row with nothing left wraps to the row start.
  RopKernels().runs[0xF0](dst, nullptr, pat + 3, 6, 0, 3);
  EXPECT_EQ(std::vector<std::uint8_t>(dst, dst + 6), (std::vector<std::uint8_t>{1, 2, 3, 1, 2, 3}));
  RopKernels().runs[0xF0](dst, nullptr, pat + 2, 4, 1, 3);
  EXPECT_EQ(std::vector<std::uint8_t>(dst, dst + 4), (std::vector<std::uint8_t>{3, 1, 2, 3}));
  std::uint8_t untouched[2] = {9, 9};
  RopKernels().runs[0x00](untouched, nullptr, nullptr, 0, 0, 0);
  RopKernels().runs[0x5A](untouched, nullptr, pat, 0, 3, 3);
  EXPECT_EQ(untouched[0], 9);
  std::uint8_t same[4] = {};
  RopKernels().runs[0xF0](same, nullptr, pat + 1, 4, 1, 1);
  EXPECT_EQ(std::vector<std::uint8_t>(same, same + 4), (std::vector<std::uint8_t>{2, 2, 2, 2}));
}

// Both kernel sets, the portable one and the one for this processor, give
// the bytes of the byte form at every length and alignment: whole vectors,
// the heads that reach a vector boundary and the tails after the last one.
TEST(RopTables, KernelSetsAgreeWithTheByteFormAtEveryLengthAndAlignment) {
  const std::uint16_t lengths[] = {0, 1, 7, 8, 9, 31, 32, 33, 63, 64, 65, 97, 200};
  const std::uint8_t pattern[5] = {0x12, 0x9E, 0x47, 0xF0, 0x0B};
  for (RopKernelChoice choice : {RopKernelChoice::kPortable, RopKernelChoice::kBest}) {
    ChooseRopKernels(choice);
    for (int code = 0; code < 256; ++code) {
      for (std::uint16_t n : lengths) {
        for (int offset : {0, 1, 13, 31}) {
          SCOPED_TRACE(testing::Message() << "kernels " << static_cast<int>(choice) << " rop " << code << " n " << n
                                          << " offset " << offset);
          std::vector<std::uint8_t> dst(offset + n + 8), src(offset + n + 8);
          for (std::size_t i = 0; i < dst.size(); ++i) {
            dst[i] = static_cast<std::uint8_t>(i * 37 + 5);
            src[i] = static_cast<std::uint8_t>(i * 91 + 3);
          }
          const std::vector<std::uint8_t> before = dst;
          // The pattern row starts at its byte 2: three bytes remain.
          RopKernels().runs[code](dst.data() + offset, src.data() + offset, pattern + 2, n, 3, 5);
          for (std::size_t i = 0; i < dst.size(); ++i) {
            const bool inside = i >= static_cast<std::size_t>(offset) && i < static_cast<std::size_t>(offset) + n;
            const std::uint8_t want =
                inside ? RopByteTable[code](before[i], src[i], pattern[(2 + i - offset) % 5]) : before[i];
            ASSERT_EQ(dst[i], want) << i;
          }
        }
      }
    }
  }
  ChooseRopKernels(RopKernelChoice::kBest);
}

TEST(RopTables, StoreAndPatternCopyRowsAgreeAcrossKernelSets) {
  for (RopKernelChoice choice : {RopKernelChoice::kPortable, RopKernelChoice::kBest}) {
    ChooseRopKernels(choice);
    for (std::uint16_t n : {0, 5, 8, 31, 32, 47, 64, 100, 333}) {
      for (int offset : {0, 3, 16}) {
        SCOPED_TRACE(testing::Message() << "kernels " << static_cast<int>(choice) << " n " << n << " offset "
                                        << offset);
        std::vector<std::uint8_t> row(offset + n + 4, 0x11);
        RopKernels().store(row.data() + offset, 0xC3, n);
        for (std::size_t i = 0; i < row.size(); ++i) {
          const bool inside = i >= static_cast<std::size_t>(offset) && i < static_cast<std::size_t>(offset) + n;
          ASSERT_EQ(row[i], inside ? 0xC3 : 0x11) << i;
        }
        // Three rows from two laid-out pattern rows, each a whole number of
        // periods: periods that divide the vector and one that does not.
        for (std::uint16_t period : {1, 4, 8, 3}) {
          const std::uint16_t width = static_cast<std::uint16_t>((40 + period - 1) / period * period);
          std::vector<std::uint8_t> pattern(2 * width);
          for (int r = 0; r < 2; ++r) {
            for (int i = 0; i < width; ++i) pattern[r * width + i] = static_cast<std::uint8_t>(r * 100 + i % period + 1);
          }
          const std::uint32_t stride = offset + n + 4;
          std::vector<std::uint8_t> block(3 * stride, 0x22);
          RopKernels().copyPatternRows(block.data() + offset, stride, 3, 1, 0, pattern.data(), 2, n, period, width);
          for (std::uint32_t r = 0; r < 3; ++r) {
            for (std::uint32_t i = 0; i < stride; ++i) {
              const bool inside = i >= static_cast<std::uint32_t>(offset) && i < static_cast<std::uint32_t>(offset) + n;
              const std::uint8_t want =
                  inside ? static_cast<std::uint8_t>((r % 2) * 100 + (i - offset) % period + 1) : 0x22;
              ASSERT_EQ(block[r * stride + i], want) << "period " << period << " row " << r << " byte " << i;
            }
          }
        }
      }
    }
  }
  ChooseRopKernels(RopKernelChoice::kBest);
}

TEST(SpanMasks, EdgeMasksAndCounts) {
  struct Case {
    std::uint16_t x;
    std::int16_t width;
    std::uint8_t first, last;
    std::uint16_t firstCount, middle, bytes;
  };
  const Case cases[] = {
      {3, 3, 0x1C, 0x00, 3, 0, 1},  {5, 20, 0x07, 0x80, 3, 16, 4}, {8, 16, 0xFF, 0x00, 8, 8, 2},
      {2, 6, 0x3F, 0x00, 6, 0, 1},  {2, 3, 0x38, 0x00, 3, 0, 1},   {3, 10, 0x1F, 0xF8, 5, 0, 2},
      {0, 1, 0x80, 0x00, 1, 0, 1},  {7, 2, 0x01, 0x80, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " width " << c.width);
    const SpanMaskSet m = SpanMasks(c.x, c.width);
    EXPECT_EQ(m.firstMask, c.first);
    EXPECT_EQ(m.lastMask, c.last);
    EXPECT_EQ(m.firstCount, c.firstCount);
    EXPECT_EQ(m.middleCount, c.middle);
    EXPECT_EQ(m.bytes(), c.bytes);
  }
}

}  // namespace
}  // namespace bandmill
