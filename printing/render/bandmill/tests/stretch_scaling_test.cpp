#include <gtest/gtest.h>

#include <vector>

#include "printing/render/bandmill/stretch_image.h"
#include "printing/render/bandmill/tests/test_host.h"

namespace bandmill {
namespace {

struct Scaling {
  test::TestHost host;
  RenderContext c;
  Scaling() {
    c.memory = HostMemory{&host.callbacks(), host.context(), nullptr};
    c.rop3 = 0xCC;
  }
};

Rect16 R(int l, int t, int r, int b) {
  return Rect16{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(r),
                static_cast<std::int16_t>(b)};
}

// The source position whose destination run holds k, found by evaluating
// floor(i * d / s) <= k < floor((i + 1) * d / s) for every i.
int OwnerOf(int k, int s, int d) {
  for (int i = 0; i < s; ++i) {
    if (i * d / s <= k && k < (i + 1) * d / s) return i;
  }
  return -1;
}

// An 8-bit piece of the whole transfer A (s wide) onto B (d wide) that shows
// destination columns [k0, k0 + n) and stores the source columns they take;
// each stored pixel holds its source column, each row its source row.
struct Piece {
  std::vector<std::uint8_t> rows;
  StretchView v;
};
Piece MakePiece(int s, int d, int k0, int n, int a0, int b0) {
  Piece p;
  const int first = OwnerOf(k0, s, d), last = OwnerOf(k0 + n - 1, s, d);
  const int width = last - first + 1;
  p.rows.resize(width);
  for (int j = 0; j < width; ++j) p.rows[j] = static_cast<std::uint8_t>(first + j);
  p.v.a = R(a0, 0, a0 + s, 1);
  p.v.b = R(b0, 0, b0 + d, 1);
  p.v.c = R(a0 + first, 0, a0 + last + 1, 1);
  p.v.d = R(b0 + k0, 0, b0 + k0 + n, 1);
  p.v.bitmap = BitmapView{0, 1, static_cast<std::uint16_t>(width), 1, 8, static_cast<std::uint16_t>(width), 0,
                          nullptr, p.rows.data()};
  return p;
}

TEST(StretchScaling, EnlargementFollowsTheExactMappingForEveryRatioAndPiece) {
  Scaling t;
  for (int s = 1; s <= 23; ++s) {
    for (int d = s; d <= 3 * s + 7; d += 1 + s / 5) {
      for (int k0 : {0, 1, d / 3, d - 1}) {
        if (k0 >= d) continue;
        const int n = d - k0;
        Piece p = MakePiece(s, d, k0, n, 5, 11);
        std::vector<std::uint8_t> out(n + 3, 0);
        ASSERT_EQ(EnlargeImage(&t.c, &p.v, out.data()), 0);
        for (int j = 0; j < n; ++j) {
          ASSERT_EQ(out[j], OwnerOf(k0 + j, s, d)) << s << " -> " << d << " from " << k0 << " at " << j;
        }
        EXPECT_EQ(p.v.bitmap.width, n);
      }
    }
  }
}

TEST(StretchScaling, DeepEnlargementsSplitPlanesAndKeepBlackApartAtEveryColumn) {
  Scaling t;
  // 37 stored pixels (two whole blocks of 16 and a tail) of which every
  // fifth is black, from source column 3 of a 45-wide transfer onto 113.
  constexpr int kStored = 37, kS = 45, kD = 113, kFirst = 3;
  std::vector<std::uint8_t> row(3 * kStored);
  for (int i = 0; i < kStored; ++i) {
    const bool black = i % 5 == 0;
    row[3 * i] = black ? 0 : static_cast<std::uint8_t>(10 + i);       // blue
    row[3 * i + 1] = black ? 0 : static_cast<std::uint8_t>(100 + i);  // green
    row[3 * i + 2] = black ? 0 : static_cast<std::uint8_t>(200 + i);  // red
  }
  const int k0 = kFirst * kD / kS + 1;
  int n = 0;
  while (k0 + n < kD && OwnerOf(k0 + n, kS, kD) < kFirst + kStored) ++n;
  struct Case {
    const char* what;
    std::uint8_t rop;
    std::uint8_t blackBlue;
  };
  for (const Case& k : {Case{"copy", 0xCC, 1}, Case{"inverted copy", 0x33, 1}, Case{"xor", 0x66, 0}}) {
    t.c.rop3 = k.rop;
    StretchView v;
    v.a = R(0, 0, kS, 1), v.b = R(0, 0, kD, 1), v.c = R(kFirst, 0, kFirst + kStored, 1), v.d = R(k0, 0, k0 + n, 1);
    v.bitmap = BitmapView{0, 1, kStored, 1, 24, 3 * kStored, 0, nullptr, row.data()};
    std::vector<std::uint8_t> out(3 * n + 3, 0);
    ASSERT_EQ(EnlargeImage(&t.c, &v, out.data()), 0);
    ASSERT_EQ(v.bitmap.planes, 3);
    for (int j = 0; j < n; ++j) {
      const int i = OwnerOf(k0 + j, kS, kD) - kFirst;
      const bool black = i % 5 == 0;
      EXPECT_EQ(out[j], black ? 0 : 200 + i) << k.what << " red at " << j;
      EXPECT_EQ(out[n + j], black ? 0 : 100 + i) << k.what << " green at " << j;
      EXPECT_EQ(out[2 * n + j], black ? k.blackBlue : 10 + i) << k.what << " blue at " << j;
    }
  }
}

TEST(StretchScaling, RunAndBlockTablesOfTheEdgeCases) {
  Scaling t;
  struct Case {
    const char* what;
    int s, d;
    std::vector<int> runs;  // destination positions per source position (enlarging) or block sizes (reducing)
  };
  const Case cases[] = {{"3 to 8", 3, 8, {2, 3, 3}}, {"3 to 7", 3, 7, {2, 2, 3}}, {"10 to 3", 10, 3, {3, 3, 4}}};
  for (const Case& k : cases) {
    std::vector<std::uint8_t> row(k.s);
    for (int i = 0; i < k.s; ++i) row[i] = static_cast<std::uint8_t>(i);
    StretchView v;
    v.a = R(0, 0, k.s, 1), v.b = R(0, 0, k.d, 1), v.c = v.a, v.d = v.b;
    v.bitmap = BitmapView{0, 1, static_cast<std::uint16_t>(k.s), 1, 8, static_cast<std::uint16_t>(k.s), 0, nullptr,
                          row.data()};
    std::vector<std::uint8_t> out(k.d + 3, 0);
    if (k.d > k.s) {
      ASSERT_EQ(EnlargeImage(&t.c, &v, out.data()), 0);
      std::vector<int> runs(k.s, 0);
      for (int j = 0; j < k.d; ++j) ++runs[out[j]];
      EXPECT_EQ(runs, k.runs) << k.what;
    } else {
      ASSERT_EQ(ReduceImage(&t.c, &v, out.data()), 0);
      // The first byte of each block: the block starts.
      std::vector<int> starts;
      for (int j = 0; j < k.d; ++j) starts.push_back(out[j]);
      EXPECT_EQ(starts, (std::vector<int>{0, 3, 6})) << k.what;
    }
  }
}

TEST(StretchScaling, TwoRowsToEightKeepTheVerticalPhase) {
  Scaling t;
  // C starts at source row 1, D five rows below B's top: row 1 covers
  // destination rows 4 to 7, of which 5 to 7 are drawn.
  std::uint8_t rows[2] = {0xAA, 0x55};
  StretchView v;
  v.a = R(0, 0, 1, 2), v.b = R(0, 0, 1, 8), v.c = R(0, 1, 1, 2), v.d = R(0, 5, 1, 8);
  v.bitmap = BitmapView{0, 1, 1, 1, 8, 1, 0, nullptr, rows + 1};
  std::uint8_t out[8] = {};
  ASSERT_EQ(EnlargeImage(&t.c, &v, out), 0);
  EXPECT_EQ(v.bitmap.rows, 3);
  EXPECT_EQ(out[0], 0x55);
  EXPECT_EQ(out[1], 0x55);
  EXPECT_EQ(out[2], 0x55);
}

TEST(StretchScaling, ReductionRules) {
  Scaling t;
  // One bit: a block of 4 with two ones gives 1, with one gives 0.
  {
    std::uint8_t row[1] = {0b11000100};  // blocks 1100 and 0100
    StretchView v;
    v.a = R(0, 0, 8, 1), v.b = R(0, 0, 2, 1), v.c = v.a, v.d = v.b;
    v.bitmap = BitmapView{0, 1, 8, 1, 1, 1, 0, nullptr, row};
    std::uint8_t out[4] = {};
    ASSERT_EQ(ReduceImage(&t.c, &v, out), 0);
    EXPECT_EQ(out[0], 0x80);
  }
  // 24 bits: the truncated mean; black stays apart from the blue of 1 only
  // under 0xCC and 0x33.
  struct Case {
    const char* what;
    std::uint8_t rop;
    std::vector<std::uint8_t> pixels;
    std::uint8_t red, green, blue;
  };
  const Case cases[] = {
      {"mean truncates", 0xCC, {10, 20, 30, 11, 21, 31}, 30, 20, 10},
      {"black under 0xCC", 0xCC, {0, 0, 0, 0, 0, 0}, 0, 0, 1},
      {"black under 0x66", 0x66, {0, 0, 0, 0, 0, 0}, 0, 0, 0},
  };
  for (const Case& k : cases) {
    t.c.rop3 = k.rop;
    StretchView v;
    v.a = R(0, 0, 2, 1), v.b = R(0, 0, 1, 1), v.c = v.a, v.d = v.b;
    v.bitmap = BitmapView{0, 1, 2, 1, 24, 6, 0, nullptr, k.pixels.data()};
    std::uint8_t out[6] = {};
    ASSERT_EQ(ReduceImage(&t.c, &v, out), 0);
    EXPECT_EQ(out[0], k.red) << k.what;
    EXPECT_EQ(out[1], k.green) << k.what;
    EXPECT_EQ(out[2], k.blue) << k.what;
    EXPECT_EQ(v.bitmap.planes, 3) << k.what;
  }
  // A block of 400 pixels of 255 averages to 255.
  t.c.rop3 = 0xCC;
  std::vector<std::uint8_t> white(3 * 20 * 20, 255);
  StretchView v;
  v.a = R(0, 0, 20, 20), v.b = R(0, 0, 1, 1), v.c = v.a, v.d = v.b;
  v.bitmap = BitmapView{0, 20, 20, 1, 24, 60, 0, nullptr, white.data()};
  std::uint8_t out[6] = {};
  ASSERT_EQ(ReduceImage(&t.c, &v, out), 0);
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(out[2], 255);
}

TEST(StretchScaling, ReductionWithoutItsWorkRowChangesNothing) {
  Scaling t;
  std::uint8_t row[4] = {1, 2, 3, 4};
  StretchView v;
  v.a = R(0, 0, 4, 1), v.b = R(0, 0, 2, 1), v.c = v.a, v.d = v.b;
  v.bitmap = BitmapView{0, 1, 4, 1, 8, 4, 0, nullptr, row};
  std::uint8_t out[4] = {};
  t.host.allocsUntilFailure = 0;
  EXPECT_EQ(ReduceImage(&t.c, &v, out), 0xFFFE);
  EXPECT_EQ(v.bitmap.width, 4);
  EXPECT_EQ(out[0], 0);
}

}  // namespace
}  // namespace bandmill
