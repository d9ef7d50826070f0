#include "platform/gdi/painter.h"

#include <vector>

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
  if (brush.style == BS_NULL || rop2 == R2_NOP) return;
  if (y < 0 || y >= surface_->Height()) return;
  // The brush along this row, as a run of `period` pen colours repeating from
  // x = `origin` (absent where a hatch's gaps leave the pixel alone); every
  // colour is resolved and converted to the surface's pixels once a span.
  bool opaque = dc_.bk_mode == OPAQUE;
  int period = 1, origin = 0;
  std::optional<COLORREF> pens[8];
  std::vector<std::optional<COLORREF>> pattern_pens;
  std::optional<COLORREF>* pen = pens;
  if (brush.style == BS_SOLID) {
    pens[0] = ResolveColor(dc_, brush.color);
  } else if (brush.style == BS_HATCHED) {
    period = 8;
    origin = dc_.brush_org.x;
    for (int i = 0; i < 8; ++i) pens[i] = BrushAt(brush, dc_.brush_org.x + i, y, opaque);
  } else if ((brush.style == BS_PATTERN || brush.style == BS_DIBPATTERN) && brush.pattern &&
             brush.pattern->Width() > 0 && brush.pattern->Height() > 0) {
    period = brush.pattern->Width();
    origin = dc_.brush_org.x;
    pattern_pens.resize(static_cast<size_t>(period));
    for (int i = 0; i < period; ++i) pattern_pens[static_cast<size_t>(i)] = BrushAt(brush, dc_.brush_org.x + i, y, opaque);
    pen = pattern_pens.data();
  } else {
    return;
  }
  // Whether the result depends on what is below: R2_BLACK, R2_NOTCOPYPEN,
  // R2_COPYPEN and R2_WHITE do not, and give one pixel value a colour.
  const bool keeps_nothing = rop2 == R2_BLACK || rop2 == R2_NOTCOPYPEN || rop2 == R2_COPYPEN || rop2 == R2_WHITE;
  const bool bitwise = surface_->RawIsBitwise();
  // Per pen colour: its pixel value (-1 where the pixel is left alone) and,
  // on formats where raw values combine bitwise, the operation as
  // (d & keep) | (~d & flip).
  std::vector<int64_t> raw(static_cast<size_t>(period), -1);
  std::vector<uint32_t> keep(static_cast<size_t>(period)), flip(static_cast<size_t>(period));
  for (int i = 0; i < period; ++i) {
    if (!pen[i]) continue;
    const size_t k = static_cast<size_t>(i);
    raw[k] = keeps_nothing ? surface_->ColorToRaw(ApplyRop2(rop2, *pen[i], 0)) : surface_->ColorToRaw(*pen[i]);
    keep[k] = ApplyRop2(rop2, static_cast<uint32_t>(raw[k]), 0xFFFFFF);
    flip[k] = ApplyRop2(rop2, static_cast<uint32_t>(raw[k]), 0);
  }
  // Paletted destinations: each result found once per pixel value a span meets.
  std::vector<int64_t> memo;
  if (!keeps_nothing && !bitwise && period == 1 && surface_->BitsPerPixel() <= 8)
    memo.assign(size_t{1} << surface_->BitsPerPixel(), -1);
  const int bpp = surface_->BitsPerPixel();
  uint8_t* row = surface_->Row(y);
  // Raw pixels of this row, the format chosen once a span.
  auto get = [&](int x) -> uint32_t {
    switch (bpp) {
      case 32: return row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) | (static_cast<uint32_t>(row[4 * x + 3]) << 24);
      case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
      case 8: return row[x];
      default: return surface_->GetRaw(x, y);
    }
  };
  auto set = [&](int x, uint32_t v) {
    switch (bpp) {
      case 32:
        row[4 * x] = static_cast<uint8_t>(v), row[4 * x + 1] = static_cast<uint8_t>(v >> 8);
        row[4 * x + 2] = static_cast<uint8_t>(v >> 16), row[4 * x + 3] = static_cast<uint8_t>(v >> 24);
        return;
      case 24:
        row[3 * x] = static_cast<uint8_t>(v), row[3 * x + 1] = static_cast<uint8_t>(v >> 8), row[3 * x + 2] = static_cast<uint8_t>(v >> 16);
        return;
      case 8: row[x] = static_cast<uint8_t>(v); return;
      default: surface_->SetRaw(x, y, v);
    }
  };
  ForVisible(y, x0, x1, [&](int a, int b) {
    if (period == 1 && keeps_nothing) {
      surface_->FillRaw(y, a, b, static_cast<uint32_t>(raw[0]));
      return;
    }
    int phase = (a - origin) % period;
    if (phase < 0) phase += period;
    if (period == 1 && bitwise && bpp == 32) {
      // One colour over 32-bit pixels: no phase and nothing left alone, so
      // the compiler can take several pixels at a time.
      const uint32_t k = keep[0], f = flip[0];
      uint8_t* px = row + static_cast<size_t>(a) * 4;
      for (int x = a; x < b; ++x, px += 4) {
        const uint32_t d = px[0] | (px[1] << 8) | (px[2] << 16);
        const uint32_t v = (d & k) | (~d & f);
        px[0] = static_cast<uint8_t>(v), px[1] = static_cast<uint8_t>(v >> 8), px[2] = static_cast<uint8_t>(v >> 16);
        px[3] = 0;
      }
      return;
    }
    if (bitwise || (keeps_nothing && bpp >= 24)) {
      // 24 or 32 bits: the bytes of each pixel, low byte first; a 32-bit
      // pixel's top byte comes out 0, as a colour written there leaves it.
      const int step = bpp / 8;
      uint8_t* px = row + static_cast<size_t>(a) * step;
      for (int x = a; x < b; ++x, px += step) {
        const size_t i = static_cast<size_t>(phase);
        if (++phase == period) phase = 0;
        if (raw[i] < 0) continue;
        uint32_t v = static_cast<uint32_t>(raw[i]);
        if (!keeps_nothing) {
          const uint32_t d = px[0] | (px[1] << 8) | (px[2] << 16);
          v = ((d & keep[i]) | (~d & flip[i])) & 0xFFFFFF;
        }
        px[0] = static_cast<uint8_t>(v), px[1] = static_cast<uint8_t>(v >> 8), px[2] = static_cast<uint8_t>(v >> 16);
        if (step == 4) px[3] = static_cast<uint8_t>(v >> 24);
      }
      return;
    }
    for (int x = a; x < b; ++x) {
      const size_t i = static_cast<size_t>(phase);
      if (++phase == period) phase = 0;
      if (raw[i] < 0) continue;
      if (keeps_nothing) {
        set(x, static_cast<uint32_t>(raw[i]));
      } else if (bitwise) {
        const uint32_t d = get(x);
        set(x, ((d & keep[i]) | (~d & flip[i])) & 0xFFFFFF);
      } else if (!memo.empty()) {
        const uint32_t d = get(x);
        int64_t& r = memo[d];
        if (r < 0) r = surface_->ColorToRaw(ApplyRop2(rop2, *pen[0], surface_->RawToColor(d)));
        set(x, static_cast<uint32_t>(r));
      } else {
        set(x, surface_->ColorToRaw(ApplyRop2(rop2, *pen[i], surface_->RawToColor(get(x)))));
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
