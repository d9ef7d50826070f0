// The recording side of resolution synthesis. A 24-bit image drawn at 2.25
// times its size or more is an enlargement candidate and goes straight to
// its border; any other candidate drawn from its top-left corner is measured
// for pixel replication, and a picture that an application enlarged by
// repeating pixels is reduced to one pixel a block, which makes it an
// enlargement candidate. The bordered image is what the transfer records.
#include <new>

#include "printing/render/bandmill/dib_transfer.h"

namespace bandmill {
namespace {

constexpr std::int32_t kSmallestFactor = 3, kLargestFactor = 8;
// A synthesis piece stores at least this many rows of the bordered image.
constexpr std::uint32_t kFewestPieceRows = 6;

bool Enlarges(std::int32_t source, std::int32_t destination) { return source / 4 + 2 * source <= destination; }

std::unique_ptr<std::uint8_t[]> Block(std::size_t bytes) {
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[bytes]());
}

std::uint32_t Stride24(std::int32_t width) { return (3u * static_cast<std::uint32_t>(width) + 3) / 4 * 4; }

// Whether the pieces of a bordered image of this size can hold the rows a
// doubling needs: its rows (portrait) or columns (landscape) are object rows.
bool PiecesFit(const SynthesisGeometry& g, std::int32_t width, std::int32_t height) {
  const std::uint32_t rowBytes = 3u * static_cast<std::uint32_t>(g.landscape ? height + 4 : width + 4);
  return rowBytes * kFewestPieceRows <= g.rowBudget && width + 4 <= 32767 && height + 4 <= 32767;
}

bool InFactorRange(std::uint16_t n, std::int32_t extent) {
  return n >= kSmallestFactor && n <= kLargestFactor && n != extent;
}

// Measures and reduces the picture; true with the image and source replaced
// by the reduced picture.
bool Reduce(ResSynState* state, SynthesisGeometry& g, SynthesisBlocks* blocks) {
  DibImage& image = *g.image;
  const std::uint8_t* topRow = image.bits + static_cast<std::size_t>(image.height - 1) * image.stride;
  const auto sw = static_cast<std::uint16_t>(g.sourceWidth), sh = static_cast<std::uint16_t>(g.sourceHeight);
  std::uint16_t factor = 0, pattern = 0;
  CheckPixelCounts(state, &factor, &pattern, topRow, static_cast<std::int32_t>(image.stride), sw, sh);
  if (!InFactorRange(factor, g.sourceWidth)) return false;
  // Column widths and row heights, a 16-bit value a source column or row.
  std::unique_ptr<std::uint16_t[]> columns(new (std::nothrow) std::uint16_t[sw + 1u]());
  std::unique_ptr<std::uint16_t[]> rows(new (std::nothrow) std::uint16_t[sh + 1u]());
  if (columns == nullptr || rows == nullptr) return false;
  std::uint16_t reducedWidth = 0, reducedHeight = 0, second = 0;
  SetReplicationArrays(state, &reducedWidth, &reducedHeight, &second, columns.get(), rows.get(), topRow,
                       static_cast<std::int32_t>(image.stride), static_cast<std::uint16_t>(g.destinationY),
                       static_cast<std::uint16_t>(g.destinationHeight), sw, sh);
  if (!InFactorRange(second, g.sourceHeight) || reducedWidth == 0 || reducedHeight == 0) return false;
  if (!PiecesFit(g, reducedWidth, reducedHeight)) return false;
  const std::uint32_t stride = Stride24(reducedWidth);
  blocks->reduced = Block(static_cast<std::size_t>(stride) * reducedHeight);
  if (blocks->reduced == nullptr) return false;
  DownSampleDIB(state, columns.get(), rows.get(), topRow, blocks->reduced.get(),
                static_cast<std::int32_t>(image.stride), static_cast<std::int32_t>(stride));
  image.bits = blocks->reduced.get();
  image.width = reducedWidth;
  image.height = reducedHeight;
  image.stride = stride;
  g.sourceWidth = reducedWidth;
  g.sourceHeight = reducedHeight;
  return true;
}

}  // namespace

bool PrepareSynthesis(ResSynState* state, SynthesisGeometry& g, SynthesisBlocks* blocks) {
  DibImage& image = *g.image;
  const DibImage original = image;
  const SynthesisGeometry given = g;
  const bool enlargement =
      Enlarges(g.sourceWidth, g.destinationWidth) && Enlarges(g.sourceHeight, g.destinationHeight);
  if (!enlargement) {
    if (g.sourceX != 0 || g.sourceY != 0) return false;
    if (!Reduce(state, g, blocks)) {
      image = original;
      g = given;
      blocks->reduced.reset();
      return false;
    }
  } else if (!PiecesFit(g, image.width, image.height)) {
    return false;
  }
  // The whole image in a 2-pixel border of its edge pixels.
  const std::uint32_t stride = Stride24(image.width + 4);
  blocks->bordered = Block(static_cast<std::size_t>(stride) * (image.height + 4));
  if (blocks->bordered == nullptr) {
    image = original;
    g = given;
    blocks->reduced.reset();
    return false;
  }
  AddPixelBorder(state, static_cast<std::uint16_t>(image.height), static_cast<std::uint16_t>(image.width), image.bits,
                 blocks->bordered.get(), static_cast<std::int32_t>(image.stride), static_cast<std::int32_t>(stride));
  image.bits = blocks->bordered.get();
  image.width += 4;
  image.height += 4;
  image.stride = stride;
  g.sourceWidth += 4;
  g.sourceHeight += 4;
  return true;
}

}  // namespace bandmill
