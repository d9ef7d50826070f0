#include "platform/gdi/painter.h"

#include <algorithm>
#include <cstring>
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
  if (!dc.visible && !dc.clip) return;
  // The regions in bitmap coordinates, cut to the bitmap: a window DC's
  // region mostly lies inside its bitmap already and is taken as it is.
  const RECT bounds{0, 0, surface_->Width(), surface_->Height()};
  for (const std::optional<Region>* part : {&dc.visible, &dc.clip}) {
    if (!*part) continue;
    Region r = **part;
    r.Offset(dc.surface_origin.x, dc.surface_origin.y);
    if (clip_) {
      clip_ = Region::Combine(*clip_, r, Region::Op::And);
      continue;
    }
    const RECT box = r.Box();
    const bool inside =
        box.left >= bounds.left && box.top >= bounds.top && box.right <= bounds.right && box.bottom <= bounds.bottom;
    clip_ = inside ? std::move(r) : Region::Combine(Region::FromRect(0, 0, bounds.right, bounds.bottom), r, Region::Op::And);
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

namespace {

// Codes whose result does not depend on what is below.
bool KeepsNothing(int rop2) {
  return rop2 == R2_BLACK || rop2 == R2_NOTCOPYPEN || rop2 == R2_COPYPEN || rop2 == R2_WHITE;
}

// 24- or 32-bit pixels of [a, b), their bytes low first: the ink's values
// written, or combined bitwise with what is there. A 32-bit pixel's top byte
// comes out as a colour written there leaves it.
void DeepRun(uint8_t* row, int bpp, int a, int b, int phase, const SpanInk& ink, bool keeps_nothing) {
  const int step = bpp / 8;
  uint8_t* px = row + static_cast<size_t>(a) * step;
  if (ink.period == 1 && !keeps_nothing && step == 4) {
    // One colour: nothing left alone and no phase, so the compiler can take
    // several pixels at a time.
    const uint32_t k = ink.keep[0], f = ink.flip[0];
    for (int x = a; x < b; ++x, px += 4) {
      const uint32_t d = px[0] | (px[1] << 8) | (px[2] << 16);
      const uint32_t v = (d & k) | (~d & f);
      px[0] = static_cast<uint8_t>(v), px[1] = static_cast<uint8_t>(v >> 8), px[2] = static_cast<uint8_t>(v >> 16);
      px[3] = 0;
    }
    return;
  }
  for (int x = a; x < b; ++x, px += step) {
    const size_t i = static_cast<size_t>(phase);
    if (++phase == ink.period) phase = 0;
    if (ink.raw[i] < 0) continue;
    uint32_t v = static_cast<uint32_t>(ink.raw[i]);
    if (!keeps_nothing) {
      const uint32_t d = px[0] | (px[1] << 8) | (px[2] << 16);
      v = ((d & ink.keep[i]) | (~d & ink.flip[i])) & 0xFFFFFF;
    }
    px[0] = static_cast<uint8_t>(v), px[1] = static_cast<uint8_t>(v >> 8), px[2] = static_cast<uint8_t>(v >> 16);
    if (step == 4) px[3] = static_cast<uint8_t>(v >> 24);
  }
}

}  // namespace

std::optional<SpanInk> Painter::InkAlong(const BrushObject& brush, int y, int rop2) const {
  SpanInk ink;
  bool opaque = dc_.bk_mode == OPAQUE;
  if (brush.style == BS_SOLID) {
    ink.pens = {ResolveColor(dc_, brush.color)};
  } else if (brush.style == BS_HATCHED) {
    ink.period = 8;
  } else if ((brush.style == BS_PATTERN || brush.style == BS_DIBPATTERN) && brush.pattern &&
             brush.pattern->Width() > 0 && brush.pattern->Height() > 0) {
    ink.period = brush.pattern->Width();
  } else {
    return std::nullopt;
  }
  if (brush.style != BS_SOLID) {
    ink.origin = dc_.brush_org.x;
    for (int i = 0; i < ink.period; ++i) ink.pens.push_back(BrushAt(brush, dc_.brush_org.x + i, y, opaque));
  }
  const bool keeps_nothing = KeepsNothing(rop2);
  const size_t n = static_cast<size_t>(ink.period);
  ink.raw.assign(n, -1);
  ink.keep.assign(n, 0);
  ink.flip.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    if (!ink.pens[i]) continue;
    ink.raw[i] = surface_->ColorToRaw(keeps_nothing ? ApplyRop2(rop2, *ink.pens[i], 0) : *ink.pens[i]);
    ink.keep[i] = ApplyRop2(rop2, static_cast<uint32_t>(ink.raw[i]), 0xFFFFFF);
    ink.flip[i] = ApplyRop2(rop2, static_cast<uint32_t>(ink.raw[i]), 0);
  }
  return ink;
}

