// The objects' geometry: handles and their cursors, hit tests, moving and
// resizing, intersection with a rectangle, scaling between zooms, outline
// and colours, clones, and the polygon's points.
#include <algorithm>

#include "platform/paint/cursors.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/drawobj/drawobj.h"
#include "viewer/docscope/views/viewr_view.h"

// Gives the drawing tools one way to grab, move and reshape any object. Handles are numbered from
// 1: HitTest turns a point into a handle number, and that number goes back into GetHandle,
// GetHandleCursor and MoveHandleTo. The base class works on the box m_position alone, lines pass
// their second handle on as the box's fifth, and polygons keep their own points and derive the box
// from them. Changes reach the views through Invalidate or InvalidateIn, and the document through
// Modified.
IMPLEMENT_DYNCREATE(CDrawObj, CObject)
IMPLEMENT_DYNCREATE(CDrawRect, CDrawObj)
IMPLEMENT_DYNCREATE(CDrawPoly, CDrawObj)

namespace {

// coordinate x factor + 0.5, truncated toward zero.
LONG ScaledCoordinate(LONG v, float factor) { return static_cast<LONG>(static_cast<float>(v) * factor + 0.5f); }

CRect Normalized(CRect r) {
  r.NormalizeRect();
  return r;
}

// Both rectangles must be normalized. The comparisons are strict, so rectangles that only share an
// edge do not overlap.
bool Overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether any part of `rect` lies in the polygon (alternate fill).
BOOL RectMeetsPolygon(const POINT* points, int count, const CRect& rect) {
  // Fewer than three points enclose no area, so no region is made for them.
  if (count < 3) return FALSE;
  HRGN region = CreatePolygonRgn(points, count, ALTERNATE);
  if (!region) return FALSE;
  const RECT r = rect;
  const BOOL in = RectInRegion(region, &r);
  DeleteObject(region);
  return in;
}

}  // namespace

// ----- CDrawObj

int CDrawObj::GetHandleCount() { return 8; }

// The numbers run clockwise from the top left corner, odd for corners and even for edge middles; a
// number outside 2 to 8 gives the top left. For a box from (0, 0) to (100, 50), handle 4 is (100,
// 25).
CPoint CDrawObj::GetHandle(int n) {
  const CRect& r = m_position;
  const LONG mid_x = r.left + (r.right - r.left) / 2, mid_y = r.top + (r.bottom - r.top) / 2;
  switch (n) {
    case 2: return CPoint(mid_x, r.top);
    case 3: return CPoint(r.right, r.top);
    case 4: return CPoint(r.right, mid_y);
    case 5: return CPoint(r.right, r.bottom);
    case 6: return CPoint(mid_x, r.bottom);
    case 7: return CPoint(r.left, r.bottom);
    case 8: return CPoint(r.left, mid_y);
    default: return CPoint(r.left, r.top);
  }
}

// Opposite handles share a cursor: 2 with 6, 3 with 7, 4 with 8, and 1 with 5 through the default.
HCURSOR CDrawObj::GetHandleCursor(int n) {
  LPCSTR id = IDC_SIZENWSE;
  switch (n) {
    case 2:
    case 6: id = IDC_SIZENS; break;
    case 3:
    case 7: id = IDC_SIZENESW; break;
    case 4:
    case 8: id = IDC_SIZEWE; break;
    default: break;
  }
  return LoadCursor(HINSTANCE(), id);
}

void CDrawObj::Modified() {
  if (m_pDocument) m_pDocument->SetModified(TRUE);
}

void CDrawObj::Invalidate() {
  if (m_pDocument) m_pDocument->UpdateAllViews(nullptr, docscope::kHintObject, this);
}

// Given a view, only that view is told; without one, the document tells all its views.
void CDrawObj::InvalidateIn(CViewrView* view) {
  if (view) view->InvalidateObject(this);
  else Invalidate();
}

// With update FALSE the colour is stored without a redraw or a modified mark, which leaves both to
// the caller.
void CDrawObj::SetLineColor(COLORREF color, BOOL update) {
  m_logpen.lopnColor = color;
  if (!update) return;
  Invalidate();
  Modified();
}

