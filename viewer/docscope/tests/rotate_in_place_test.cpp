// In place equals a new buffer: the test that catches a queue planned too
// short. Every mode-1 source is a heap block of exactly the larger of the
// source and output bytes, so the address sanitizer sees any access past it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "viewer/docscope/rotate_buffer.h"
#include "viewer/docscope/tests/rotate_test_support.h"

namespace docscope {
namespace {

struct Clip {
  const char* what;
  SHORT top, left, bottom, right;  // top -1: the whole output; else in eighths of the output
};

// A refused call leaves bytes empty, and the sizes start at -1 so that untouched ones cannot pass
// for a result.
struct Result {
  std::vector<BYTE> bytes;
  SHORT width = -1, height = -1;
};

// Runs one rotation on a private heap copy of the source and returns the output as a vector, so
// both buffers can be freed here. outBytes is the room an in-place output needs; callers pass 0
// for mode 0.
Result Rotate(const std::vector<BYTE>& src, int mode, SHORT w, SHORT h, SHORT bpp, float angle, SHORT smooth,
              SHORT bottomUp, SHORT t, SHORT l, SHORT b, SHORT r, std::size_t outBytes) {
  Result res;
  const std::size_t size = std::max(src.size(), outBytes);
  auto* block = static_cast<BYTE*>(std::malloc(size));
  std::memcpy(block, src.data(), src.size());
  // The room behind the source gets a fixed filler, so output that picks up bytes from there
  // differs from the new-buffer result.
  std::memset(block + src.size(), 0xCD, size - src.size());
  auto* out = static_cast<BYTE*>(RotateBuffer(block, nullptr, w, h, bpp, angle, smooth, SHORT(mode), bottomUp, t,
                                              l, b, r, 255, 128, 0, &res.width, &res.height));
  if (out != nullptr) {
    const std::size_t line = std::size_t(res.width) * bpp;
    // Bottom-up rows are padded to a multiple of 4 bytes: 31 colour pixels are 93 bytes and take
    // 96. Top-down rows are packed.
    const std::size_t stride = bottomUp ? (line + 3) / 4 * 4 : line;
    res.bytes.assign(out, out + stride * res.height);
  }
  // A new buffer has to be freed on its own, while in place the result is the block itself and a
  // second free would be an error. After a refusal out is null, which free ignores.
  if (out != block) std::free(out);
  std::free(block);
  return res;
}

// Nearest runs through every whole degree, 361 angles. Bilinear takes every third and adds the
// neighbours of quarter turns, which steps of 3 miss, some of them beyond 180.
std::vector<float> SweepAngles(bool bilinear) {
  std::vector<float> angles;
  for (int a = -180; a <= 180; a += bilinear ? 3 : 1) angles.push_back(float(a));
  if (bilinear)
    for (float a : {89.0f, 91.0f, 179.0f, 181.0f, 269.0f, 271.0f}) angles.push_back(a);
  return angles;
}

// The new-buffer result serves as the reference: there the source is not overwritten, so a
// difference means that the in-place run overwrote source pixels it still needed.
void SweepInPlaceAgainstNewBuffer(SHORT smooth, SHORT bpp) {
  int compared = 0;
  for (SHORT bottomUp : {SHORT(0), SHORT(1)})
    for (auto [w, h] : {std::pair{31, 19}, std::pair{19, 31}}) {
          const test::Picture in = test::TestPicture(w, h, bpp);
          const std::vector<BYTE> src = test::ToLayout(in, bottomUp);
          for (float angle : SweepAngles(smooth != 0)) {
            const RotatedSize full = RotateOutputSize(SHORT(w), SHORT(h), bpp, angle, smooth, bottomUp);
            ASSERT_TRUE(full.ok);
            const SHORT ow = SHORT(full.width), oh = SHORT(full.height);
            // Corners are output pixel positions and the last row and column are included, so
            // equal top and bottom mean one row. 32000 lies past the edge and is cut to it.
            const Clip clips[] = {
                {"whole output", -1, 0, 0, 0},
                {"a window in the middle", SHORT(oh / 4), SHORT(ow / 4), SHORT(oh * 3 / 4), SHORT(ow * 3 / 4)},
                {"a window touching the bottom right", SHORT(oh / 2), SHORT(ow / 3), 32000, 32000},
                {"one output row", SHORT(oh / 2), 0, SHORT(oh / 2), 32000},
                {"the last row, a few columns", SHORT(oh - 1), SHORT(ow - 5), SHORT(oh - 1), SHORT(ow - 1)},
            };
            for (const Clip& c : clips) {
              SCOPED_TRACE(testing::Message() << c.what << ", " << angle << " degrees, " << w << "x" << h << ", "
                                              << bpp << " bytes, smoothing " << smooth << ", bottom-up "
                                              << bottomUp);
              const Result fresh = Rotate(src, 0, SHORT(w), SHORT(h), bpp, angle, smooth, bottomUp, c.top, c.left,
                                          c.bottom, c.right, 0);
              ASSERT_GT(fresh.width, 0);
              // The block has room for the whole output even when a clip makes the result smaller.
              const Result inPlace = Rotate(src, 1, SHORT(w), SHORT(h), bpp, angle, smooth, bottomUp, c.top,
                                            c.left, c.bottom, c.right, full.bytes);
              ASSERT_EQ(inPlace.width, fresh.width);
              ASSERT_EQ(inPlace.height, fresh.height);
              ASSERT_EQ(inPlace.bytes, fresh.bytes);
              ++compared;
            }
          }
        }
  // Guards against a sweep that passes because its loops compared nothing.
  EXPECT_GT(compared, 0);
}

TEST(RotateInPlace, EqualsANewBufferGreyNearest) { SweepInPlaceAgainstNewBuffer(0, 1); }
TEST(RotateInPlace, EqualsANewBufferColourNearest) { SweepInPlaceAgainstNewBuffer(0, 3); }
TEST(RotateInPlace, EqualsANewBufferGreyBilinear) { SweepInPlaceAgainstNewBuffer(1, 1); }
TEST(RotateInPlace, EqualsANewBufferColourBilinear) { SweepInPlaceAgainstNewBuffer(1, 3); }

}  // namespace
}  // namespace docscope