void Painter::FillSpan(int y, int x0, int x1, const BrushObject& brush, int rop2) {
  if (brush.style == BS_NULL || rop2 == R2_NOP) return;
  if (y < 0 || y >= surface_->Height()) return;
  const std::optional<SpanInk> found = InkAlong(brush, y, rop2);
  if (found) FillSpanWith(y, x0, x1, *found, rop2);
}

void Painter::FillSpanWith(int y, int x0, int x1, const SpanInk& ink, int rop2) {
  const bool keeps_nothing = KeepsNothing(rop2);
  const bool bitwise = surface_->RawIsBitwise();
  const int bpp = surface_->BitsPerPixel();
  // Paletted destinations: each result found once per pixel value a span meets.
  std::vector<int64_t> memo;
  if (!keeps_nothing && ink.period == 1 && bpp <= 8) memo.assign(size_t{1} << bpp, -1);
  uint8_t* row = surface_->Row(y);
  ForVisible(y, x0, x1, [&](int a, int b) {
    if (ink.period == 1 && keeps_nothing) {
      surface_->FillRaw(y, a, b, static_cast<uint32_t>(ink.raw[0]));
      return;
    }
    int phase = (a - ink.origin) % ink.period;
    if (phase < 0) phase += ink.period;
    if (bitwise || (keeps_nothing && bpp >= 24)) {
      DeepRun(row, bpp, a, b, phase, ink, keeps_nothing);
      return;
    }
    // Paletted and 16-bit pixels, and 32-bit ones of other channel widths.
    for (int x = a; x < b; ++x) {
      const size_t i = static_cast<size_t>(phase);
      if (++phase == ink.period) phase = 0;
      if (ink.raw[i] < 0) continue;
      uint32_t v = static_cast<uint32_t>(ink.raw[i]);
      if (!keeps_nothing) {
        const uint32_t d = surface_->GetRaw(x, y);
        if (memo.empty()) {
          v = surface_->ColorToRaw(ApplyRop2(rop2, *ink.pens[i], surface_->RawToColor(d)));
        } else {
          int64_t& r = memo[d];
          if (r < 0) r = surface_->ColorToRaw(ApplyRop2(rop2, *ink.pens[0], surface_->RawToColor(d)));
          v = static_cast<uint32_t>(r);
        }
      }
      surface_->SetRaw(x, y, v);
    }
  });
}

int Painter::RowPeriod(const BrushObject& brush) const {
  if (brush.style == BS_HATCHED) return 8;
  if ((brush.style == BS_PATTERN || brush.style == BS_DIBPATTERN) && brush.pattern && brush.pattern->Height() > 0)
    return brush.pattern->Height();
  return 1;
}

namespace {

// Whether every pixel of a span takes the ink's colour, none left alone.
bool CoversAll(const SpanInk& ink) {
  return std::all_of(ink.raw.begin(), ink.raw.end(), [](int64_t v) { return v >= 0; });
}

}  // namespace