void CDrawObj::SetFillColor(COLORREF color, BOOL update) {
  m_logbrush.lbColor = color;
  if (!update) return;
  Invalidate();
  Modified();
}

void CDrawObj::SetBorder(int border) {
  m_bPen = border != 0;
  // Border 1 makes the pen 2 wide and any other nonzero border 4. Border 0 turns the pen off but
  // keeps its width.
  if (border != 0) SetLineWidth(border == 1 ? 2 : 4);
  m_nBorder = border;
}

void CDrawObj::DrawTracker(CDC* dc, int state) {
  if (state != 1 && state != 2) return;
  for (int n = 1; n <= GetHandleCount(); ++n) {
    const CPoint h = GetHandle(n);
    const RECT square{h.x - 3, h.y - 3, h.x + 4, h.y + 4};
    // Inverting is its own undo: drawing the tracker a second time at the same place removes it.
    // RECT excludes its right and bottom edges, so a handle at x = 10 covers pixels 7 to 13.
    InvertRect(dc->m_hDC, &square);
  }
}

void CDrawObj::MoveTo(const CRect& position, CViewrView* view) {
  if (position == m_position) return;
  // Invalidated before and after the change, so that both the place left and the place taken are
  // redrawn.
  InvalidateIn(view);
  m_position = position;
  InvalidateIn(view);
  Modified();
}

CRect CDrawObj::HandleArea(int n, CViewrView* view) {
  CPoint h = GetHandle(n);
  if (!view) return CRect(h.x - 3, h.y - 3, h.x + 3, h.y + 3);
  // The square is built in client pixels and turned back into document units, so a handle is as
  // easy to hit at any zoom.
  h = view->DocToClient(h);
  return view->ClientToDocRect(CRect(h.x - 3, h.y - 3, h.x + 3, h.y + 3));
}

// An unselected object answers only 1 or 0, for inside its box or not; a selected one answers with
// the number of the handle hit, or 0 even when the point is inside the box.
int CDrawObj::HitTest(CPoint p, CViewrView* view, BOOL selected) {
  const auto inside = [&p](const CRect& r) { return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom; };
  if (!selected) return inside(m_position) ? 1 : 0;
  // On a small box the handle areas overlap, and the lowest number wins.
  for (int n = 1; n <= GetHandleCount(); ++n)
    if (inside(HandleArea(n, view))) return n;
  return 0;
}

BOOL CDrawObj::Intersects(const CRect& rect) { return Overlap(Normalized(m_position), Normalized(rect)); }

// Each handle moves only the edges it lies on, and crossed edges are not swapped: handle 1 of a
// box from x = 10 to 20, dragged to x = 30, leaves left 30 and right 20. Code that needs ordered
// edges has to normalize a copy.
void CDrawObj::MoveHandleTo(int n, CPoint p, CViewrView* view) {
  CRect r = m_position;
  switch (n) {
    case 2: r.top = p.y; break;
    case 3: r.right = p.x, r.top = p.y; break;
    case 4: r.right = p.x; break;
    case 5: r.right = p.x, r.bottom = p.y; break;
    case 6: r.bottom = p.y; break;
    case 7: r.left = p.x, r.bottom = p.y; break;
    case 8: r.left = p.x; break;
    default: r.left = p.x, r.top = p.y; break;
  }
  MoveTo(r, view);
}

// Copies pen and brush only; each Clone adds what its own class needs.
void CDrawObj::CopyLookTo(CDrawObj* clone) const {
  clone->m_bPen = m_bPen;
  clone->m_logpen = m_logpen;
  clone->m_bBrush = m_bBrush;
  clone->m_logbrush = m_logbrush;
}

CDrawObj* CDrawObj::Clone(CViewrDoc* doc) {
  auto* clone = new CDrawObj(m_position);
  CopyLookTo(clone);
  if (doc) doc->AddObject(clone);
  return clone;
}

void CDrawObj::ScaleRect(CRect& rect) {
  rect.left = ScaledCoordinate(rect.left, m_fRenderScale);
  rect.top = ScaledCoordinate(rect.top, m_fRenderScale);
  rect.right = ScaledCoordinate(rect.right, m_fRenderScale);
  rect.bottom = ScaledCoordinate(rect.bottom, m_fRenderScale);
}

