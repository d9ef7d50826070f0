// Region objects and the clip region of a DC.
#include <algorithm>
#include <optional>

#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/printer_dc.h"
#include "platform/gdi/scan_shapes.h"

using namespace lumaro::gdi;

namespace {

// The handle refers to a shared object, so later calls can replace the region inside it while the
// handle stays the same.
HRGN AddRegion(Region region) {
  auto object = std::make_shared<RegionObject>();
  object->region = std::move(region);
  return HandleCast<HRGN>(AddObject(object));
}

std::shared_ptr<RegionObject> FindRegion(HRGN rgn) { return FindAs<RegionObject>(rgn, ObjectKind::Region); }

// Corners may come in any order: (10,10,0,0) gives the same region as (0,0,10,10). Zero width or
// height gives an empty region.
Region RectRegion(int left, int top, int right, int bottom) {
  return Region::FromRect(std::min(left, right), std::min(top, bottom), std::max(left, right),
                          std::max(top, bottom));
}

// Logical to device coordinates of a DC (no scaling: only the origins).
POINT DeviceOffset(const DcState& dc) {
  // Added to a logical coordinate to get a device one: with viewport origin 30 and window origin
  // 10, logical 5 is device 25.
  return POINT{dc.viewport_org.x - dc.window_org.x, dc.viewport_org.y - dc.window_org.y};
}

// The region drawing is limited to, in device coordinates: the DC's clip
// region, cut to the visible region and the bitmap.
Region DeviceClip(const DcState& dc) {
  // Stays empty when the DC has neither a bitmap nor a printer device, and the intersections below
  // then leave it empty.
  Region r;
  if (dc.bitmap) {
    const Surface& s = *dc.bitmap->surface;
    // surface_origin is where device (0,0) lies on the surface, so a surface 100 wide with origin
    // 20 spans device x from -20 to 80.
    r = Region::FromRect(-dc.surface_origin.x, -dc.surface_origin.y, s.Width() - dc.surface_origin.x,
                         s.Height() - dc.surface_origin.y);
  } else if (auto* device = DeviceOf(dc)) {
    r = Region::FromRect(0, 0, device->Page().cx, device->Page().cy);  // a printer DC: its page
  }
  if (dc.visible) r = Region::Combine(r, *dc.visible, Region::Op::And);
  if (dc.clip) r = Region::Combine(r, *dc.clip, Region::Op::And);
  return r;
}

int ClipResult(const DcState& dc) { return DeviceClip(dc).Complexity(); }

// DeviceClip's box when the bitmap, the visible region and the clip are all
// rectangles, which their intersection is too: without building the region
// (a window painted a row at a time asks for it every row). Nullopt when a
// part is of another shape, or for a DC without a bitmap.
std::optional<RECT> RectangularDeviceClip(const DcState& dc) {
  if (!dc.bitmap) return std::nullopt;
  const Surface& s = *dc.bitmap->surface;
  RECT r{-dc.surface_origin.x, -dc.surface_origin.y, s.Width() - dc.surface_origin.x,
         s.Height() - dc.surface_origin.y};
  for (const std::optional<Region>* part : {&dc.visible, &dc.clip}) {
    if (!*part) continue;
    // An empty part passes this test; its box is all zeros, which makes the intersection below
    // empty as well.
    if ((*part)->Complexity() == COMPLEXREGION) return std::nullopt;
    const RECT b = (*part)->Box();
    r = RECT{std::max(r.left, b.left), std::max(r.top, b.top), std::min(r.right, b.right), std::min(r.bottom, b.bottom)};
  }
  // An empty result is reduced to zeros, so callers can recognise it by right == left alone.
  if (r.right <= r.left || r.bottom <= r.top) return RECT{0, 0, 0, 0};
  return r;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) { return AddRegion(RectRegion(left, top, right, bottom)); }

HRGN CreateRectRgnIndirect(const RECT* r) {
  if (!r) return nullptr;
  return CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return AddRegion(Region::FromRowSpans(r.top, EllipseRows(r.left, r.top, r.right, r.bottom)));
}

HRGN CreateEllipticRgnIndirect(const RECT* r) {
  if (!r) return nullptr;
  return CreateEllipticRgn(r->left, r->top, r->right, r->bottom);
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fill_mode) {
  // Filled in by PolygonRows and used as the y of the first row in rows.
  int first = 0;
  RowSpans rows = PolygonRows(points, count, fill_mode, &first);
  return AddRegion(Region::FromRowSpans(first, rows));
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  auto r = FindRegion(rgn);
  if (!r) return FALSE;
  r->region = RectRegion(left, top, right, bottom);
  return TRUE;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  auto d = FindRegion(dest), ra = FindRegion(a);
  if (!d || !ra) return ERROR;
  // A copy never looks at b, so b need not be a valid handle in this mode.
  if (mode == RGN_COPY) {
    d->region = ra->region;
    return d->region.Complexity();
  }
  auto rb = FindRegion(b);
  if (!rb) return ERROR;
  Region::Op op;
  switch (mode) {
    case RGN_AND: op = Region::Op::And; break;
    case RGN_OR: op = Region::Op::Or; break;
    case RGN_XOR: op = Region::Op::Xor; break;
    case RGN_DIFF: op = Region::Op::Diff; break;
    default: return ERROR;
  }
  // Combine returns a new region before the assignment, so dest may be the same handle as a or b.
  d->region = Region::Combine(ra->region, rb->region, op);
  return d->region.Complexity();
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto ra = FindRegion(a), rb = FindRegion(b);
  if (!ra || !rb) return ERROR;
  // Comparing the stored bands is enough, because regions covering the same area are stored in the
  // same form.
  return ra->region == rb->region ? TRUE : FALSE;
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  auto r = FindRegion(rgn);
  if (!r) return ERROR;
  r->region.Offset(dx, dy);
  return r->region.Complexity();
}

int GetRgnBox(HRGN rgn, LPRECT box) {
  auto r = FindRegion(rgn);
  if (!r || !box) return ERROR;
  *box = r->region.Box();
  return r->region.Complexity();
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  auto r = FindRegion(rgn);
  return r && r->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
  auto r = FindRegion(rgn);
  if (!r || !rect) return FALSE;
  // Only shared area counts: a rectangle that merely touches the region's edge, or is empty, gives
  // FALSE.
  return r->region.Intersects(*rect) ? TRUE : FALSE;
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH hbrush) {
  auto dc = FindDc(hdc);
  auto r = FindRegion(rgn);
  auto brush = FindAs<BrushObject>(hbrush, ObjectKind::Brush);
  if (!dc || !r || !brush) return FALSE;
  Painter painter(*dc);
  // A copy is moved to surface coordinates; shifting the object itself would move the caller's
  // region with each fill.
  Region region = r->region;
  POINT o = painter.ToSurface(0, 0);
  region.Offset(o.x, o.y);
  // A printer DC leaves here, before the painter's Ok test and the span loop, which serve the
  // other DCs.
  if (dc->printer) return PrintFillRegion(*dc, region, *brush);
  if (!painter.Ok()) return FALSE;
  for (const auto& band : region.Bands())
    for (int y = band.top; y < band.bottom; ++y)
      for (auto [a, b] : band.spans) painter.FillSpan(y, a, b, *brush, R2_COPYPEN);
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN rgn) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  // Uses the brush currently selected in the DC; FillRgn checks the region and brush handles.
  return FillRgn(hdc, rgn, HandleCast<HBRUSH>(dc->brush_handle));
}

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
  auto dc = FindDc(hdc);
  if (!dc) return ERROR;
  if (!rgn) {
    if (mode != RGN_COPY) return ERROR;
    // A null region with RGN_COPY removes the clip, leaving only the limits of the visible region
    // and the surface or page.
    dc->clip.reset();
    return ClipResult(*dc);
  }
  auto r = FindRegion(rgn);
  if (!r) return ERROR;
  // The region is given in device coordinates, as Windows takes it.
  const Region& given = r->region;
  if (mode == RGN_COPY || !dc->clip) {
    if (mode == RGN_COPY || mode == RGN_AND || mode == RGN_OR) {
      dc->clip = given;
    } else {
      // Xor and difference need an area to start from. Without a clip that is all the DC can draw
      // on, so excluding a region leaves the rest of it.
      Region all = DeviceClip(*dc);
      dc->clip = Region::Combine(all, given, mode == RGN_DIFF ? Region::Op::Diff : Region::Op::Xor);
    }
    return ClipResult(*dc);
  }
  Region::Op op = mode == RGN_AND ? Region::Op::And : mode == RGN_OR ? Region::Op::Or
                  : mode == RGN_XOR ? Region::Op::Xor : Region::Op::Diff;
  // Combine builds its result from the old clip before the assignment replaces it.
  dc->clip = Region::Combine(*dc->clip, given, op);
  return ClipResult(*dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = FindDc(hdc);
  if (!dc) return ERROR;
  // The recorder is given the logical coordinates as the caller passed them, before the origins
  // are added.
  if (dc->recorder) RecordBox(*dc, emf::kIntersectClipRect, left, top, right, bottom);
  POINT o = DeviceOffset(*dc);
  Region r = RectRegion(left + o.x, top + o.y, right + o.x, bottom + o.y);
  // The clip is kept in device coordinates, so moving the origins later does not shift it. With no
  // clip yet the rectangle alone will do, since DeviceClip cuts it to the surface whenever it is
  // used.
  dc->clip = dc->clip ? Region::Combine(*dc->clip, r, Region::Op::And) : r;
  return ClipResult(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = FindDc(hdc);
  if (!dc) return ERROR;
  POINT o = DeviceOffset(*dc);
  Region r = RectRegion(left + o.x, top + o.y, right + o.x, bottom + o.y);
  // Unlike an intersection, a difference cannot start from nothing, so without a clip the
  // rectangle is cut out of the whole drawable area, which then becomes the stored clip.
  dc->clip = Region::Combine(dc->clip ? *dc->clip : DeviceClip(*dc), r, Region::Op::Diff);
  return ClipResult(*dc);
}

namespace {

// A box in MM_TEXT's logical coordinates in those of the DC's extents.
RECT InExtents(const DcState& dc, RECT box) {
  // In other mapping modes the origins alone relate device and logical coordinates, and the caller
  // has already taken them off.
  if (dc.map_mode != MM_ANISOTROPIC) return box;
  const auto scale = [](long v, long origin_out, long origin_in, long to, long from) {
    // With both origins 0, window extent 1000 and viewport extent 500, device 50 becomes 50 * 1000
    // / 500 = 100. The product is formed in long long so that large extents do not overflow it.
    return static_cast<LONG>(static_cast<long long>(v - origin_in) * to / from + origin_out);
  };
  const POINT w = dc.window_org, v = dc.viewport_org;
  const SIZE we = dc.window_ext, ve = dc.viewport_ext;
  // `box` is device less (viewport origin less window origin); back to device first.
  return RECT{scale(box.left + v.x - w.x, w.x, v.x, we.cx, ve.cx), scale(box.top + v.y - w.y, w.y, v.y, we.cy, ve.cy),
              scale(box.right + v.x - w.x, w.x, v.x, we.cx, ve.cx),
              scale(box.bottom + v.y - w.y, w.y, v.y, we.cy, ve.cy)};
}

}  // namespace

int GetClipBox(HDC hdc, LPRECT box) {
  auto dc = FindDc(hdc);
  if (!dc || !box) return ERROR;
  POINT o = DeviceOffset(*dc);
  if (std::optional<RECT> rect = RectangularDeviceClip(*dc)) {
    // This test relies on RectangularDeviceClip returning zeros for an empty clip; the box is then
    // given as zeros, not shifted by the origins.
    if (rect->right == rect->left) {
      *box = *rect;
      return NULLREGION;
    }
    *box = InExtents(*dc, RECT{rect->left - o.x, rect->top - o.y, rect->right - o.x, rect->bottom - o.y});
    return SIMPLEREGION;
  }
  // Reached for a clip of several spans or bands and for DCs without a bitmap, such as a printer
  // DC. Here the full region is built, and its complexity is the answer.
  Region r = DeviceClip(*dc);
  r.Offset(-o.x, -o.y);
  *box = InExtents(*dc, r.Box());
  return r.Complexity();
}

// Gives -1 for a bad handle, 0 when no clip is set, leaving rgn as it was, and 1 after copying the
// clip. The copy is in device coordinates and is not cut to the visible region or surface, unlike
// GetClipBox's answer.
int GetClipRgn(HDC hdc, HRGN rgn) {
  auto dc = FindDc(hdc);
  auto r = FindRegion(rgn);
  if (!dc || !r) return -1;
  if (!dc->clip) return 0;
  r->region = *dc->clip;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  POINT o = DeviceOffset(*dc);
  // The point is moved to device coordinates because DeviceClip works in them; a point off the
  // surface or page is not visible even without a clip.
  return DeviceClip(*dc).Contains(x + o.x, y + o.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  auto dc = FindDc(hdc);
  if (!dc || !rect) return FALSE;
  POINT o = DeviceOffset(*dc);
  RECT r{rect->left + o.x, rect->top + o.y, rect->right + o.x, rect->bottom + o.y};
  // TRUE as soon as part of the rectangle can be drawn on; it need not be wholly inside the clip.
  return DeviceClip(*dc).Intersects(r) ? TRUE : FALSE;
}
