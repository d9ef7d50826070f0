// A band bitmap: a QXBITMAP descriptor with its bits and a row cursor.
#pragma once

#include <cstdint>

#include "printing/printcore/printcore_api.h"
#include "printing/printcore/qxbitmap.h"

struct CSMemObject;
struct VPDeviceContext;

inline constexpr std::int32_t kBitmapPastLastRow = 1000;
inline constexpr std::int32_t kBitmapNoDescriptor = -4;
inline constexpr std::int32_t kBitmapNoMemory = -3;
inline constexpr std::int32_t kBitmapReservedFlag = -5;

class PRINTCORE_API BITMAP_OBJ {
 public:
  // Builds a bitmap: the descriptor from the context's memory collection, the
  // bits (planes * bytes per row * height) filled with `fill`. Bytes per row of
  // a plane are (width * bpp + 7) / 8 rounded up to a multiple of 4. Error 0,
  // -5 for a nonzero reserved flag, -3 when memory runs out.
  BITMAP_OBJ(VPDeviceContext* context, std::uint16_t width, std::uint16_t height, std::uint8_t planes,
             std::uint8_t bitsPerPixel, std::int32_t reservedFlag, std::int32_t* error, std::uint8_t fill,
             std::int32_t ownsMemory);
  // Puts a cursor on a descriptor someone else owns. Error 0, or -4 for null.
  BITMAP_OBJ(QXBITMAP* descriptor, std::int32_t* error);
  virtual ~BITMAP_OBJ();
  BITMAP_OBJ(const BITMAP_OBJ&) = delete;
  BITMAP_OBJ& operator=(const BITMAP_OBJ&) = delete;

  // 0, or -4 without a descriptor.
  std::int32_t FillBitmap(std::uint8_t value);
  // The given plane of the current row; null for a plane not below the plane
  // count, a bitmap without bits or no current row.
  void* GetScanlinePtr(std::uint16_t plane);
  // 0; 1000 past the last row (no current row then); -4 without a descriptor.
  std::int32_t GotoScan(std::uint16_t row);
  std::int32_t NextScan();
  // Turns the first `rows` rows by 180 degrees.
  void Rotate180(std::uint16_t rows);
  // Sets one pixel to 0 (black) in every plane.
  void SetPixelZero(std::uint16_t x, std::uint16_t y);

  QXBITMAP* GetHeader() const { return descriptor_; }
  std::int32_t CurrentRow() const { return row_; }

 private:
  std::uint8_t* RowStart(std::uint32_t row) const;

  QXBITMAP* descriptor_ = nullptr;
  CSMemObject* bitsObject_ = nullptr;
  VPDeviceContext* context_ = nullptr;
  std::int32_t row_ = -1;
  bool built_ = false;
  bool owns_ = false;
};
