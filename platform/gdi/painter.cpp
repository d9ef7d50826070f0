#include "platform/gdi/painter.h"

namespace lumaro::gdi {

namespace {

// 8x8 hatch patterns, one byte a row, high bit leftmost.
constexpr uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

int Mod(int v, int m) {
  int r = v % m;
  return r < 0 ? r + m : r;
}

}  // namespace

uint32_t ApplyRop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  switch (code) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x33: return ~s & 0xFFFFFF;
    case 0x55: return ~d & 0xFFFFFF;
    case 0x5A: return p ^ d;
    case 0xAA: return d;
    default: break;
  }
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(code & (1 << i))) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t d) {
  if (rop2 == R2_COPYPEN) return pen;
  int table = (rop2 - 1) & 0xF;  // bit (pen ? 2 : 0) | (dest ? 1 : 0)
  uint32_t r = 0;
  for (int i = 0; i < 4; ++i) {
    if (!(table & (1 << i))) continue;
    r |= ((i & 2) ? pen : ~pen) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

Painter::Painter(DcState& dc) : dc_(dc) {
  if (!dc.bitmap || !dc.bitmap->surface) return;
  surface_ = dc.bitmap->surface.get();
  if (dc.visible || dc.clip) {
    Region r = Region::FromRect(0, 0, surface_->Width(), surface_->Height());
    if (dc.visible) {
      Region v = *dc.visible;
      v.Offset(dc.surface_origin.x, dc.surface_origin.y);
      r = Region::Combine(r, v, Region::Op::And);
    }
    if (dc.clip) {
      Region c = *dc.clip;
      c.Offset(dc.surface_origin.x, dc.surface_origin.y);
      r = Region::Combine(r, c, Region::Op::And);
    }
    clip_ = std::move(r);
  }
}

POINT Painter::ToSurface(int lx, int ly) const {
  POINT page = dc_.ApplyWorld(lx, ly);
  int x = page.x, y = page.y;
  return POINT{x - dc_.window_org.x + dc_.viewport_org.x + dc_.surface_origin.x,
               y - dc_.window_org.y + dc_.viewport_org.y + dc_.surface_origin.y};
}

bool Painter::Visible(int x, int y) const {
  if (!surface_->Contains(x, y)) return false;
  return !clip_ || clip_->Contains(x, y);
}

RECT Painter::ClipBox() const {
  if (!clip_) return RECT{0, 0, surface_->Width(), surface_->Height()};
  return clip_->Box();
}

std::optional<COLORREF> Painter::BrushAt(const BrushObject& brush, int x, int y, bool opaque_background) const {
  switch (brush.style) {
    case BS_SOLID: return ResolveColor(dc_, brush.color);
    case BS_HATCHED: {
      int px = Mod(x - dc_.brush_org.x, 8), py = Mod(y - dc_.brush_org.y, 8);
      int hatch = brush.hatch >= 0 && brush.hatch < 6 ? brush.hatch : 0;
      if (kHatches[hatch][py] & (0x80 >> px)) return ResolveColor(dc_, brush.color);
      if (!opaque_background) return std::nullopt;
      return ResolveColor(dc_, dc_.bk_color);
    }
    case BS_PATTERN:
    case BS_DIBPATTERN: {
      if (!brush.pattern || brush.pattern->Width() == 0 || brush.pattern->Height() == 0) return std::nullopt;
      const Surface& p = *brush.pattern;
      int px = Mod(x - dc_.brush_org.x, p.Width()), py = Mod(y - dc_.brush_org.y, p.Height());
      if (p.BitsPerPixel() == 1 && brush.style == BS_PATTERN) {
        // A monochrome pattern draws its 0 bits in the text colour, its 1 bits
        // in the background colour.
        return ResolveColor(dc_, p.GetRaw(px, py) ? dc_.bk_color : dc_.text_color);
      }
      return p.Get(px, py);
    }
    default: return std::nullopt;
  }
}

void Painter::FillSpan(int y, int x0, int x1, const BrushObject& brush, int rop2) {
  if (brush.style == BS_NULL) return;
  bool opaque = dc_.bk_mode == OPAQUE;
  ForVisible(y, x0, x1, [&](int a, int b) {
    for (int x = a; x < b; ++x) {
      auto c = BrushAt(brush, x, y, opaque);
      if (!c) continue;
      if (rop2 == R2_COPYPEN) {
        surface_->Set(x, y, *c);
      } else {
        surface_->Set(x, y, ApplyRop2(rop2, *c, surface_->Get(x, y)));
      }
    }
  });
}

void Painter::FillRectWith(RECT r, const BrushObject& brush, int rop2) {
  if (r.top < 0) r.top = 0;
  if (r.bottom > surface_->Height()) r.bottom = surface_->Height();
  for (int y = r.top; y < r.bottom; ++y) FillSpan(y, r.left, r.right, brush, rop2);
}

void Painter::Plot(int x, int y, COLORREF color, int rop2) {
  if (!Visible(x, y)) return;
  if (rop2 == R2_COPYPEN) surface_->Set(x, y, color);
  else surface_->Set(x, y, ApplyRop2(rop2, color, surface_->Get(x, y)));
}

}  // namespace lumaro::gdi
