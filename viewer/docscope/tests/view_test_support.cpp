// The view tests' helpers.
#include "viewer/docscope/tests/view_test_support.h"

#include <fstream>

#include "platform/paint/paint.h"

namespace docscope_test {

// Builds one-bit pages in memory, hands them to a document and its view, and reads back what a
// window painted as arrays of pixels. The reads share one path: BitmapPixels turns a GDI bitmap
// into top-down 32-bit values, BackingRows cuts the wanted rows out of the top-level window's
// bitmap, and ClientPixel and ClientGrey pick from those rows. Client coordinates are shifted by
// the origin BackingRows reports, and a position outside the bitmap gives zero or CLR_INVALID.
// ReadPgm stands apart and loads grey images from disk.
KitBitmap* MakePage(int width, int height, bool black) {
  auto* page = new KitBitmap;
  KitInitBitmap(page);
  KitCreateBitmap(page, width, height, 1, kKitTopDown, nullptr, 0);
  KitFillBitmap(page, black ? 0x000000 : 0xFFFFFF);
  return page;
}

void ShowPage(CViewrDoc* doc, CViewrView* view, KitBitmap* page) {
  doc->ReplacePageBitmap(page);
  view->OnUpdate(nullptr, docscope::kHintAll, nullptr);
}

std::vector<std::uint32_t> BitmapPixels(HBITMAP bitmap, int* width, int* height) {
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  *width = info.bmWidth;
  *height = info.bmHeight;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = info.bmWidth;
  // A negative height asks for a top-down DIB, so pixel (x, y) is at y * width + x. With a
  // positive height the bottom row would come first.
  bi.bmiHeader.biHeight = -info.bmHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> all(static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight));
  HDC screen = GetDC(HWND());
  GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), all.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(HWND(), screen);
  return all;
}

namespace {

// The top-level backing bitmap's rows `top` to `top + rows`, 32 bits a pixel, top row first.
std::vector<std::uint32_t> BackingRows(HWND hwnd, POINT& origin, int top, int rows, int& width) {
  HWND top_window{};
  origin = lumaro::paint::ClientOriginInTop(hwnd, &top_window);
  int height = 0;
  const std::vector<std::uint32_t> all = BitmapPixels(lumaro::paint::BackingBitmap(hwnd), &width, &height);
  std::vector<std::uint32_t> out;
  for (int y = top; y < top + rows; ++y) {
    const int row = y + origin.y;
    if (row < 0 || row >= height) {
      // A row outside the bitmap still adds `width` zeros, so the result holds rows * width values
      // and callers can index it by row.
      out.insert(out.end(), static_cast<std::size_t>(width), 0u);
      continue;
    }
    out.insert(out.end(), all.begin() + static_cast<std::ptrdiff_t>(row) * width,
               all.begin() + static_cast<std::ptrdiff_t>(row + 1) * width);
  }
  return out;
}

}  // namespace

COLORREF ClientPixel(HWND hwnd, int x, int y) {
  POINT origin{};
  int width = 0;
  const std::vector<std::uint32_t> row = BackingRows(hwnd, origin, y, 1, width);
  const int at = x + origin.x;
  if (at < 0 || at >= width) return CLR_INVALID;
  const std::uint32_t bgrx = row[static_cast<std::size_t>(at)];
  // COLORREF keeps red in its low byte and the DIB value keeps blue there, so the channels change
  // places: 0x00FF0000 becomes 0x000000FF, both pure red.
  return RGB((bgrx >> 16) & 0xFF, (bgrx >> 8) & 0xFF, bgrx & 0xFF);
}

std::vector<std::uint8_t> ClientGrey(HWND hwnd, int width, int height) {
  POINT origin{};
  int backing_width = 0;
  const std::vector<std::uint32_t> rows = BackingRows(hwnd, origin, 0, height, backing_width);
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int at = x + origin.x;
      const std::uint32_t bgrx =
          at >= 0 && at < backing_width ? rows[static_cast<std::size_t>(y) * backing_width + at] : 0u;
      grey[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>((bgrx >> 16) & 0xFF);
    }
  return grey;
}

GreyImage ReadPgm(const std::string& host_path) {
  GreyImage image;
  std::ifstream in(host_path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> image.width >> image.height >> maxval;
  // Takes the one whitespace byte after maxval, which >> leaves in the stream. Otherwise it would
  // be read as the first pixel.
  in.get();
  if (magic != "P5" || maxval != 255 || image.width <= 0 || image.height <= 0) return GreyImage{};
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
  if (!in) return GreyImage{};
  return image;
}

}  // namespace docscope_test
