/*
 * Turns a logical brush into an RPBRUSH record that the drawing code can use without the original.
 * RealiseBrush copies the style and colours first, then adds a pattern block for a hatch or a
 * bitmap; a one-bit bitmap also keeps its bits beside the block, so that a blit can expand them
 * again in other colours. Both blocks come from the host's collection and belong to the record
 * until FreeBrush gives them back, which needs the same collection.
 */
#include "printing/plugins/deepraster/brush_realise.h"

#include <cstddef>
#include <cstring>

#include "printing/common/cs_mem_collection.h"
#include "printing/plugins/deepraster/band_planes.h"
#include "printing/plugins/deepraster/brush_patterns.h"
#include "printing/printcore/qxbitmap.h"

namespace deepraster {
namespace {

constexpr std::uint16_t kHatched = 2, kPattern = 3;
constexpr std::uint32_t kZeroFill = 1;

// Null stands for every failure: a size of 0, one past 32 bits, or a nonzero result from the
// collection. The size comes in as 64 bits so that it is tested before it is narrowed.
void* Take(CSMemCollection* memory, std::uint64_t bytes) {
  void* place = nullptr;
  if (bytes == 0 || bytes > 0xFFFFFFFFu) return nullptr;
  if (memory->NewBlockPtrA(static_cast<std::uint32_t>(bytes), kZeroFill, &place, __FILE__, __LINE__) != 0) {
    return nullptr;
  }
  return place;
}

// A pattern block of width x height pixels, or none when the size does not
// fit the brush's fields or memory is refused.
bool TakePattern(CSMemCollection* memory, std::uint32_t width, std::uint32_t height, RPBRUSH* out) {
  // The size fields are signed 16-bit, hence the limit of 0x7FFF. The size is stored only once the
  // block is there, so a refusal leaves the pattern null and HasPattern false.
  if (width == 0 || height == 0 || width > 0x7FFF || height > 0x7FFF) return false;
  out->pattern = static_cast<std::uint8_t*>(Take(memory, 3ull * width * height));
  if (out->pattern == nullptr) return false;
  out->patternWidth = static_cast<std::int16_t>(width);
  out->patternHeight = static_cast<std::int16_t>(height);
  return true;
}

// The last test wants rows long enough for their pixels: a one-bit bitmap 17 wide needs
// bmWidthBytes of at least 3.
bool Taken(const QXBITMAP* b) {
  return b != nullptr && b->bmBits != nullptr && b->bmWidth > 0 && b->bmHeight > 0 &&
         (b->bmBitsPixel == 1 || b->bmBitsPixel == 8) && (b->bmPlanes == 1 || b->bmPlanes == 3) &&
         static_cast<std::uint32_t>(b->bmWidth) * b->bmBitsPixel <= 8u * b->bmWidthBytes;
}

// Three planes of 8 bits: each pixel repeated xScale times, each row yScale
// times. Planes are read bmWidthBytes apart, as the descriptor lays them out.
void ExpandColour(const QXBITMAP& b, std::uint8_t xScale, std::uint8_t yScale, RPBRUSH* out) {
  const auto* bits = static_cast<const std::uint8_t*>(b.bmBits);
  const std::uint16_t width = static_cast<std::uint16_t>(out->patternWidth);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(out->patternHeight); ++r) {
    const std::uint8_t* from = bits + static_cast<std::size_t>(r / yScale) * 3 * b.bmWidthBytes;
    std::uint8_t* to = out->pattern + static_cast<std::size_t>(r) * 3 * width;
    for (int k = 0; k < 3; ++k) {
      // The block's planes lie width bytes apart, the bitmap's bmWidthBytes, which may include
      // padding. At xScale 2, columns 0 and 1 both read source byte 0.
      for (std::uint32_t c = 0; c < width; ++c) to[k * width + c] = from[k * b.bmWidthBytes + c / xScale];
    }
  }
}

void RealisePattern(CSMemCollection* memory, const QXBITMAP* b, std::uint8_t xScale, std::uint8_t yScale,
                    RPBRUSH* out) {
  // Taken must come first, since the size is read through b.
  if (!Taken(b) || !TakePattern(memory, b->bmWidth * xScale, b->bmHeight * yScale, out)) return;
  if (b->bmBitsPixel == 8 && b->bmPlanes == 3) {
    ExpandColour(*b, xScale, yScale, out);
  } else if (b->bmBitsPixel == 1 && b->bmPlanes == 1) {
    const std::uint32_t bitBytes = static_cast<std::uint32_t>(b->bmWidthBytes) * b->bmHeight;
    // The bits begin at this + 1, so the allocation counts sizeof the struct, with any tail
    // padding, and not the quoted header size of 14.
    auto* mono = static_cast<RPMONOPATTERN*>(Take(memory, sizeof(RPMONOPATTERN) + bitBytes));
    if (mono == nullptr) {
      // Gives back the block already taken, so the brush falls back to its plain colour instead of
      // drawing the still black pattern.
      FreeBrush(memory, out);
      return;
    }
    // These record the colours the block is expanded in; RecolourPattern compares them with a
    // blit's colours and skips the work when they match.
    mono->colour = out->colour;
    mono->background = out->background;
    mono->width = b->bmWidth, mono->height = b->bmHeight, mono->bytesPerRow = b->bmWidthBytes;
    std::memcpy(mono->Bits(), b->bmBits, bitBytes);
    out->monoPattern = mono;
    ExpandMonoPattern(*mono, static_cast<std::uint16_t>(out->patternWidth),
                      static_cast<std::uint16_t>(out->patternHeight), out->pattern);
  }
  // The other formats taken keep the zero-filled (black) pattern.
}

}  // namespace

