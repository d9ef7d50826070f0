// RBBitBlt: a device-dependent bitmap (one 1-bit plane, or three 8-bit
// planes) recorded as bitmap objects band by band; the raster operations
// that ignore the source become rectangles.
#include <algorithm>
#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/band_output.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/draw_call.h"
#include "printing/render/bandmill/page_objects.h"
#include "printing/render/bandmill/rb_page.h"

using namespace bandmill;

namespace {

// Full raster operation codes, compared whole in RBBitBlt; for the other operations only bits 16
// to 23 are used, so 0x00E20746 becomes 0xE2.
constexpr std::uint32_t kBlackness = 0x00000042, kDstInvert = 0x00550009, kWhiteness = 0x00FF0062;
constexpr std::uint32_t kPatInvert = 0x005A0049, kPatCopy = 0x00F00021;
constexpr std::int16_t kRop2Invert = 6, kRop2XorPen = 7, kRop2CopyPen = 13;
constexpr std::int16_t kRectangleStyle = 6;

DRAWMODE DefaultDrawMode() {
  DRAWMODE m{};
  m.Rop2 = kRop2CopyPen;
  m.bkMode = 2;
  m.bkColor = 0xFFFFFF;
  return m;
}

// The rectangle of a fill operation, recorded through RBOutput.
std::int16_t FillOperation(RBPAGEHANDLE* handle, void* device, const QXRECT& r, std::uint32_t rop, RBPHYSBRUSH* brush,
                           const DRAWMODE* drawMode) {
  // A copy, so the changes to Rop2 and bkMode below never reach the caller's draw mode.
  DRAWMODE mode = drawMode ? *drawMode : DefaultDrawMode();
  RBPHYSBRUSH solid;
  // These three take no pattern, so a solid brush replaces the caller's. For the inversion its
  // white does not matter, since Rop2 6 inverts the destination whatever the brush.
  if (rop == kBlackness || rop == kDstInvert || rop == kWhiteness) {
    RBLOGBRUSH logical{};
    logical.logical.lbStyle = 0;
    logical.logical.lbColor = rop == kBlackness ? 0x000000 : 0xFFFFFF;
    if (RBRealizeObject(handle, device, 2, &logical, &solid, nullptr) == 0) return 0;
    brush = &solid;
    mode.Rop2 = rop == kDstInvert ? kRop2Invert : kRop2CopyPen;
    mode.bkMode = 2;
  } else {
    // Only the pattern invert and pattern copy come here; both draw with the caller's brush and
    // keep its background mode.
    mode.Rop2 = rop == kPatInvert ? kRop2XorPen : kRop2CopyPen;
  }
  const QXPOINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  return RBOutput(handle, device, kRectangleStyle, 2, corners, nullptr, brush, &mode, nullptr, nullptr, nullptr,
                  nullptr) == 0
             ? 0
             : 1;
}

// Writes the bits 16 to 23 first: colour 0x0000FF is stored as 0, 0, 0xFF.
void StoreColour(std::uint8_t* entry, std::uint32_t colour) {
  entry[0] = static_cast<std::uint8_t>(colour >> 16);
  entry[1] = static_cast<std::uint8_t>(colour >> 8);
  entry[2] = static_cast<std::uint8_t>(colour);
}

// A view of the caller's bitmap, whose rows each hold their planes one after another: with 3
// planes of 100 bytes the stride is 300 and row 2 starts at byte 600.
struct SourcePixels {
  const QXBITMAP* bitmap;
  bool mono;
  std::uint32_t Stride() const { return static_cast<std::uint32_t>(bitmap->bmPlanes) * bitmap->bmWidthBytes; }
  const std::uint8_t* Row(std::int32_t y) const {
    return static_cast<const std::uint8_t*>(bitmap->bmBits) + static_cast<std::size_t>(y) * Stride();
  }
};

// Copies source rows [sy, sy + rows) from column sx into the object: whole
// rows on a portrait page; on a landscape page each object row is a source
// column walked from the bottom row up.
void CopyRows(const SourcePixels& s, RBBitmapObject& object, bool landscape, std::int32_t sx, std::int32_t sy,
              std::int32_t objectRows, std::int32_t objectWidth, std::uint8_t planes) {
  const std::uint16_t rowBytes = object.rowBytes();
  const std::uint16_t widthBytes = s.bitmap->bmWidthBytes;
  for (std::int32_t j = 0; j < objectRows; ++j, object.NextRow()) {
    std::uint8_t* out = object.row();
    if (!landscape) {
      const std::uint8_t* in = s.Row(sy + j);
      // A mono copy starts at a whole byte; the remaining sx % 8 pixels are skipped through the
      // object's bit offset, not by shifting.
      const std::uint32_t from = s.mono ? static_cast<std::uint32_t>(sx) / 8 : static_cast<std::uint32_t>(sx);
      // Object rows are padded to four bytes and can reach past the end of the source row, so the
      // count stops at the bytes left in it, down to 0.
      const std::uint32_t n = std::min<std::uint32_t>(rowBytes, widthBytes > from ? widthBytes - from : 0);
      for (int k = 0; k < planes; ++k) std::memcpy(out + k * rowBytes, in + k * widthBytes + from, n);
      continue;
    }
    const std::int32_t column = sx + j;
    for (std::int32_t i = 0; i < objectWidth; ++i) {
      // With sy 0 and an object 10 wide, pixel 0 comes from source row 9 and pixel 9 from row 0.
      const std::uint8_t* in = s.Row(sy + objectWidth - 1 - i);
      if (s.mono) {
        // Column 10 is bit 5 of byte 1, as the leftmost pixel is the high bit. Only set bits are
        // written, so the object's row has to start out zero.
        if ((in[column >> 3] >> (7 - (column & 7))) & 1) out[i >> 3] |= static_cast<std::uint8_t>(0x80 >> (i & 7));
      } else {
        for (int k = 0; k < 3; ++k) out[k * rowBytes + i] = in[k * widthBytes + column];
      }
    }
  }
}

}  // namespace

