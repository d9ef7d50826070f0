// Band bitmaps owned by a test, with pixel access, and a device context whose
// general memory collection the scaling routines draw their working memory
// from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printing/common/cs_mem_collection.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/printcore/vp_device_context.h"

namespace gdibridge::testing {

class TestBand {
 public:
  // Rows of (width * bpp + 7) / 8 bytes rounded up to 4, planes in turn.
  TestBand(std::uint16_t width, std::uint16_t height, std::uint8_t planes, std::uint8_t bitsPerPixel,
           std::uint8_t fill = 0xFF);
  BITMAP_OBJ* Object() { return object_.get(); }
  const QXBITMAP& Header() const { return header_; }
  std::uint16_t Width() const { return header_.bmWidth; }
  std::uint16_t Height() const { return header_.bmHeight; }
  std::uint8_t* Row(std::uint32_t y, std::uint32_t plane = 0);
  const std::uint8_t* Row(std::uint32_t y, std::uint32_t plane = 0) const;
  // 1-bit: 1 white, 0 black; 8-bit: the plane's byte.
  std::uint32_t Get(std::uint32_t x, std::uint32_t y, std::uint32_t plane = 0) const;
  void Set(std::uint32_t x, std::uint32_t y, std::uint32_t value, std::uint32_t plane = 0);
  bool Black1(std::uint32_t x, std::uint32_t y) const { return Get(x, y) == 0; }
  // PBM (P4), PGM (P5, one plane) or PPM (P6, three planes) of the band.
  std::string ToPnm() const;
  // Reads a PNM of the same kind; false when it is not one.
  static bool FromPnm(const std::string& bytes, std::unique_ptr<TestBand>* band);

 private:
  QXBITMAP header_{};
  std::vector<std::uint8_t> bits_;
  std::unique_ptr<BITMAP_OBJ> object_;
};

class ScalingContext {
 public:
  explicit ScalingContext(std::uint32_t limit = 0);
  ~ScalingContext();
  VPDeviceContext* Get() { return &context_; }
  CSMemCollection* Memory() { return memory_; }

 private:
  CSMemCollection* memory_;
  VPDeviceContext context_;
};

// Runs a shell command with `input` on its standard input and answers its
// standard output; false when it fails.
bool RunFilter(const std::string& command, const std::string& input, std::string* output);

}  // namespace gdibridge::testing
