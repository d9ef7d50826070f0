#include "printing/printcore/bitmap_obj.h"

#include <cstring>
#include <new>
#include <utility>

#include "printing/common/cs_mem_collection.h"
#include "printing/common/cs_memory.h"
#include "printing/printcore/vp_device_context.h"

namespace {

std::uint32_t PixelAt(const std::uint8_t* row, std::uint32_t x, std::uint8_t bpp) {
  if (bpp == 8) return row[x];
  std::uint32_t bit = x * bpp;
  std::uint32_t shift = 8 - bpp - (bit % 8);
  return (row[bit / 8] >> shift) & ((1u << bpp) - 1);
}

void SetPixel(std::uint8_t* row, std::uint32_t x, std::uint8_t bpp, std::uint32_t value) {
  if (bpp == 8) {
    row[x] = static_cast<std::uint8_t>(value);
    return;
  }
  std::uint32_t bit = x * bpp;
  std::uint32_t shift = 8 - bpp - (bit % 8);
  std::uint8_t mask = static_cast<std::uint8_t>(((1u << bpp) - 1) << shift);
  row[bit / 8] = static_cast<std::uint8_t>((row[bit / 8] & ~mask) | ((value << shift) & mask));
}

}  // namespace

BITMAP_OBJ::BITMAP_OBJ(VPDeviceContext* context, std::uint16_t width, std::uint16_t height,
                       std::uint8_t planes, std::uint8_t bitsPerPixel, std::int32_t reservedFlag,
                       std::int32_t* error, std::uint8_t fill, std::int32_t ownsMemory)
    : context_(context), built_(true), owns_(ownsMemory != 0) {
  std::int32_t status = 0;
  if (reservedFlag != 0) {
    status = kBitmapReservedFlag;
  } else {
    void* header = nullptr;
    if (context != nullptr && context->memory != nullptr) {
      if (context->memory->NewBlockPtrA(sizeof(QXBITMAP), 1, &header, __FILE__, __LINE__) != 0) header = nullptr;
    } else {
      header = new (std::nothrow) QXBITMAP{};
    }
    if (header == nullptr) {
      status = kBitmapNoMemory;
    } else {
      descriptor_ = static_cast<QXBITMAP*>(header);
      std::memset(descriptor_, 0, sizeof(QXBITMAP));
      std::uint32_t rowBytes = ((static_cast<std::uint32_t>(width) * bitsPerPixel + 7) / 8 + 3) & ~3u;
      std::uint32_t bytes = rowBytes * planes * height;
      descriptor_->bmType = 0;
      descriptor_->bmWidth = width;
      descriptor_->bmHeight = height;
      descriptor_->bmWidthBytes = static_cast<std::uint16_t>(rowBytes);
      descriptor_->bmPlanes = planes;
      descriptor_->bmBitsPixel = bitsPerPixel;
      descriptor_->bmPlaneSize = rowBytes * height;
      descriptor_->bmDevice = context;
      descriptor_->bmScanSegment = height;  // never split into segments
      void* bits = nullptr;
      if (CSAllocMemory(bytes, 0, &bitsObject_, 0) != 0 || CSLockMemory(bitsObject_, &bits) != 0) {
        status = kBitmapNoMemory;
      } else {
        std::memset(bits, fill, bytes);
        descriptor_->bmBits = bits;
        row_ = 0;
      }
    }
  }
  if (error != nullptr) *error = status;
}

BITMAP_OBJ::BITMAP_OBJ(QXBITMAP* descriptor, std::int32_t* error) : descriptor_(descriptor) {
  row_ = descriptor != nullptr ? 0 : -1;
  if (error != nullptr) *error = descriptor != nullptr ? 0 : kBitmapNoDescriptor;
}

BITMAP_OBJ::~BITMAP_OBJ() {
  // A bitmap that was built but failed half-way still frees what it got.
  bool release = built_ && (owns_ || descriptor_ == nullptr || descriptor_->bmBits == nullptr);
  if (!release) return;
  if (bitsObject_ != nullptr) {
    CSUnlockMemory(bitsObject_);
    CSDisposeMemory(bitsObject_);
  }
  if (descriptor_ != nullptr) {
    if (context_ != nullptr && context_->memory != nullptr)
      context_->memory->DeleteBlockPtr(descriptor_);
    else
      delete descriptor_;
  }
}

