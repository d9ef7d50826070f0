// Bitmap files as device bitmaps and palettes, through the drawing layer's
// packed DIB step.
#include <string>

#include "platform/base/byte_order.h"
#include "platform/gdi/packed_dib.h"
#include "platform/kernel/rle_bitmap.h"
#include "props/routineset/routineset.h"

namespace {

constexpr std::size_t kHeaderSize = 40;
// Byte offsets into the 40-byte information header, which ReadDIBHeader writes even for a file
// with a core header.
constexpr std::size_t kWidthAt = 4, kHeightAt = 8, kBitCountAt = 14, kCompressionAt = 16, kImageSizeAt = 20;

// The DIB with run-length coded bits (as ImageMagick writes 4- and 8-bit
// files) expanded into plain rows, which the drawing layer takes; other DIBs
// as they are. Empty when the coding cannot be expanded.
DibBlock PlainRows(DibBlock dib) {
  const std::uint32_t compression = lumaro::LoadLE32(&dib[kCompressionAt]);
  if (compression != BI_RLE8 && compression != BI_RLE4) return dib;
  const int bits = lumaro::LoadLE16(&dib[kBitCountAt]);
  const auto width = static_cast<std::int32_t>(lumaro::LoadLE32(&dib[kWidthAt]));
  const auto height = static_cast<std::int32_t>(lumaro::LoadLE32(&dib[kHeightAt]));
  // The block ends with exactly the stated image size in bits, so the rest is header and colour
  // table: 1064 bytes for 256 colours (40 + 4 * 256).
  const std::size_t table_end = dib.size() - lumaro::LoadLE32(&dib[kImageSizeAt]);
  std::vector<std::uint8_t> rows;
  std::string error;
  // RLE8 must come with 8 bits and RLE4 must not; zero or top-down heights are refused too.
  if ((compression == BI_RLE8) != (bits == 8) || height <= 0 ||
      !lumaro::ExpandRleBitmap(std::span<const std::uint8_t>(dib).subspan(table_end), bits, width, height, rows,
                               error))
    return {};
  // Cut only now, since the expansion reads the coded bits from this same block.
  dib.resize(table_end);
  lumaro::StoreLE32(&dib[kCompressionAt], BI_RGB);
  lumaro::StoreLE32(&dib[kImageSizeAt], static_cast<std::uint32_t>(rows.size()));
  dib.insert(dib.end(), rows.begin(), rows.end());
  return dib;
}

}  // namespace

// With make_palette set, *palette is nulled before any check, so an early failure leaves no stale
// handle.
HBITMAP LoadBitmapFile(LPCSTR file, HDC dc, HPALETTE* palette, BOOL make_palette) {
  if (make_palette && palette) *palette = nullptr;
  if (!file || !dc) return nullptr;
  DibBlock dib = ReadDIBFile(file, TRUE);
  if (dib.empty() || (dib = PlainRows(std::move(dib))).empty()) return nullptr;
  return lumaro::gdi::BitmapFromPackedDib(dib.data(), dib.size(), dc, make_palette ? palette : nullptr, make_palette,
                                          TRUE);
}

HBITMAP LoadBitmapFileForScreen(LPCSTR file, HPALETTE* palette, BOOL make_palette) {
  HDC screen = GetDC(HWND{});
  // A new memory DC holds a monochrome bitmap; selecting this one gives it the screen's colour
  // format.
  HBITMAP one = CreateCompatibleBitmap(screen, 1, 1);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, one);
  HBITMAP bitmap = LoadBitmapFile(file, memory, palette, make_palette);
  // A bitmap cannot be deleted while selected into a DC, so the old one goes back first.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(one);
  ReleaseDC(HWND{}, screen);
  return bitmap;
}

HPALETTE LoadPaletteFromFile(LPCSTR file) {
  DibBlock dib = ReadDIBFile(file, FALSE);
  // Covers a failed read (empty) and a DIB without a colour table (exactly 40 bytes).
  if (dib.size() <= kHeaderSize) return nullptr;
  const auto* table = reinterpret_cast<const RGBQUAD*>(dib.data() + kHeaderSize);
  // Without the bits, only table entries follow the header: 104 bytes give (104 - 40) / 4 = 16
  // colours.
  return lumaro::gdi::PaletteOfColorTable(table, (dib.size() - kHeaderSize) / 4);
}
