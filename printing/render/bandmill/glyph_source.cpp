#include "printing/render/bandmill/glyph_source.h"

#include <utility>

namespace bandmill {

FontGlyphSource::FontGlyphSource(const RBPHYSFONT& font) {
  dc_ = CreateCompatibleDC(nullptr);
  if (dc_ == nullptr) return;
  font_ = CreateFontIndirectW(&font.logical);
  if (font_ == nullptr) return;
  previous_ = SelectObject(dc_, font_);
  TEXTMETRICW metrics{};
  if (GetTextMetricsW(dc_, &metrics)) {
    ascent_ = static_cast<std::int16_t>(metrics.tmAscent);
    descent_ = static_cast<std::int16_t>(metrics.tmDescent);
  }
}

FontGlyphSource::~FontGlyphSource() {
  if (dc_ != nullptr && previous_ != nullptr) SelectObject(dc_, previous_);
  if (font_ != nullptr) DeleteObject(font_);
  if (dc_ != nullptr) DeleteDC(dc_);
}

bool FontGlyphSource::Glyph(char16_t character, SourceGlyph* out) {
  if (!ok()) return false;
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS metrics{};
  const DWORD size = GetGlyphOutlineW(dc_, character, GGO_BITMAP, &metrics, 0, nullptr, &identity);
  if (size == GDI_ERROR) return false;
  out->advance = metrics.gmCellIncX;
  out->originX = static_cast<std::int16_t>(metrics.gmptGlyphOrigin.x);
  out->originY = static_cast<std::int16_t>(-metrics.gmptGlyphOrigin.y);
  if (size == 0 || metrics.gmBlackBoxX > 0xFFFF || metrics.gmBlackBoxY > 0xFFFF) {
    out->bitmap = GlyphBitmap();
    return true;
  }
  GlyphBitmap bitmap(static_cast<std::uint16_t>(metrics.gmBlackBoxX), static_cast<std::uint16_t>(metrics.gmBlackBoxY));
  // The platform's rows have the glyph record's layout; refuse any other size.
  if (size != bitmap.bits.size()) return false;
  if (GetGlyphOutlineW(dc_, character, GGO_BITMAP, &metrics, size, bitmap.bits.data(), &identity) == GDI_ERROR)
    return false;
  out->bitmap = std::move(bitmap);
  return true;
}

}  // namespace bandmill
