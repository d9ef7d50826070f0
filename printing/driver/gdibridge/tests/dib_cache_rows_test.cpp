// The image cache's copies and comparisons, on vectors and without, against
// memcpy and memcmp at every alignment and at the sizes around the vectors'.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "printing/driver/gdibridge/user_mode/drawing/dib_cache_rows.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Runs the same copy and comparison checks with vectors on and off by flipping a switch that
// outlives a test. Each test therefore creates this guard first, and its destructor turns vectors
// on again even when a failed ASSERT leaves the body early. Copies are judged against memcpy on
// identically prepared buffers, comparisons by changing one byte at a time.
struct UseVectorsAgain {
  ~UseVectorsAgain() { dib_rows::UseVectors(true); }
};

TEST(DibCacheRows, CopiesEveryByteAndNothingAroundThem) {
  UseVectorsAgain again;
  // A fixed seed repeats the same bytes in each run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::vector<std::uint8_t> from(2048);
  for (auto& b : from) b = static_cast<std::uint8_t>(random());
  for (bool vectors : {true, false}) {
    dib_rows::UseVectors(vectors);
    for (std::size_t count : {0, 1, 31, 32, 63, 64, 65, 95, 96, 97, 480, 620, 1023}) {
      // The target offset rises from 0 to 32 while the source offset falls from 33 to 1, so each
      // side passes through all alignments of a 32-byte vector.
      for (std::size_t at = 0; at < 33; ++at) {
        // The 96 extra bytes leave at least 64 behind the copy, enough to catch an overrun by a
        // whole vector.
        std::vector<std::uint8_t> to(count + 96, 0xA5);
        dib_rows::CopyBits(to.data() + at, from.data() + 33 - at, count);
        std::vector<std::uint8_t> want(count + 96, 0xA5);
        std::memcpy(want.data() + at, from.data() + 33 - at, count);
        ASSERT_EQ(to, want) << "vectors " << vectors << ", " << count << " bytes at " << at;
      }
    }
  }
}

TEST(DibCacheRows, FindsADifferenceInAnyByte) {
  UseVectorsAgain again;
  std::vector<std::uint8_t> a(1100), b;
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::uint8_t>(i * 7);
  for (bool vectors : {true, false}) {
    dib_rows::UseVectors(vectors);
    for (std::size_t count : {0, 8, 64, 127, 128, 129, 200, 1024}) {
      // Offsets 0, 4 and 8 shift both ranges together; the furthest byte touched is 8 + 1024 =
      // 1032, inside the 1100.
      for (std::size_t at = 0; at < 9; at += 4) {
        b = a;
        EXPECT_TRUE(dib_rows::SameBytes(a.data() + at, b.data() + at, count)) << vectors << " " << count;
        // Does not run for a count of 0, where the two ranges must simply compare equal.
        for (std::size_t k = 0; k < count; ++k) {
          // Undoes the previous change, so exactly one byte differs each time.
          b = a;
          b[at + k] ^= 0x10;
          ASSERT_FALSE(dib_rows::SameBytes(a.data() + at, b.data() + at, count))
              << "vectors " << vectors << ", " << count << " bytes, byte " << k;
        }
        b = a;
        b[at + count] ^= 0x10;  // the byte after the range is not compared
        EXPECT_TRUE(dib_rows::SameBytes(a.data() + at, b.data() + at, count)) << vectors << " " << count;
      }
    }
  }
}

}  // namespace
}  // namespace gdibridge_test
