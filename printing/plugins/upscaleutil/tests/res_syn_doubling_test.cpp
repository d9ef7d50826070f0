// DoResSynRE and its plane memory: the layout of the planes, the turn from a
// bottom-up BGR image into planes and back, the rectangle it answers, and
// what it refuses.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/kernel/global_memory.h"
#include "printing/plugins/upscaleutil/tests/upscaler_stage.h"
#include "printing/plugins/upscaleutil/upscaleutil.h"

namespace {

using upscaleutil_test::StageUpscaler;

TEST(AllocPlanes, OneZeroFilledBlockPlaneByPlaneAndRowByRow) {
  HGLOBAL handles[6] = {};
  std::uint16_t count = 0;
  std::uint8_t*** planes = AllocPlanes(3, 4, 5, 2, handles, &count);
  ASSERT_NE(planes, nullptr);
  ASSERT_EQ(count, 3);
  const std::uint8_t* first = planes[0][0];
  for (int p = 0; p < 3; ++p) {
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(planes[p][r], first + (p * 4 + r) * 10) << p << " " << r;
      for (int b = 0; b < 10; ++b) EXPECT_EQ(planes[p][r][b], 0);
    }
  }
  EXPECT_GE(GlobalSize(handles[2]), 3u * 4 * 10);

  // A second structure appends its three handles; FreeMem3 frees all six.
  ASSERT_NE(AllocPlanes(1, 2, 2, 1, handles, &count), nullptr);
  ASSERT_EQ(count, 6);
  const std::vector<HGLOBAL> made(handles, handles + 6);
  FreeMem3(handles, &count);
  EXPECT_EQ(count, 0);
  for (HGLOBAL h : made) EXPECT_EQ(GlobalSize(h), 0u) << "a block was not freed";
}

TEST(AllocPlanes, NothingIsAddedForAnEmptyStructure) {
  HGLOBAL handles[3] = {};
  std::uint16_t count = 0;
  EXPECT_EQ(AllocPlanes(3, 0, 5, 1, handles, &count), nullptr);
  EXPECT_EQ(AllocPlanes(3, 5, 0, 1, handles, &count), nullptr);
  EXPECT_EQ(AllocPlanes(0, 5, 5, 1, handles, &count), nullptr);
  EXPECT_EQ(count, 0);
}

// A bottom-up BGR image without row padding, filled at random.
struct Image {
  int columns, rows;
  std::vector<std::uint8_t> bytes;
  Image(int c, int r, unsigned seed) : columns(c), rows(r), bytes(static_cast<std::size_t>(3) * c * r) {
    std::mt19937 random(seed);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  }
  // Pixel (x, y) counted from the top image row, which is the last in memory.
  const std::uint8_t* Pixel(int x, int y) const {
    return bytes.data() + (static_cast<std::size_t>(rows - 1 - y) * columns + x) * 3;
  }
};

class DoResSynRETest : public lumaro::test::RootedTest {
 protected:
  ResSynREState* Bind(const char* stub) {
    if (stub) StageUpscaler(root_, stub);
    ResSynREState* state = nullptr;
    EXPECT_EQ(ResSynInitRE(&state), 0);
    return state;
  }
};

// Through a doubling by replication, output pixel (x, y) from the top is
// source pixel (x / 2 + 2, y / 2 + 2): both flips and the plane order hold.
TEST_F(DoResSynRETest, TheDoubledImageComesBackBottomUpWithoutItsBorder) {
  ResSynREState* state = Bind("rsdouble.dll");
  ASSERT_NE(state, nullptr);
  const Image source(14, 10, 5);
  const ResSynRect rect{3, 5, 3 + 14, 5 + 10};
  std::vector<std::uint8_t> buffer(20 * 12 * 3, 0xEE);
  std::uint8_t* out = buffer.data();
  ResSynRect result{};
  ASSERT_EQ(DoResSynRE(state, &rect, source.bytes.data(), &result, &out), 0);
  EXPECT_EQ(result.left, 3);
  EXPECT_EQ(result.top, 5);
  EXPECT_EQ(result.right, 3 + 20);
  EXPECT_EQ(result.bottom, 5 + 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x) {
      const std::uint8_t* got = buffer.data() + (static_cast<std::size_t>(11 - y) * 20 + x) * 3;
      const std::uint8_t* want = source.Pixel(x / 2 + 2, y / 2 + 2);
      ASSERT_EQ(got[0], want[0]) << x << " " << y;
      ASSERT_EQ(got[1], want[1]) << x << " " << y;
      ASSERT_EQ(got[2], want[2]) << x << " " << y;
    }
  }
  EXPECT_EQ(ResSynDeInitRE(state), 0);
}

