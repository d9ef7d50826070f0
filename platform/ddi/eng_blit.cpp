// EngBitBlt, EngCopyBits and EngStretchBlt. The source's pixels are first
// translated through the call's XLATEOBJ into exact RGB; the memory DC's own
// blit then draws them, so raster operations, brushes and stretching give
// the pixels a memory DC of the target's format would get.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ddi/engine_canvas.h"
#include "platform/ddi/engine_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/scan_shapes.h"

namespace lumaro::ddi {
namespace {

// A memory DC over a copy of part of a source, for the drawing layer's blits.
class SourceCanvas {
 public:
  explicit SourceCanvas(std::shared_ptr<gdi::Surface> pixels) {
    bitmap_ = HandleCast<HBITMAP>(gdi::AddObject(std::make_shared<gdi::BitmapObject>(std::move(pixels))));
    dc_ = CreateCompatibleDC(nullptr);
    SelectObject(dc_, bitmap_);
  }
  ~SourceCanvas() {
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  SourceCanvas(const SourceCanvas&) = delete;
  SourceCanvas& operator=(const SourceCanvas&) = delete;
  HDC Dc() const { return dc_; }

 private:
  HBITMAP bitmap_;
  HDC dc_;
};

// `area` of a paletted source, inside it, as 8-bit indexes whose colour
// table holds the device colour each index becomes: the pixels a 24-bit
// copy would draw into a target of more than 8 bits, in a third of the memory.
std::shared_ptr<gdi::Surface> IndexedCopy(const gdi::Surface& from, RECT area,
                                          const std::function<COLORREF(uint32_t)>& translate) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  auto copy = std::make_shared<gdi::Surface>(w, h, 8, false);
  std::vector<uint32_t> raws(static_cast<size_t>(w));
  bool seen[256] = {};
  for (int y = 0; y < h; ++y) {
    from.GetRawRow(area.top + y, area.left, area.right, raws.data());
    uint8_t* out = copy->Row(y);
    for (uint32_t raw : raws) {
      seen[raw] = true;
      *out++ = static_cast<uint8_t>(raw);
    }
  }
  std::vector<RGBQUAD> colors(256, RGBQUAD{0, 0, 0, 0});
  for (uint32_t k = 0; k < 256; ++k) {
    if (!seen[k]) continue;
    const COLORREF c = translate(k);
    colors[k] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
  }
  copy->SetColors(std::move(colors));
  return copy;
}

// Whether an RGB colour survives a device format and back unchanged.
bool KeepsRgb(const ColorFormat& format) { return format.Mode() == PAL_RGB || format.Mode() == PAL_BGR; }

// Whether every pixel of a 24-bit source comes out of the translation below
// as the same three bytes: no translation, or the engine's own from 8-bit
// channels into the target's RGB format.
bool TranslatesToItself(XLATEOBJ* xlate, const EngineXlate* own, const ColorFormat& target) {
  if (xlate == nullptr) return true;
  return own != nullptr && own->source_bits == 24 && own->masks[0] == 0xFF0000 && own->masks[1] == 0x00FF00 &&
         own->masks[2] == 0x0000FF && KeepsRgb(target) && own->destination.Mode() == target.Mode();
}

// `area` (inside the source, starting on a byte) of the source's own pixels,
// read in place; a paletted one drawing in `colors`.
std::shared_ptr<gdi::Surface> PixelsInPlace(gdi::Surface& from, const RECT& area, std::vector<RGBQUAD> colors = {}) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  // A bottom-up surface's rows run up from its last row.
  uint8_t* first = from.Row(from.BottomUp() ? area.bottom - 1 : area.top) +
                   static_cast<size_t>(area.left) * static_cast<size_t>(from.BitsPerPixel()) / 8;
  return std::make_shared<gdi::Surface>(w, h, from.BitsPerPixel(), from.BottomUp(), first, from.Stride(),
                                        std::move(colors));
}

// A 4- or 8-bit source's own indexes over a colour table of the device
// colours they become, for a target of more than 8 bits. (A one-bit source
// would draw in the target canvas's text and background colours instead.)
std::shared_ptr<gdi::Surface> IndexesInPlace(gdi::Surface& from, const RECT& area,
                                             const std::function<COLORREF(uint32_t)>& translate) {
  std::vector<RGBQUAD> colors(size_t{1} << from.BitsPerPixel());
  for (uint32_t k = 0; k < colors.size(); ++k) {
    const COLORREF c = translate(k);
    colors[k] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
  }
  return PixelsInPlace(from, area, std::move(colors));
}

bool SharesPixels(const gdi::Surface& a, const gdi::Surface& b) {
  const uint8_t *a0 = a.Bits(), *a1 = a0 + a.ByteSize(), *b0 = b.Bits(), *b1 = b0 + b.ByteSize();
  return std::less<const uint8_t*>()(a0, b1) && std::less<const uint8_t*>()(b0, a1);
}

// `area` of the source (cut to it) as 24-bit RGB, each pixel translated to
// the device colour it becomes and read back as the target draws it; for a
// target of more than 8 bits, a paletted source as its indexes. A page's
// picture runs to tens of megabytes: a 4- or 8-bit source drawn on such a
// target, or a 24-bit one whose pixels translate to themselves, is read in
// place unless it is the target.
std::shared_ptr<gdi::Surface> TranslatedCopy(EngineSurface& source, XLATEOBJ* xlate, const ColorFormat& target,
                                             RECT area, const gdi::Surface& target_pixels) {
  gdi::Surface& from = *source.bitmap->surface;
  const int target_bits = target_pixels.BitsPerPixel();
  int w = std::max<LONG>(0, area.right - area.left), h = std::max<LONG>(0, area.bottom - area.top);
  EngineXlate* own = EngineXlate::Of(xlate);
  const std::function<COLORREF(uint32_t)> translate = [&](uint32_t raw) {
    return xlate == nullptr ? from.RawToColor(raw)
           : own            ? target.ToColor(own->Translate(raw))
                            : target.ToColor(XLATEOBJ_iXlate(xlate, raw));
  };
  const bool inside = area.left >= 0 && area.top >= 0 && area.right <= from.Width() && area.bottom <= from.Height();
  if (from.BitsPerPixel() <= 8 && target_bits > 8 && inside && w > 0 && h > 0) {
    const bool on_byte = area.left * from.BitsPerPixel() % 8 == 0;
    if (from.BitsPerPixel() >= 4 && on_byte && !SharesPixels(from, target_pixels))
      return IndexesInPlace(from, area, translate);
    return IndexedCopy(from, area, translate);
  }
  if (from.BitsPerPixel() == 24 && inside && w > 0 && h > 0 && TranslatesToItself(xlate, own, target) &&
      !SharesPixels(from, target_pixels))
    return PixelsInPlace(from, area);
  auto copy = std::make_shared<gdi::Surface>(std::max(w, 1), std::max(h, 1), 24, false);
  // A page's pixels come in runs of one colour (a fax page has two): each
  // run is translated once, and a paletted source's indexes each once.
  std::vector<int64_t> table(from.BitsPerPixel() <= 8 ? size_t{1} << from.BitsPerPixel() : 0, -1);
  uint32_t last_raw = 0;
  uint32_t last = copy->ColorToRaw(translate(0));
  std::vector<uint32_t> raws;
  const int x0 = std::max<LONG>(0, -area.left), x1 = std::min<LONG>(w, from.Width() - area.left);
  for (int y = 0; y < h; ++y) {
    int sy = area.top + y;
    if (sy < 0 || sy >= from.Height() || x0 >= x1) continue;
    uint8_t* out = copy->Row(y) + 3 * static_cast<size_t>(x0);
    raws.resize(static_cast<size_t>(x1 - x0));
    from.GetRawRow(sy, area.left + x0, area.left + x1, raws.data());
    for (uint32_t raw : raws) {
      uint32_t value;
      if (!table.empty()) {
        int64_t& slot = table[raw];
        if (slot < 0) slot = copy->ColorToRaw(translate(raw));
        value = static_cast<uint32_t>(slot);
      } else {
        if (raw != last_raw) {
          last_raw = raw;
          last = copy->ColorToRaw(translate(raw));
        }
        value = last;
      }
      out[0] = static_cast<uint8_t>(value);
      out[1] = static_cast<uint8_t>(value >> 8);
      out[2] = static_cast<uint8_t>(value >> 16);
      out += 3;
    }
  }
  return copy;
}

bool UsesSource(BYTE rop3) { return ((rop3 >> 2) ^ rop3) & 0x33; }

// The target pixels whose source pixel lies inside the source surface.
RECT SourceCovered(const RECT& target, POINTL source_point, const EngineSurface& source) {
  RECT r = target;
  r.left = std::max<LONG>(r.left, target.left - source_point.x);
  r.top = std::max<LONG>(r.top, target.top - source_point.y);
  r.right = std::min<LONG>(r.right, target.left + (source.so.sizlBitmap.cx - source_point.x));
  r.bottom = std::min<LONG>(r.bottom, target.top + (source.so.sizlBitmap.cy - source_point.y));
  return r;
}

// The mask's set (or clear) bits over the target rectangle, as a region.
gdi::Region MaskRegion(EngineSurface& mask, POINTL mask_point, const RECT& target, bool set) {
  const gdi::Surface& m = *mask.bitmap->surface;
  gdi::RowSpans rows;
  for (LONG y = target.top; y < target.bottom; ++y) {
    std::vector<std::pair<int, int>> row;
    int my = mask_point.y + (y - target.top);
    for (LONG x = target.left; x < target.right; ++x) {
      int mx = mask_point.x + (x - target.left);
      bool bit = m.Contains(mx, my) && m.GetRaw(mx, my) != 0;
      if (bit != set) continue;
      if (!row.empty() && row.back().second == x) row.back().second = x + 1;
      else row.emplace_back(x, x + 1);
    }
    rows.push_back(std::move(row));
  }
  return gdi::Region::FromRowSpans(target.top, rows);
}

// Points the target's canvas at one call: the visible area, the brush.
gdi::DcState* PrepareCanvas(EngineSurface& target, HDC canvas, const gdi::Region& visible, BRUSHOBJ* brush,
                            POINTL* brush_origin) {
  auto dc = gdi::FindDc(canvas);
  if (!dc) return nullptr;
  auto bitmap = dc->bitmap;
  HGDIOBJ bitmap_handle = dc->bitmap_handle;
  static_cast<gdi::DcAttributes&>(*dc) = gdi::DcAttributes{};
  dc->bitmap = std::move(bitmap);
  dc->bitmap_handle = bitmap_handle;
  dc->clip = visible;
  auto drawing = std::make_shared<gdi::BrushObject>();
  if (DrawingBrush(brush, target.colors, *dc, drawing.get())) dc->brush = drawing;
  else dc->brush.reset();
  if (brush_origin) dc->brush_org = POINT{brush_origin->x, brush_origin->y};
  return dc.get();
}

}  // namespace

}  // namespace lumaro::ddi