void CDrawObj::SetScale(float new_scale, float old_scale) {
  // The caller's old scale counts only when the new one is already the object's.
  if (new_scale != m_fScale) old_scale = m_fScale;
  // Coordinates grow as the scale shrinks. Going from scale 1 to 0.5 gives f = 2, so a coordinate
  // of 30 becomes 60.
  const float f = old_scale / new_scale;
  m_position = CRect(ScaledCoordinate(m_position.left, f), ScaledCoordinate(m_position.top, f),
                     ScaledCoordinate(m_position.right, f), ScaledCoordinate(m_position.bottom, f));
  m_fRenderScale = m_fScale = new_scale;
}

// ----- CDrawRect: a line has two handles, its end acting as handle 5.

int CDrawRect::GetHandleCount() { return IsLine() ? 2 : CDrawObj::GetHandleCount(); }

CPoint CDrawRect::GetHandle(int n) { return CDrawObj::GetHandle(IsLine() && n == 2 ? 5 : n); }

HCURSOR CDrawRect::GetHandleCursor(int n) { return CDrawObj::GetHandleCursor(IsLine() && n == 2 ? 5 : n); }

void CDrawRect::MoveHandleTo(int n, CPoint p, CViewrView* view) {
  CDrawObj::MoveHandleTo(IsLine() && n == 2 ? 5 : n, p, view);
}

void CDrawRect::SetBorder(int border) {
  // A line's pen width is its own thickness, not an outline, so the width set by the base is put
  // back.
  const LOGPEN kept = m_logpen;
  CDrawObj::SetBorder(border);
  if (IsLine()) m_logpen.lopnWidth = kept.lopnWidth;
}

BOOL CDrawRect::Intersects(const CRect& rect) {
  const CRect probe = Normalized(rect);
  CRect mine = Normalized(m_position);
  // An upright or level line has a box with no width or no height; growing it by 2 gives the
  // overlap test something to meet.
  mine.InflateRect(2, 2);
  if (!Overlap(mine, probe)) return FALSE;
  switch (m_nShape) {
    case kDrawLine: {
      // Half the band's thickness: a pen width of 1 gives (1 + 5) / 2 = 3, which makes a thin line
      // easier to catch.
      const LONG b = (m_logpen.lopnWidth.x + 5) / 2, c = (m_logpen.lopnWidth.y + 5) / 2;
      // The signs turn the corner offsets across the line whichever way it runs. With b = c = 3, a
      // line from (0, 0) to (100, 50) gets the corners (-3, 3), (3, -3), (103, 47) and (97, 53).
      const LONG sx = m_position.left < m_position.right ? 1 : -1, sy = m_position.top < m_position.bottom ? 1 : -1;
      const CPoint s(m_position.left, m_position.top), e(m_position.right, m_position.bottom);
      const POINT corners[4] = {{s.x - b * sx, s.y + c * sy},
                                {s.x + b * sx, s.y - c * sy},
                                {e.x + b * sx, e.y - c * sy},
                                {e.x - b * sx, e.y + c * sy}};
      return RectMeetsPolygon(corners, 4, probe);
    }
    case kDrawHighlight:
    case kDrawRectangle: return TRUE;
    default: return FALSE;
  }
}

// The caller creates the object of its own class, and this adds the look and shape and puts it on
// the document, if there is one. The text classes clone through it too.
CDrawObj* CDrawRect::FinishClone(CDrawRect* clone, CViewrDoc* doc) const {
  CopyLookTo(clone);
  clone->m_nShape = m_nShape;
  clone->m_roundness = m_roundness;
  if (doc) doc->AddObject(clone);
  return clone;
}

CDrawObj* CDrawRect::Clone(CViewrDoc* doc) { return FinishClone(new CDrawRect(m_position), doc); }

// ----- CDrawPoly

CPoint CDrawPoly::GetHandle(int n) {
  // Handle n is point n - 1 of the polygon; other numbers fall back to the box.
  if (n < 1 || n > m_nPoints) return CDrawObj::GetHandle(n);
  return CPoint(m_points[static_cast<size_t>(n - 1)].x, m_points[static_cast<size_t>(n - 1)].y);
}

