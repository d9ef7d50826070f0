// The text entry of the 16-bit drawing interface: a string of a realised
// font recorded as glyphs of the page's glyph set, each remembered in the
// font's glyph code cache so that a page stores a glyph once.
#include <algorithm>
#include <cstring>
#include <vector>

#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/draw_call.h"
#include "printing/render/bandmill/glyph_bitmap.h"
#include "printing/render/bandmill/glyph_code_cache.h"
#include "printing/render/bandmill/glyph_placement.h"
#include "printing/render/bandmill/glyph_set.h"
#include "printing/render/bandmill/glyph_source.h"
#include "printing/render/bandmill/rb_page.h"
#include "printing/render/bandmill/text_characters.h"
#include "printing/render/bandmill/text_fills.h"
#include "printing/render/bandmill/text_geometry.h"

namespace bandmill {
namespace {

constexpr std::uint32_t kTextFailed = 0x80000000u;
constexpr std::uint32_t kLargestStoredGlyph = 20479;
constexpr std::uint32_t kTextRop = 0x00E20746;
constexpr std::uint16_t kOpaqueOption = 2;
constexpr std::uint16_t kClipOption = 4;
constexpr std::int16_t kOpaqueMode = 2;

// A glyph bitmap in the caller's orientation at page resolution, and its top
// left on the page (caller's orientation).
struct PlacedGlyph {
  GlyphBitmap bitmap;
  std::int32_t x = 0;
  std::int32_t y = 0;
  TextRect Box() const { return TextRect{x, y, x + bitmap.width, y + bitmap.height}; }
};

// The glyph turned with the text by whole quarter turns and scaled to the
// page, hung from its baseline point (bx, by); its top left follows the turn.
PlacedGlyph Prepare(const SourceGlyph& g, const TextGeometry& geometry, std::int32_t bx, std::int32_t by) {
  PlacedGlyph p;
  const int ox = g.originX, oy = g.originY, w = g.bitmap.width, h = g.bitmap.height;
  std::int32_t dx = ox, dy = oy;
  switch (geometry.escapement()) {
    case 900: p.bitmap = RotateGlyph90(g.bitmap), dx = oy, dy = -(ox + w); break;
    case 1800: p.bitmap = RotateGlyph180(g.bitmap), dx = -(ox + w), dy = -(oy + h); break;
    case 2700: p.bitmap = RotateGlyph270(g.bitmap), dx = -(oy + h), dy = ox; break;
    default: p.bitmap = g.bitmap; break;
  }
  if (geometry.scaled()) {
    p.bitmap = ScaleGlyphBitmap(p.bitmap, geometry.textX(), geometry.pageX(), geometry.textY(), geometry.pageY());
    dx = geometry.PageX(dx);
    dy = geometry.PageY(dy);
  }
  p.x = bx + dx;
  p.y = by + dy;
  return p;
}

// The state of one call: where and how its glyphs are drawn.
class GlyphWriter {
 public:
  GlyphWriter(RBPAGEHANDLE* handle, void* device, RBPage* page, GlyphCodeCache& cache, FontGlyphSource& source,
              const TextGeometry& geometry, const TextRect& clip, const DRAWMODE* mode, const GlyphColours& colours)
      : handle_(handle),
        device_(device),
        page_(page),
        cache_(cache),
        source_(source),
        geometry_(geometry),
        clip_(clip),
        pageClip_(geometry.Recorded(clip)),
        mode_(mode),
        colours_(colours) {}

  // Draws the character whose cell starts `advanced` text units along the
  // baseline; false when the page failed.
  bool Draw(const TextCharacter& c, std::int32_t advanced);

 private:
  // The baseline point on the page and as the page records it.
  void Baseline(std::int32_t advanced, std::int32_t* bx, std::int32_t* by, std::int32_t* rx, std::int32_t* ry) const;
  bool Store(std::uint16_t code, const PlacedGlyph& glyph, std::int32_t rx, std::int32_t ry, bool* stored);
  bool Blit(const PlacedGlyph& glyph);

