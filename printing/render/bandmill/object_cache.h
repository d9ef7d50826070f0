// The replay's object cache: objects of the stored list read back on demand
// through the page's index blocks, up to 20 resident at a time.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/bandmill.h"

namespace bandmill {

std::uint8_t* FetchObject(ReplayPage* page, std::uint32_t id);
// As FetchObject; `unreadable` tells an object that the index lists but that
// could not be read back (a short read, a corrupt header) from one that is
// simply absent or found no memory.
std::uint8_t* FetchObject(ReplayPage* page, std::uint32_t id, bool* unreadable);
void ReleaseObject(ReplayPage* page, std::uint32_t id);

// Index search in one block: the entry's file offset, or false.
bool FindIndexEntry(const std::uint8_t* block, std::uint32_t id, std::uint32_t* offset);
std::uint16_t ChooseSlot(ReplayPage* page);
// The freed size (the object's total size), 0 for an empty slot.
std::uint32_t EvictSlot(ReplayPage* page, std::uint16_t slot);
// Reads the object at the offset into exactly sized host memory.
std::uint8_t* ReadObject(ReplayPage* page, std::uint32_t offset, std::uint32_t* handle);

// A parsed view of a bitmap object (kind 3), checked against its size.
struct BitmapView {
  std::uint8_t bitOffset = 0;
  std::uint16_t rows = 0;
  std::uint16_t width = 0;
  std::uint8_t planes = 0;
  std::uint8_t bitsPerPixel = 0;
  std::uint16_t rowBytes = 0;
  std::uint16_t paletteCount = 0;
  const std::uint8_t* palette = nullptr;  // paletteCount entries of blue, green, red
  const std::uint8_t* pixels = nullptr;   // the first stored row
};
bool ReadBitmapView(const std::uint8_t* object, BitmapView* view);

// Where a bitmap's or a stretch image's pixels begin inside its object image.
std::uint32_t BitmapPixelOffset(std::uint16_t paletteCount);
std::uint32_t StretchPixelOffset(std::uint16_t paletteCount);

}  // namespace bandmill
