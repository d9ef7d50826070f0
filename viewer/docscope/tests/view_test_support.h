// Helpers of the image view and window tests: pages made in memory, the
// pixels of a window's client area read back from its top-level backing
// bitmap, grey images read from ImageMagick's PGM output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows.h"
#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/views/viewr_view.h"

namespace docscope_test {

// A one-bit page of `width` x `height`, all white (or black), owned by the caller until given away.
KitBitmap* MakePage(int width, int height, bool black = false);
// Puts `page` in the place of the document's current page and resizes the view for it.
void ShowPage(CViewrDoc* doc, CViewrView* view, KitBitmap* page);

// A bitmap's pixels as 0x00RRGGBB, top row first.
std::vector<std::uint32_t> BitmapPixels(HBITMAP bitmap, int* width, int* height);
// The client pixel at (x, y) of `hwnd` as painted into its top-level window.
COLORREF ClientPixel(HWND hwnd, int x, int y);
// The client area's top-left `width` x `height` as grey levels (the red channel).
std::vector<std::uint8_t> ClientGrey(HWND hwnd, int width, int height);

struct GreyImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};
// A binary PGM (P5, maxval 255); empty on failure.
GreyImage ReadPgm(const std::string& host_path);

}  // namespace docscope_test
