// Calls the engine refuses: null, out sizes 0, the source untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "viewer/docscope/rotate_buffer.h"

namespace docscope {
namespace {

// A refusal has four signs, checked for every row: a null result, both out sizes set to 0, the
// source unchanged and the destination unchanged.
TEST(RotateBadInput, RefusedCallsWriteNothing) {
  struct Case {
    const char* what;
    // Sizes are 16-bit and signed, which gives the table its edges. A row of 10923 colour pixels
    // is 32769 bytes, over 32767. One of 10922 is 32766 and fits, but bottom-up padding to a
    // multiple of 4 makes it 32768. At 45 degrees 30000 x 30000 needs about 42426 pixels a side.
    SHORT width, height, bpp;
    float angle;
    SHORT mode;
    SHORT bottomUp;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"a width of 0", 0, 10, 1, 30, 0, 0},
      {"a height of 32768 (wraps to -32768)", 10, SHORT(32768), 1, 30, 0, 0},
      {"a colour row of 10923 pixels", 10923, 2, 3, 30, 0, 0},
      {"a bottom-up colour row of 10922 pixels pads past 32767", 10922, 2, 3, 30, 0, 1},
      {"an output past 32767", 30000, 30000, 1, 45, 0, 0},
      {"4 bytes a pixel", 10, 10, 4, 30, 0, 0},
      {"2 bytes a pixel", 10, 10, 2, 30, 0, 0},
      {"a NaN angle", 10, 10, 1, nan, 0, 0},
      {"an infinite angle", 10, 10, 1, inf, 0, 0},
      {"a 1e30 angle", 10, 10, 1, 1e30f, 0, 0},
      {"mode 5", 10, 10, 1, 30, 5, 0},
      {"mode -1", 10, 10, 1, 30, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Big enough for any of these sources, filled with a pattern.
    const std::size_t size = c.width > 0 && c.height > 0 ? std::size_t(c.width) * 4 * c.height : 4096;
    std::vector<BYTE> source(size);
    // The pattern runs through all 256 byte values before it repeats, so moved or overwritten
    // bytes show up.
    for (std::size_t i = 0; i < size; ++i) source[i] = BYTE(i * 7);
    const std::vector<BYTE> before = source;
    std::vector<BYTE> destination(4096, 0x5A);
    // Started away from 0, so the zeros below prove that the call wrote them.
    SHORT w = 99, h = 99;
    EXPECT_EQ(RotateBuffer(source.data(), destination.data(), c.width, c.height, c.bpp, c.angle, 1, c.mode,
                           c.bottomUp, -1, 0, 0, 0, 255, 255, 255, &w, &h),
              nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(source == before);
    EXPECT_EQ(destination, std::vector<BYTE>(4096, 0x5A));
    // RotateOutputSize takes no mode, so it has to refuse the same input except in the rows where
    // the mode alone is bad.
    EXPECT_FALSE(RotateOutputSize(c.width, c.height, c.bpp, c.angle, 1, c.bottomUp).ok && c.mode >= 0 &&
                 c.mode <= 4);
  }
}

TEST(RotateBadInput, ANullSourceIsRefused) {
  SHORT w = 9, h = 9;
  EXPECT_EQ(RotateBuffer(nullptr, nullptr, 10, 10, 1, 30, 0, 0, 0, -1, 0, 0, 0, 255, 255, 255, &w, &h), nullptr);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

// An empty clip is not a refusal: the sizes are 0, but the result is the buffer the output would
// have gone to, not null.
TEST(RotateBadInput, AnEmptyClipReturnsTheBufferAndWritesNothing) {
  struct Case {
    const char* what;
    SHORT mode;
    SHORT top, left, bottom, right;
  };
  const Case cases[] = {
      {"top beyond the last row", 1, 200, 0, 300, 10},
      {"bottom above top", 1, 10, 0, 5, 10},
      {"left beyond right", 1, 0, 20, 10, 10},
      {"left beyond the last column", 3, 0, 200, 10, 300},
      {"into a caller's buffer", 0, 10, 0, 5, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The turned picture is about 50 x 46 pixels, so positions of 200 and more lie outside it.
    std::vector<BYTE> source(40 * 30 * 3, 0x33), destination(8192, 0x5A);
    SHORT w = 9, h = 9;
    void* out = RotateBuffer(source.data(), destination.data(), 40, 30, 3, 30, 1, c.mode, 0, c.top, c.left,
                             c.bottom, c.right, 255, 255, 255, &w, &h);
    // Mode 0 answers with the caller's destination, modes 1 and 3 with the source.
    EXPECT_EQ(out, c.mode == 0 ? static_cast<void*>(destination.data()) : static_cast<void*>(source.data()));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(source, std::vector<BYTE>(40 * 30 * 3, 0x33));
    EXPECT_EQ(destination, std::vector<BYTE>(8192, 0x5A));
  }
}

}  // namespace
}  // namespace docscope
