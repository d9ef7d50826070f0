// GetGlyphOutlineW over the DC's realised face: one-bit glyph bitmaps and
// their metrics, as a device font's glyph cache takes them.
#include <algorithm>
#include <cstring>

#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text_layout.h"

using namespace lumaro::gdi;

namespace {

bool IsIdentity(const MAT2& m) {
  auto is = [](const FIXED& f, short v) { return f.fract == 0 && f.value == v; };
  return is(m.eM11, 1) && is(m.eM12, 0) && is(m.eM21, 0) && is(m.eM22, 1);
}

}  // namespace

DWORD GetGlyphOutlineW(HDC hdc, UINT character, UINT format, GLYPHMETRICS* metrics, DWORD size, LPVOID buffer,
                       const MAT2* matrix) {
  if (metrics == nullptr || matrix == nullptr || !IsIdentity(*matrix)) return GDI_ERROR;
  if (format != GGO_METRICS && format != GGO_BITMAP) return GDI_ERROR;
  auto dc = FindDc(hdc);
  if (!dc) return GDI_ERROR;
  auto face = FaceOf(*dc);
  if (!face) return GDI_ERROR;
  const char32_t c = static_cast<char32_t>(character);
  // The box only: the bits go straight into the caller's rows, one bit a
  // pixel, whatever the glyph's size.
  const GlyphImage g = face->GlyphBox(c);
  // A glyph without ink (a blank) has a 1 x 1 black box and no bitmap.
  bool blank = g.width == 0 || g.rows == 0;
  if (!blank && face->RendersWhole()) {
    const auto& bits = face->Glyph(c).bits;
    blank = std::find(bits.begin(), bits.end(), 1) == bits.end();
  }
  *metrics = GLYPHMETRICS{};
  metrics->gmBlackBoxX = blank ? 1 : static_cast<UINT>(g.width);
  metrics->gmBlackBoxY = blank ? 1 : static_cast<UINT>(g.rows);
  metrics->gmptGlyphOrigin = POINT{g.left, g.top};
  metrics->gmCellIncX = static_cast<short>(face->Advance(c));
  metrics->gmCellIncY = 0;
  if (format == GGO_METRICS) return 0;
  const uint64_t row_bytes = blank ? 0 : (static_cast<uint64_t>(g.width) + 31) / 32 * 4;
  const uint64_t total = row_bytes * static_cast<uint64_t>(blank ? 0 : g.rows);
  if (total > 0xFFFFFFFEu) return GDI_ERROR;  // no buffer the answer could size
  const DWORD needed = static_cast<DWORD>(total);
  if (buffer == nullptr || size == 0) return needed;
  if (size < needed) return GDI_ERROR;
  if (needed == 0) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  if (!face->RendersWhole()) {
    face->RenderGlyphBits(c, RECT{g.left, -g.top, g.left + g.width, -g.top + g.rows}, out, static_cast<int>(row_bytes));
    return needed;
  }
  const GlyphImage& whole = face->Glyph(c);
  std::memset(out, 0, needed);
  for (int y = 0; y < whole.rows; ++y) {
    uint8_t* row = out + static_cast<size_t>(y) * row_bytes;
    for (int x = 0; x < whole.width; ++x)
      if (whole.bits[static_cast<size_t>(y) * whole.width + x]) row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
  }
  return needed;
}