void Painter::FillRectWith(RECT r, const BrushObject& brush, int rop2) {
  if (r.top < 0) r.top = 0;
  if (r.bottom > surface_->Height()) r.bottom = surface_->Height();
  if (r.left < 0) r.left = 0;
  if (r.right > surface_->Width()) r.right = surface_->Width();
  if (r.bottom <= r.top || r.right <= r.left || brush.style == BS_NULL || rop2 == R2_NOP) return;
  if (brush.style == BS_SOLID && KeepsNothing(rop2) && surface_->BitsPerPixel() >= 8) {
    FillRectSolid(r, surface_->ColorToRaw(ApplyRop2(rop2, ResolveColor(dc_, brush.color), 0)));
    return;
  }
  // A row's ink depends only on its place in the brush's rows, so each
  // place is worked out once for the whole rectangle.
  const int period = std::min(RowPeriod(brush), r.bottom - r.top);
  std::vector<std::optional<SpanInk>> inks(static_cast<size_t>(period));
  std::vector<bool> known(static_cast<size_t>(period));
  std::vector<bool> covers(static_cast<size_t>(period));  // the ink leaves no pixel alone
  // Where the result does not read what is below, a row showing the same
  // spans as the row a brush period above it is that row again: it is
  // copied, or for one colour filled, without working out its spans.
  const bool repeats = KeepsNothing(rop2) && surface_->BitsPerPixel() >= 8;
  const size_t pixel_bytes = static_cast<size_t>(surface_->BitsPerPixel() / 8);
  std::vector<std::pair<int, int>> pieces;
  int y = r.top;
  while (y < r.bottom) {
    // The run of rows from y that share their visible spans: a band of the
    // clip, or every row without one.
    int end = r.bottom;
    pieces.clear();
    if (!clip_) {
      pieces.emplace_back(r.left, r.right);
    } else {
      const auto& bands = clip_->Bands();
      auto band = std::upper_bound(bands.begin(), bands.end(), y, [](int v, const Region::Band& b) { return v < b.bottom; });
      if (band == bands.end()) return;
      if (band->top > y) {
        y = band->top;
        continue;
      }
      end = std::min(end, band->bottom);
      for (auto [a, b] : band->spans) {
        const int s0 = std::max(a, static_cast<int>(r.left)), s1 = std::min(b, static_cast<int>(r.right));
        if (s0 < s1) pieces.emplace_back(s0, s1);
      }
    }
    const int run_start = y;
    for (size_t at = static_cast<size_t>((y - r.top) % period); y < end; ++y, at = at + 1 == inks.size() ? 0 : at + 1) {
      if (!known[at]) {
        inks[at] = InkAlong(brush, y, rop2), known[at] = true;
        covers[at] = inks[at] && CoversAll(*inks[at]);
      }
      if (!inks[at] || pieces.empty()) continue;
      const SpanInk& ink = *inks[at];
      if (repeats && ink.period == 1 && ink.raw[0] >= 0) {
        for (auto [a, b] : pieces) surface_->FillRaw(y, a, b, static_cast<uint32_t>(ink.raw[0]));
      } else if (repeats && y - period >= run_start && covers[at]) {
        const uint8_t* above = surface_->Row(y - period);
        uint8_t* row = surface_->Row(y);
        for (auto [a, b] : pieces)
          std::memcpy(row + a * pixel_bytes, above + a * pixel_bytes, static_cast<size_t>(b - a) * pixel_bytes);
      } else {
        FillSpanWith(y, r.left, r.right, ink, rop2);
      }
    }
  }
}

void Painter::FillRectSolid(const RECT& r, uint32_t raw) {
  if (!clip_) {
    for (int y = r.top; y < r.bottom; ++y) surface_->FillRaw(y, r.left, r.right, raw);
    return;
  }
  const auto& bands = clip_->Bands();
  auto band = std::upper_bound(bands.begin(), bands.end(), static_cast<int>(r.top),
                               [](int v, const Region::Band& b) { return v < b.bottom; });
  for (; band != bands.end() && band->top < r.bottom; ++band) {
    const int top = std::max(band->top, static_cast<int>(r.top)), bottom = std::min(band->bottom, static_cast<int>(r.bottom));
    for (auto [a, b] : band->spans) {
      const int s0 = std::max(a, static_cast<int>(r.left)), s1 = std::min(b, static_cast<int>(r.right));
      if (s0 < s1)
        for (int y = top; y < bottom; ++y) surface_->FillRaw(y, s0, s1, raw);
    }
  }
}

void Painter::Plot(int x, int y, COLORREF color, int rop2) {
  if (!Visible(x, y)) return;
  if (rop2 == R2_COPYPEN) surface_->Set(x, y, color);
  else surface_->Set(x, y, ApplyRop2(rop2, color, surface_->Get(x, y)));
}

}  // namespace lumaro::gdi
