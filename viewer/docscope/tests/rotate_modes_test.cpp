// Memory modes 2 and 3: a new buffer or in place, and mode 3's shrink.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "viewer/docscope/rotate_buffer.h"
#include "viewer/docscope/tests/rotate_test_support.h"

namespace docscope {
namespace {

// Checks RotateBuffer's memory modes 2 and 3 against mode 0, which serves as the reference.
// ModeZero turns a copy of the same pixels into a new buffer, hands the bytes back as a vector and
// frees the block. The tests then compare three things with it: the pointer returned, the size
// reported and the bytes. Sources for modes 2 and 3 come from malloc, because the engine may free
// the source or return it as the output.
std::vector<BYTE> ModeZero(const std::vector<BYTE>& src, SHORT w, SHORT h, SHORT bpp, float angle, SHORT smooth,
                           SHORT bottomUp, SHORT t, SHORT l, SHORT b, SHORT r, SHORT* ow, SHORT* oh) {
  auto* out = static_cast<BYTE*>(RotateBuffer(const_cast<BYTE*>(src.data()), nullptr, w, h, bpp, angle, smooth, 0,
                                              bottomUp, t, l, b, r, 255, 255, 255, ow, oh));
  // Bottom-up rows are padded to 4 bytes: 30 pixels of 3 bytes make 90, stored as 92.
  const std::size_t line = std::size_t(*ow) * bpp, stride = bottomUp ? (line + 3) / 4 * 4 : line;
  std::vector<BYTE> bytes(out, out + stride * *oh);
  std::free(out);
  return bytes;
}

TEST(RotateModes, ModeTwoTakesANewBufferOrWorksInPlace) {
  struct Case {
    const char* what;
    SHORT width, height;
    float angle;
    bool newBuffer;
  };
  // The source size decides. 40x32 turns to 40 rows of 96 bytes, 3840, just what the source holds.
  // 40x30 turns to 40 rows of 92, 3680 against 3600.
  const Case cases[] = {
      {"a turn that grows the picture gets a new buffer", 40, 30, 30, true},
      {"a half turn fits in place", 40, 30, 180, false},
      {"a quarter turn fits in place (rows need no padding)", 40, 32, 90, false},
      {"a quarter turn whose padded rows grow the picture", 40, 30, 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::Picture in = test::TestPicture(c.width, c.height, 3);
    const std::vector<BYTE> bytes = test::ToLayout(in, true);
    SHORT ew = 0, eh = 0;
    const std::vector<BYTE> expected = ModeZero(bytes, c.width, c.height, 3, c.angle, 1, 1, -1, 0, 0, 0, &ew, &eh);
    BYTE* source = test::MallocCopy(bytes, 0);
    SHORT w = 0, h = 0;
    auto* out = static_cast<BYTE*>(
        RotateBuffer(source, nullptr, c.width, c.height, 3, c.angle, 1, 2, 1, -1, 0, 0, 0, 255, 255, 255, &w, &h));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out != source, c.newBuffer);
    EXPECT_EQ(w, ew);
    EXPECT_EQ(h, eh);
    EXPECT_EQ(0, std::memcmp(out, expected.data(), expected.size()));
    std::free(out);  // the source too when it was the output; else the engine freed it
  }
}

TEST(RotateModes, ModeThreeShrinksTheWindowAboutItsCentreUntilItFits) {
  struct Case {
    const char* what;
    SHORT width, height, bpp;
    float angle;
    SHORT smooth;
  };
  const Case cases[] = {
      {"grey at 30 degrees", 40, 30, 1, 30, 1},
      {"colour at 45 degrees", 33, 21, 3, 45, 0},
      {"colour at -60 degrees", 21, 33, 3, -60, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::Picture in = test::TestPicture(c.width, c.height, c.bpp);
    const std::vector<BYTE> bytes = test::ToLayout(in, false);
    // Size of the uncut turn. The grey case gives 50x46, 2300 bytes for a 1200-byte source, so the
    // window has to shrink.
    const RotatedSize full = RotateOutputSize(c.width, c.height, c.bpp, c.angle, c.smooth, 0);
    BYTE* source = test::MallocCopy(bytes, 0);
    SHORT w = 0, h = 0;
    void* out = RotateBuffer(source, nullptr, c.width, c.height, c.bpp, c.angle, c.smooth, 3, 0, -1, 0, 0, 0, 255,
                             255, 255, &w, &h);
    // The output is the source block itself, so freeing source at the end releases both.
    ASSERT_EQ(out, source);
    EXPECT_LE(std::size_t(w) * h * c.bpp, bytes.size());
    EXPECT_LT(w, full.width);
    EXPECT_LT(h, full.height);
    // Half the lost columns and rows (rounded down) go on the left and top.
    const SHORT left = SHORT((full.width - w) / 2), top = SHORT((full.height - h) / 2);
    SHORT ew = 0, eh = 0;
    // Window bounds are inclusive, hence the - 1, and go in the order top, left, bottom, right.
    const std::vector<BYTE> expected = ModeZero(bytes, c.width, c.height, c.bpp, c.angle, c.smooth, 0, top, left,
                                                SHORT(top + h - 1), SHORT(left + w - 1), &ew, &eh);
    EXPECT_EQ(ew, w);
    EXPECT_EQ(eh, h);
    EXPECT_EQ(0, std::memcmp(source, expected.data(), expected.size()));
    std::free(source);
  }
}

}  // namespace
}  // namespace docscope
