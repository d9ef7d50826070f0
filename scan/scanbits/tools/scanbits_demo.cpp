// The demo step's program: feeds the rows of a scanned colour page (a binary
// PPM) into the colour scan bitmap library and writes the finished bitmap as
// a BMP file. Usage: scanbits_demo <page.ppm> <out.bmp>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "scan/scanbits/scanbits.h"

namespace {

bool ReadPpm(const char* path, int& width, int& height, std::vector<std::uint8_t>& rgb) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> width >> height >> maxval;
  in.get();
  if (!in || magic != "P6" || maxval != 255 || width < 1 || height < 1 || width > 65535 || height > 65535)
    return false;
  rgb.resize(static_cast<std::size_t>(width) * height * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  return static_cast<bool>(in);
}

}  // namespace

int main(int argc, char** argv) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  if (argc != 3 || !ReadPpm(argv[1], width, height, rgb)) {
    std::fprintf(stderr, "usage: scanbits_demo <page.ppm> <out.bmp>\n");
    return 2;
  }
  if (!bStartColorScanBitmap(static_cast<WORD>(width), static_cast<WORD>(height), 0, 150)) return 1;
  std::size_t stride = (width * 3u + 3u) & ~3u;
  std::vector<std::uint8_t> row(stride, 0);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = &rgb[static_cast<std::size_t>(y) * width * 3];
    for (int x = 0; x < width; ++x) {  // a DIB's pixels are blue, green, red
      row[x * 3] = src[x * 3 + 2];
      row[x * 3 + 1] = src[x * 3 + 1];
      row[x * 3 + 2] = src[x * 3];
    }
    if (!bFeedColorScanBitmap(row.data())) return 1;
  }
  if (!bEndColorScanBitmap()) return 1;
  auto* block = static_cast<const std::uint8_t*>(hGetColorScanBitmap());
  std::uint32_t size = 40 + static_cast<std::uint32_t>(stride * height);
  std::uint8_t file_header[14] = {'B', 'M'};
  lumaro::StoreLE32(file_header + 2, 14 + size);
  lumaro::StoreLE32(file_header + 10, 14 + 40);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file_header), 14);
  out.write(reinterpret_cast<const char*>(block), size);
  bDeleteColorScanBitmap();
  std::printf("%d x %d rows fed into scanbits, %u-byte bitmap\n", width, height, size);
  return out ? 0 : 1;
}