// The real doubling, end to end: a flat picture doubles to the same colour.
TEST_F(DoResSynRETest, AFlatPictureThroughUpscalerKeepsItsColour) {
  ResSynREState* state = Bind(nullptr);
  ASSERT_NE(state, nullptr);
  std::vector<std::uint8_t> source(9 * 7 * 3);
  for (std::size_t i = 0; i < source.size(); i += 3) source[i] = 10, source[i + 1] = 120, source[i + 2] = 230;
  const ResSynRect rect{0, 0, 9, 7};
  std::vector<std::uint8_t> buffer(10 * 6 * 3);
  std::uint8_t* out = buffer.data();
  ResSynRect result{};
  ASSERT_EQ(DoResSynRE(state, &rect, source.data(), &result, &out), 0);
  EXPECT_EQ(result.right, 10);
  EXPECT_EQ(result.bottom, 6);
  for (std::size_t i = 0; i < buffer.size(); i += 3) {
    ASSERT_EQ(buffer[i], 10);
    ASSERT_EQ(buffer[i + 1], 120);
    ASSERT_EQ(buffer[i + 2], 230);
  }
  EXPECT_EQ(ResSynDeInitRE(state), 0);
}

TEST_F(DoResSynRETest, AFailedDoublingIsPassedBackWithTheOutputUntouched) {
  ResSynREState* state = Bind("rsfail.dll");
  ASSERT_NE(state, nullptr);
  const Image source(8, 8, 1);
  const ResSynRect rect{0, 0, 8, 8};
  std::vector<std::uint8_t> buffer(8 * 8 * 3, 0xEE);
  std::uint8_t* out = buffer.data();
  ResSynRect result{1, 2, 3, 4};
  EXPECT_EQ(DoResSynRE(state, &rect, source.bytes.data(), &result, &out), 7);
  EXPECT_EQ(buffer, std::vector<std::uint8_t>(8 * 8 * 3, 0xEE));
  EXPECT_EQ(result.right, 3);
  EXPECT_EQ(ResSynDeInitRE(state), 0);
}

// Rectangles that double to nothing, or to more than a 16-bit extent, and
// missing arguments are refused before anything is read or written.
TEST_F(DoResSynRETest, RectanglesThatCannotBeDoubledAreRefused) {
  ResSynREState* state = Bind("rsdouble.dll");
  ASSERT_NE(state, nullptr);
  const Image source(8, 8, 2);
  std::vector<std::uint8_t> buffer(16 * 16 * 3, 0xEE);
  std::uint8_t* out = buffer.data();
  struct Case {
    const char* what;
    ResSynRect rect;
  };
  const Case cases[] = {
      {"four rows", {0, 0, 8, 4}},
      {"four columns", {0, 0, 4, 8}},
      {"upside down", {0, 8, 8, 0}},
      {"wider than a doubled extent can be", {0, 0, kResSynLargestExtent + 1, 8}},
      {"a width that wraps at 16 bits", {0, 0, 0x10008, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResSynRect result{};
    EXPECT_EQ(DoResSynRE(state, &c.rect, source.bytes.data(), &result, &out), kResSynNoPlaneMemory);
  }
  const ResSynRect rect{0, 0, 8, 8};
  ResSynRect result{};
  std::uint8_t* none = nullptr;
  EXPECT_EQ(DoResSynRE(nullptr, &rect, source.bytes.data(), &result, &out), kResSynNoPlaneMemory);
  EXPECT_EQ(DoResSynRE(state, &rect, nullptr, &result, &out), kResSynNoPlaneMemory);
  EXPECT_EQ(DoResSynRE(state, &rect, source.bytes.data(), &result, &none), kResSynNoPlaneMemory);
  EXPECT_EQ(buffer, std::vector<std::uint8_t>(16 * 16 * 3, 0xEE));
  EXPECT_EQ(ResSynDeInitRE(state), 0);
}

}  // namespace
