// Builders of the objects that band records refer to by id: bitmaps (transfer
// sources and brush patterns), stretch image pieces and brushes.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/bandmill.h"

namespace bandmill {

class RBPage;

class RBBitmapObject {
 public:
  RBBitmapObject() = default;
  ~RBBitmapObject() { destroy(); }
  RBBitmapObject(const RBBitmapObject&) = delete;
  RBBitmapObject& operator=(const RBBitmapObject&) = delete;

  // Builds the object in host memory; false when nothing was built (an empty
  // rectangle, or a failure recorded in the page).
  bool create(std::uint8_t bitOffset, std::uint8_t bitsPerPixel, std::uint8_t planes, std::int16_t x1,
              std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint16_t paletteCount,
              const std::uint8_t* palette, RBPage* page, bool inlineObject);
  std::uint8_t* PixelAddress(std::int16_t x, std::int16_t y) const;
  std::uint8_t* row() const { return row_; }
  void NextRow() { row_ += rowStride_; }
  // Inline objects take a new id of the page and are written whole.
  void write(RBPage* page);
  void destroy();

  std::uint32_t id() const;
  std::uint16_t rowBytes() const { return rowBytes_; }
  const std::uint8_t* image() const { return memory_; }

 private:
  // The host's unlock and free entries and context: a brush's pattern object
  // outlives the page it was made on.
  RBPAGlobalUnLockProc unlock_ = nullptr;
  RBPAGlobalFreeProc free_ = nullptr;
  void* host_ = nullptr;
  std::uint32_t handle_ = 0;
  std::uint8_t* memory_ = nullptr;
  std::uint8_t* firstRow_ = nullptr;
  std::uint8_t* row_ = nullptr;
  const std::uint8_t* palette_ = nullptr;
  std::uint16_t paletteCount_ = 0;
  std::uint32_t flags_ = 0;
  RBPage* page_ = nullptr;
  std::int16_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  std::uint8_t bitsPerPixel_ = 1;
  std::uint8_t planes_ = 1;
  std::uint16_t rowBytes_ = 0;
  std::uint32_t rowStride_ = 0;
  std::uint16_t padding_ = 0;
  std::uint32_t imageBytes_ = 0;
};

struct Rect16 {
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
};

struct StretchPiece {
  std::uint32_t compression = 0;
  std::uint16_t bitsPerPixel = 8;
  Rect16 source, destination, pieceSource, pieceDestination;
  std::uint32_t synthesis = 0;
  std::uint16_t rowBytes = 0;
  std::uint16_t rows = 0;
  std::uint16_t paletteCount = 0;
  const std::uint8_t* palette = nullptr;  // blue, green, red
  const std::uint8_t* proxyData = nullptr;
};

class RBStretchObject {
 public:
  RBStretchObject() = default;
  ~RBStretchObject() { destroy(); }
  RBStretchObject(const RBStretchObject&) = delete;
  RBStretchObject& operator=(const RBStretchObject&) = delete;

  bool create(const StretchPiece& piece, RBPage* page);
  std::uint8_t* imageAddress() const { return image_; }
  const std::uint8_t* image() const { return memory_; }
  void write();
  void destroy();
  std::uint32_t id() const;
  std::uint16_t padding() const { return padding_; }
  // Bytes at imageAddress(): the rows, or a proxy's data.
  std::uint16_t imageSize() const { return imageSize_; }

 private:
  std::uint32_t handle_ = 0;
  std::uint8_t* memory_ = nullptr;
  std::uint8_t* image_ = nullptr;
  const std::uint8_t* palette_ = nullptr;
  std::uint16_t paletteCount_ = 0;
  RBPage* page_ = nullptr;
  std::uint16_t imageSize_ = 0;
  std::uint16_t padding_ = 0;
};

// The band renderer's realisation of a host brush (bandmill.h).
using RBPhysicalBrush = ::RBPHYSBRUSH;

inline constexpr std::uint16_t kSolidBrushStyle = 0;
inline constexpr std::uint16_t kEmptyBrushStyle = 1;
inline constexpr std::uint16_t kHatchedBrushStyle = 2;
inline constexpr std::uint16_t kPatternBrushStyle = 3;

}  // namespace bandmill
