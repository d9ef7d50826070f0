// A memory DC over a top-down DIB section of any size and depth, for the
// drawing layer's benchmarks; paletted depths get a 256-entry ramp.
#pragma once

#include "platform/gdi/gdi.h"

namespace bench {

struct DibPage {
  DibPage(int width, int height, int bpp) {
    struct {
      BITMAPINFOHEADER h;
      RGBQUAD colors[256];
    } info{};
    info.h.biSize = sizeof(BITMAPINFOHEADER);
    info.h.biWidth = width;
    info.h.biHeight = -height;
    info.h.biPlanes = 1;
    info.h.biBitCount = static_cast<WORD>(bpp);
    for (int i = 0; i < 256; ++i) info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0, 0};
    dc = CreateCompatibleDC(nullptr);
    void* bits;
    bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
  }
  ~DibPage() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  DibPage(const DibPage&) = delete;
  DibPage& operator=(const DibPage&) = delete;
  HDC dc;
  HBITMAP bitmap;
};

}  // namespace bench
