/*
 * Repeats one glyph record in each band from that of its first visible row to that of its last,
 * setting colours and raster operation ahead of it every time.
 */
#include "printing/render/bandmill/glyph_placement.h"

#include "printing/render/bandmill/band_recorder.h"
#include "printing/render/bandmill/rb_page.h"

namespace bandmill {

namespace {
constexpr std::uint8_t kTextRop = 0xE2;
constexpr std::uint16_t kLongestRunGlyph = 127;
}  // namespace

bool RecordGlyph(RBPage* page, const GlyphColours& colours, std::uint32_t set, std::uint8_t index,
                 std::uint16_t width, std::uint16_t height, std::int32_t x, std::int32_t y) {
  // An empty glyph counts as success, as does index 0, a number RBGlyphSet::add does not hand out.
  if (width == 0 || height == 0 || index == 0) return true;
  const std::int32_t last = y + height - 1;
  if (last < 0 || y > page->lastPageRow()) return true;
  // A glyph may start above the page: y = -3 with height 10 ends at row 6, so the walk starts at
  // row 0's band.
  for (int b = page->BandOfRow(y < 0 ? 0 : y), end = page->BandOfRow(last); b <= end; ++b) {
    auto* out = dynamic_cast<RBBandRecorder*>(page->band(static_cast<std::uint16_t>(b)));
    if (out == nullptr) return false;
    out->SetColors(colours.mode, colours.text, colours.background);
    out->SetRopBrush(kTextRop, colours.brush);
    const GlyphPoint at{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    if (width <= kLongestRunGlyph) {
      out->GlyphRun(index, set, at);
    } else {
      out->Glyph(index, set, at);
    }
  }
  return page->result() == 0;
}

}  // namespace bandmill
