// The image cache: images that arrive as thin bands, adjacent and drawn
// alike, are gathered into one image and drawn as one when anything else is
// drawn, an object is realised, text is drawn or the page ends.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "printing/driver/gdibridge/user_mode/drawing/physical_objects.h"

namespace gdibridge {

class DIBCACHE {
 public:
  static constexpr std::uint32_t kBufferSize = 256 * 1024;
  enum State { kOneBand = 0, kGrowingUp = 1, kGrowingDown = 2 };

  // `error` gets the allocation's error (0 on success).
  DIBCACHE(DeviceContext* context, std::int32_t* error);
  ~DIBCACHE();
  DIBCACHE(const DIBCACHE&) = delete;
  DIBCACHE& operator=(const DIBCACHE&) = delete;

  // 1 when the image was taken into the cache; its source y counts rows
  // from the top. An image it cannot take flushes what it holds.
  int StretchDIBits(std::int32_t getFlag, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                    std::int16_t sourceX, std::int16_t sourceY, std::int16_t sourceWidth, std::int16_t sourceHeight,
                    const void* bits, const BITMAPINFOHEADER* header, std::uint32_t rop, GOPBRUSH* brush,
                    const DRAWMODE* mode, const QXRECT* clip, std::int32_t brushImage);
  // Draws the cached image, if any, and empties the cache.
  void Flush();
  // Empties the cache without drawing, for a job that ends.
  void Discard() { cached_ = false; }
  int state() const { return state_; }

 private:
  bool Cacheable(std::int32_t getFlag, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                 std::int16_t sourceY, std::int16_t sourceWidth, std::int16_t sourceHeight,
                 const BITMAPINFOHEADER& header, const QXRECT* clip, std::int32_t brushImage) const;
  bool Joins(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, std::int16_t sourceX,
             const BITMAPINFOHEADER& header, std::uint32_t rop, const GOPBRUSH* brush, const DRAWMODE* mode) const;

  DeviceContext* context_;
  std::vector<std::uint8_t> buffer_;
  std::uint8_t* base_ = nullptr;  // the cache's kBufferSize bytes in buffer_, aligned
  bool cached_ = false;
  int state_ = kOneBand;
  std::int16_t x_ = 0, y_ = 0, width_ = 0, sourceX_ = 0;
  BITMAPINFOHEADER header_{};  // of the cached image: its height and size grow with each band
  std::uint8_t table_[1024] = {};
  std::uint32_t tableEntries_ = 0;
  std::size_t start_ = 0;  // of the cached image in the buffer
  DRAWMODE mode_{};
  std::uint32_t rop_ = 0;
  GOPBRUSH* brush_ = nullptr;
};

// Makes the job's cache when it has none; an allocation failure leaves none.
void CreateDibCache(DeviceContext* context);
// Draws what the job's cache holds, unless the driver data asks not to.
void FlushDibCache(DeviceContext* context);
// Deletes the job's cache; what it still holds is not drawn (each page's
// end has drawn its own).
void DeleteDibCache(DeviceContext* context);

}  // namespace gdibridge
