// RBRealizeObject: physical pens and brushes, with an 8 x 8 pattern object
// for a pattern brush, turned a quarter turn on landscape pages as the
// points are, and physical fonts measured with the system's faces.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "platform/base/byte_order.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/draw_call.h"
#include "printing/render/bandmill/glyph_code_cache.h"
#include "printing/render/bandmill/glyph_source.h"
#include "printing/render/bandmill/line_geometry.h"
#include "printing/render/bandmill/page_objects.h"
#include "printing/render/bandmill/rb_page.h"

using namespace bandmill;

namespace {

enum ObjectStyle : std::int16_t { kPen = 1, kBrush = 2, kFont = 3 };

constexpr int kPatternSize = 8;

void RealizePen(const tagLOGPEN& logical, RBPHYSPEN* pen) {
  pen->logicalPen = logical;
  pen->brush = RBPHYSBRUSH{};
  lumaro::StoreLE16(pen->brush.logical(), kSolidBrushStyle);
  lumaro::StoreLE32(pen->brush.logical() + 2, logical.lopnColor);
}

// Hatch index 0 horizontal, 1 vertical, 2 and 3 the two diagonals, 4 cross,
// 5 diagonal cross: a landscape page turns 0 and 1 into each other, and 2
// and 3.
std::uint16_t HatchFor(std::uint16_t hatch, bool landscape) {
  if (hatch > 5) hatch = 4;
  if (landscape && hatch < 4) hatch = static_cast<std::uint16_t>(hatch ^ 1);
  return hatch;
}

// A pattern is read in its first 8 rows and 8 pixels; a smaller one only when
// it repeats evenly over them.
bool UsablePattern(const QXBITMAP& b) {
  const bool oneBit = b.bmPlanes == 1 && b.bmBitsPixel == 1;
  const bool colour = b.bmPlanes == 3 && b.bmBitsPixel == 8;
  if ((!oneBit && !colour) || b.bmBits == nullptr || b.bmWidth == 0 || b.bmHeight == 0) return false;
  if (b.bmWidth < kPatternSize && kPatternSize % b.bmWidth != 0) return false;
  if (b.bmHeight < kPatternSize && kPatternSize % b.bmHeight != 0) return false;
  const std::uint32_t used = b.bmWidth < kPatternSize ? b.bmWidth : kPatternSize;
  return b.bmWidthBytes >= (used * b.bmBitsPixel + 7) / 8;
}

// The pattern's pixel (column, row) of plane k: a bit or a byte.
std::uint8_t SourcePixel(const QXBITMAP& b, int column, int row, int k) {
  const auto* bits = static_cast<const std::uint8_t*>(b.bmBits) +
                     (static_cast<std::size_t>(row % b.bmHeight) * b.bmPlanes + k) * b.bmWidthBytes;
  column %= b.bmWidth;
  if (b.bmBitsPixel == 1) return static_cast<std::uint8_t>((bits[column / 8] >> (7 - column % 8)) & 1);
  return bits[column];
}

RBBitmapObject* MakePattern(RBPage* page, const QXBITMAP& source, bool landscape) {
  auto* pattern = new (std::nothrow) RBBitmapObject();
  if (pattern == nullptr) return nullptr;
  if (!pattern->create(0, source.bmBitsPixel, source.bmPlanes, 0, 0, kPatternSize, kPatternSize, 0, nullptr, page,
                       true)) {
    delete pattern;
    return nullptr;
  }
  for (int r = 0; r < kPatternSize; ++r) {
    std::uint8_t* row = pattern->PixelAddress(0, static_cast<std::int16_t>(r));
    for (int k = 0; k < source.bmPlanes; ++k) {
      std::uint8_t* plane = row + k * pattern->rowBytes();
      for (int c = 0; c < kPatternSize; ++c) {
        // Turned as the points are: (x, y) is recorded at (H - 1 - y, x).
        const int sx = landscape ? r : c, sy = landscape ? kPatternSize - 1 - c : r;
        const std::uint8_t v = SourcePixel(source, sx, sy, k);
        if (source.bmBitsPixel == 1) {
          // One-bit patterns are stored inverted.
          if (v == 0) plane[c / 8] = static_cast<std::uint8_t>(plane[c / 8] | (0x80 >> (c % 8)));
        } else {
          plane[c] = v;
        }
      }
    }
  }
  return pattern;
}

bool RealizeBrush(RBPage* page, const RBLOGBRUSH& in, RBPHYSBRUSH* brush) {
  *brush = RBPHYSBRUSH{};
  std::uint8_t* logical = brush->logical();
  lumaro::StoreLE16(logical, in.logical.lbStyle);
  lumaro::StoreLE32(logical + 2, in.logical.lbColor);
  lumaro::StoreLE16(logical + 6, in.logical.lbHatch);
  std::memcpy(logical + 8, in.logical.lbRest, sizeof in.logical.lbRest);
  const bool landscape = page != nullptr && page->descriptor().landscape != 0;
  if (in.logical.lbStyle == kHatchedBrushStyle) {
    lumaro::StoreLE16(logical + 6, HatchFor(in.logical.lbHatch, landscape));
  } else if (in.logical.lbStyle == kPatternBrushStyle) {
    // The colour field takes the pattern's object id on each page it is
    // written to.
    lumaro::StoreLE32(logical + 2, 0);
    if (page == nullptr || in.pattern == nullptr || !UsablePattern(*in.pattern)) return false;
    brush->pattern = MakePattern(page, *in.pattern, landscape);
    if (brush->pattern == nullptr) return false;
  }
  return true;
}

// The font as the text entry draws it: its height filled in from 10 points at
// the page's vertical resolution, weight 400 when missing, no escapement or
// orientation in the copy (the extension keeps the escapement). A logical
// font of no particular character set takes 16-bit codes. When the system
// cannot make the font it becomes "Courier New" of height 10; false when
// that cannot be made either.
bool RealizeFont(const RBPage* page, const LOGFONTW& in, RBPHYSFONT* font) {
  *font = RBPHYSFONT{};
  font->logical = in;
  font->logical.lfFaceName[LF_FACESIZE - 1] = 0;
  if (font->logical.lfHeight == 0) {
    const std::int32_t resolution = page != nullptr ? page->descriptor().resolutionY : 300;
    font->logical.lfHeight = -MulDivRound(10, resolution, 72);
  }
  if (font->logical.lfWeight == 0) font->logical.lfWeight = 400;
  font->logical.lfEscapement = 0;
  font->logical.lfOrientation = 0;
  font->escapement = static_cast<std::int16_t>(in.lfEscapement % 3600);
  const BYTE set = in.lfCharSet;
  font->doubleByte = set == 128 || set == 129 || set == 134 || set == 136 ? 1 : 0;
  if (set == DEFAULT_CHARSET) font->fontType = kWideCodeFont;
  font->underline = in.lfUnderline;
  font->strikeOut = in.lfStrikeOut;
  if (MeasureFont(font)) return true;
  LOGFONTW& fallback = font->logical;
  fallback.lfHeight = 10;
  fallback.lfWidth = 0;
  fallback.lfWeight = 400;
  fallback.lfPitchAndFamily = 0x30;
  std::fill(std::begin(fallback.lfFaceName), std::end(fallback.lfFaceName), u'\0');
  std::copy_n(u"Courier New", 11, fallback.lfFaceName);
  return MeasureFont(font);
}

}  // namespace

