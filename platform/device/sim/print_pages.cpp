/*
 * Converts a page's four one-bit ink planes to an 8-bit RGB PNG with libpng, holding a single
 * converted row in memory at a time.
 */
#include "platform/device/sim/print_pages.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace lumaro::device::sim {

bool WritePagePng(const pcl::PrintedPage& page, const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file || page.width < 1 || page.rows < 1) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<std::size_t>(page.width) * 3);
  // libpng reports an error by jumping back here, so a failure in any later png call ends in this
  // clean-up. The file and the row are built before the jump point, so no destructor is skipped.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file.get());
  // Pages are large and mostly white: the fastest compression does well.
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_IHDR(png, info, static_cast<png_uint_32>(page.width), static_cast<png_uint_32>(page.rows), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // PNG counts pixels per metre: 300 dpi gives 3000000 / 254 = 11811.
  png_set_pHYs(png, info, static_cast<png_uint_32>(page.x_dpi * 10000 / 254),
               static_cast<png_uint_32>(page.y_dpi * 10000 / 254), PNG_RESOLUTION_METER);
  png_write_info(png, info);
  const std::size_t bytes = page.RowBytes();
  for (int y = 0; y < page.rows; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * bytes;
    for (int x = 0; x < page.width; ++x) {
      const std::size_t i = at + static_cast<std::size_t>(x) / 8;
      // The leftmost pixel is the highest bit: x = 10 is byte 1, mask 0x20.
      const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
      const bool k = page.ink[pcl::kBlack][i] & bit;
      png_byte* p = row.data() + 3 * static_cast<std::size_t>(x);
      p[0] = k || (page.ink[pcl::kCyan][i] & bit) ? 0 : 255;
      p[1] = k || (page.ink[pcl::kMagenta][i] & bit) ? 0 : 255;
      p[2] = k || (page.ink[pcl::kYellow][i] & bit) ? 0 : 255;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing writes what stdio still buffers, so a full disk may show only here; release() prevents
  // a second close.
  return std::fclose(file.release()) == 0;
}

}  // namespace lumaro::device::sim
