// The demo's rotation step: turns a page three ways through the rotation
// engine, as the viewer hands it its bitmaps (bottom-up rows padded to 4
// bytes, bytes blue, green, red), and writes each result as a PNG through the
// drawing layer. The page is a PPM (the scan step's page) or, without one, a
// test card of its own.
//
//   rotate_demo <out folder> [page.ppm]
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/window_dc.h"
#include "platform/windows.h"
#include "viewer/docscope/rotate_buffer.h"

namespace {

// Bottom-up rows of blue, green, red, padded to 4 bytes.
struct Page {
  int width = 0, height = 0;
  std::vector<BYTE> bytes;
  int stride() const { return (width * 3 + 3) / 4 * 4; }
  BYTE* At(int x, int yFromTop) { return &bytes[std::size_t(height - 1 - yFromTop) * stride() + x * 3]; }
};

bool ReadPpm(const std::string& path, Page& page) {
  std::ifstream f(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  if (!(f >> magic >> page.width >> page.height >> maxval) || magic != "P6" || maxval != 255) return false;
  if (page.width < 1 || page.height < 1 || page.width > 10000 || page.height > 10000) return false;
  f.get();
  page.bytes.assign(std::size_t(page.stride()) * page.height, 0);
  std::vector<BYTE> rgb(std::size_t(page.width) * 3);
  for (int y = 0; y < page.height; ++y) {
    if (!f.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()))) return false;
    BYTE* row = page.At(0, y);
    for (int x = 0; x < page.width; ++x) {
      row[x * 3] = rgb[x * 3 + 2], row[x * 3 + 1] = rgb[x * 3 + 1], row[x * 3 + 2] = rgb[x * 3];
    }
  }
  return true;
}

void Set(Page& page, int x, int y, BYTE r, BYTE g, BYTE b) {
  if (x < 0 || y < 0 || x >= page.width || y >= page.height) return;
  BYTE* p = page.At(x, y);
  p[0] = b, p[1] = g, p[2] = r;
}

// Lines, text-like bars, a grey wedge, and a red corner mark at the top left.
Page TestCard() {
  Page page;
  page.width = 1200, page.height = 900;
  page.bytes.assign(std::size_t(page.stride()) * page.height, 0);
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) Set(page, x, y, 250, 250, 245);
  for (int y = 80; y < 180; ++y)
    for (int x = 100; x < 1100; ++x) {
      const BYTE v = BYTE((x - 100) * 255 / 1000);
      Set(page, x, y, v, v, v);
    }
  for (int line = 0; line < 14; ++line)
    for (int word = 0; word < 9; ++word) {
      const int x0 = 100 + word * 110 + (line * 37 % 50), width = 60 + (word * 13 + line * 7) % 40;
      for (int y = 240 + line * 40; y < 262 + line * 40; ++y)
        for (int x = x0; x < x0 + width && x < 1100; ++x) Set(page, x, y, 30, 30, 40);
    }
  for (int i = 0; i < page.width; ++i) Set(page, i, i * page.height / page.width, 0, 0, 200);
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < page.width; ++i) {
      Set(page, i, k, 0, 0, 0), Set(page, i, page.height - 1 - k, 0, 0, 0);
    }
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < page.height; ++i) Set(page, k, i, 0, 0, 0), Set(page, page.width - 1 - k, i, 0, 0, 0);
  for (int y = 10; y < 70; ++y)
    for (int x = 10; x < 70 - (y - 10); ++x) Set(page, x, y, 220, 20, 20);
  return page;
}

bool WritePng(const BYTE* rows, int width, int height, const std::string& path) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as the engine's rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return false;
  std::memcpy(bits, rows, std::size_t((width * 3 + 3) / 4 * 4) * height);
  const bool ok = lumaro::gdi::WriteBitmapPng(bitmap, path);
  DeleteObject(bitmap);
  return ok;
}

int Turn(const Page& page, float angle, SHORT smoothing, bool inPlace, const std::string& path) {
  SHORT w = 0, h = 0;
  void* out = nullptr;
  if (inPlace) {
    const docscope::RotatedSize size = docscope::RotateOutputSize(SHORT(page.width), SHORT(page.height), 3, angle,
                                                                  smoothing, 1);
    if (!size.ok) return 1;
    auto* buffer = static_cast<BYTE*>(std::malloc(std::max(size.bytes, page.bytes.size())));
    std::memcpy(buffer, page.bytes.data(), page.bytes.size());
    out = docscope::RotateBuffer(buffer, nullptr, SHORT(page.width), SHORT(page.height), 3, angle, smoothing, 1, 1,
                                 -1, 0, 0, 0, 255, 255, 255, &w, &h);
    if (out == nullptr) std::free(buffer);
  } else {
    out = docscope::RotateBuffer(const_cast<BYTE*>(page.bytes.data()), nullptr, SHORT(page.width),
                                 SHORT(page.height), 3, angle, smoothing, 0, 1, -1, 0, 0, 0, 255, 255, 255, &w, &h);
  }
  if (out == nullptr) {
    std::fprintf(stderr, "rotate_demo: the engine refused %.0f degrees\n", angle);
    return 1;
  }
  const bool ok = WritePng(static_cast<BYTE*>(out), w, h, path);
  std::free(out);
  std::printf("%s: %.0f degrees %s%s, %d x %d\n", path.c_str(), angle, smoothing ? "bilinear" : "nearest",
              inPlace ? ", in place" : "", w, h);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rotate_demo <out folder> [page.ppm]\n");
    return 64;
  }
  const std::string folder = argv[1];
  Page page;
  if (argc < 3 || !ReadPpm(argv[2], page)) {
    std::printf("no scanned page: turning the test card\n");
    page = TestCard();
  }
  int failed = 0;
  failed += Turn(page, 30, 1, false, folder + "/ROTATE_30.PNG");
  failed += Turn(page, 7, 0, false, folder + "/ROTATE_7.PNG");
  failed += Turn(page, -135, 1, true, folder + "/ROTATE_M135.PNG");
  return failed == 0 ? 0 : 1;
}