// Overwrites the record without freeing what it held, so a brush in use must go through FreeBrush
// first. `out` must not be null.
std::uint16_t RealiseBrush(CSMemCollection* memory, const RBLOGBRUSH* style, RPBRUSH* out, std::uint32_t origin,
                           std::uint8_t xScale, std::uint8_t yScale, std::uint32_t backColour) {
  if (style == nullptr || memory == nullptr) {
    // A failed realisation still leaves a brush that draws, as solid black.
    std::memset(out, 0, sizeof *out);
    return 0;
  }
  *out = RPBRUSH{};
  out->style = style->logical.lbStyle;
  out->colour = style->logical.lbColor;
  out->hatch = style->logical.lbHatch;
  out->background = backColour;
  // The origin packs x in the low half and y in the high: 0x0005FFFF gives x -1 and y 5.
  out->originX = static_cast<std::int16_t>(origin & 0xFFFF);
  out->originY = static_cast<std::int16_t>(origin >> 16);
  if (xScale == 0) xScale = 1;
  if (yScale == 0) yScale = 1;
  // The hatch number is tested before TakePattern, so an unknown hatch takes no memory. At scale 4
  // the block is 32 x 32.
  if (out->style == kHatched && out->hatch <= 5 && TakePattern(memory, 8u * xScale, 8u * yScale, out)) {
    DrawHatch(out->hatch, out->colour, out->background, static_cast<std::uint16_t>(out->patternWidth),
              static_cast<std::uint16_t>(out->patternHeight), out->pattern);
  } else if (out->style == kPattern) {
    RealisePattern(memory, style->pattern, xScale, yScale, out);
  }
  return kRPBrushRecordSize;
}

// Clearing the pointers and size makes a second call do nothing and HasPattern answer false.
void FreeBrush(CSMemCollection* memory, RPBRUSH* brush) {
  if (brush->pattern != nullptr) memory->DeleteBlockPtr(brush->pattern);
  if (brush->monoPattern != nullptr) memory->DeleteBlockPtr(brush->monoPattern);
  brush->pattern = nullptr;
  brush->monoPattern = nullptr;
  brush->patternWidth = brush->patternHeight = 0;
}

}  // namespace deepraster
