// Pixel storage of a bitmap in one of the DIB formats (1, 4, 8, 16, 24 or 32
// bits per pixel, bottom-up or top-down rows aligned to four bytes), and the
// conversion between its pixels and RGB colours. All drawing works on RGB
// values (COLORREF layout, red in the low byte); a paletted surface maps a
// colour to the nearest entry of its colour table.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/pixel_block.h"

namespace lumaro::gdi {

class Surface {
 public:
  // Owned pixels, cleared to zero.
  Surface(int width, int height, int bits_per_pixel, bool bottom_up, std::vector<RGBQUAD> colors = {});
  // Pixels someone else keeps (a driver's band memory): rows of `stride`
  // bytes at `bits`, which must outlive the surface and are never freed here.
  Surface(int width, int height, int bits_per_pixel, bool bottom_up, uint8_t* bits, int stride,
          std::vector<RGBQUAD> colors = {});
  // A copy owns its pixels, whoever kept the original's.
  Surface(const Surface& other);
  Surface& operator=(const Surface&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bpp_; }
  int Stride() const { return stride_; }
  bool BottomUp() const { return bottom_up_; }
  uint8_t* Bits() { return bits_; }
  const uint8_t* Bits() const { return bits_; }
  size_t ByteSize() const { return static_cast<size_t>(stride_) * height_; }
  const std::vector<RGBQUAD>& Colors() const { return colors_; }
  void SetColors(std::vector<RGBQUAD> colors);
  // 16- and 32-bit bit-field masks (red, green, blue).
  void SetMasks(DWORD red, DWORD green, DWORD blue);
  DWORD Mask(int i) const { return masks_[i]; }

  uint8_t* Row(int y) { return bits_ + static_cast<size_t>(bottom_up_ ? height_ - 1 - y : y) * stride_; }
  const uint8_t* Row(int y) const { return bits_ + static_cast<size_t>(bottom_up_ ? height_ - 1 - y : y) * stride_; }

  // Raw pixel value: a colour-table index for paletted formats.
  uint32_t GetRaw(int x, int y) const;
  void SetRaw(int x, int y, uint32_t value);
  // Raw values of pixels [x0, x1) of row y (inside the row), into `out`.
  void GetRawRow(int y, int x0, int x1, uint32_t* out) const;
  COLORREF RawToColor(uint32_t raw) const;
  uint32_t ColorToRaw(COLORREF color) const;

  // Pixels [x0, x1) of row y set to one raw value (x0 < x1, inside the row).
  void FillRaw(int y, int x0, int x1, uint32_t value);
  // Whether a bitwise operation on two colours is the same operation on
  // their raw values: 24 bits, or 32 with three 8-bit channels in the low 24.
  bool RawIsBitwise() const {
    return bpp_ == 24 || (bpp_ == 32 && widths_[0] == 8 && widths_[1] == 8 && widths_[2] == 8 &&
                          ((masks_[0] | masks_[1] | masks_[2]) & 0xFF000000u) == 0);
  }

  COLORREF Get(int x, int y) const { return RawToColor(GetRaw(x, y)); }
  void Set(int x, int y, COLORREF color) { SetRaw(x, y, ColorToRaw(color)); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  static int StrideFor(int width, int bits_per_pixel) { return ((width * bits_per_pixel + 31) / 32) * 4; }

 private:
  // The colour table or masks of the pixel format, defaults where none given.
  void SetFormat(std::vector<RGBQUAD> colors);

  int width_;
  int height_;
  int bpp_;
  int stride_;
  bool bottom_up_;
  PixelBlock owned_;  // empty when the pixels are kept elsewhere
  uint8_t* bits_;
  std::vector<RGBQUAD> colors_;
  DWORD masks_[3] = {0, 0, 0};
  int shifts_[3] = {0, 0, 0};
  int widths_[3] = {0, 0, 0};
  mutable std::unordered_map<COLORREF, uint32_t> nearest_cache_;
};

// Index of the colour-table entry nearest to a colour (exact match first).
uint32_t NearestColorIndex(const std::vector<RGBQUAD>& colors, COLORREF color);

// The default colour tables: black and white; the 16 VGA colours; the
// halftone palette's 256 colours.
std::vector<RGBQUAD> DefaultColorTable(int bits_per_pixel);

}  // namespace lumaro::gdi
