// Writes bitmaps as PNG through libpng, so tests and the demo can hand what
// was drawn to outside viewers and judges.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/window_dc.h"

using namespace lumaro::gdi;

namespace lumaro::gdi {

namespace {

// With `shape`, RGBA: pixels outside the shape are transparent.
bool WriteSurfacePng(const Surface& s, const std::string& path, const Region* shape = nullptr) {
  // Closes the file on each return below, the error path included.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  const int channels = shape ? 4 : 3;
  // One row, reused for the whole image. It is built before setjmp so that a jump back skips no
  // constructor and the error return still frees it.
  std::vector<png_byte> row(static_cast<size_t>(s.Width()) * channels);
  // With no error handler given, libpng reports a failure by jumping back here with a nonzero
  // value; png and info are not reassigned after this point, so they are still valid to destroy.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  // A surface with no width or height is refused by libpng here, which ends in the error return
  // above.
  png_set_IHDR(png, info, static_cast<png_uint_32>(s.Width()), static_cast<png_uint_32>(s.Height()), 8,
               shape ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      COLORREF c = s.Get(x, y);
      // Pixels are packed without padding: with four channels, x = 2 starts at byte 8.
      png_byte* px = &row[static_cast<size_t>(channels) * x];
      px[0] = GetRValue(c);
      px[1] = GetGValue(c);
      px[2] = GetBValue(c);
      // Pixels outside the shape keep their colour and only lose their alpha.
      if (shape) px[3] = shape->Contains(x, y) ? 255 : 0;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteBitmapPng(HBITMAP bitmap, const std::string& path) {
  auto object = FindAs<BitmapObject>(bitmap, ObjectKind::Bitmap);
  return object && WriteSurfacePng(*object->surface, path);
}

bool WriteBitmapPngShaped(HBITMAP bitmap, HRGN shape, const std::string& path) {
  auto object = FindAs<BitmapObject>(bitmap, ObjectKind::Bitmap);
  if (!object) return false;
  auto region = shape ? FindAs<RegionObject>(shape, ObjectKind::Region) : nullptr;
  // Without a region, whether shape is null or names none, the picture is written as plain RGB.
  return WriteSurfacePng(*object->surface, path, region ? &region->region : nullptr);
}

bool WriteDCPng(HDC hdc, const std::string& path) {
  auto dc = FindDc(hdc);
  return dc && dc->bitmap && WriteSurfacePng(*dc->bitmap->surface, path);
}

}  // namespace lumaro::gdi
