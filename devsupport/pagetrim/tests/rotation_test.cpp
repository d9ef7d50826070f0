// The rotation's sampling and the in-place driver that crops its output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "devsupport/pagetrim/rotate_crop.h"
#include "devsupport/pagetrim/rotation.h"

namespace pagetrim {
namespace {

// Three bytes, so that the same fill serves grey and colour pages.
const std::uint8_t kWhite[3] = {255, 255, 255};

struct Image {
  int width, height, bytes;
  std::size_t stride;
  std::vector<std::uint8_t> bits;
};

// A page with structure in both directions, so that any misplaced row or
// column shows.
Image Pattern(int width, int height, int bytes) {
  // Rows are padded to a multiple of four bytes: 50 grey pixels take (50 + 3) / 4 * 4 = 52. The
  // padding stays zero.
  Image im{width, height, bytes, (static_cast<std::size_t>(width) * bytes + 3) / 4 * 4, {}};
  im.bits.assign(im.stride * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < bytes; ++k)
        im.bits[y * im.stride + x * bytes + k] = static_cast<std::uint8_t>((x * 7 + y * 13 + k * 50 + (x * y) % 31) & 255);
  return im;
}

// The cropped result made the plain way: every canvas row into a buffer of
// its own, then the box cut out.
std::vector<std::uint8_t> CropOutOfPlace(const Image& im, double degrees, int top, int left, int bottom, int right) {
  Rotation rot;
  EXPECT_TRUE(rot.SetUp(im.bits.data(), im.width, im.height, im.stride, im.bytes, true, degrees, kWhite));
  // A box may reach past the canvas at the bottom and right and is cut back to it. At 0.7 degrees
  // the 160 by 200 page gives 202 canvas rows, so a bottom of 500 becomes 201. The driver must cut
  // in the same way for the sizes to match.
  bottom = std::min(bottom, rot.outputHeight() - 1);
  right = std::min(right, rot.outputWidth() - 1);
  const std::size_t outStride = (static_cast<std::size_t>(right - left + 1) * im.bytes + 3) / 4 * 4;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(rot.outputWidth()) * im.bytes);
  std::vector<std::uint8_t> out;
  for (int y = 0; y <= bottom; ++y) {
    // The rotation has no way to start at a given row, so the rows above the box are drawn too and
    // then dropped.
    rot.NextRow(row.data());
    if (y < top) continue;
    // Starting from zeros gives the padding the value expected of the driver.
    std::vector<std::uint8_t> line(outStride, 0);
    std::copy(row.begin() + left * im.bytes, row.begin() + (right + 1) * im.bytes, line.begin());
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

// Box edges are inclusive. The result replaces the start of `im.bits`, so a test that still needs
// the source must copy it beforehand.
RotateCropResult CropInPlace(Image& im, double degrees, int top, int left, int bottom, int right,
                             ICDPROGRESSPROC progress = nullptr, LONG_PTR value = 0) {
  RotateCropRequest rq;
  rq.bits = im.bits.data();
  rq.rowPixels = im.width;
  rq.rows = im.height;
  rq.stride = im.stride;
  rq.bytesPerPixel = im.bytes;
  rq.angleDegrees = degrees;
  rq.top = top;
  rq.left = left;
  rq.bottom = bottom;
  rq.right = right;
  rq.progress = progress;
  rq.progressValue = value;
  return RotateAndCrop(rq);
}

TEST(RotateAndCrop, AtAngleZeroIsAPlainCrop) {
  Image im = Pattern(64, 48, 1);
  const Image source = im;
  const RotateCropResult r = CropInPlace(im, 0, 5, 7, 30, 50);
  ASSERT_TRUE(r.ok);
  // Columns 7 to 50 make 44 and rows 5 to 30 make 26. As 44 is already a multiple of four, the
  // result has no padding and the loop can step by 44.
  EXPECT_EQ(r.width, 44);
  EXPECT_EQ(r.height, 26);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      ASSERT_EQ(im.bits[y * 44 + x], source.bits[(y + 5) * source.stride + x + 7]) << x << "," << y;
}

// Boxes that put the output rows over source rows still to be read: at the
// top of the canvas, wider than the source, the whole canvas.
TEST(RotateAndCrop, InPlaceResultEqualsTheOutOfPlaceOne) {
  struct Case {
    int bytes;
    double degrees;
    int top, left, bottom, right;
  };
  const Case cases[] = {
      {1, 2.5, 0, 0, 199, 150},   {3, -3, 0, 10, 190, 170},  {1, 1, 40, 3, 120, 100},
      {3, 0.7, 0, 0, 500, 150},   {1, -1.5, 90, 0, 300, 30}, {3, 3, 2, 60, 20, 163},
  };
  int scratch = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes, " << c.degrees << " degrees");
    Image im = Pattern(160, 200, c.bytes);
    // Must come before the in-place call, which overwrites the page that both results are made
    // from.
    const std::vector<std::uint8_t> expected = CropOutOfPlace(im, c.degrees, c.top, c.left, c.bottom, c.right);
    const RotateCropResult r = CropInPlace(im, c.degrees, c.top, c.left, c.bottom, c.right);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.imageSize, expected.size());
    // Added up over the cases, because a single box may need no row held back.
    scratch += r.scratchRows;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), im.bits.begin()));
  }
  EXPECT_GT(scratch, 0);  // some rows had to be held back
}

