// JPEG files through libjpeg-turbo: JFIF and Exif, baseline and progressive,
// grey, YCbCr and CMYK read; grey or 24-bit baseline written with the
// density in dpi.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/dib_format.h"
#include "platform/imagekit/codecs.h"
#include "platform/imagekit/record.h"

// libjpeg after our own headers: it defines TRUE and FALSE as macros.
#include <jpeglib.h>

#include <jerror.h>

namespace lumaro::kit {

namespace {

// libjpeg's errors jump back here instead of ending the process.
// A file that ends early is padded by libjpeg with a warning: it is marked.
struct ErrorManager {
  // Must stay the first member: libjpeg holds only a pointer to this part, and the handlers cast
  // it back to the whole ErrorManager.
  jpeg_error_mgr pub;
  jmp_buf back;
  bool truncated = false;
};

// libjpeg requires that this handler does not return. The jump lands at the setjmp of the function
// that owns the ErrorManager, where the value 1 selects the clean-up branch.
void ErrorExit(j_common_ptr info) { longjmp(reinterpret_cast<ErrorManager*>(info->err)->back, 1); }
void NoMessage(j_common_ptr) {}
// Warnings come with a negative level, trace messages with 0 or more. Only the early end of the
// data is recorded; JpegLoad looks at the mark after its last row.
void EmitMessage(j_common_ptr info, int level) {
  auto* e = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && e->pub.msg_code == JWRN_JPEG_EOF) e->truncated = true;
}

// jpeg_std_error fills in all the default handlers, so the replacements have to follow it. Callers
// run this before creating the codec object, which needs its err pointer already set.
void SetErrors(ErrorManager& e, j_common_ptr info) {
  info->err = jpeg_std_error(&e.pub);
  e.pub.error_exit = ErrorExit;
  e.pub.output_message = NoMessage;
  e.pub.emit_message = EmitMessage;
}

int DpiOf(const jpeg_decompress_struct& d, bool horizontal) {
  int v = horizontal ? d.X_density : d.Y_density;
  if (d.density_unit == 1) return v;
  if (d.density_unit == 2) return static_cast<int>(v * 2.54 + 0.5);
  return 0;
}

// Reads the header; the jump buffer must be set by the caller.
bool ReadHeader(jpeg_decompress_struct& d, const Bytes& file) {
  // The source reads from the file's own bytes without copying them, so `file` must outlive the
  // decompressor.
  jpeg_mem_src(&d, file.data(), static_cast<unsigned long>(file.size()));
  return jpeg_read_header(&d, TRUE) == JPEG_HEADER_OK;
}

}  // namespace

int JpegInfo(const Bytes& file, KitFileInfo* info) {
  jpeg_decompress_struct d{};
  ErrorManager e;
  SetErrors(e, reinterpret_cast<j_common_ptr>(&d));
  jpeg_create_decompress(&d);
  if (setjmp(e.back)) {
    jpeg_destroy_decompress(&d);
    // A header that fails in fewer than 200 bytes is reported as a short file, a longer one as
    // damaged.
    return file.size() < 200 ? kKitFileShort : kKitDamagedFile;
  }
  if (!ReadHeader(d, file)) {
    jpeg_destroy_decompress(&d);
    return kKitFileShort;
  }
  info->format = kKitFormatJpeg;
  info->width = static_cast<int>(d.image_width);
  info->height = static_cast<int>(d.image_height);
  // The depth JpegLoad would produce, not the file's own: a four-component CMYK file also counts
  // as 24.
  info->bits_per_pixel = d.num_components == 1 ? 8 : 24;
  info->x_resolution = DpiOf(d, true);
  info->y_resolution = DpiOf(d, false);
  info->compression = d.progressive_mode ? 2 : 1;
  info->page_total = 1;
  jpeg_destroy_decompress(&d);
  return kKitSuccess;
}

