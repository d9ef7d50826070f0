// The doubling's rules on small pictures made for them: flat planes, the
// shape tests, the fixed interpolation and its clamping, and the model's
// fixed classes.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "printing/plugins/upscaler/trained_model.h"
#include "printing/plugins/upscaler/upscaler.h"

namespace {

// A three-plane picture with its row tables, as DoResSyn takes it.
class Planes {
 public:
  Planes(int rows, int columns, std::uint8_t fill = 0) : rows_(rows), columns_(columns) {
    for (int k = 0; k < 3; ++k) {
      data_[k].assign(static_cast<std::size_t>(rows) * columns, fill);
      rowTable_[k].resize(rows);
      for (int r = 0; r < rows; ++r) rowTable_[k][r] = data_[k].data() + static_cast<std::size_t>(r) * columns;
      planeTable_[k] = rowTable_[k].data();
    }
    image_ = RESSYNIMAGE{static_cast<std::uint16_t>(rows), static_cast<std::uint16_t>(columns), {}, planeTable_.data()};
  }
  std::uint8_t& at(int plane, int r, int c) { return rowTable_[plane][r][c]; }
  RESSYNIMAGE* image() { return &image_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Sets the 3 x 3 neighbourhood of (r, c) of one plane, row by row.
  void Neighbourhood(int plane, int r, int c, const std::array<int, 9>& v) {
    for (int i = 0; i < 9; ++i) at(plane, r - 1 + i / 3, c - 1 + i % 3) = static_cast<std::uint8_t>(v[i]);
  }
  // The 2 x 2 output block of source pixel (r, c).
  std::array<int, 4> Block(int plane, int r, int c) {
    const int y = 2 * (r - 2), x = 2 * (c - 2);
    return {at(plane, y, x), at(plane, y, x + 1), at(plane, y + 1, x), at(plane, y + 1, x + 1)};
  }

 private:
  int rows_, columns_;
  std::vector<std::uint8_t> data_[3];
  std::vector<std::uint8_t*> rowTable_[3];
  std::array<std::uint8_t**, 3> planeTable_{};
  RESSYNIMAGE image_{};
};

Planes Output(const Planes& in, std::uint8_t fill) { return Planes(2 * in.rows() - 8, 2 * in.columns() - 8, fill); }

TEST(ResSyn, AUniformPictureDoublesByReplication) {
  Planes in(9, 13);
  for (int k = 0; k < 3; ++k) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 13; ++c) in.at(k, r, c) = static_cast<std::uint8_t>(40 + 70 * k);
    }
  }
  Planes out = Output(in, 7);
  EXPECT_EQ(DoResSyn(in.image(), out.image()), 0);
  for (int k = 0; k < 3; ++k) {
    for (int r = 0; r < out.rows(); ++r) {
      for (int c = 0; c < out.columns(); ++c) ASSERT_EQ(out.at(k, r, c), 40 + 70 * k) << k << " " << r << " " << c;
    }
  }
}

// Ten by ten gives twelve by twelve: every output pixel is written, and
// nothing beyond.
TEST(ResSyn, TenByTenFillsTwelveByTwelve) {
  std::mt19937 random(3);
  Planes in(10, 10);
  for (int k = 0; k < 3; ++k) {
    for (int r = 0; r < 10; ++r) {
      for (int c = 0; c < 10; ++c) in.at(k, r, c) = static_cast<std::uint8_t>(random());
    }
  }
  for (std::uint8_t fill : {0x00, 0xFF}) {
    Planes out(14, 14, fill);  // two rows and columns more than the doubling writes
    RESSYNIMAGE target{12, 12, {}, out.image()->planes};
    DoResSyn(in.image(), &target);
    for (int k = 0; k < 3; ++k) {
      for (int r = 0; r < 14; ++r) {
        for (int c = 0; c < 14; ++c) {
          if (r >= 12 || c >= 12) {
            ASSERT_EQ(out.at(k, r, c), fill);
          }
        }
      }
    }
    Planes again(14, 14, static_cast<std::uint8_t>(~fill));
    RESSYNIMAGE second{12, 12, {}, again.image()->planes};
    DoResSyn(in.image(), &second);
    for (int k = 0; k < 3; ++k) {
      for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 12; ++c) ASSERT_EQ(out.at(k, r, c), again.at(k, r, c)) << "pixel left unwritten";
      }
    }
  }
}

TEST(ResSyn, PicturesOfFourRowsOrColumnsAreLeftAlone) {
  for (auto [rows, columns] : {std::pair{4, 9}, std::pair{9, 4}}) {
    Planes in(rows, columns, 9);
    Planes out(10, 10, 0x5A);
    DoResSyn(in.image(), out.image());
    EXPECT_EQ(out.at(0, 0, 0), 0x5A);
  }
}

