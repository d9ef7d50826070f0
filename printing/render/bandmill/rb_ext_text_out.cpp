// The text entry of the 16-bit drawing interface: a string of a realised
// font recorded as glyphs of the page's glyph set, each remembered in the
// font's glyph code cache so that a page stores a glyph once.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/kernel/code_page_conversion.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/draw_call.h"
#include "printing/render/bandmill/glyph_bitmap.h"
#include "printing/render/bandmill/glyph_code_cache.h"
#include "printing/render/bandmill/glyph_placement.h"
#include "printing/render/bandmill/glyph_set.h"
#include "printing/render/bandmill/glyph_source.h"
#include "printing/render/bandmill/line_geometry.h"
#include "printing/render/bandmill/rb_page.h"
#include "printing/render/bandmill/text_fills.h"

namespace bandmill {
namespace {

constexpr std::uint32_t kTextFailed = 0x80000000u;
constexpr std::uint32_t kLargestStoredGlyph = 20479;
constexpr std::uint32_t kTextRop = 0x00E20746;
constexpr std::uint16_t kOpaqueOption = 2;
constexpr std::uint16_t kClipOption = 4;

// A glyph bitmap drawn at once through the bit-block transfer, in the text
// colour, cut to the clip box.
bool BlitGlyph(RBPAGEHANDLE* handle, void* device, RBPage* page, const GlyphBitmap& glyph, std::int32_t x,
               std::int32_t y, const TextRect& clip, const DRAWMODE* mode) {
  const TextRect box{x, y, x + glyph.width, y + glyph.height};
  const TextRect shown = IntersectTextRect(box, clip);
  if (shown.right <= shown.left || shown.bottom <= shown.top) return true;
  GlyphBitmap copy = glyph;
  QXBITMAP source{};
  source.bmWidth = glyph.width;
  source.bmHeight = glyph.height;
  source.bmWidthBytes = static_cast<std::uint16_t>(GlyphStride(glyph.width));
  source.bmPlanes = 1;
  source.bmBitsPixel = 1;
  source.bmBits = copy.bits.data();
  source.bmPlaneSize = source.bmWidthBytes * glyph.height;
  const std::uint8_t previous = page->textBlit();
  page->setTextBlit(1);
  const std::int16_t drawn = RBBitBlt(handle, device, static_cast<std::int16_t>(shown.left),
                                      static_cast<std::int16_t>(shown.top), &source,
                                      static_cast<std::int16_t>(shown.left - x), static_cast<std::int16_t>(shown.top - y),
                                      static_cast<std::int16_t>(shown.right - shown.left),
                                      static_cast<std::int16_t>(shown.bottom - shown.top), kTextRop, nullptr, mode);
  page->setTextBlit(previous);
  return drawn != 0;
}

// The glyph's bitmap turned with the text and scaled to the page; its top
// left from the reference point follows the turn.
struct PreparedGlyph {
  GlyphBitmap bitmap;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
};

PreparedGlyph Prepare(const SourceGlyph& g, int escapement, int textX, int pageX, int textY, int pageY) {
  PreparedGlyph p;
  const int ox = g.originX, oy = g.originY, w = g.bitmap.width, h = g.bitmap.height;
  switch (escapement) {
    case 900: p.bitmap = RotateGlyph90(g.bitmap); p.dx = oy; p.dy = -(ox + w); break;
    case 1800: p.bitmap = RotateGlyph180(g.bitmap); p.dx = -(ox + w); p.dy = -(oy + h); break;
    case 2700: p.bitmap = RotateGlyph270(g.bitmap); p.dx = -(oy + h); p.dy = ox; break;
    default: p.bitmap = g.bitmap; p.dx = ox; p.dy = oy; break;
  }
  if (textX != pageX || textY != pageY) {
    p.bitmap = ScaleGlyphBitmap(p.bitmap, textX, pageX, textY, pageY);
    p.dx = MulDivRound(p.dx, pageX, textX);
    p.dy = MulDivRound(p.dy, pageY, textY);
  }
  return p;
}

// The character a code stands for, under the root's code page.
char16_t CharacterOf(std::uint16_t code, bool wide) {
  if (wide || code < 0x80) return static_cast<char16_t>(code);
  char bytes[2];
  int n = 0;
  if (code > 0xFF) bytes[n++] = static_cast<char>(code >> 8);
  bytes[n++] = static_cast<char>(code & 0xFF);
  char16_t out[2] = {};
  return MultiByteToWideChar(CP_ACP, 0, bytes, n, out, 2) == 1 ? out[0] : u'?';
}

}  // namespace
}  // namespace bandmill