using namespace lumaro::ddi;

BOOL EngBitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
               POINTL* source_point, POINTL* mask_point, BRUSHOBJ* brush, POINTL* brush_origin, ROP4 rop4) {
  std::unique_ptr<EngineSurface> target_wrapper, source_wrapper, mask_wrapper;
  EngineSurface* t = SurfaceOfObject(target, &target_wrapper);
  if (!t || !t->bitmap || !target_rect) return FALSE;
  RECT r{std::min(target_rect->left, target_rect->right), std::min(target_rect->top, target_rect->bottom),
         std::max(target_rect->left, target_rect->right), std::max(target_rect->top, target_rect->bottom)};
  BYTE foreground = static_cast<BYTE>(rop4 & 0xFF), background = static_cast<BYTE>((rop4 >> 8) & 0xFF);
  lumaro::gdi::Region visible = VisibleArea(lumaro::gdi::Region::FromRect(r.left, r.top, r.right, r.bottom), clip, *t);
  std::unique_ptr<SourceCanvas> from;
  if (UsesSource(foreground) || UsesSource(background)) {
    EngineSurface* s = SurfaceOfObject(source, &source_wrapper);
    if (!s || !s->bitmap || !source_point) return FALSE;
    // The blit is cut to the source, as a memory DC cuts it.
    RECT covered = SourceCovered(r, *source_point, *s);
    visible = lumaro::gdi::Region::Combine(
        visible, lumaro::gdi::Region::FromRect(covered.left, covered.top, covered.right, covered.bottom),
        lumaro::gdi::Region::Op::And);
    RECT area{source_point->x, source_point->y, source_point->x + (r.right - r.left),
              source_point->y + (r.bottom - r.top)};
    from = std::make_unique<SourceCanvas>(TranslatedCopy(*s, xlate, t->colors, area, *t->bitmap->surface));
  }
  HDC canvas = t->Canvas();
  if (!canvas) return FALSE;
  struct Pass {
    BYTE rop3;
    lumaro::gdi::Region area;
  };
  std::vector<Pass> passes;
  if (foreground == background) {
    passes.push_back({foreground, visible});
  } else {
    // Where the mask is 1 the foreground code draws, where it is 0 the background one.
    EngineSurface* m = SurfaceOfObject(mask, &mask_wrapper);
    if (!m || !m->bitmap) return FALSE;
    POINTL at = mask_point ? *mask_point : POINTL{0, 0};
    using Op = lumaro::gdi::Region::Op;
    passes.push_back({foreground, lumaro::gdi::Region::Combine(visible, MaskRegion(*m, at, r, true), Op::And)});
    passes.push_back({background, lumaro::gdi::Region::Combine(visible, MaskRegion(*m, at, r, false), Op::And)});
  }
  for (const Pass& pass : passes) {
    if (pass.area.Empty()) continue;
    if (!PrepareCanvas(*t, canvas, pass.area, brush, brush_origin)) return FALSE;
    DWORD rop = static_cast<DWORD>(pass.rop3) << 16;
    if (!BitBlt(canvas, r.left, r.top, r.right - r.left, r.bottom - r.top, from ? from->Dc() : HDC{}, 0, 0, rop))
      return FALSE;
  }
  ++t->so.iUniq;
  return TRUE;
}

