// The image view's area selection: the rectangle drawn with the mouse, the
// page's region made from it, its moving outline, the size text, and the
// Select Area and Select Object tools.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/imagekit/edit_ops.h"
#include "platform/kernel/codepage.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/edit/edit_commands.h"
#include "viewer/docscope/edit/edit_ids.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/edit/tool_state.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_view.h"

using namespace docscope::edit;

namespace {

// One tool for the whole program: chosen in one view, it holds in all of them.
int tool_kind = kToolArea;

bool InputRefused() {
  CViewrApp* app = ViewrApp();
  return app && (app->m_bAdjustDialogOpen || app->m_bScanInProgress);
}

}  // namespace

namespace docscope::edit {
KitRegionTransform FrameTransform(const CViewrView* view, const KitBitmap* page) {
  // Image to client: the scroll sizes over the image's, less the scroll position.
  const CPoint scroll = view->GetScrollPosition();
  const CSize total = view->GetTotalSize();
  KitRegionTransform xform;
  // Each direction has its own scale. If a page 1000 wide is shown 2000 wide and scrolled by 300,
  // the scale is 2 and image column 200 lies at client x 400 - 300 = 100. The page must not be
  // null.
  xform.scale_x = static_cast<double>(total.cx) / page->width;
  xform.scale_y = static_cast<double>(total.cy) / page->height;
  xform.offset_x = -scroll.x;
  xform.offset_y = -scroll.y;
  return xform;
}
int CurrentTool() { return tool_kind; }
// Kinds outside 0 to 10 are brought to the nearest end, so 12 becomes 10.
void SetCurrentTool(int kind) { tool_kind = std::clamp(kind, 0, 10); }
}  // namespace docscope::edit

BOOL CViewrView::ImageHasRegion() const {
  const KitBitmap* bitmap = GetPageBitmap();
  return bitmap && KitHasRegion(bitmap) ? TRUE : FALSE;
}

CPoint CViewrView::ClientToDoc(CPoint point) {
  const CPoint scroll = GetScrollPosition();
  return CPoint(point.x + scroll.x, point.y + scroll.y);
}

CRect CViewrView::ClientToDocRect(CRect rect) {
  const CPoint a = ClientToDoc(CPoint(rect.left, rect.top)), b = ClientToDoc(CPoint(rect.right, rect.bottom));
  return CRect(a.x, a.y, b.x, b.y);
}

// Turns a client rectangle into image pixels: first the scroll position is added, for bottom-up
// pages the rows are turned over, and then the zoom is taken out. With ignore_orientation the rows
// are not turned over.
CRect CViewrView::ImageRectFromClient(CRect rect, const KitBitmap* bitmap, BOOL ignore_orientation) const {
  if (m_bWholePage && bitmap) return CRect(0, 0, bitmap->width - 1, bitmap->height - 1);
  const int perspective = ignore_orientation || !bitmap ? kKitTopDown : bitmap->view_perspective;
  const CPoint scroll = GetScrollPosition();
  const CSize total = GetTotalSize();
  if (perspective == kKitTopDown) {
    rect.OffsetRect(scroll.x, scroll.y);
  } else if (perspective == kKitBottomUp) {
    // Measured from the bottom of the scrolled area. With a total height of 1000 and no scroll,
    // rows 100 to 300 become 700 to 900; the old bottom gives the new top.
    const LONG top = total.cy - (rect.bottom + scroll.y), bottom = total.cy - (rect.top + scroll.y);
    rect = CRect(rect.left + scroll.x, top, rect.right + scroll.x, bottom);
  }
  // At a zoom of 50 the factor is 2, so client column 100 is image column 200. Fractions are cut
  // off, not rounded.
  const float factor = 100.0f / static_cast<float>(m_nZoom);
  auto scaled = [factor](LONG v) { return static_cast<LONG>(static_cast<float>(v) * factor); };
  return CRect(scaled(rect.left), scaled(rect.top), scaled(rect.right), scaled(rect.bottom));
}

void CViewrView::ClearAreaSelection(BOOL repaint) {
  KitBitmap* bitmap = GetPageBitmap();
  if (bitmap && KitHasRegion(bitmap)) {
    const CPoint scroll = GetScrollPosition();
    KitRegionTransform xform;
    xform.scale_x = xform.scale_y = m_nZoom / 100.0;
    xform.offset_x = -scroll.x;
    xform.offset_y = -scroll.y;
    RECT bounds{};
    // The bounds are needed for the repaint and have to be read before the region is freed.
    KitGetRegionBounds(bitmap, &xform, &bounds);
    if (m_hWnd) ::KillTimer(m_hWnd, kTimerFrame);
    KitFreeRegion(bitmap);
    if (repaint && m_hWnd) {
      // Covers the outline at the edges, at least one pixel at small zooms: 1 at 20 percent, 2 at
      // 100 and 4 at 300.
      const int grow = static_cast<int>(std::lround(m_nZoom / 100.0)) + 1;
      CRect dirty(bounds);
      dirty.InflateRect(grow, grow);
      InvalidateRect(&dirty, FALSE);
      UpdateWindow();
    }
  }
  // Done even when the page has no region, so a rectangle that never became one is forgotten as
  // well.
  m_rectSelection.SetRectEmpty();
  m_strSelectionSize.Empty();
}

