// RBStretchDIBits: a device-independent bitmap stretched onto the page,
// worked out in the recorded orientation and cut into stretch pieces.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_types.h"
#include "printing/render/bandmill/dib_transfer.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/draw_call.h"

namespace bandmill {
namespace {

// The edges are half-open, so no 1 is subtracted as it is for single points. With a height of 100,
// {10, 20, 30, 50} becomes {50, 10, 80, 30}: 20 wide by 30 high turns into 30 by 20.
Rect32 Turned(const Rect32& r, std::int32_t height) { return Rect32{height - r.bottom, r.left, height - r.top, r.right}; }

// The private palette of 1-, 4- and 8-bit images: the caller's 4-byte table
// entries as 3-byte ones. The caller's table is never rewritten, so a
// header recorded twice reads the same both times.
void TakePalette(const BITMAPINFOHEADER* info, DibTransfer* t) {
  const int bpp = info->biBitCount;
  if (bpp == 24) return;
  std::uint32_t n = 1u << bpp;
  // A colour count of 0, or one past what the depth allows, means the full table. An 8-bit image
  // that names 16 colours takes 16 entries, 48 bytes here.
  if (info->biClrUsed != 0 && info->biClrUsed < n) n = info->biClrUsed;
  const auto* table = reinterpret_cast<const std::uint8_t*>(info) + sizeof(BITMAPINFOHEADER);
  t->paletteCount = static_cast<std::uint16_t>(n);
  t->palette.resize(3u * n);
  for (std::uint32_t i = 0; i < n; ++i) std::memcpy(&t->palette[3 * i], table + 4 * i, 3);
}

bool InsidePage(const Rect32& r, const Rect32& page) {
  return r.left >= page.left && r.top >= page.top && r.right <= page.right && r.bottom <= page.bottom;
}

}  // namespace
}  // namespace bandmill

using namespace bandmill;