int JpegLoad(const Bytes& file, KitBitmap* out) {
  jpeg_decompress_struct d{};
  ErrorManager e;
  SetErrors(e, reinterpret_cast<j_common_ptr>(&d));
  jpeg_create_decompress(&d);
  KitBitmap b;
  KitInitBitmap(&b);
  // Created before setjmp, so that a jump back does not leave its scope and its memory is still
  // released on return.
  std::vector<std::uint8_t> cmyk;
  if (setjmp(e.back)) {
    jpeg_destroy_decompress(&d);
    KitFreeBitmap(&b);
    return kKitDamagedFile;
  }
  if (!ReadHeader(d, file)) {
    jpeg_destroy_decompress(&d);
    return kKitFileShort;
  }
  bool grey = d.num_components == 1;
  bool four = d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK;
  // libjpeg turns YCCK into CMYK but neither into RGB, so four-ink rows are mixed by hand below.
  // JCS_EXT_BGR is libjpeg-turbo's blue-first order, which lets colour rows decode straight into
  // the bitmap.
  d.out_color_space = grey ? JCS_GRAYSCALE : four ? JCS_CMYK : JCS_EXT_BGR;
  int depth = grey ? 8 : 24;
  // Multiplied in 64 bits, so that a header with huge dimensions cannot wrap round and pass the
  // limit.
  if (static_cast<int64_t>(StrideOf(static_cast<int>(d.image_width), depth)) * d.image_height >
      static_cast<int64_t>(gdi::kMaxBitmapBytes)) {
    jpeg_destroy_decompress(&d);
    return kKitNoMemory;
  }
  int rc = Allocate(&b, static_cast<int>(d.image_width), static_cast<int>(d.image_height), depth, kKitTopDown, nullptr, 0);
  if (rc != kKitSuccess) {
    jpeg_destroy_decompress(&d);
    return rc;
  }
  // This call settles output_width and output_height, so the CMYK row and the loop's bound are
  // taken after it.
  jpeg_start_decompress(&d);
  if (four) cmyk.resize(static_cast<size_t>(d.output_width) * 4);
  bool inverted = d.saw_Adobe_marker;
  Progress progress(static_cast<int>(d.output_height));
  while (d.output_scanline < d.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the row number is kept from before the
    // call.
    int y = static_cast<int>(d.output_scanline);
    JSAMPROW row = four ? cmyk.data() : RowOf(&b, y);
    jpeg_read_scanlines(&d, &row, 1);
    if (four) {
      std::uint8_t* dst = RowOf(&b, y);
      for (JDIMENSION x = 0; x < d.output_width; ++x) {
        int c = cmyk[x * 4], m = cmyk[x * 4 + 1], yy = cmyk[x * 4 + 2], k = cmyk[x * 4 + 3];
        // Adobe's files store the inks inverted (255 is no ink).
        if (!inverted) c = 255 - c, m = 255 - m, yy = 255 - yy, k = 255 - k;
        // With 255 as no ink, c, m and yy act as red, green and blue, and k darkens them: c = 200
        // with k = 128 gives 25600 / 255, so 100.
        dst[x * 3 + 2] = static_cast<std::uint8_t>(c * k / 255);
        dst[x * 3 + 1] = static_cast<std::uint8_t>(m * k / 255);
        dst[x * 3] = static_cast<std::uint8_t>(yy * k / 255);
      }
    }
    if ((rc = progress.Step(y + 1)) != kKitSuccess) {
      jpeg_destroy_decompress(&d);
      KitFreeBitmap(&b);
      return rc;
    }
  }
  // Since libjpeg pads missing data, the loop reaches the last row even for a cut file. The mark
  // alone tells, and the padded picture is dropped.
  if (e.truncated) {
    jpeg_destroy_decompress(&d);
    KitFreeBitmap(&b);
    return kKitFileShort;
  }
  jpeg_finish_decompress(&d);
  b.x_resolution = DpiOf(d, true);
  b.y_resolution = DpiOf(d, false);
  jpeg_destroy_decompress(&d);
  // The caller's bitmap is released only now, so every failure above leaves it as it was. Its
  // replacement takes over b's pixels, and b must not be freed after this.
  KitFreeBitmap(out);
  *out = b;
  return kKitSuccess;
}

int JpegSave(const KitBitmap* b, int quality, Bytes& out) {
  jpeg_compress_struct c{};
  ErrorManager e;
  SetErrors(e, reinterpret_cast<j_common_ptr>(&c));
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(e.back)) {
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return kKitWriteFailed;
  }
  // Given a null buffer, libjpeg allocates and enlarges the output itself with malloc; releasing
  // it falls to this function.
  jpeg_mem_dest(&c, &buffer, &size);
  bool grey = b->bits_per_pixel == 8;
  c.image_width = static_cast<JDIMENSION>(b->width);
  c.image_height = static_cast<JDIMENSION>(b->height);
  c.input_components = grey ? 1 : 3;
  c.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
  // The defaults depend on in_color_space and overwrite quality and density, so the colour space
  // is set before this call and the other two after it.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  // Unless both are known, the default density without a unit stays, which DpiOf reads back as 0.
  if (b->x_resolution > 0 && b->y_resolution > 0) {
    c.density_unit = 1;
    c.X_density = static_cast<UINT16>(b->x_resolution);
    c.Y_density = static_cast<UINT16>(b->y_resolution);
  }
  jpeg_start_compress(&c, TRUE);
  Progress progress(b->height);
  while (c.next_scanline < c.image_height) {
    int y = static_cast<int>(c.next_scanline);
    JSAMPROW row = RowOf(b, y);
    jpeg_write_scanlines(&c, &row, 1);
    int rc = progress.Step(y + 1);
    if (rc != kKitSuccess) {
      jpeg_destroy_compress(&c);
      std::free(buffer);
      return rc;
    }
  }
  jpeg_finish_compress(&c);
  // buffer and size are final only once jpeg_finish_compress has flushed the last bytes.
  out.assign(buffer, buffer + size);
  jpeg_destroy_compress(&c);
  std::free(buffer);
  return kKitSuccess;
}

}  // namespace lumaro::kit