// Draws straight to the window, outside a paint message, for timer ticks and new areas.
// DrawEditing does the same for repaints.
void CViewrView::DrawSelectionFrame(int phase) {
  KitBitmap* bitmap = GetPageBitmap();
  if (!bitmap || !KitHasRegion(bitmap) || !m_hWnd) return;
  const KitRegionTransform xform = docscope::edit::FrameTransform(this, bitmap);
  CClientDC dc(this);
  KitDrawRegionOutline(dc.m_hDC, bitmap, &xform, phase);
}

// The drawing inverts pixels, so a second call with the same rectangle removes it. Whoever changes
// m_rectSelection while it is visible has to call this before and after the change.
void CViewrView::XorSelectionRect() {
  if (m_rectSelection.IsRectEmpty() || !m_hWnd) return;
  CClientDC dc(this);
  const int before = SetROP2(dc.m_hDC, R2_NOT);
  RECT r = m_rectSelection;
  DrawFocusRect(dc.m_hDC, &r);
  SetROP2(dc.m_hDC, before);
}

void CViewrView::ShowSelectionSize() {
  const KitBitmap* bitmap = GetPageBitmap();
  if (!bitmap) return;
  // Only width and height are shown, so the page's orientation does not matter here.
  CRect r = ImageRectFromClient(m_rectSelection, bitmap, TRUE);
  // A rectangle drawn out over the left or top edge is counted only from the image's edge.
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  char measure[4] = "";
  // A measure of "1" stands for the US system. If the setting cannot be read, inches are used too.
  const bool inches = GetLocaleInfo(LOCALE_SYSTEM_DEFAULT, LOCALE_IMEASURE, measure, sizeof measure) == 0 ||
                      std::string(measure) == "1";
  const double factor = inches ? 1.0 : 2.54;
  const char* format = inches ? "%0.2f W , %0.2f H  (in.)" : "%0.2f W , %0.2f H  (cm)";
  CString loaded;
  // The format may now point into the loaded string, which therefore has to live until the text is
  // made. A loaded format must take the same two floating-point values, width first.
  if (loaded.LoadString(inches ? kIdsSizeInches : kIdsSizeCm) && !loaded.IsEmpty()) format = loaded;
  // A page without a resolution is taken as 72 dots per inch, so 144 pixels show as 2.00 inches or
  // 5.08 cm.
  const double xres = bitmap->x_resolution > 0 ? bitmap->x_resolution : 72, yres = bitmap->y_resolution > 0 ? bitmap->y_resolution : 72;
  // Bounded: the pane's text holds at most 30 characters.
  char text[31];
  std::snprintf(text, sizeof text, format, factor * r.Width() / xres, factor * r.Height() / yres);
  m_strSelectionSize = text;
  if (CMainFrame* main = CMainFrame::Get()) {
    if (main->m_hWnd) main->UpdateWindow();
  }
}

void CViewrView::DeselectAll() {
  if (m_selection.IsEmpty()) return;
  OnUpdate(nullptr, docscope::kHintObjectList, nullptr);
  m_selection.RemoveAll();
}

void CViewrView::SetToolCursor(UINT resource) {
  HCURSOR cursor = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(resource));
  // If the resource is missing, the system's cross is used, so the view is not left without a
  // cursor.
  if (!cursor) cursor = LoadCursor(HINSTANCE(), IDC_CROSS);
  m_hPrevToolCursor = m_hToolCursor;
  m_hToolCursor = cursor;
  SetCursor(cursor);
}

// Puts the area tool back to its start: no area, no floating paste, no drag, no selected objects.
// The selection state is 0 with no rectangle, 1 while one is being drawn and 2 once the button has
// come up.
void CViewrView::SelectArea() {
  if (!m_rectSelection.IsRectEmpty()) ClearAreaSelection(TRUE);
  DropFloatingPaste();
  m_bDragMode = FALSE;
  SetCurrentTool(kToolArea);
  m_nSelectionState = 0;
  m_bWholePage = FALSE;
  DeselectAll();
  SetToolCursor(docscope::kIdcAreaSelection);
}