HCURSOR CDrawPoly::GetHandleCursor(int) { return LoadCursor(HINSTANCE(), IDC_ARROW); }

void CDrawPoly::MoveTo(const CRect& position, CViewrView* view) {
  if (position == m_position) return;
  // Taken before the base stores the new position. Only the shift of the top left corner counts
  // here, as a move does not resize the points.
  const LONG dx = position.left - m_position.left, dy = position.top - m_position.top;
  for (int i = 0; i < m_nPoints; ++i) {
    m_points[static_cast<size_t>(i)].x += dx;
    m_points[static_cast<size_t>(i)].y += dy;
  }
  CDrawObj::MoveTo(position, view);
}

BOOL CDrawPoly::Intersects(const CRect& rect) { return RectMeetsPolygon(m_points.data(), m_nPoints, Normalized(rect)); }

void CDrawPoly::MoveHandleTo(int n, CPoint p, CViewrView* view) {
  if (n < 1 || n > m_nPoints) return;
  POINT& at = m_points[static_cast<size_t>(n - 1)];
  if (at.x == p.x && at.y == p.y) return;
  at = POINT{p.x, p.y};
  RecalcBounds(view);
  // A point moved within the old bounds leaves the box unchanged, and RecalcBounds then
  // invalidates nothing, so the redraw is asked for here.
  InvalidateIn(view);
  Modified();
}

CDrawObj* CDrawPoly::Clone(CViewrDoc* doc) {
  auto* clone = new CDrawPoly(m_position);
  CopyLookTo(clone);
  // AddPoint compares the two counts to decide when to grow the vector, so counts and vector must
  // be copied together.
  clone->m_nPoints = m_nPoints;
  clone->m_nAllocPoints = m_nAllocPoints;
  clone->m_points = m_points;
  if (doc) doc->AddObject(clone);
  return clone;
}

void CDrawPoly::SetScale(float new_scale, float old_scale) {
  // The points need the object's old scale, so they are converted before the base call overwrites
  // m_fScale.
  const float f = (new_scale != m_fScale ? m_fScale : old_scale) / new_scale;
  for (int i = 0; i < m_nPoints; ++i) {
    POINT& p = m_points[static_cast<size_t>(i)];
    p = POINT{ScaledCoordinate(p.x, f), ScaledCoordinate(p.y, f)};
  }
  CDrawObj::SetScale(new_scale, old_scale);
}

void CDrawPoly::AddPoint(CPoint p, CViewrView* view) {
  // Storage grows ten points at a time, so m_points may be longer than the polygon; only the first
  // m_nPoints entries count.
  if (m_nPoints == m_nAllocPoints) {
    m_nAllocPoints += 10;
    m_points.resize(static_cast<size_t>(m_nAllocPoints));
  }
  if (m_nPoints > 0) {
    const POINT& last = m_points[static_cast<size_t>(m_nPoints - 1)];
    // A point equal to the last one is dropped without marking the document modified.
    if (last.x == p.x && last.y == p.y) return;
  }
  m_points[static_cast<size_t>(m_nPoints++)] = POINT{p.x, p.y};
  if (!RecalcBounds(view)) {
    InvalidateIn(view);
  }
  Modified();
}

// TRUE means the box changed and both its old and new areas were invalidated; on FALSE the caller
// has to ask for any redraw itself.
BOOL CDrawPoly::RecalcBounds(CViewrView* view) {
  if (m_nPoints == 0) return FALSE;
  CRect bounds(m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y);
  for (int i = 1; i < m_nPoints; ++i) {
    const POINT& p = m_points[static_cast<size_t>(i)];
    bounds.left = std::min(bounds.left, p.x);
    bounds.top = std::min(bounds.top, p.y);
    bounds.right = std::max(bounds.right, p.x);
    bounds.bottom = std::max(bounds.bottom, p.y);
  }
  if (bounds == m_position) return FALSE;
  InvalidateIn(view);
  m_position = bounds;
  InvalidateIn(view);
  return TRUE;
}
