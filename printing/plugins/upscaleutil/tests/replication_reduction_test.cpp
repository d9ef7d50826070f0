// Reducing a measured picture to one pixel per block and bordering it, and
// the whole preparation as the recording side runs it: a picture enlarged by
// replication comes back as it was, whole or in band pieces.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "printing/plugins/upscaleutil/tests/dib_picture.h"
#include "printing/plugins/upscaleutil/upscaleutil.h"

namespace {

using upscaleutil_test::Colour;
using upscaleutil_test::ColourOf;
using upscaleutil_test::DibPicture;

DibPicture Numbered(int width, int height) {
  DibPicture p(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) p.Set(x, y, ColourOf(static_cast<std::uint32_t>(100 * y + x + 1)));
  }
  return p;
}

TEST(DownSampleDIB, OnePixelPerBlockBottomUp) {
  struct Case {
    const char* what;
    std::uint16_t vertical;
    std::vector<std::uint16_t> rows;
    std::vector<int> takenRows;
  };
  const Case cases[] = {
      {"a start offset", 3, {1, 2, 3}, {1, 3, 6}},
      {"no start offset for a vertical block of 1", 1, {1, 2, 3}, {0, 2, 5}},
  };
  DibPicture source = Numbered(7, 8);
  const std::vector<std::uint16_t> columns = {2, 3, 1};
  const std::vector<int> takenColumns = {0, 2, 5};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResSynState state{};
    state.verticalBlock = c.vertical;
    state.columnCount = 3;
    state.rowCount = 3;
    DibPicture out(3, 3);
    EXPECT_EQ(DownSampleDIB(&state, columns.data(), c.rows.data(), source.Top(), out.bytes(), source.stride(),
                            out.stride()),
              0);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) EXPECT_EQ(out.Get(j, i), source.Get(takenColumns[j], c.takenRows[i])) << i << j;
    }
  }
}

TEST(AddPixelBorder, TwoPixelsOfTheEdgeOnEverySide) {
  DibPicture one(1, 1);
  one.Set(0, 0, {1, 2, 3});
  DibPicture five(5, 5);
  AddPixelBorder(nullptr, 1, 1, one.bytes(), five.bytes(), one.stride(), five.stride());
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(five.Get(x, y), (Colour{1, 2, 3})) << x << " " << y;
  }

  DibPicture source = Numbered(3, 2);
  DibPicture bordered(7, 6);
  AddPixelBorder(nullptr, 2, 3, source.bytes(), bordered.bytes(), source.stride(), bordered.stride());
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 7; ++x) {
      const int sx = std::clamp(x - 2, 0, 2), sy = std::clamp(y - 2, 0, 1);
      EXPECT_EQ(bordered.Get(x, y), source.Get(sx, sy)) << x << " " << y;
    }
  }
}

// A random picture enlarged by a whole factor, cut into pieces of the given
// heights (the destination rows they are drawn to follow one another from
// `top`), each measured and reduced as the recording side does: the reduced
// pieces, one under the other, are the picture before its enlargement.
void ExpectTheOriginalBack(int factor, const std::vector<int>& pieces, int top, std::mt19937& random) {
  int enlargedHeight = 0;
  for (int h : pieces) enlargedHeight += h;
  const int width = 9, height = enlargedHeight / factor;
  ASSERT_EQ(height * factor, enlargedHeight);
  std::vector<Colour> original(static_cast<std::size_t>(width) * height);
  for (Colour& c : original) c = ColourOf(random() & 0xFFFFFF);

  ResSynState state{};
  state.horizontalBlock = 1;
  std::vector<Colour> reduced;
  int first = 0;
  for (int pieceHeight : pieces) {
    SCOPED_TRACE(testing::Message() << "piece at " << first << " of height " << pieceHeight);
    DibPicture piece(width * factor, pieceHeight);
    for (int y = 0; y < pieceHeight; ++y) {
      for (int x = 0; x < width * factor; ++x) {
        piece.Set(x, y, original[static_cast<std::size_t>((first + y) / factor) * width + x / factor]);
      }
    }
    std::uint16_t count = 0, pattern = 0;
    CheckPixelCounts(&state, &count, &pattern, piece.Top(), piece.stride(), piece.width(), piece.height());
    ASSERT_EQ(count, factor);
    std::vector<std::uint16_t> columns(piece.width()), rows(piece.height());
    std::uint16_t newWidth = 0, newHeight = 0, vertical = 0;
    SetReplicationArrays(&state, &newWidth, &newHeight, &vertical, columns.data(), rows.data(), piece.Top(),
                         piece.stride(), static_cast<std::uint16_t>(top + first),
                         static_cast<std::uint16_t>(pieceHeight), piece.width(), piece.height());
    ASSERT_EQ(newWidth, width);
    ASSERT_EQ(vertical, factor);
    // DownSampleDIB walks the arrays without bounds of its own: the blocks
    // must lie inside the piece.
    int across = 0;
    for (int j = 0; j < newWidth; ++j) across += columns[j];
    ASSERT_EQ(across, piece.width());
    int down = rows[0];
    for (int i = 1; i < newHeight; ++i) down += rows[i];
    ASSERT_LT(down, piece.height());

    DibPicture out(newWidth, newHeight);
    DownSampleDIB(&state, columns.data(), rows.data(), piece.Top(), out.bytes(), piece.stride(), out.stride());
    for (int y = 0; y < newHeight; ++y) {
      for (int x = 0; x < newWidth; ++x) reduced.push_back(out.Get(x, y));
    }
    first += pieceHeight;
  }
  ASSERT_EQ(reduced.size(), original.size());
  EXPECT_EQ(reduced, original);
}

TEST(ReplicationPreparation, AReplicatedPictureComesBackWhole) {
  std::mt19937 random(17);
  for (int factor = 3; factor <= 8; ++factor) {
    SCOPED_TRACE(testing::Message() << "factor " << factor);
    ExpectTheOriginalBack(factor, {7 * factor}, 0, random);
    ExpectTheOriginalBack(factor, {7 * factor}, 33, random);
  }
}

// The vertical carry: a piece that starts inside a block skips the rows the
// previous piece has already taken. Pieces start at every phase of the
// block and end with open runs of every length.
TEST(ReplicationPreparation, AReplicatedPictureComesBackInBandPieces) {
  std::mt19937 random(29);
  for (int factor = 3; factor <= 8; ++factor) {
    for (int trial = 0; trial < 12; ++trial) {
      SCOPED_TRACE(testing::Message() << "factor " << factor << ", trial " << trial);
      std::vector<int> pieces;
      int total = 0;
      for (int i = 0; i < 4; ++i) {
        pieces.push_back(std::uniform_int_distribution<int>(factor + 1, 4 * factor)(random));
        total += pieces.back();
      }
      // Every piece holds a change of rows; the last one takes the picture
      // to a whole number of blocks.
      const int rest = (factor - total % factor) % factor;
      pieces.push_back(factor + 1 + (rest + factor - 1) % factor);
      ExpectTheOriginalBack(factor, pieces, trial % 2 == 0 ? 0 : 50, random);
    }
  }
}

}  // namespace
