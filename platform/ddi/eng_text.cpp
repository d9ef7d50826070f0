// EngTextOut: the opaque rectangle, the glyphs' one-bit images and the extra
// rectangles (underlines, strike-outs), drawn as the memory DC draws a run.
#include "platform/ddi/engine_canvas.h"
#include "platform/ddi/engine_objects.h"
#include "platform/gdi/painter.h"

using namespace lumaro::ddi;

// Drawing order matters: the opaque rectangle goes down first, then glyphs and extra rectangles
// over it. Without a foreground colour the call fails, though the opaque rectangle may already be
// painted.
BOOL EngTextOut(SURFOBJ* target, STROBJ* text, FONTOBJ*, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                BRUSHOBJ* foreground, BRUSHOBJ* opaque_brush, POINTL*, MIX mix) {
  std::unique_ptr<EngineSurface> wrapper;
  EngineSurface* surface = SurfaceOfObject(target, &wrapper);
  if (!surface || !surface->bitmap || !text) return FALSE;
  auto dc = CanvasState(*surface);
  if (auto region = DrawableRegion(clip)) dc->clip = *region;
  lumaro::gdi::Painter painter(*dc);
  int rop2 = static_cast<int>(mix & 0xFF);
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) rop2 = R2_COPYPEN;
  auto fill = [&](const RECTL& r, COLORREF color, int code) {
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) painter.Plot(x, y, color, code);
  };
  if (opaque != nullptr) {
    auto color = SolidColor(opaque_brush, surface->colors);
    if (!color) return FALSE;
    // The background is copied whatever the mix says; the mix's code applies to the ink only.
    fill(*opaque, *color, R2_COPYPEN);
  }
  auto ink = SolidColor(foreground, surface->colors);
  if (!ink) return FALSE;
  GLYPHPOS* glyphs = nullptr;
  ULONG count = 0;
  std::vector<GLYPHPOS> all;
  STROBJ_vEnumStart(text);
  for (bool more = true; more;) {
    // The last batch arrives together with FALSE, so its glyphs are taken before the loop ends.
    // Batches are copied because the next call may reuse the buffer.
    more = STROBJ_bEnum(text, &count, &glyphs) != FALSE;
    if (glyphs) all.insert(all.end(), glyphs, glyphs + count);
  }
  if (all.empty() && text->pgp) all.assign(text->pgp, text->pgp + text->cGlyphs);
  for (const GLYPHPOS& g : all) {
    if (g.pgdf == nullptr || g.pgdf->pgb == nullptr) continue;
    const GLYPHBITS& bits = *g.pgdf->pgb;
    // Rows are padded to whole bytes, leftmost pixel in the top bit. A glyph 10 pixels wide has 2
    // bytes a row, and its pixel x = 9 is bit 0x40 of the second byte.
    LONG row = (bits.sizlBitmap.cx + 7) / 8;
    for (LONG y = 0; y < bits.sizlBitmap.cy; ++y)
      for (LONG x = 0; x < bits.sizlBitmap.cx; ++x)
        if (bits.aj[y * row + x / 8] & (0x80 >> (x % 8)))
          painter.Plot(g.ptl.x + bits.ptlOrigin.x + x, g.ptl.y + bits.ptlOrigin.y + y, *ink, rop2);
  }
  // The extra rectangles end with one that is all zero.
  for (RECTL* r = extra; r != nullptr && (r->left | r->top | r->right | r->bottom) != 0; ++r) fill(*r, *ink, rop2);
  ++surface->so.iUniq;
  return TRUE;
}
