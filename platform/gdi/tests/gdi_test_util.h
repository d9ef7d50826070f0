// A memory DC over a fresh 32-bit DIB section, for pixel tests.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/window_dc.h"

namespace lumaro::test {

// Gives a test a bitmap of known size, depth and fill to draw on, and ways to read it back. The
// constructor selects a DIB section into a DC the canvas owns; a test draws through dc(), and the
// readers go through GetPixel, so they compare colours whatever the depth. The destructor undoes
// the setup in reverse order.
class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height, int bits_per_pixel = 32, COLORREF fill = RGB(255, 255, 255))
      : width_(width), height_(height) {
    struct {
      BITMAPINFOHEADER h;
      RGBQUAD colors[256];
    } info{};
    info.h.biSize = sizeof(BITMAPINFOHEADER);
    info.h.biWidth = width;
    // A negative height makes the rows run top-down, so bits() points at the top row.
    info.h.biHeight = -height;
    info.h.biPlanes = 1;
    info.h.biBitCount = static_cast<WORD>(bits_per_pixel);
    for (int i = 0; i < 256; ++i) info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    if (bits_per_pixel == 1) info.colors[1] = RGBQUAD{255, 255, 255, 0};
    // Sixteen even greys: 15 * 17 = 255, so the last entry is white.
    if (bits_per_pixel == 4)
      for (int i = 0; i < 16; ++i) info.colors[i] = RGBQUAD{static_cast<BYTE>(i * 17), static_cast<BYTE>(i * 17), static_cast<BYTE>(i * 17), 0};
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits_, nullptr, 0);
    // The DC's first bitmap is kept for the destructor, since a bitmap still selected into a DC
    // cannot be deleted.
    old_ = SelectObject(dc_, bitmap_);
    HBRUSH brush = CreateSolidBrush(fill);
    RECT r{0, 0, width, height};
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
  }
  ~MemoryCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  void* bits() const { return bits_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // Rows of characters: '#' where the pixel equals `ink`, '.' elsewhere.
  std::vector<std::string> Picture(COLORREF ink, int w = -1, int h = -1) const {
    std::vector<std::string> rows;
    for (int y = 0; y < (h < 0 ? height_ : h); ++y) {
      std::string row;
      for (int x = 0; x < (w < 0 ? width_ : w); ++x) row.push_back(At(x, y) == ink ? '#' : '.');
      rows.push_back(row);
    }
    return rows;
  }
  // Bounding box of the pixels that are not white, within w x h.
  RECT InkBox(int w, int h) const {
    // Starts inside out, so the first inked pixel sets all four sides; with no ink it stays {w, h,
    // 0, 0}. Right and bottom are exclusive: a lone pixel at (3, 2) gives {3, 2, 4, 3}.
    RECT r{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (At(x, y) != RGB(255, 255, 255)) {
          if (x < r.left) r.left = x;
          if (y < r.top) r.top = y;
          if (x + 1 > r.right) r.right = x + 1;
          if (y + 1 > r.bottom) r.bottom = y + 1;
        }
    return r;
  }
  int CountOf(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += At(x, y) == c;
    return n;
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  void* bits_ = nullptr;
};

}  // namespace lumaro::test
