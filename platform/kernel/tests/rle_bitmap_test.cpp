// Expanding RLE8 and RLE4 pixels into plain rows: runs, literal runs with
// their padding, end of line, moves and the end of the bitmap; and data that
// runs past a row or the bitmap, or ends inside a code.
#include <gtest/gtest.h>

#include <vector>

#include "platform/kernel/rle_bitmap.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RleBitmap, Rle8RunsLiteralsLineEndsAndMoves) {
  // 5 x 3, bottom row first: a run of two 7s and the literal 1 2 3 (padded
  // to an even count); a 9, a move two right, two 4s; a 5, then the end.
  Bytes data{2, 7, 0, 3, 1, 2, 3, 0, 0, 0, 1, 9, 0, 2, 2, 0, 2, 4, 0, 0, 1, 5, 0, 1};
  Bytes rows;
  std::string error;
  ASSERT_TRUE(lumaro::ExpandRleBitmap(data, 8, 5, 3, rows, error)) << error;
  EXPECT_EQ(rows, (Bytes{7, 7, 1, 2, 3, 0, 0, 0, 9, 0, 0, 4, 4, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(RleBitmap, Rle4AlternatesNibblesAndPadsLiteralsToWords) {
  // 6 x 2: the run 1 2, the literal A B C, the run F; the literal 3 4 5 6 7
  // (three bytes and a pad byte), then the end.
  Bytes data{2, 0x12, 0, 3, 0xAB, 0xC0, 1, 0xF0, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1};
  Bytes rows;
  std::string error;
  ASSERT_TRUE(lumaro::ExpandRleBitmap(data, 4, 6, 2, rows, error)) << error;
  EXPECT_EQ(rows, (Bytes{0x12, 0xAB, 0xCF, 0, 0x34, 0x56, 0x70, 0}));
}

TEST(RleBitmap, PixelsOutsideTheBitmapAreDropped) {
  // Encoders write the rows' padding pixels too; what lies past a row, past
  // a move out of the bitmap or above the last row is dropped.
  struct Case {
    const char* what;
    Bytes data;
    Bytes rows;
  } cases[] = {
      {"a run past the row", {3, 1, 0, 0, 1, 2}, {1, 1, 0, 0, 2, 0, 0, 0}},
      {"a literal past the row", {0, 3, 4, 5, 6, 0, 0, 1}, {4, 5, 0, 0, 0, 0, 0, 0}},
      {"a move past the bitmap", {0, 2, 5, 9, 1, 3}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"runs above the last row", {1, 7, 0, 0, 1, 8, 0, 0, 2, 9}, {7, 0, 0, 0, 8, 0, 0, 0}},
      {"data that stops without the end code", {1, 6}, {6, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Bytes rows;
    std::string error;
    ASSERT_TRUE(lumaro::ExpandRleBitmap(c.data, 8, 2, 2, rows, error)) << c.what << ": " << error;
    EXPECT_EQ(rows, c.rows) << c.what;
  }
}

TEST(RleBitmap, DataThatEndsInsideACodeIsRefused) {
  struct Case {
    const char* what;
    Bytes data;
    int bits;
  } cases[] = {
      {"a literal cut short", {0, 5, 1, 2}, 8},
      {"an RLE4 literal cut short", {0, 5, 0x12}, 4},
      {"a move cut short", {0, 2, 1}, 8},
      {"a depth RLE does not have", {1, 1}, 24},
  };
  for (const auto& c : cases) {
    Bytes rows;
    std::string error;
    EXPECT_FALSE(lumaro::ExpandRleBitmap(c.data, c.bits, 8, 1, rows, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