BOOL EngCopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
                 POINTL* source_point) {
  return EngBitBlt(target, source, nullptr, clip, xlate, target_rect, source_point, nullptr, nullptr, nullptr, 0xCCCC);
}

BOOL EngStretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ*, CLIPOBJ* clip, XLATEOBJ* xlate, COLORADJUSTMENT*,
                   POINTL*, RECTL* target_rect, RECTL* source_rect, POINTL*, ULONG mode) {
  std::unique_ptr<EngineSurface> target_wrapper, source_wrapper;
  EngineSurface* t = SurfaceOfObject(target, &target_wrapper);
  EngineSurface* s = SurfaceOfObject(source, &source_wrapper);
  if (!t || !t->bitmap || !s || !s->bitmap || !target_rect || !source_rect) return FALSE;
  RECT src{source_rect->left, source_rect->top, source_rect->right, source_rect->bottom};
  LONG sw = src.right - src.left, sh = src.bottom - src.top;
  LONG dw = target_rect->right - target_rect->left, dh = target_rect->bottom - target_rect->top;
  if (sw == 0 || sh == 0 || dw == 0 || dh == 0) return TRUE;
  RECT area{std::min(src.left, src.right), std::min(src.top, src.bottom), std::max(src.left, src.right),
            std::max(src.top, src.bottom)};
  SourceCanvas from(TranslatedCopy(*s, xlate, t->colors, area, *t->bitmap->surface));
  HDC canvas = t->Canvas();
  RECT r{std::min(target_rect->left, target_rect->right), std::min(target_rect->top, target_rect->bottom),
         std::max(target_rect->left, target_rect->right), std::max(target_rect->top, target_rect->bottom)};
  lumaro::gdi::Region visible = VisibleArea(lumaro::gdi::Region::FromRect(r.left, r.top, r.right, r.bottom), clip, *t);
  lumaro::gdi::DcState* dc = canvas ? PrepareCanvas(*t, canvas, visible, nullptr, nullptr) : nullptr;
  if (!dc) return FALSE;
  dc->stretch_mode = mode >= BLACKONWHITE && mode <= HALFTONE ? static_cast<int>(mode) : COLORONCOLOR;
  // A target rectangle that runs backwards mirrors: the memory DC's negative
  // extents include their corner pixel, so they start one pixel in.
  LONG x = dw < 0 ? target_rect->left - 1 : target_rect->left, y = dh < 0 ? target_rect->top - 1 : target_rect->top;
  BOOL ok = StretchBlt(canvas, x, y, dw, dh, from.Dc(), sw < 0 ? area.right - area.left : 0,
                       sh < 0 ? area.bottom - area.top : 0, sw, sh, SRCCOPY);
  ++t->so.iUniq;
  return ok;
}
