// One RBStretchDIBits call worked out: the image and its rows, the source,
// destination and visible rectangles in the recorded orientation (a
// landscape page turns the image as it turns the page), the stretch maps,
// and what each piece records.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "printing/plugins/upscaleutil/upscaleutil.h"
#include "printing/render/bandmill/rb_page.h"
#include "printing/render/bandmill/stretch_map.h"

namespace bandmill {

struct Rect32 {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
};

inline Rect32 Intersect(const Rect32& a, const Rect32& b) {
  return Rect32{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

// A bottom-up DIB in memory: stored row 0 is the image's bottom row.
struct DibImage {
  const std::uint8_t* bits = nullptr;
  std::int32_t width = 0, height = 0;
  std::uint32_t stride = 0;  // bytes of a stored row, a multiple of 4
  int bitsPerPixel = 0;
  std::uint32_t compression = 0;
  std::uint32_t dataSize = 0;  // encoded bytes of a run-length DIB
};

inline constexpr std::uint32_t kCompressionRle8 = 1;
inline constexpr std::uint32_t kCompressionRle4 = 2;
inline bool IsProxyCompression(std::uint32_t compression) { return (compression & 0x0F) == 0x0F; }
inline bool IsRunLength(std::uint32_t compression) {
  return compression == kCompressionRle8 || compression == kCompressionRle4;
}

struct DibTransfer {
  RBPage* page = nullptr;
  DibImage image;
  bool landscape = false;
  // In the recorded orientation: rows of the source are image rows on a
  // portrait page and image columns on a landscape one.
  Rect32 source, destination, visible, visibleSource;
  StretchMap rows, columns;
  std::vector<std::uint8_t> palette;  // blue, green, red
  std::uint16_t paletteCount = 0;
  // Resolution synthesis: source rows are rows of the doubled image, and a
  // piece stores the rows of the bordered image it needs, counted from
  // borderedTop (the recorded source top before doubling).
  bool synthesis = false;
  std::int32_t borderedTop = 0;
  std::uint8_t rop3 = 0xCC;
  std::uintptr_t brush = 0;
  std::uint8_t backgroundMode = 2;
  std::uint32_t foreground = 0, background = 0xFFFFFF;
  // The most bytes of rows an object takes.
  std::uint32_t rowBudget = 0;
  std::uint32_t largestPieceRows = 1;
};

// Bytes a piece's row takes for `count` pixels starting at pixel `first` of
// a row (portrait) or at the row's start (landscape, first 0).
std::uint32_t PieceRowBytes(const DibTransfer& t, std::int32_t first, std::int32_t count);

// Records the transfer's pieces band by band from the bottom up; false
// when a band or an object could not be had (the page keeps the failure).
bool RecordStretchPieces(DibTransfer& t);

// The system memory of a synthesis preparation, held for the transfer.
struct SynthesisBlocks {
  std::unique_ptr<std::uint8_t[]> reduced;
  std::unique_ptr<std::uint8_t[]> bordered;
};

// The DIB geometry a synthesis candidate prepares: the header's size and
// the source rectangle, as the call gave them (source y counted from the
// image's top).
struct SynthesisGeometry {
  DibImage* image;
  std::int32_t sourceX, sourceY, sourceWidth, sourceHeight;
  std::int32_t destinationY, destinationWidth, destinationHeight;
  bool landscape;
  std::uint32_t rowBudget;
};

// Steps of a resolution-synthesis candidate: a picture the application
// enlarged by repeating pixels is measured and reduced to one pixel a block,
// and an enlargement candidate is surrounded by a 2-pixel border. True when
// the transfer goes on with synthesis, with `g` describing the bordered
// image; false (nothing changed) when the candidate is dropped.
bool PrepareSynthesis(ResSynState* state, SynthesisGeometry& g, SynthesisBlocks* blocks);

}  // namespace bandmill