  RBPAGEHANDLE* handle_;
  void* device_;
  RBPage* page_;
  GlyphCodeCache& cache_;
  FontGlyphSource& source_;
  const TextGeometry& geometry_;
  TextRect clip_;      // caller's orientation
  TextRect pageClip_;  // as the page records it
  const DRAWMODE* mode_;
  GlyphColours colours_;
};

void GlyphWriter::Baseline(std::int32_t advanced, std::int32_t* bx, std::int32_t* by, std::int32_t* rx,
                           std::int32_t* ry) const {
  geometry_.At(advanced, source_.ascent(), bx, by);
  // A landscape page records the point (x, y) at (H - y, x), the corner
  // that a pixel (x, y) recorded at (H - 1 - y, x) hangs from.
  const TextRect corner = geometry_.Recorded(TextRect{*bx, *by, *bx, *by});
  *rx = corner.left;
  *ry = corner.top;
}

bool GlyphWriter::Draw(const TextCharacter& c, std::int32_t advanced) {
  std::int32_t bx = 0, by = 0, rx = 0, ry = 0;
  Baseline(advanced, &bx, &by, &rx, &ry);
  const bool direct = page_->direct();
  int slot = 0;
  if (!direct && cache_.FindSlot(c.code, &slot) != 0 && cache_.GetPageSerial(slot) == page_->serial() &&
      cache_.GetGlyphIndex(slot) != 0 && cache_.GetGlyphSet(slot) != 0) {
    std::int16_t ox = 0, oy = 0;
    cache_.GetOrigin(slot, &ox, &oy);
    const TextRect box{rx + ox, ry + oy, rx + ox + cache_.GetWidth(slot), ry + oy + cache_.GetHeight(slot)};
    if (TextClipIntersect(box, pageClip_) == 0) {
      return RecordGlyph(page_, colours_, cache_.GetGlyphSet(slot), cache_.GetGlyphIndex(slot),
                         cache_.GetWidth(slot), cache_.GetHeight(slot), box.left, box.top);
    }
  }
  SourceGlyph source;
  if (!source_.Glyph(c.character, &source) || source.bitmap.width == 0 || source.bitmap.height == 0) return true;
  const PlacedGlyph glyph = Prepare(source, geometry_, bx, by);
  if (glyph.bitmap.width == 0 || glyph.bitmap.height == 0) return true;
  // Glyph records are never cut to the clip: a glyph not wholly inside goes
  // through the blit, which is.
  if (!direct && TextClipIntersect(glyph.Box(), clip_) == 0 &&
      GlyphBytes(glyph.bitmap.width, glyph.bitmap.height) <= kLargestStoredGlyph) {
    bool stored = false;
    if (!Store(c.code, glyph, rx, ry, &stored)) return false;
    if (stored) return true;
  }
  return Blit(glyph);
}

// Adds the glyph to the page's glyph set as the page records it, remembers
// it in the code's slot and records it; `stored` stays false when the code
// gets no slot.
bool GlyphWriter::Store(std::uint16_t code, const PlacedGlyph& glyph, std::int32_t rx, std::int32_t ry,
                        bool* stored) {
  int slot = 0;
  if (cache_.AssignSlot(code, &slot) == 0) return true;
  *stored = true;
  GlyphBitmap turned;
  if (geometry_.landscape()) turned = RotateGlyph270(glyph.bitmap);
  const GlyphBitmap& bitmap = geometry_.landscape() ? turned : glyph.bitmap;
  const TextRect box = geometry_.Recorded(glyph.Box());
  const std::uint32_t bytes = GlyphBytes(bitmap.width, bitmap.height);
  std::uint32_t memory = 0;
  std::uint8_t* bits = AllocateGlyphBitmap(page_, bytes, &memory);
  if (bits == nullptr) return false;
  std::memcpy(bits, bitmap.bits.data(), bytes);
  RBGlyphSet& set = *page_->glyphSet();
  const std::uint8_t index = set.add(memory, bits, bitmap.width, bitmap.height);
  cache_.SetHeight(slot, bitmap.height);
  cache_.SetWidth(slot, bitmap.width);
  cache_.SetOrigin(slot, static_cast<std::int16_t>(box.left - rx), static_cast<std::int16_t>(box.top - ry));
  cache_.SetPageSerial(slot, page_->serial());
  cache_.SetGlyphSet(slot, set.id());
  cache_.SetGlyphIndex(slot, index);
  return RecordGlyph(page_, colours_, set.id(), index, bitmap.width, bitmap.height, box.left, box.top);
}

// Draws the glyph at once through the bit-block transfer, in the text colour,
// cut to the clip box.
bool GlyphWriter::Blit(const PlacedGlyph& glyph) {
  const TextRect shown = IntersectTextRect(glyph.Box(), clip_);
  if (shown.right <= shown.left || shown.bottom <= shown.top) return true;
  PlacedGlyph copy = glyph;
  QXBITMAP source{};
  source.bmWidth = glyph.bitmap.width;
  source.bmHeight = glyph.bitmap.height;
  // The blit turns the rows for a landscape page, and while it draws text it
  // takes the bitmap's width and height as the glyph's on that page.
  if (geometry_.landscape()) std::swap(source.bmWidth, source.bmHeight);
  source.bmWidthBytes = static_cast<std::uint16_t>(GlyphStride(glyph.bitmap.width));
  source.bmPlanes = 1;
  source.bmBitsPixel = 1;
  source.bmBits = copy.bitmap.bits.data();
  source.bmPlaneSize = static_cast<std::uint32_t>(source.bmWidthBytes) * glyph.bitmap.height;
  const auto i16 = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
  const std::uint8_t previous = page_->textBlit();
  page_->setTextBlit(1);
  const std::int16_t drawn =
      RBBitBlt(handle_, device_, i16(shown.left), i16(shown.top), &source, i16(shown.left - glyph.x),
               i16(shown.top - glyph.y), i16(shown.right - shown.left), i16(shown.bottom - shown.top), kTextRop,
               nullptr, mode_);
  page_->setTextBlit(previous);
  return drawn != 0;
}

// Realised solid brushes freed on every way out.
class TextBrushes {
 public:
  TextBrushes(RBPAGEHANDLE* handle, void* device) : handle_(handle), device_(device) {}
  ~TextBrushes() {
    for (int i = 0; i < count_; ++i) FreeSolidBrush(handle_, device_, &brushes_[i]);
  }
  RBPHYSBRUSH* Realise(std::uint32_t colour) {
    if (count_ == 2 || !RealiseSolidBrush(handle_, device_, colour, &brushes_[count_])) return nullptr;
    return &brushes_[count_++];
  }