namespace docscope {
namespace {

// One-pixel-wide and one-row pictures: no bilinear interior, every column an
// edge; in place must still equal a new buffer and read nothing past either.
TEST(RotateInPlace, EqualsANewBufferForSlivers) {
  // Steps of 7 from -180 meet no other quarter turn, so apart from the first angle these are all
  // slanted turns.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 9}, std::pair{9, 1}, std::pair{2, 2}})
    for (SHORT bpp : {SHORT(1), SHORT(3)})
      for (SHORT smooth : {SHORT(0), SHORT(1)})
        for (SHORT bottomUp : {SHORT(0), SHORT(1)})
          for (int a = -180; a <= 180; a += 7) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " " << a << " degrees, " << bpp << " bytes, smoothing "
                                            << smooth << ", bottom-up " << bottomUp);
            const std::vector<BYTE> src = test::ToLayout(test::TestPicture(w, h, bpp), bottomUp);
            const RotatedSize full = RotateOutputSize(SHORT(w), SHORT(h), bpp, float(a), smooth, bottomUp);
            ASSERT_TRUE(full.ok);
            const Result fresh = Rotate(src, 0, SHORT(w), SHORT(h), bpp, float(a), smooth, bottomUp, -1, 0, 0, 0, 0);
            const Result inPlace =
                Rotate(src, 1, SHORT(w), SHORT(h), bpp, float(a), smooth, bottomUp, -1, 0, 0, 0, full.bytes);
            // Without a clip the result has to be as wide as the size computed beforehand, which
            // also sized the in-place block.
            ASSERT_EQ(fresh.width, full.width);
            ASSERT_EQ(inPlace.bytes, fresh.bytes);
          }
}

}  // namespace
}  // namespace docscope