// A blue ramp of step 60 is flat (threshold 68) and replicated; a green step
// of 13 is not flat (threshold 13), and the brightness around the pixel
// (range 31) interpolates it.
TEST(ResSyn, FlatnessThresholdsAndTheFixedInterpolation) {
  Planes in(5, 5);
  in.Neighbourhood(1, 2, 2, {113, 113, 113, 100, 100, 100, 87, 87, 87});
  in.Neighbourhood(2, 2, 2, {40, 100, 160, 40, 100, 160, 40, 100, 160});
  Planes out = Output(in, 0);
  DoResSyn(in.image(), out.image());
  EXPECT_EQ(out.Block(2, 2, 2), (std::array<int, 4>{100, 100, 100, 100}));
  // 1.44 x 100 + 0.12 x (113 + 100) - 0.3 x (87 + 100) - 0.02 x 400 = 105.46
  // at the top, 94.54 at the bottom.
  EXPECT_EQ(out.Block(1, 2, 2), (std::array<int, 4>{105, 105, 94, 94}));
  EXPECT_EQ(out.Block(0, 2, 2), (std::array<int, 4>{0, 0, 0, 0}));
}

// The interpolation overshoots past 255 and below 0; the values are held to
// the range instead of wrapping.
TEST(ResSyn, InterpolatedValuesAreClamped) {
  Planes high(5, 5);
  high.Neighbourhood(1, 2, 2, {250, 250, 235, 250, 250, 220, 235, 220, 220});
  Planes out = Output(high, 0);
  DoResSyn(high.image(), out.image());
  const std::array<int, 4> top = out.Block(1, 2, 2);
  EXPECT_EQ(top[0], 255);  // 269.2
  EXPECT_EQ(top[1], 255);  // 256.6
  EXPECT_EQ(top[2], 255);  // 256.6
  EXPECT_NEAR(top[3], 244, 1);

  Planes low(5, 5);
  low.Neighbourhood(1, 2, 2, {5, 5, 20, 5, 5, 35, 20, 35, 35});
  Planes lowOut = Output(low, 0x77);
  DoResSyn(low.image(), lowOut.image());
  EXPECT_EQ(lowOut.Block(1, 2, 2)[0], 0);  // -14.2
}

// Planes that are not flat are still replicated when the brightness around
// the pixel has a small range, many zeros, or one value only.
TEST(ResSyn, ShapeTestsReplicate) {
  struct Case {
    const char* what;
    std::array<int, 9> green;
  };
  const Case cases[] = {
      // Features 0 and -9 only: a range of 9.
      {"range below 15", {100, 100, 100, 100, 100, 100, 86, 86, 86}},
      // Five of eight features are 0, the others 44.
      {"five zeros", {100, 100, 100, 100, 100, 170, 100, 170, 170}},
      // Every feature that is not 0 is -31.
      {"one repeated value", {50, 100, 50, 100, 100, 50, 100, 50, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Planes in(5, 5);
    in.Neighbourhood(1, 2, 2, c.green);
    Planes out = Output(in, 0);
    DoResSyn(in.image(), out.image());
    EXPECT_EQ(out.Block(1, 2, 2), (std::array<int, 4>{100, 100, 100, 100}));
  }
}

TEST(ResSyn, ClassesZeroAndOneKeepTheirGivenValues) {
  using namespace upscaler;
  const float class0[kFeatureCount] = {0.0065f, 0.0034f, 0.0014f, 0.0035f, 0.0054f, -0.0011f, 0.0060f, -0.0026f};
  const float class1[kFeatureCount] = {0.0617f, 1.5565f, 2.3349f, -0.1872f, 1.8913f, 0.0995f, -0.1820f, 0.3136f};
  const float offsets1[kOutputCount] = {-15.54f, 9.15f, -16.31f, -13.59f};
  for (int i = 0; i < kFeatureCount; ++i) {
    EXPECT_FLOAT_EQ(kCentroids[0][i], class0[i]);
    EXPECT_FLOAT_EQ(kCentroids[1][i], class1[i]);
  }
  for (int k = 0; k < kOutputCount; ++k) {
    EXPECT_FLOAT_EQ(kClassRecords[0][k], -0.58f);
    EXPECT_FLOAT_EQ(kClassRecords[1][k], offsets1[k]);
  }
  for (int j = 0; j < kWindowCount; ++j) EXPECT_FLOAT_EQ(kClassRecords[0][kOutputCount + j], 91.0f);
  // Features at class 1's centroid end the search there.
  EXPECT_EQ(NearestClass(ModelPointers(), class1), 1);
}

// Strong edges and noise go through the trained filters: every output is a
// byte, and the doubling of the same picture is the same twice.
TEST(ResSyn, TrainedFiltersStayInRangeAndRepeat) {
  std::mt19937 random(11);
  Planes in(24, 24);
  for (int k = 0; k < 3; ++k) {
    for (int r = 0; r < 24; ++r) {
      for (int c = 0; c < 24; ++c) in.at(k, r, c) = (random() % 3 == 0) ? 255 : static_cast<std::uint8_t>(random() % 40);
    }
  }
  Planes a = Output(in, 0), b = Output(in, 0xFF);
  DoResSyn(in.image(), a.image());
  DoResSyn(in.image(), b.image());
  for (int k = 0; k < 3; ++k) {
    for (int r = 0; r < a.rows(); ++r) {
      for (int c = 0; c < a.columns(); ++c) ASSERT_EQ(a.at(k, r, c), b.at(k, r, c));
    }
  }
}

}  // namespace
