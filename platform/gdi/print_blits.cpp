// Blits and rectangle fills on a printer DC: PatBlt, BitBlt, StretchBlt (and
// the DIB calls that draw through them), FillRect, FrameRect, DrawFocusRect
// and FillRgn become DrvCopyBits, DrvStretchBlt, DrvBitBlt or DrvPaint.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/print_convert.h"
#include "platform/gdi/scan_shapes.h"

namespace lumaro::gdi {
namespace {

bool UsesSource(uint8_t code) { return ((code >> 2) ^ code) & 0x33; }
bool UsesPattern(uint8_t code) { return ((code >> 4) ^ code) & 0x0F; }

RECT DeviceRect(const DcState& dc, const RECT& r) {
  Painter painter(const_cast<DcState&>(dc));
  POINT a = painter.ToSurface(r.left, r.top), b = painter.ToSurface(r.right, r.bottom);
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A blit's brush: the memory DC draws a missing brush's pattern as black.
ddi::BrushSpec BlitBrush(const DcState& dc) {
  ddi::BrushSpec wanted = SpecOf(dc, dc.brush.get());
  return wanted.kind == ddi::BrushSpec::Kind::None ? SolidSpec(RGB(0, 0, 0)) : wanted;
}

// The colours a source's indexes draw in on this DC (a one-bit source: the
// text and background colours).
void SetSourceColours(const DcState& dc, const Surface& from, ddi::SourceImage& image) {
  if (from.BitsPerPixel() == 1) {
    image.colors = {ResolveColor(dc, dc.text_color), ResolveColor(dc, dc.bk_color)};
  } else if (from.BitsPerPixel() <= 8) {
    for (const RGBQUAD& q : from.Colors()) image.colors.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
  }
}

// A copy of part of a source bitmap in its own format, with its colours on this DC.
std::shared_ptr<ddi::SourceImage> CopySource(const DcState& dc, const Surface& from, RECT area) {
  auto image = std::make_shared<ddi::SourceImage>();
  int w = area.right - area.left, h = area.bottom - area.top;
  image->pixels = std::make_shared<Surface>(w, h, from.BitsPerPixel(), false, from.Colors());
  if (from.BitsPerPixel() == 16 || from.BitsPerPixel() == 32) image->pixels->SetMasks(from.Mask(0), from.Mask(1), from.Mask(2));
  Surface& to = *image->pixels;
  int bytes = from.BitsPerPixel() / 8;
  for (int y = 0; y < h; ++y) {
    if (bytes > 0) {
      std::memcpy(to.Row(y), from.Row(area.top + y) + static_cast<size_t>(area.left) * bytes, static_cast<size_t>(w) * bytes);
    } else if (area.left * from.BitsPerPixel() % 8 == 0) {
      // Whole bytes, the bits past the last pixel left clear.
      const int bits = w * from.BitsPerPixel();
      uint8_t* row = to.Row(y);
      std::memcpy(row, from.Row(area.top + y) + static_cast<size_t>(area.left) * from.BitsPerPixel() / 8,
                  static_cast<size_t>((bits + 7) / 8));
      if (bits % 8) row[bits / 8] &= static_cast<uint8_t>(0xFF00 >> (bits % 8));
    } else {
      for (int x = 0; x < w; ++x) to.SetRaw(x, y, from.GetRaw(area.left + x, area.top + y));
    }
  }
  SetSourceColours(dc, from, *image);
  return image;
}

// The columns (or rows) of [from, to) of a stretched target whose sampled
// source pixel lies in [0, limit): the memory DC leaves the others alone.
std::pair<int, int> Sampled(int target, int source, int origin, int limit, bool mirror, int from, int to) {
  int first = target, last = -1;
  for (int i = from; i < to; ++i) {
    int j = mirror ? target - 1 - i : i;
    int s = static_cast<int>(static_cast<long long>(j) * source / target) + origin;
    if (s >= 0 && s < limit) {
      first = std::min(first, i);
      last = std::max(last, i);
    }
  }
  return {first, last + 1};
}

void SubmitBlit(DcState& dc, ddi::EngineDevice& device, std::unique_ptr<ddi::BlitOperation> blit) {
  Submit(dc, device, std::move(blit));
}

// A brush filling a rectangle's `area` (already cut to the clip; `whole`
// before it): a blit, or, for a hatch in the transparent mode, whose gaps a
// blit would paint, a paint.
void SubmitFill(DcState& dc, ddi::EngineDevice& device, const RECT& target, const Region& area, const Region& whole,
                const ddi::BrushSpec& brush) {
  if (brush.kind == ddi::BrushSpec::Kind::Hatch && dc.bk_mode != OPAQUE) {
    auto paint = std::make_unique<ddi::PaintOperation>();
    paint->area = area;
    paint->clipped = !(area == whole);
    paint->brush = brush;
    paint->brush_origin = dc.brush_org;
    paint->mix = FillMix(dc, brush, R2_COPYPEN);
    Submit(dc, device, std::move(paint));
    return;
  }
  auto blit = std::make_unique<ddi::BlitOperation>();
  blit->target = target;
  blit->brush = brush;
  blit->brush_origin = dc.brush_org;
  blit->rop4 = 0xF0F0;  // PATCOPY
  blit->clip = area;
  Submit(dc, device, std::move(blit));
}

}  // namespace

BOOL PrintBlit(DcState& dc, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
               int sheight, DWORD rop) {
  if (DrawingRefused(dc)) return FALSE;
  ddi::EngineDevice* device = DeviceOf(dc);
  uint8_t code = static_cast<uint8_t>(rop >> 16);
  Painter painter(dc);
  POINT p0 = painter.ToSurface(x, y);
  // Under a world transform the extent scales with it (both corners are mapped).
  if (dc.Transformed()) {
    POINT p1 = painter.ToSurface(x + width, y + height);
    width = p1.x - p0.x;
    height = p1.y - p0.y;
  }
  // A negative extent runs back from the corner pixel, which it includes.
  RECT target{width < 0 ? p0.x + width + 1 : p0.x, height < 0 ? p0.y + height + 1 : p0.y,
              width < 0 ? p0.x + 1 : p0.x + width, height < 0 ? p0.y + 1 : p0.y + height};
  int dw = target.right - target.left, dh = target.bottom - target.top;
  auto blit = std::make_unique<ddi::BlitOperation>();
  blit->target = target;
  blit->rop4 = static_cast<ROP4>(code) | (static_cast<ROP4>(code) << 8);
  blit->brush_origin = dc.brush_org;
  if (UsesPattern(code)) blit->brush = BlitBrush(dc);
  if (!UsesSource(code)) {
    if (dw <= 0 || dh <= 0 || !device) return TRUE;
    blit->clip = PageClip(dc, *device);
    SubmitBlit(dc, *device, std::move(blit));
    return TRUE;
  }
  auto src = FindDc(source);
  if (!src || !src->bitmap || src->printer) return FALSE;
  if (dw <= 0 || dh <= 0 || !device) return TRUE;
  const Surface& from = *src->bitmap->surface;
  Painter source_painter(*src);
  POINT origin = source_painter.ToSurface(sx, sy);
  int sw = swidth, sh = sheight;
  if (sw < 0) {
    origin.x += sw;
    sw = -sw;
  }
  if (sh < 0) {
    origin.y += sh;
    sh = -sh;
  }
  if (sw == 0 || sh == 0) return TRUE;
  bool mirror_x = (width < 0) != (swidth < 0), mirror_y = (height < 0) != (sheight < 0);
  bool inside = origin.x >= 0 && origin.y >= 0 && origin.x + sw <= from.Width() && origin.y + sh <= from.Height();
  bool one_to_one = sw == dw && sh == dh;
  blit->clip = PageClip(dc, *device);
  // The part of the target the clip on the page can show: nothing is sized
  // beyond it. A stretch reaching off the page is drawn here first for a
  // driver that stretches itself, as it is handed only destinations on its
  // page.
  RECT visible = blit->clip.Box(), page = PageRect(*device);
  RECT shown{std::max(target.left, visible.left), std::max(target.top, visible.top),
             std::min(target.right, visible.right), std::min(target.bottom, visible.bottom)};
  if (blit->clip.Empty() || shown.right <= shown.left || shown.bottom <= shown.top) return TRUE;
  bool on_page = target.left >= page.left && target.top >= page.top && target.right <= page.right &&
                 target.bottom <= page.bottom;
  // The engine's own stretch (for a driver that does not hook it) cuts a
  // destination reaching off the page as a memory DC does.
  const bool engine_stretches = !(device->Hooks() & HOOK_STRETCHBLT);
  if (!mirror_x && !mirror_y && inside && (one_to_one || (code == 0xCC && (on_page || engine_stretches)))) {
    blit->kind = !one_to_one ? ddi::BlitOperation::Kind::Stretch
                 : code == 0xCC ? ddi::BlitOperation::Kind::Copy
                                : ddi::BlitOperation::Kind::Bit;
    // A page drawn as its calls come (not banded) by the engine itself reads
    // the source in place: nothing keeps it past this call, and no driver
    // sees the whole bitmap. Otherwise the journal keeps a copy.
    const FLONG hook = blit->kind == ddi::BlitOperation::Kind::Stretch ? HOOK_STRETCHBLT
                       : blit->kind == ddi::BlitOperation::Kind::Copy  ? HOOK_COPYBITS
                                                                       : HOOK_BITBLT;
    POINT from_corner{0, 0};
    if (!device->Banding() && !(device->Hooks() & hook)) {
      auto image = std::make_shared<ddi::SourceImage>();
      image->pixels = src->bitmap->surface;
      SetSourceColours(dc, from, *image);
      blit->source = std::move(image);
      from_corner = origin;
    } else {
      blit->source = CopySource(dc, from, RECT{origin.x, origin.y, origin.x + sw, origin.y + sh});
    }
    if (one_to_one) {
      blit->source_point = from_corner;
    } else {
      blit->source_rect = RECT{from_corner.x, from_corner.y, from_corner.x + sw, from_corner.y + sh};
      blit->stretch_mode = static_cast<ULONG>(dc.stretch_mode);
    }
    SubmitBlit(dc, *device, std::move(blit));
    return TRUE;
  }
  // Stretched with a raster operation, mirrored, reaching past its source or
  // off the page: the engine stretches the source first, with the memory DC's
  // own blit, into the part of the target the page shows, and hands that on
  // one to one.
  const int ox = shown.left - target.left, oy = shown.top - target.top;
  auto image = std::make_shared<ddi::SourceImage>();
  image->pixels = std::make_shared<Surface>(shown.right - shown.left, shown.bottom - shown.top, 24, false);
  {
    auto temp = std::make_shared<BitmapObject>(image->pixels);
    HBITMAP handle = HandleCast<HBITMAP>(AddObject(temp));
    HDC scratch = CreateCompatibleDC(nullptr);
    SelectObject(scratch, handle);
    if (auto s = FindDc(scratch)) {
      s->text_color = ResolveColor(dc, dc.text_color);
      s->bk_color = ResolveColor(dc, dc.bk_color);
      s->stretch_mode = dc.stretch_mode;
    }
    StretchBlt(scratch, (width < 0 ? dw - 1 : 0) - ox, (height < 0 ? dh - 1 : 0) - oy, width < 0 ? -dw : dw,
               height < 0 ? -dh : dh, source, sx, sy, swidth, sheight, SRCCOPY);
    DeleteDC(scratch);
    DeleteObject(handle);
  }
  auto [x0, x1] = Sampled(dw, sw, origin.x, from.Width(), mirror_x, ox, shown.right - target.left);
  auto [y0, y1] = Sampled(dh, sh, origin.y, from.Height(), mirror_y, oy, shown.bottom - target.top);
  Region covered = Region::FromRect(target.left + x0, target.top + y0, target.left + x1, target.top + y1);
  blit->clip = Region::Combine(blit->clip, covered, Region::Op::And);
  blit->target = shown;
  blit->source = image;
  blit->kind = code == 0xCC ? ddi::BlitOperation::Kind::Copy : ddi::BlitOperation::Kind::Bit;
  SubmitBlit(dc, *device, std::move(blit));
  return TRUE;
}

BOOL PrintFillRect(DcState& dc, const RECT& rect, const BrushObject& brush) {
  if (DrawingRefused(dc)) return FALSE;
  ddi::EngineDevice* device = DeviceOf(dc);
  ddi::BrushSpec wanted = SpecOf(dc, &brush);
  if (!device || wanted.kind == ddi::BrushSpec::Kind::None) return TRUE;
  RECT r = DeviceRect(dc, rect);
  Region whole = Region::FromRect(r.left, r.top, r.right, r.bottom);
  SubmitFill(dc, *device, r, Region::Combine(whole, PageClip(dc, *device), Region::Op::And), whole, wanted);
  return TRUE;
}

BOOL PrintFrameRect(DcState& dc, const RECT& rect, const BrushObject& brush) {
  if (DrawingRefused(dc)) return FALSE;
  ddi::EngineDevice* device = DeviceOf(dc);
  ddi::BrushSpec wanted = SpecOf(dc, &brush);
  if (!device || wanted.kind == ddi::BrushSpec::Kind::None) return TRUE;
  RECT r = DeviceRect(dc, rect);
  Region frame = Region::Combine(Region::FromRect(r.left, r.top, r.right, r.bottom),
                                 Region::FromRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), Region::Op::Diff);
  SubmitFill(dc, *device, r, Region::Combine(PageClip(dc, *device), frame, Region::Op::And), frame, wanted);
  return TRUE;
}

BOOL PrintFocusRect(DcState& dc, const RECT& rect) {
  if (DrawingRefused(dc)) return FALSE;
  ddi::EngineDevice* device = DeviceOf(dc);
  RECT r = DeviceRect(dc, rect);
  if (!device || r.right <= r.left || r.bottom <= r.top) return TRUE;
  // The memory DC's dots: every other pixel of the frame, those with x + y even.
  RowSpans rows;
  for (int y = r.top; y < r.bottom; ++y) {
    std::vector<std::pair<int, int>> row;
    bool edge = y == r.top || y == r.bottom - 1;
    for (int x = r.left; x < r.right; ++x)
      if ((edge || x == r.left || x == r.right - 1) && ((x + y) & 1) == 0) row.emplace_back(x, x + 1);
    rows.push_back(std::move(row));
  }
  auto blit = std::make_unique<ddi::BlitOperation>();
  blit->target = r;
  blit->rop4 = 0x5555;  // DSTINVERT
  blit->clip = Region::Combine(PageClip(dc, *device), Region::FromRowSpans(r.top, rows), Region::Op::And);
  Submit(dc, *device, std::move(blit));
  return TRUE;
}

BOOL PrintFillRegion(DcState& dc, const Region& region, const BrushObject& brush) {
  if (DrawingRefused(dc)) return FALSE;
  ddi::EngineDevice* device = DeviceOf(dc);
  ddi::BrushSpec wanted = SpecOf(dc, &brush);
  if (!device || wanted.kind == ddi::BrushSpec::Kind::None) return TRUE;
  auto paint = std::make_unique<ddi::PaintOperation>();
  paint->area = Region::Combine(region, PageClip(dc, *device), Region::Op::And);
  paint->clipped = !(paint->area == region);
  paint->brush = wanted;
  paint->brush_origin = dc.brush_org;
  paint->mix = FillMix(dc, wanted, R2_COPYPEN);
  if (!paint->area.Empty()) Submit(dc, *device, std::move(paint));
  return TRUE;
}

}  // namespace lumaro::gdi