TEST(RotateAndCrop, RefusesABoxOutsideTheCanvasOrLargerThanThePage) {
  // The page holds 100 * 20 = 2000 bytes. At 3 degrees the canvas is 101 by 26, and with rows
  // padded to 104 bytes it would need 2704.
  Image im = Pattern(100, 20, 1);
  const Image source = im;
  // The first three boxes are wrong in themselves: a negative top, a negative left, and a bottom
  // above the top.
  EXPECT_FALSE(CropInPlace(im, 1, -1, 0, 10, 10).ok);
  EXPECT_FALSE(CropInPlace(im, 1, 0, -3, 10, 10).ok);
  EXPECT_FALSE(CropInPlace(im, 1, 10, 0, 5, 10).ok);
  // The whole canvas of a turned page holds more bytes than the page.
  EXPECT_FALSE(CropInPlace(im, 3, 0, 0, 1000, 1000).ok);
  // Checked after all four refusals: a refused request must leave the page as it was.
  EXPECT_EQ(im.bits, source.bits);
}

TEST(RotateAndCrop, PadsRowsToFourBytesWithZeros) {
  Image im = Pattern(160, 120, 3);
  const RotateCropResult r = CropInPlace(im, 1.5, 10, 20, 69, 120);
  ASSERT_TRUE(r.ok);
  // Columns 20 to 120 make 101 pixels, or 303 bytes, so each row takes 304 and byte 303 is its one
  // padding byte. That place held picture data before the crop, so the driver has to clear it.
  EXPECT_EQ(r.width, 101);
  EXPECT_EQ(r.imageSize, 304u * r.height);
  for (int y = 0; y < r.height; ++y) EXPECT_EQ(im.bits[y * 304 + 303], 0) << y;
}

