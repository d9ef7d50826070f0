// BMP files and packed DIBs.
//
// File header (14 bytes, little-endian): "BM", u32 file size, u16 0, u16 0,
// u32 offset of the pixels. Then an information header of 12 bytes (core:
// u16 width, u16 height, u16 planes, u16 depth; colours as 3-byte BGR) or of
// 40, 108 or 124 bytes (i32 width, i32 height — negative for top-down —, u16
// planes, u16 depth, u32 compression, u32 image size, i32 x and y pixels per
// metre, u32 colours used, u32 colours important; the longer headers carry
// the red, green, blue and alpha masks at 40). A 40-byte header with
// BI_BITFIELDS is followed by the three masks. The colour table (4-byte
// BGRX) follows, then the rows, each padded to four bytes.
#include <cmath>
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/gdi/dib_format.h"
#include "platform/imagekit/codecs.h"
#include "platform/imagekit/record.h"
#include "platform/kernel/rle_bitmap.h"

namespace lumaro::kit {

namespace {

struct BmpForm {
  int width = 0;
  int height = 0;
  bool top_down = false;
  int bpp = 0;
  DWORD compression = BI_RGB;
  int colors = 0;
  RGBQUAD palette[256] = {};
  DWORD masks[3] = {0, 0, 0};
  size_t pixel_offset = 0;  // within the DIB
  int xres = 0;
  int yres = 0;
};

int DpiOf(int32_t per_metre) { return per_metre > 0 ? static_cast<int>(std::lround(per_metre * 0.0254)) : 0; }

// pixel_offset: where the file header says the pixels start (relative to
// the DIB), or 0 for a packed DIB where they follow the colour table.
int ParseDib(std::span<const std::uint8_t> dib, size_t pixel_offset, BmpForm& f) {
  ByteReader r(dib);
  DWORD header_size = r.LE32();
  if (!r.ok()) return kKitFileShort;
  if (header_size == 12) {
    f.width = r.LE16();
    f.height = r.LE16();
    r.LE16();
    f.bpp = r.LE16();
  } else if (header_size == 40 || header_size == 108 || header_size == 124) {
    int32_t w = r.LE32s();
    int32_t h = r.LE32s();
    r.LE16();
    f.bpp = r.LE16();
    f.compression = r.LE32();
    r.LE32();
    f.xres = DpiOf(r.LE32s());
    f.yres = DpiOf(r.LE32s());
    DWORD used = r.LE32();
    r.LE32();
    if (w < 0 || h == INT32_MIN) return kKitDamagedFile;
    f.width = w;
    f.top_down = h < 0;
    f.height = h < 0 ? -h : h;
    if (used > 256) return kKitDamagedFile;
    f.colors = static_cast<int>(used);
    if (header_size > 40 || f.compression == BI_BITFIELDS) {
      for (DWORD& m : f.masks) m = r.LE32();
    }
  } else {
    return dib.size() < 4 ? kKitFileShort : kKitDamagedFile;
  }
  if (!r.ok()) return kKitFileShort;
  if (!DepthTaken(f.bpp)) return kKitDamagedFile;
  bool rle = f.compression == BI_RLE8 || f.compression == BI_RLE4;
  if (f.compression == BI_RLE8 && f.bpp != 8) return kKitDamagedFile;
  if (f.compression == BI_RLE4 && f.bpp != 4) return kKitDamagedFile;
  if (f.compression == BI_BITFIELDS && f.bpp != 16 && f.bpp != 32) return kKitDamagedFile;
  if (f.compression > BI_BITFIELDS || (rle && f.top_down)) return kKitDamagedFile;
  size_t after_header = header_size + (header_size == 40 && f.compression == BI_BITFIELDS ? 12 : 0);
  int table = 0;
  if (f.bpp <= 8) {
    if (f.colors > (1 << f.bpp)) return kKitDamagedFile;
    if (f.colors == 0) f.colors = 1 << f.bpp;
    table = f.colors;
  } else {
    f.colors = 0;
  }
  r.Seek(after_header);
  int entry = header_size == 12 ? 3 : 4;
  for (int i = 0; i < table; ++i) {
    f.palette[i].rgbBlue = r.U8();
    f.palette[i].rgbGreen = r.U8();
    f.palette[i].rgbRed = r.U8();
    if (entry == 4) r.U8();
  }
  if (!r.ok()) return kKitFileShort;
  f.pixel_offset = pixel_offset != 0 ? pixel_offset : r.position();
  if (f.pixel_offset < r.position() || f.pixel_offset > dib.size()) return kKitDamagedFile;
  if (f.compression == BI_BITFIELDS && (f.masks[0] == 0 || f.masks[1] == 0 || f.masks[2] == 0))
    return kKitDamagedFile;
  return kKitSuccess;
}

// Value of a mask's field scaled to 0..255.
std::uint8_t Field(DWORD pixel, DWORD mask) {
  if (mask == 0) return 0;
  int shift = __builtin_ctz(mask);
  DWORD max = mask >> shift;
  return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

int LoadDib(std::span<const std::uint8_t> dib, const BmpForm& f, KitBitmap* out) {
  int stride = StrideOf(f.width, f.bpp);
  int64_t need = static_cast<int64_t>(stride) * f.height;
  if (need > static_cast<int64_t>(gdi::kMaxBitmapBytes)) return kKitNoMemory;
  std::span<const std::uint8_t> data = dib.subspan(f.pixel_offset);
  std::vector<std::uint8_t> expanded;
  if (f.compression == BI_RLE8 || f.compression == BI_RLE4) {
    std::string error;
    if (!ExpandRleBitmap(data, f.bpp, f.width, f.height, expanded, error)) return kKitDamagedFile;
    data = expanded;
  } else if (static_cast<int64_t>(data.size()) < need) {
    return kKitFileShort;
  }
  bool keep16 = f.bpp == 16 && (f.compression == BI_RGB || (f.masks[0] == 0x7C00 && f.masks[1] == 0x3E0 && f.masks[2] == 0x1F));
  bool keep32 = f.bpp == 32 && (f.compression == BI_RGB || (f.masks[0] == 0xFF0000 && f.masks[1] == 0xFF00 && f.masks[2] == 0xFF));
  int depth = f.bpp == 16 && !keep16 ? 24 : f.bpp;
  KitBitmap b;
  KitInitBitmap(&b);
  int rc = Allocate(&b, f.width, f.height, depth, f.top_down ? kKitTopDown : kKitBottomUp,
                    f.bpp <= 8 ? f.palette : nullptr, f.colors);
  if (rc != kKitSuccess) return rc;
  if (b.allocated) {
    for (int i = 0; i < f.height; ++i) {
      const std::uint8_t* src = data.data() + static_cast<size_t>(i) * stride;
      std::uint8_t* dst = b.bits + static_cast<size_t>(i) * b.bytes_per_line;  // same memory order
      if (f.bpp <= 8 || keep16 || keep32 || f.bpp == 24) {
        std::memcpy(dst, src, static_cast<size_t>(stride));
        if (keep32 && f.compression == BI_BITFIELDS)
          for (int x = 0; x < f.width; ++x) dst[x * 4 + 3] = 0;
      } else {
        int bytes = f.bpp / 8;
        int out_bytes = depth / 8;
        for (int x = 0; x < f.width; ++x) {
          DWORD px = bytes == 2 ? LoadLE16(src + x * 2) : LoadLE32(src + x * 4);
          dst[x * out_bytes] = Field(px, f.masks[2]);
          dst[x * out_bytes + 1] = Field(px, f.masks[1]);
          dst[x * out_bytes + 2] = Field(px, f.masks[0]);
        }
      }
    }
  }
  b.x_resolution = f.xres;
  b.y_resolution = f.yres;
  KitFreeBitmap(out);
  *out = b;
  return kKitSuccess;
}

int ParseFile(const Bytes& file, BmpForm& f, std::span<const std::uint8_t>& dib) {
  ByteReader r(file);
  r.LE16();
  r.LE32();
  r.LE32();
  DWORD offset = r.LE32();
  if (!r.ok() || file.size() < 18) return kKitFileShort;
  if (offset < 14) return kKitDamagedFile;  // past the file: found once the header is read
  dib = std::span<const std::uint8_t>(file).subspan(14);
  return ParseDib(dib, offset - 14, f);
}

}  // namespace

int BmpInfo(const Bytes& file, KitFileInfo* info) {
  BmpForm f;
  std::span<const std::uint8_t> dib;
  int rc = ParseFile(file, f, dib);
  if (rc != kKitSuccess) return rc;
  info->format = kKitFormatBmp;
  info->width = f.width;
  info->height = f.height;
  info->bits_per_pixel = f.bpp;
  info->x_resolution = f.xres;
  info->y_resolution = f.yres;
  info->compression = static_cast<int>(f.compression);
  info->page_total = 1;
  return kKitSuccess;
}

int BmpLoad(const Bytes& file, KitBitmap* out) {
  BmpForm f;
  std::span<const std::uint8_t> dib;
  int rc = ParseFile(file, f, dib);
  if (rc != kKitSuccess) return rc;
  return LoadDib(dib, f, out);
}

int DibLoad(const std::uint8_t* dib, size_t size, KitBitmap* out) {
  BmpForm f;
  std::span<const std::uint8_t> span(dib, size);
  int rc = ParseDib(span, 0, f);
  if (rc != kKitSuccess) return rc;
  return LoadDib(span, f, out);
}

int BmpSave(const KitBitmap* b, Bytes& out) {
  int colors = b->bits_per_pixel <= 8 ? b->colors : 0;
  uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(colors);
  uint32_t image = static_cast<uint32_t>(b->bytes_per_line) * static_cast<uint32_t>(b->height);
  out.clear();
  out.reserve(offset + image);
  ByteWriter w(out);
  w.U8('B');
  w.U8('M');
  w.LE32(offset + image);
  w.LE16(0);
  w.LE16(0);
  w.LE32(offset);
  w.LE32(40);
  w.LE32(static_cast<uint32_t>(b->width));
  w.LE32(static_cast<uint32_t>(b->height));  // positive: bottom-up rows
  w.LE16(1);
  w.LE16(static_cast<uint16_t>(b->bits_per_pixel));
  w.LE32(BI_RGB);
  w.LE32(image);
  w.LE32(static_cast<uint32_t>(std::lround(b->x_resolution / 0.0254)));
  w.LE32(static_cast<uint32_t>(std::lround(b->y_resolution / 0.0254)));
  w.LE32(static_cast<uint32_t>(colors));
  w.LE32(0);
  for (int i = 0; i < colors; ++i) {
    w.U8(b->palette[i].rgbBlue);
    w.U8(b->palette[i].rgbGreen);
    w.U8(b->palette[i].rgbRed);
    w.U8(0);
  }
  for (int y = b->height - 1; y >= 0; --y) {
    const std::uint8_t* row = RowOf(b, y);
    w.Bytes(std::span<const std::uint8_t>(row, static_cast<size_t>(b->bytes_per_line)));
  }
  return kKitSuccess;
}

}  // namespace lumaro::kit