using namespace bandmill;

std::uint32_t RBExtTextOut(RBPAGEHANDLE* handle, void* device, std::int16_t x, std::int16_t y, const QXRECT* clip,
                           const char* string, std::int16_t count, RBPHYSFONT* font, const DRAWMODE* drawMode,
                           const void*, const std::int16_t* widths, const QXRECT* opaque, std::uint16_t options,
                           std::uint32_t, const std::uint16_t* textResolution, std::uint32_t) {
  RBPage* page = SelectTarget(handle, device);
  if (page == nullptr || font == nullptr || drawMode == nullptr) return kTextFailed;
  const bool direct = page->direct();
  if (page->result() != 0) return kTextFailed;
  const bool wide = (font->fontType & kWideCodeFont) != 0;
  if (font->cache == nullptr) font->cache = MakeGlyphCodeCache(wide, font->doubleByte == 1).release();
  GlyphCodeCache& cache = *font->cache;
  const PAGESTUFFtag& d = page->descriptor();
  int escapement = ((font->escapement % 3600) + 3600) % 3600;
  if (d.landscape != 0) escapement = (escapement + 2700) % 3600;

  TextRect clipBox{0, 0, d.pageExtentX, d.pageExtentY};
  if (clip != nullptr) clipBox = IntersectTextRect(clipBox, {clip->left, clip->top, clip->right, clip->bottom});
  if ((options & kClipOption) != 0 && opaque != nullptr)
    clipBox = IntersectTextRect(clipBox, {opaque->left, opaque->top, opaque->right, opaque->bottom});

  if ((options & kOpaqueOption) != 0 && opaque != nullptr) {
    RBPHYSBRUSH background;
    if (!RealiseSolidBrush(handle, device, drawMode->bkColor, &background)) return kTextFailed;
    const bool filled = FillTextRectangle(handle, device, {opaque->left, opaque->top, opaque->right, opaque->bottom},
                                          clipBox, &background);
    FreeSolidBrush(handle, device, &background);
    if (!filled) return kTextFailed;
  }
  if (count <= 0 || string == nullptr) return page->result() != 0 ? kTextFailed : 1;

  const int textX = textResolution != nullptr && textResolution[0] != 0 ? textResolution[0] : d.resolutionX;
  const int textY = textResolution != nullptr && textResolution[1] != 0 ? textResolution[1] : d.resolutionY;
  const int pageX = d.resolutionX != 0 ? d.resolutionX : textX, pageY = d.resolutionY != 0 ? d.resolutionY : textY;
  FontGlyphSource source(*font);
  if (!source.ok()) return kTextFailed;
  const std::int32_t cos1000 = CosTenths(1000, escapement), sin1000 = SinTenths(1000, escapement);
  // The reference point of a character: the top of its cell, the glyphs
  // hang from the baseline one ascent below.
  const auto Place = [&](std::int32_t advanced, std::int32_t down, std::int32_t* px, std::int32_t* py) {
    const std::int32_t ax = MulDivRound(advanced, pageX, textX), ay = MulDivRound(down, pageY, textY);
    *px = MulDivRound(x, pageX, textX) + MulDivRound(ax, cos1000, 1000) + MulDivRound(ay, sin1000, 1000);
    *py = MulDivRound(y, pageY, textY) - MulDivRound(ax, sin1000, 1000) + MulDivRound(ay, cos1000, 1000);
  };

  RBPHYSBRUSH textBrush;
  if (!RealiseSolidBrush(handle, device, drawMode->TextColor, &textBrush)) return kTextFailed;
  const GlyphColours colours{static_cast<std::uint8_t>(drawMode->bkMode), drawMode->TextColor, drawMode->bkColor,
                             BrushReference(page, &textBrush)};
  const auto* units = reinterpret_cast<const std::uint8_t*>(string);
  const int codes = wide ? count / 2 : count;
  std::int32_t advanced = 0;
  bool ok = true;
  for (int i = 0; i < codes && ok; ++i) {
    std::uint16_t code = wide ? static_cast<std::uint16_t>(units[2 * i] | units[2 * i + 1] << 8) : units[i];
    std::int32_t width = widths != nullptr ? widths[i] : -1;
    if (!wide && cache.IsLeadByte(static_cast<std::uint8_t>(code)) && i + 1 < codes) {
      code = static_cast<std::uint16_t>(code << 8 | units[i + 1]);
      if (widths != nullptr) width += widths[i + 1];
      ++i;
    }
    SourceGlyph glyph;
    const bool blank = cache.IsBlank(code, font->logical.lfCharSet) != 0;
    if (!source.Glyph(CharacterOf(code, wide), &glyph)) glyph = SourceGlyph{};
    if (width < 0) width = glyph.advance;
    if (!blank && glyph.bitmap.width != 0) {
      std::int32_t px = 0, py = 0;
      Place(advanced, source.ascent(), &px, &py);
      const PreparedGlyph prepared = Prepare(glyph, escapement, textX, pageX, textY, pageY);
      const std::int32_t gx = px + prepared.dx, gy = py + prepared.dy;
      const TextRect box{gx, gy, gx + prepared.bitmap.width, gy + prepared.bitmap.height};
      const bool inside = TextClipIntersect(box, clipBox) == 0;
      int slot = 0;
      const bool cached = !direct && cache.FindSlot(code, &slot) != 0 && cache.GetPageSerial(slot) == page->serial() &&
                          cache.GetGlyphIndex(slot) != 0 && cache.GetGlyphSet(slot) != 0;
      const std::uint32_t bytes = GlyphBytes(prepared.bitmap.width, prepared.bitmap.height);
      if (inside && cached) {
        ok = RecordGlyph(page, colours, cache.GetGlyphSet(slot), cache.GetGlyphIndex(slot), cache.GetWidth(slot),
                         cache.GetHeight(slot), gx, gy);
      } else if (inside && !direct && bytes <= kLargestStoredGlyph && cache.AssignSlot(code, &slot) != 0) {
        std::uint32_t memory = 0;
        std::uint8_t* bits = AllocateGlyphBitmap(page, bytes, &memory);
        if (bits == nullptr) {
          ok = false;
          break;
        }
        std::memcpy(bits, prepared.bitmap.bits.data(), bytes);
        const std::uint8_t index =
            page->glyphSet()->add(memory, bits, prepared.bitmap.width, prepared.bitmap.height);
        cache.SetHeight(slot, prepared.bitmap.height);
        cache.SetWidth(slot, prepared.bitmap.width);
        cache.SetOrigin(slot, static_cast<std::int16_t>(prepared.dx), static_cast<std::int16_t>(prepared.dy));
        cache.SetPageSerial(slot, page->serial());
        cache.SetGlyphSet(slot, page->glyphSet()->id());
        cache.SetGlyphIndex(slot, index);
        ok = index != 0 && RecordGlyph(page, colours, page->glyphSet()->id(), index, prepared.bitmap.width,
                                       prepared.bitmap.height, gx, gy);
      } else {
        ok = BlitGlyph(handle, device, page, prepared.bitmap, gx, gy, clipBox, drawMode);
      }
    }
    advanced += width;
  }
  FreeSolidBrush(handle, device, &textBrush);
  if (!ok || page->result() != 0) return kTextFailed;
  const std::int32_t extentX = std::clamp<std::int32_t>(MulDivRound(advanced, pageX, textX), 0, 0xFFFF);
  const std::int32_t extentY =
      std::clamp<std::int32_t>(MulDivRound(source.ascent() + source.descent(), pageY, textY), 0, 0xFFFF);
  return static_cast<std::uint32_t>(extentY) << 16 | static_cast<std::uint32_t>(extentX);
}