TEST(RotateAndCrop, ReportsProgressEveryTenthOfTheBox) {
  using Calls = std::vector<std::pair<LONG, LONG>>;
  // Captures nothing, so that it converts to a plain function pointer. The list to fill travels as
  // an address in the progress value.
  auto record = [](LONG all, LONG done, LONG_PTR value) {
    reinterpret_cast<Calls*>(value)->push_back({all, done});
  };
  Image small = Pattern(50, 40, 1);
  Calls calls;
  ASSERT_TRUE(CropInPlace(small, 1, 10, 5, 14, 30, record, reinterpret_cast<LONG_PTR>(&calls)).ok);
  // A tenth of five rows is less than one row, so each row is reported, from 0 done up to all 5.
  EXPECT_EQ(calls, (Calls{{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}));

  Image large = Pattern(50, 140, 1);
  calls.clear();
  ASSERT_TRUE(CropInPlace(large, 0, 20, 0, 119, 49, record, reinterpret_cast<LONG_PTR>(&calls)).ok);
  Calls expected;
  // Rows 20 to 119 make 100, so reports are due at 10, 20 and so on to 90, with the finished box
  // added below. Comparing whole lists also catches surplus calls.
  for (int done = 10; done < 100; done += 10) expected.push_back({100, done});
  expected.push_back({100, 100});
  EXPECT_EQ(calls, expected);
  // No callback: nothing to call.
  EXPECT_TRUE(CropInPlace(large, 0, 0, 0, 9, 9).ok);
}

TEST(Rotation, CanvasCornersTheSourceMissesAreWhite) {
  // With an all-black source, white in the output can come from nothing but the fill colour.
  std::vector<std::uint8_t> black(200 * 100, 0);
  Rotation rot;
  ASSERT_TRUE(rot.SetUp(black.data(), 200, 100, 200, 1, true, 1.0, kWhite));
  EXPECT_EQ(rot.quadrant(), Quadrant::kBetween0And90);
  EXPECT_EQ(rot.outputWidth(), 202);   // ceil(200 cos 1° + 100 sin 1°)
  EXPECT_EQ(rot.outputHeight(), 104);  // ceil(100 cos 1° + 200 sin 1°)
  std::vector<std::uint8_t> row(rot.outputWidth());
  std::vector<std::vector<std::uint8_t>> rows;
  for (int y = 0; y < rot.outputHeight(); ++y) {
    rot.NextRow(row.data());
    rows.push_back(row);
  }
  const int w = rot.outputWidth(), h = rot.outputHeight();
  EXPECT_EQ(rows[0][0], 255);
  EXPECT_EQ(rows[0][w - 1], 255);
  EXPECT_EQ(rows[h - 1][0], 255);
  EXPECT_EQ(rows[h - 1][w - 1], 255);
  // The middle lies far from the page's borders, so no white may be blended in there.
  EXPECT_EQ(rows[h / 2][w / 2], 0);
}

TEST(Rotation, ServesOnlySmallAngles) {
  std::uint8_t px[4] = {};
  Rotation rot;
  // Refused angles leave the object fit for another set-up: the same `rot` is used again below.
  for (double d : {90.0, 135.0, 180.0, -90.0, 200.0}) EXPECT_FALSE(rot.SetUp(px, 2, 2, 4, 1, true, d, kWhite)) << d;
  ASSERT_TRUE(rot.SetUp(px, 2, 2, 4, 1, true, -2, kWhite));
  // Negative angles count from the full turn, so -2 is taken as 358. Likewise 360 comes round to
  // zero.
  EXPECT_EQ(rot.quadrant(), Quadrant::kBetween270And360);
  ASSERT_TRUE(rot.SetUp(px, 2, 2, 4, 1, true, 360, kWhite));
  EXPECT_EQ(rot.quadrant(), Quadrant::kZero);
}

// The last two arguments are weights in 256ths. The first leads from value one to two and from
// three to four, the second from the first pair to the second pair. With both at 0, the first
// value comes back unchanged.
TEST(Rotation, BlendIsExactOnACentreAndFloorsHalfWay) {
  for (int v : {0, 1, 127, 200, 255}) EXPECT_EQ(Rotation::Blend(v, 0, 255, 9, 0, 0), v);
  EXPECT_EQ(Rotation::Blend(0, 255, 0, 255, 128, 0), 127);
  // Tells flooring from truncation: cutting -127.5 towards zero would give 255 - 127 = 128.
  EXPECT_EQ(Rotation::Blend(255, 0, 255, 0, 128, 0), 127);  // 255 + floor(-127.5)
  EXPECT_EQ(Rotation::Blend(0, 0, 255, 255, 0, 128), 127);
  // Products are floored, negative ones too.
  for (int w = 0; w < 256; ++w)
    for (int d = -255; d <= 255; ++d)
      ASSERT_EQ(Rotation::Scale(w, d), static_cast<int>(std::floor(w * d / 256.0))) << w << " " << d;
}

}  // namespace
}  // namespace pagetrim