std::int16_t RBStretchDIBits(RBPAGEHANDLE* handle, void* device, std::int16_t getFlag, std::int16_t x, std::int16_t y,
                             std::int16_t width, std::int16_t height, std::int16_t sourceX, std::int16_t sourceY,
                             std::int16_t sourceWidth, std::int16_t sourceHeight, const void* bits,
                             const BITMAPINFOHEADER* info, const void*, std::uint32_t rop, RBPHYSBRUSH* brush,
                             const DRAWMODE* drawMode, const QXRECT* clip, std::uint32_t largestObject,
                             std::uint32_t synthesisEnable, ResSynState* synthesisState) {
  RBPage* page = SelectTarget(handle, device);
  if (page == nullptr || info == nullptr || bits == nullptr) return 0;
  const int bpp = info->biBitCount;
  if (getFlag != 0 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24)) return 0;
  if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) return 0;
  // Bottom-up images of a 16-bit size only; a run-length image must say how
  // long its data is.
  if (info->biWidth <= 0 || info->biHeight <= 0 || info->biWidth > 32767 || info->biHeight > 32767) return 0;
  const std::uint32_t compression = info->biCompression;
  // Run-length data is accepted only at its own depth, RLE8 with 8 bits and RLE4 with 4.
  const bool runLength = (compression == kCompressionRle8 && bpp == 8) || (compression == kCompressionRle4 && bpp == 4);
  if (compression != 0 && !runLength && !IsProxyCompression(compression)) return 0;
  if (runLength && info->biSizeImage == 0) return 0;
  if (sourceX < 0 || sourceY < 0) return 0;

  const PAGESTUFFtag& d = page->descriptor();
  DibTransfer t;
  t.page = page;
  t.landscape = d.landscape != 0;
  const std::int32_t pageWidth = d.pageExtentX, pageHeight = d.pageExtentY;
  const Rect32 pageRect{0, 0, pageWidth, pageHeight};
  DibImage& image = t.image;
  image.bits = static_cast<const std::uint8_t*>(bits);
  image.width = info->biWidth;
  image.height = info->biHeight;
  image.bitsPerPixel = bpp;
  image.compression = compression;
  // Rows are padded to 4 bytes: 10 pixels of 24 bits need 30 bytes and take 32.
  image.stride = (static_cast<std::uint32_t>(image.width) * bpp + 31) / 32 * 4;
  image.dataSize = info->biSizeImage;
  // Held in 32 bits because an offset plus a size can pass 32767, and kept apart from the
  // arguments because synthesis may replace them.
  std::int32_t sx = sourceX, sy = sourceY, sw = sourceWidth, sh = sourceHeight;
  const Rect32 destination{x, y, x + width, y + height};

  SynthesisBlocks blocks;
  // Synthesis is tried only for an uncompressed 24-bit image that is drawn whole: its destination
  // lies inside the page and a clip, if given, matches it exactly.
  const bool candidate = synthesisEnable != 0 && synthesisState != nullptr && bpp == 24 && compression == 0 &&
                         InsidePage(destination, pageRect) &&
                         (clip == nullptr || (clip->left == destination.left && clip->top == destination.top &&
                                              clip->right == destination.right && clip->bottom == destination.bottom));
  // The cap keeps an object's size within the 16-bit length that PageWrite takes.
  const std::uint32_t objectBytes = std::min<std::uint32_t>(largestObject, 0xFFF8);
  if (candidate) {
    SynthesisGeometry g{&image, sx, sy, sw, sh, y, width, height, t.landscape, objectBytes > 92 ? objectBytes - 92 : 0};
    // The source rectangle is read back from g. When this answers false, the image goes on as an
    // ordinary stretch with its own rectangle.
    if (PrepareSynthesis(synthesisState, g, &blocks)) {
      t.synthesis = true;
      sx = g.sourceX, sy = g.sourceY, sw = g.sourceWidth, sh = g.sourceHeight;
    }
  }

  Rect32 source{sx, sy, std::min(sx + sw, image.width), std::min(sy + sh, image.height)};
  if (source.Empty()) return 0;
  if (!t.synthesis) TakePalette(info, &t);
  Rect32 visible = Intersect(destination, pageRect);
  if (clip != nullptr) visible = Intersect(visible, Rect32{clip->left, clip->top, clip->right, clip->bottom});
  if (visible.Empty()) return 0;
  Rect32 dest = destination;
  // The source turns within the image's height, the other two within the page's. All three must
  // turn before the stretch maps are built from them.
  if (t.landscape) {
    source = Turned(source, image.height);
    dest = Turned(dest, pageHeight);
    visible = Turned(visible, pageHeight);
  }
  if (t.synthesis) {
    // The rows of the doubled image, two rows of margin in from the bordered
    // one's: their columns are doubled in the replay.
    t.borderedTop = source.top;
    // For bordered rows 0 to 12 the top becomes 2 and the bottom 2 * 12 - 4 - 2 = 18, which is 16
    // rows, twice the 8 inside the border. The original top is saved first because it is
    // overwritten here.
    const std::int32_t top = source.top + 2;
    source.bottom = 2 * source.bottom - 4 - top;
    source.top = top;
  }
  t.source = source;
  t.destination = dest;
  t.visible = visible;
  // The maps span the whole source and destination, not the visible part, so clipping does not
  // change the scale.
  t.rows = StretchMap::Of(source.top, source.bottom - source.top, dest.top, dest.bottom - dest.top);
  t.columns = StretchMap::Of(source.left, source.right - source.left, dest.left, dest.right - dest.left);
  // The right and bottom edges are exclusive: the last visible pixel is looked up, and 1 is added
  // to its source pixel.
  t.visibleSource = Rect32{t.columns.FirstSource(visible.left), t.rows.FirstSource(visible.top),
                           t.columns.LastSource(visible.right - 1) + 1, t.rows.LastSource(visible.bottom - 1) + 1};
  t.visibleSource = Intersect(t.visibleSource, source);
  if (t.visibleSource.Empty()) return 0;

  // Bits 16 to 23 of the operation hold its ternary code; SRCCOPY, 0x00CC0020, gives 0xCC.
  t.rop3 = static_cast<std::uint8_t>(rop >> 16);
  t.brush = BrushReference(page, brush);
  if (drawMode != nullptr) {
    t.backgroundMode = static_cast<std::uint8_t>(drawMode->bkMode);
    t.foreground = drawMode->TextColor;
    t.background = drawMode->bkColor;
  }
  // An object holds its header, its palette and its rows.
  const std::uint32_t header = (4u * t.paletteCount + 89) / 4 * 4;
  // A 256-entry palette makes the header 1112 bytes, no palette 88. An object limit that leaves no
  // room for rows ends the call with 0.
  t.rowBudget = objectBytes > header ? objectBytes - header : 0;
  if (t.rowBudget == 0) return 0;
  const std::uint32_t fullRow =
      PieceRowBytes(t, t.visibleSource.left, t.visibleSource.right - t.visibleSource.left);
  // A row wider than the budget is counted as the whole budget, which gives one row instead of
  // none; the lower bound of 1 prevents a division by zero. A budget of 60000 with rows of 1500
  // bytes gives 40.
  std::uint32_t pieceRows = t.rowBudget / std::max<std::uint32_t>(std::min(fullRow, t.rowBudget), 1);
  const std::int32_t sourceRows = source.bottom - source.top, destinationRows = dest.bottom - dest.top;
  if (destinationRows > sourceRows) {
    // When the image is enlarged the limit shrinks in proportion: 40 rows for 100 source rows
    // drawn over 400 become 10. The product is taken in 64 bits so that it cannot overflow.
    pieceRows = static_cast<std::uint32_t>(static_cast<std::uint64_t>(pieceRows) * sourceRows / destinationRows);
  }
  t.largestPieceRows = std::max<std::uint32_t>(pieceRows, 1);
  // Applied after the scaling above, which could otherwise leave fewer than 6 rows.
  if (t.synthesis) t.largestPieceRows = std::max<std::uint32_t>(t.largestPieceRows, 6);
  if (!RecordStretchPieces(t)) return 0;
  // Counted in the recorded orientation, so on a landscape page these are columns of the caller's
  // image, and after synthesis they are rows of the doubled one.
  return static_cast<std::int16_t>(t.visibleSource.bottom - t.visibleSource.top);
}