// The mouse over the view with the area tool: button down starts a
// rectangle in the image, moves stretch it, button up makes the region.
LRESULT CViewrView::OnEditMouse(UINT message, WPARAM wparam, LPARAM lparam) {
  (void)wparam;
  // With the mouse captured, the point can lie left of or above the window, so both halves are
  // read as signed numbers.
  const CPoint point(static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
  CViewrApp* app = ViewrApp();
  const bool adjusting = app && app->m_bAdjustDialogOpen;
  if (CurrentTool() != kToolArea) {
    if (CurrentTool() == kToolObject && message == WM_LBUTTONDOWN) {
      // A press with the object tool ends any area selection before the drawing tool sees the
      // click.
      ClearAreaSelection(TRUE);
      m_nSelectionState = 0;
      m_bWholePage = FALSE;
    }
    return OnObjectMouse(message, wparam, point);
  }
  if (m_bDragMode) {
    if (message == WM_LBUTTONDOWN && !InputRefused()) BeginDrag(this, point);
    else if (message == WM_MOUSEMOVE) DragTo(this, point);
    else if (message == WM_LBUTTONUP) {
      // The capture goes first, so the lost capture finds the drag ended.
      const BOOL was_down = m_bButtonDown;
      m_bButtonDown = FALSE;
      ReleaseCapture();
      m_bButtonDown = was_down;
      EndDrag(this);
    } else {
      return Default();
    }
    return 0;
  }
  switch (message) {
    case WM_LBUTTONDOWN: {
      if (InputRefused()) return 0;
      // Set, and the mouse captured, even for a press outside the image. Moves then do nothing,
      // since the state is not 1.
      m_bButtonDown = TRUE;
      m_bWholePage = FALSE;
      ClearAreaSelection(TRUE);
      const CPoint scroll = GetScrollPosition();
      const bool in_image = point.x + scroll.x >= 0 && point.y + scroll.y >= 0 && point.x + scroll.x < m_rectImage.right &&
                            point.y + scroll.y < m_rectImage.bottom;
      if (in_image) {
        // A press that finds a rectangle still being drawn gives it up instead of starting
        // another.
        if (m_nSelectionState == 1) {
          m_nSelectionState = 0;
        } else {
          const bool show = m_nSelectionState == 0;
          m_ptAnchor = point;
          m_nSelectionState = 1;
          m_rectSelection = CRect(point.x, point.y, point.x, point.y);
          if (show) ShowSelectionSize();
          else m_rectPrevSelection = m_rectSelection;
        }
      }
      ::SetCapture(m_hWnd);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (m_nSelectionState != 1 || !m_bButtonDown) return Default();
      // Removes the old rectangle before m_rectSelection changes; the second call draws the new
      // one. Without this pair, old frames would stay on the page.
      XorSelectionRect();
      CPoint p = point;
      const CPoint scroll = GetScrollPosition();
      // Limited at the image's right and bottom edges only.
      p.x = std::min<LONG>(p.x, m_rectImage.right - scroll.x);
      p.y = std::min<LONG>(p.y, m_rectImage.bottom - scroll.y);
      m_rectSelection = CRect(m_ptAnchor.x, m_ptAnchor.y, p.x, p.y);
      // The mouse may go left of or above the anchor, so the edges are put in order.
      m_rectSelection.NormalizeRect();
      XorSelectionRect();
      m_rectPrevSelection = m_rectSelection;
      ShowSelectionSize();
      return 0;
    }
    case WM_LBUTTONUP: {
      if (adjusting) return 0;
      m_bButtonDown = FALSE;
      ReleaseCapture();
      if (m_nSelectionState != 1) return 0;
      m_rectSelection.NormalizeRect();
      const CSize total = GetTotalSize();
      m_rectSelection.right = std::min<LONG>(m_rectSelection.right, total.cx - 1);
      m_rectSelection.bottom = std::min<LONG>(m_rectSelection.bottom, total.cy - 1);
      m_bWholePage = FALSE;
      m_nSelectionState = 2;
      m_rectPrevSelection = m_rectSelection;
      KitBitmap* bitmap = GetPageBitmap();
      // A click without a move leaves an empty rectangle, which clears the area instead of making
      // a region.
      if (m_rectSelection.IsRectEmpty() || !bitmap) {
        ClearAreaSelection(TRUE);
        return 0;
      }
      // Here the orientation counts, unlike for the size text, because the region has to lie on
      // the right rows of the image.
      CRect image = ImageRectFromClient(m_rectSelection, bitmap, FALSE);
      // The region's right and bottom edges lie one past the last pixel: columns 10 to 110 at a
      // zoom of 100 become a region from 10 to 111.
      image.right += 1;
      image.bottom += 1;
      RECT region = image;
      KitSetRectRegion(bitmap, &region);
      // Drawn once more, the mouse rectangle disappears and the region's own outline takes its
      // place.
      XorSelectionRect();
      DrawSelectionFrame(m_nFramePhase);
      ::SetTimer(m_hWnd, kTimerFrame, kFrameMs, nullptr);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      m_bButtonDown = FALSE;
      return Default();
    default: return Default();
  }
}