 private:
  RBPAGEHANDLE* handle_;
  void* device_;
  RBPHYSBRUSH brushes_[2];
  int count_ = 0;
};

TextRect RectOf(const QXRECT& r) { return TextRect{r.left, r.top, r.right, r.bottom}; }

}  // namespace
}  // namespace bandmill

using namespace bandmill;

std::uint32_t RBExtTextOut(RBPAGEHANDLE* handle, void* device, std::int16_t x, std::int16_t y, const QXRECT* clip,
                           const char* string, std::int16_t count, RBPHYSFONT* font, DRAWMODE* drawMode,
                           const void* textTransform, const std::int16_t* widths, const QXRECT* opaque,
                           std::uint16_t options, std::uint32_t, const std::uint16_t* textResolution, std::uint32_t) {
  RBPage* page = SelectTarget(handle, device);
  if (page == nullptr || font == nullptr || drawMode == nullptr) return kTextFailed;
  if (page->result() != 0) return kTextFailed;
  if (font->cache == nullptr) {
    font->cache = MakeGlyphCodeCache((font->fontType & kWideCodeFont) != 0, font->doubleByte == 1).release();
  }
  GlyphCodeCache& cache = *font->cache;
  const PAGESTUFFtag& d = page->descriptor();
  const TextGeometry geometry(d, textResolution, font->escapement, x, y);

  // Clipping to the opaque rectangle goes with a clip rectangle: without one,
  // options 4 does not clip.
  TextRect clipBox{0, 0, d.pageExtentX, d.pageExtentY};
  if (clip != nullptr) {
    clipBox = IntersectTextRect(clipBox, RectOf(*clip));
    if ((options & kClipOption) != 0 && opaque != nullptr) clipBox = IntersectTextRect(clipBox, RectOf(*opaque));
  }

  TextBrushes brushes(handle, device);
  if ((options & kOpaqueOption) != 0 && opaque != nullptr) {
    RBPHYSBRUSH* background = brushes.Realise(drawMode->bkColor);
    if (background == nullptr || !FillTextRectangle(handle, device, RectOf(*opaque), clipBox, background)) {
      return kTextFailed;
    }
  }
  if (count <= 0 || string == nullptr) return page->result() != 0 ? kTextFailed : 1;

  FontGlyphSource source(*font);
  if (!source.ok()) return kTextFailed;
  const std::vector<TextCharacter> characters =
      ReadTextCharacters(string, count, *font, cache, widths, drawMode, source);
  const std::int32_t width = TextWidth(characters);
  const std::int32_t cell = source.ascent() + source.descent();
  if (drawMode->bkMode == kOpaqueMode) {
    RBPHYSBRUSH* background = brushes.Realise(drawMode->bkColor);
    if (background == nullptr || !FillAlongText(handle, device, geometry, 0, width, 0, cell, clipBox, background)) {
      return kTextFailed;
    }
  }

  RBPHYSBRUSH* textBrush = brushes.Realise(drawMode->TextColor);
  if (textBrush == nullptr) return kTextFailed;
  const GlyphColours colours{static_cast<std::uint8_t>(drawMode->bkMode), drawMode->TextColor, drawMode->bkColor,
                             BrushReference(page, textBrush)};
  GlyphWriter writer(handle, device, page, cache, source, geometry, clipBox, drawMode, colours);
  std::int32_t advanced = 0;
  for (const TextCharacter& c : characters) {
    if (c.drawn && !writer.Draw(c, advanced)) return kTextFailed;
    advanced += c.advance;
  }

  const auto* transform = static_cast<const TEXTXFORM*>(textTransform);
  const bool underline = transform != nullptr ? transform->ftUnderline != 0 : font->underline != 0;
  const bool strikeOut = transform != nullptr ? transform->ftStrikeOut != 0 : font->strikeOut != 0;
  const auto Bar = [&](std::int16_t position, std::int16_t thickness) {
    const std::int32_t top = source.ascent() - position;
    return FillAlongText(handle, device, geometry, 0, advanced, top, top + thickness, clipBox, textBrush);
  };
  if (underline && !Bar(font->underlinePosition, font->underlineThickness)) return kTextFailed;
  if (strikeOut && !Bar(font->strikeOutPosition, font->strikeOutThickness)) return kTextFailed;
  if (page->result() != 0) return kTextFailed;
  const std::int32_t extentX = std::clamp<std::int32_t>(geometry.PageX(width), 0, 0xFFFF);
  const std::int32_t extentY = std::clamp<std::int32_t>(geometry.PageY(cell), 0, 0xFFFF);
  return static_cast<std::uint32_t>(extentY) << 16 | static_cast<std::uint32_t>(extentX);
}