std::int16_t RBRealizeObject(RBPAGEHANDLE* handle, void* device, std::int16_t style, const void* in, void* out,
                             const void*) {
  RBPage* page = nullptr;
  if (handle != nullptr && in != nullptr) {
    page = SelectTarget(handle, device);
    if (page == nullptr) return 0;
  }
  switch (style) {
    case kPen:
      if (in != nullptr && out != nullptr) RealizePen(*static_cast<const tagLOGPEN*>(in), static_cast<RBPHYSPEN*>(out));
      return kPhysicalPenSize;
    case -kPen: return kPhysicalPenSize;
    case kBrush:
      if (in == nullptr || out == nullptr) return kPhysicalBrushSize;
      return RealizeBrush(page, *static_cast<const RBLOGBRUSH*>(in), static_cast<RBPHYSBRUSH*>(out))
                 ? kPhysicalBrushSize
                 : 0;
    case -kBrush: {
      auto* brush = static_cast<RBPHYSBRUSH*>(out != nullptr ? out : const_cast<void*>(in));
      if (brush != nullptr) {
        delete brush->pattern;
        brush->pattern = nullptr;
      }
      return kPhysicalBrushSize;
    }
    case kFont:
      if (in == nullptr || out == nullptr) return kPhysicalFontSize;
      return RealizeFont(page, *static_cast<const LOGFONTW*>(in), static_cast<RBPHYSFONT*>(out)) ? kPhysicalFontSize
                                                                                                 : 0;
    case -kFont: {
      // The glyph code cache the device-font text entry made on the font's
      // first text call goes with the font.
      auto* font = static_cast<RBPHYSFONT*>(out != nullptr ? out : const_cast<void*>(in));
      if (font != nullptr) {
        delete font->cache;
        font->cache = nullptr;
      }
      return kPhysicalFontSize;
    }
    default: return 0;
  }
}
