// leptonica's median cut over a sample of an image.
#include "platform/imagekit/median_cut.h"

#include <leptonica/allheaders.h>

#include <algorithm>

namespace lumaro::kit {

// The pixels are copied into a 32-bit PIX for leptonica to quantise; only the colormap of the
// result is used, and the quantised image is thrown away.
int MedianCutPalette(const std::uint8_t* bgr, int w, int h, int colors, std::uint8_t* rgb) {
  PIX* pix = pixCreate(w, h, 32);
  if (pix == nullptr) return 0;
  l_uint32* data = pixGetData(pix);
  int wpl = pixGetWpl(pix);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Source rows follow each other without padding and blue comes first, hence p[2] as red.
      const std::uint8_t* p = bgr + (static_cast<size_t>(y) * w + x) * 3;
      l_uint32 v;
      composeRGBPixel(p[2], p[1], p[0], &v);
      data[y * wpl + x] = v;
    }
  PIX* quantised = pixMedianCutQuantGeneral(pix, 0, 8, std::clamp(colors, 2, 256), 6, 1, 0);  // 6 significant bits
  pixDestroy(&pix);
  if (quantised == nullptr) return 0;
  PIXCMAP* map = pixGetColormap(quantised);
  // The clamp above may ask for more colours than the caller has room for, so the count is cut to
  // `colors` again.
  int count = map ? std::min(pixcmapGetCount(map), colors) : 0;
  for (int i = 0; i < count; ++i) {
    l_int32 r, g, b;
    pixcmapGetColor(map, i, &r, &g, &b);
    rgb[i * 3] = static_cast<std::uint8_t>(r);
    rgb[i * 3 + 1] = static_cast<std::uint8_t>(g);
    rgb[i * 3 + 2] = static_cast<std::uint8_t>(b);
  }
  pixDestroy(&quantised);
  return count;
}

}  // namespace lumaro::kit
