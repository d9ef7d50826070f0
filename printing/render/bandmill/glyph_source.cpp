/*
 * Draws on GDI for two jobs: fetching single glyphs of a font, and measuring its face. The glyph
 * source keeps one memory DC with the font selected for its whole life, so that repeated glyph
 * calls need no new set-up. MeasureFont builds and releases its own DC and font in one call.
 * Neither reports the cause of a failure; callers see only false, or 0 for an advance.
 */
#include "printing/render/bandmill/glyph_source.h"

#include <algorithm>
#include <utility>

namespace bandmill {

FontGlyphSource::FontGlyphSource(const RBPHYSFONT& font) {
  dc_ = CreateCompatibleDC(nullptr);
  // An early return leaves the remaining handles null, which ok() reports and the destructor
  // allows for.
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
  // GDI does not delete a font that is still selected into a DC, so the previous one goes back
  // first.
  if (dc_ != nullptr && previous_ != nullptr) SelectObject(dc_, previous_);
  if (font_ != nullptr) DeleteObject(font_);
  if (dc_ != nullptr) DeleteDC(dc_);
}

std::int16_t FontGlyphSource::Advance(char16_t character) {
  if (!ok()) return 0;
  // Each FIXED is written fraction first, so {0, 1} is 1.0 and the matrix leaves the glyph
  // unscaled.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS metrics{};
  if (GetGlyphOutlineW(dc_, character, GGO_METRICS, &metrics, 0, nullptr, &identity) == GDI_ERROR) return 0;
  return metrics.gmCellIncX;
}

bool FontGlyphSource::Glyph(char16_t character, SourceGlyph* out) {
  if (!ok()) return false;
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS metrics{};
  // With no buffer this call returns the size the bitmap needs and fills in the metrics; the
  // second call below fetches the bits.
  const DWORD size = GetGlyphOutlineW(dc_, character, GGO_BITMAP, &metrics, 0, nullptr, &identity);
  if (size == GDI_ERROR) return false;
  // These fields are stored before the bits are fetched, so they may already have changed when
  // false is returned later.
  out->advance = metrics.gmCellIncX;
  out->originX = static_cast<std::int16_t>(metrics.gmptGlyphOrigin.x);
  // GDI measures the origin upwards from the baseline, while rows here run downwards: a top 9
  // pixels above it becomes -9.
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


bool MeasureFont(RBPHYSFONT* font) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return false;
  HFONT made = CreateFontIndirectW(&font->logical);
  if (made == nullptr) {
    DeleteDC(dc);
    return false;
  }
  HGDIOBJ previous = SelectObject(dc, made);
  TEXTMETRICW text{};
  OUTLINETEXTMETRICW outline{};
  const bool measured = GetTextMetricsW(dc, &text) != 0 &&
                        GetOutlineTextMetricsW(dc, sizeof outline, &outline) == sizeof outline;
  // The DC and font are released before the result is tested, so both outcomes give them back. On
  // failure the caller's font is left unchanged.
  SelectObject(dc, previous);
  DeleteObject(made);
  DeleteDC(dc);
  if (!measured) return false;
  // A byte font's range and characters are single bytes.
  const std::uint16_t last = (font->fontType & kWideCodeFont) != 0 ? 0xFFFF : 0xFF;
  // Clamps rather than truncates: for a byte font 0x2026 becomes 0xFF, not 0x26.
  const auto code = [&](WCHAR c) { return static_cast<std::uint16_t>(std::min<unsigned>(c, last)); };
  font->firstChar = code(text.tmFirstChar);
  font->lastChar = code(text.tmLastChar);
  font->defaultChar = code(text.tmDefaultChar);
  font->breakChar = code(text.tmBreakChar);
  const auto i16 = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -0x7FFF, 0x7FFF)); };
  font->underlinePosition = i16(outline.otmsUnderscorePosition);
  // A reported size of 0 is raised to 1, so the bar keeps at least one unit of thickness.
  font->underlineThickness = i16(std::max(1, outline.otmsUnderscoreSize));
  font->strikeOutPosition = i16(outline.otmsStrikeoutPosition);
  font->strikeOutThickness = i16(std::max(1, static_cast<int>(outline.otmsStrikeoutSize)));
  return true;
}

}  // namespace bandmill