std::uint8_t* BITMAP_OBJ::RowStart(std::uint32_t row) const {
  return static_cast<std::uint8_t*>(descriptor_->bmBits) +
         static_cast<std::size_t>(row) * descriptor_->bmPlanes * descriptor_->bmWidthBytes;
}

std::int32_t BITMAP_OBJ::FillBitmap(std::uint8_t value) {
  if (descriptor_ == nullptr) return kBitmapNoDescriptor;
  if (descriptor_->bmBits != nullptr)
    std::memset(descriptor_->bmBits, value,
                static_cast<std::size_t>(descriptor_->bmWidthBytes) * descriptor_->bmPlanes * descriptor_->bmHeight);
  return 0;
}

void* BITMAP_OBJ::GetScanlinePtr(std::uint16_t plane) {
  if (descriptor_ == nullptr || descriptor_->bmBits == nullptr || row_ < 0) return nullptr;
  if (plane >= descriptor_->bmPlanes) return nullptr;
  return RowStart(static_cast<std::uint32_t>(row_)) + static_cast<std::size_t>(plane) * descriptor_->bmWidthBytes;
}

std::int32_t BITMAP_OBJ::GotoScan(std::uint16_t row) {
  if (descriptor_ == nullptr) return kBitmapNoDescriptor;
  if (row >= descriptor_->bmHeight) {
    row_ = -1;
    return kBitmapPastLastRow;
  }
  row_ = row;
  return 0;
}

std::int32_t BITMAP_OBJ::NextScan() {
  if (descriptor_ == nullptr) return kBitmapNoDescriptor;
  if (row_ < 0 || row_ + 1 >= descriptor_->bmHeight) {
    row_ = -1;
    return kBitmapPastLastRow;
  }
  ++row_;
  return 0;
}

void BITMAP_OBJ::Rotate180(std::uint16_t rows) {
  if (descriptor_ == nullptr || descriptor_->bmBits == nullptr) return;
  if (rows > descriptor_->bmHeight) rows = descriptor_->bmHeight;
  const std::uint8_t bpp = descriptor_->bmBitsPixel;
  const std::uint32_t width = descriptor_->bmWidth;
  const std::uint32_t rowBytes = static_cast<std::uint32_t>(descriptor_->bmPlanes) * descriptor_->bmWidthBytes;
  if (bpp == 0 || width * bpp > descriptor_->bmWidthBytes * 8u) return;
  // Exchange rows end for end.
  for (std::uint32_t top = 0, bottom = rows; top + 1 < bottom; ++top, --bottom) {
    std::uint8_t* a = RowStart(top);
    std::uint8_t* b = RowStart(bottom - 1);
    for (std::uint32_t i = 0; i < rowBytes; ++i) std::swap(a[i], b[i]);
  }
  // Reverse the pixels of each plane row; the padding at the end stays in place.
  for (std::uint32_t r = 0; r < rows; ++r) {
    for (std::uint32_t p = 0; p < descriptor_->bmPlanes; ++p) {
      std::uint8_t* line = RowStart(r) + p * descriptor_->bmWidthBytes;
      for (std::uint32_t left = 0, right = width; left + 1 < right; ++left, --right) {
        std::uint32_t a = PixelAt(line, left, bpp);
        std::uint32_t b = PixelAt(line, right - 1, bpp);
        SetPixel(line, left, bpp, b);
        SetPixel(line, right - 1, bpp, a);
      }
    }
  }
}

void BITMAP_OBJ::SetPixelZero(std::uint16_t x, std::uint16_t y) {
  if (descriptor_ == nullptr || descriptor_->bmBits == nullptr) return;
  if (x >= descriptor_->bmWidth || y >= descriptor_->bmHeight || descriptor_->bmBitsPixel == 0) return;
  for (std::uint32_t p = 0; p < descriptor_->bmPlanes; ++p)
    SetPixel(RowStart(y) + p * descriptor_->bmWidthBytes, x, descriptor_->bmBitsPixel, 0);
}