// Returns 1 when the blit is recorded or nothing of it is visible, and 0 on failure. The rectangle
// is cut to the source and then to the page before the operation is chosen.
std::int16_t RBBitBlt(RBPAGEHANDLE* handle, void* device, std::int16_t x, std::int16_t y, const QXBITMAP* source,
                      std::int16_t sourceX, std::int16_t sourceY, std::int16_t width, std::int16_t height,
                      std::uint32_t rop, RBPHYSBRUSH* brush, const DRAWMODE* drawMode) {
  RBPage* page = SelectTarget(handle, device);
  if (page == nullptr) return 0;
  const PAGESTUFFtag& d = page->descriptor();
  const bool landscape = d.landscape != 0;
  std::int32_t w = width, h = height;
  if (source != nullptr) {
    if (sourceX < 0 || sourceY < 0) return 0;
    // The text writer swaps the bitmap's width and height on a landscape page, while its rows stay
    // as they were; swapping back gives the true limits.
    const bool exchanged = page->textBlit() != 0 && landscape;
    const std::int32_t sourceW = exchanged ? source->bmHeight : source->bmWidth;
    const std::int32_t sourceH = exchanged ? source->bmWidth : source->bmHeight;
    w = std::min(w, sourceW - sourceX);
    h = std::min(h, sourceH - sourceY);
  }
  // Worked in 32 bits so that x + w cannot overflow 16. With x at -5 and w at 20, columns 0 to 14
  // remain and the source start moves on by 5.
  const std::int32_t left = std::max<std::int32_t>(x, 0), top = std::max<std::int32_t>(y, 0);
  const std::int32_t right = std::min<std::int32_t>(x + w, d.pageExtentX);
  const std::int32_t bottom = std::min<std::int32_t>(y + h, d.pageExtentY);
  if (left >= right || top >= bottom) return 1;
  const QXRECT visible{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                       static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
  // Decided before the source is checked, so these work with no bitmap; when one is given, its
  // size has still limited the rectangle.
  if (rop == kBlackness || rop == kDstInvert || rop == kWhiteness || rop == kPatInvert || rop == kPatCopy) {
    return FillOperation(handle, device, visible, rop, brush, drawMode);
  }
  if (source == nullptr || source->bmBits == nullptr) return 0;
  const bool mono = source->bmPlanes == 1 && source->bmBitsPixel == 1;
  if (!mono && !(source->bmPlanes == 3 && source->bmBitsPixel == 8)) return 0;
  std::uint8_t rop3 = static_cast<std::uint8_t>(rop >> 16);
  const DRAWMODE mode = drawMode ? *drawMode : DefaultDrawMode();
  std::uint8_t backgroundMode = static_cast<std::uint8_t>(mode.bkMode);
  std::uint8_t palette[6] = {};
  const std::uint16_t paletteCount = mono ? 2 : 0;
  // Declared outside the branch because `brush` may point to it until BrushReference is called.
  RBPHYSBRUSH textBrush;
  if (mono) {
    StoreColour(palette, mode.TextColor);
    StoreColour(palette + 3, mode.bkColor);
    // Glyph bits become a black and white mask: operation 0xE2 paints the brush, here in the text
    // colour, where the mask is 1 and leaves the page as it is where it is 0.
    if (page->textBlit() == 1) {
      RBLOGBRUSH logical{};
      logical.logical.lbColor = mode.TextColor;
      if (RBRealizeObject(handle, device, 2, &logical, &textBrush, nullptr) == 0) return 0;
      brush = &textBrush;
      StoreColour(palette, 0x000000);
      StoreColour(palette + 3, 0xFFFFFF);
      backgroundMode = 2;
      rop3 = 0xE2;
    }
  }
  const std::uintptr_t brushRef = BrushReference(page, brush);
  const std::uint8_t planes = mono ? 1 : 3;
  const std::uint8_t bpp = mono ? 1 : 8;
  DrawCall call;
  call.landscape = landscape;
  call.pageHeight = static_cast<std::int16_t>(d.pageExtentY);
  const QXRECT rec = call.Recorded(visible);
  // The visible part's first source pixel.
  const std::int32_t sx = sourceX + (left - x), sy = sourceY + (top - y);
  const std::int32_t objectWidth = rec.right - rec.left;
  // For sx 13 the copy starts at byte 1 and the offset is 5. Landscape places each bit by itself,
  // so it needs none.
  const std::uint8_t bitOffset = mono && !landscape ? static_cast<std::uint8_t>(sx % 8) : 0;
  // Bytes of one plane's row, rounded up to 32 bits: offset 5 and width 30 give 35 bits, hence 8
  // bytes.
  const std::uint32_t rowBytes = ((bitOffset + objectWidth) * bpp + 31) / 32 * 4;
  // Keeps an object with its palette and 36 further bytes within 65535: three planes of 1000 bytes
  // leave room for 21 rows.
  const std::uint32_t rowsPerObject = (65535u - (4u * paletteCount + 36)) / (planes * rowBytes);
  // A row larger than an object cannot be recorded.
  if (rowsPerObject == 0) return 0;
  const SourcePixels pixels{source, mono};
  // Each piece ends at the rectangle's bottom, the band's end or the object's row limit, whichever
  // is first. Rows 90 to 129, a band ending at row 99 and a limit of 21 give a first piece of rows
  // 90 to 99.
  for (std::int32_t r0 = rec.top; r0 < rec.bottom;) {
    const std::uint16_t b = page->BandOfRow(r0);
    RBBandOutput* out = page->band(b);
    if (out == nullptr) return 0;
    const std::int32_t r1 = std::min<std::int32_t>({rec.bottom, out->lastRow() + 1,
                                                    r0 + static_cast<std::int32_t>(rowsPerObject)});
    RBBitmapObject object;
    if (!object.create(bitOffset, bpp, planes, rec.left, static_cast<std::int16_t>(r0), rec.right,
                       static_cast<std::int16_t>(r1), paletteCount, mono ? palette : nullptr, page, false)) {
      return 0;
    }
    // Portrait: object rows are source rows; landscape: source columns.
    const std::int32_t offset = r0 - rec.top;
    CopyRows(pixels, object, landscape, landscape ? sx + offset : sx, landscape ? sy : sy + offset, r1 - r0,
             objectWidth, planes);
    out->SetColors(backgroundMode, mode.TextColor, mode.bkColor);
    out->SetRopBrush(rop3, brushRef);
    // A direct page gets the object's address instead of an id, so the object must live until this
    // call returns.
    out->Blt(static_cast<std::uint16_t>(rec.left), static_cast<std::uint16_t>(r0),
             page->direct() ? reinterpret_cast<std::uintptr_t>(&object) : object.id());
    object.destroy();
    // The page's result is checked after each piece, so a failure stops the loop before the next
    // object is made.
    if (page->result() != kOk) return 0;
    r0 = r1;
  }
  return 1;
}
