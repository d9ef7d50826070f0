// The image view's zoom: limits, scroll sizes with the 32767 cut, the
// window fitted around the zoomed page, the fit arithmetic, the first fit
// and the refit after a page change, and the fit commands.
#include <algorithm>

#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

// a * b / c to the nearest integer (c > 0; a, b may be negative).
int MulDivNearest(long long a, long long b, long long c) {
  // A zero divisor, such as the width of an empty bitmap, gives 0 instead of a division fault.
  if (c <= 0) return 0;
  const long long product = a * b;
  // Half the divisor is added before the truncating division: 1275 * 33 / 100 is (42075 + 50) /
  // 100 = 421. Negative products are mirrored, so 5 / 2 gives 3 and -5 / 2 gives -3.
  return static_cast<int>(product >= 0 ? (product + c / 2) / c : -((-product + c / 2) / c));
}

// Room the main window's client leaves for a page shown whole.
constexpr int kRoomLessWidth = 90;
constexpr int kRoomLessHeight = 80;
// The first fit's room: the main client less these, less the strip with thumbnails.
constexpr int kFirstFitLessWidth = 140;
constexpr int kFirstFitLessHeight = 100;
// Taken off only while thumbnails are on: the height for a horizontal strip, otherwise the width.
constexpr int kThumbStripHeight = 180;
constexpr int kThumbStripWidth = 160;
// A refit after a page change leaves this much of the client free.
constexpr int kRefitMargin = 15;

// In an MDI frame the MDI client window is measured, which leaves out the toolbars and status bar.
// Without a main window the result is 0 x 0; the callers' margins then make the room negative,
// which ComputeFitZoom answers with the lowest zoom.
CSize MainClientSize() {
  CWinApp* app = AfxGetApp();
  RECT client{};
  if (app && app->m_pMainWnd) {
    CWnd* main = app->m_pMainWnd;
    if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(main); mdi && mdi->m_hWndMDIClient)
      ::GetClientRect(mdi->m_hWndMDIClient, &client);
    else
      main->GetClientRect(&client);
  }
  return CSize(client.right, client.bottom);
}

}  // namespace

void CViewrView::SetZoom(int percent) { m_nZoom = std::clamp(percent, docscope::kMinZoom, docscope::kMaxZoom); }

// Brings m_rectImage, where OnDraw paints the page, and the scroll sizes in line with m_nZoom. It
// may lower m_nZoom itself, so callers must read the zoom again afterwards.
void CViewrView::UpdateScrollSizes() {
  const KitBitmap* bitmap = GetPageBitmap();
  if (!bitmap) return;
  auto zoomed = [&](int extent) { return MulDivNearest(extent, m_nZoom, 100); };
  int width = zoomed(bitmap->width);
  if (width > docscope::kMaxZoomedExtent) {
    // The extra 1 makes up for rounding to nearest. With a limit of 32767, a page 5500 wide gives
    // 596, which would still be 32780 wide; 595 gives 32725.
    SetZoom(MulDivNearest(100, docscope::kMaxZoomedExtent, bitmap->width) - 1);
    width = zoomed(bitmap->width);
  }
  int height = zoomed(bitmap->height);
  if (height > docscope::kMaxZoomedExtent) {
    SetZoom(MulDivNearest(100, docscope::kMaxZoomedExtent, bitmap->height) - 1);
    height = zoomed(bitmap->height);
    // The height cut lowered the zoom again, so the width worked out above no longer belongs to
    // it.
    width = zoomed(bitmap->width);
  }
  m_rectImage = CRect(0, 0, width, height);
  SetScrollSizes(MM_TEXT, CSize(width, height));
}

void CViewrView::ZoomClamped(int percent) {
  ZoomTo(std::clamp(percent, docscope::kMinZoom, docscope::kMaxZoom));
}

// Sets the zoom, rescales the objects, then fits the frame around the page. A page larger than the
// room gets a frame cut to the room and is scrolled to its middle; a smaller one gets a frame of
// its own size. A maximized frame keeps its size.
void CViewrView::ZoomTo(int percent) {
  if (!GetPageBitmap()) return;
  CFrameWnd* frame = GetParentFrame();
  WINDOWPLACEMENT placement{sizeof placement, 0, SW_SHOWNORMAL, {}, {}, {}};
  const bool maximized = frame && GetWindowPlacement(frame->m_hWnd, &placement) &&
                         placement.showCmd == static_cast<UINT>(SW_SHOWMAXIMIZED);
  const CSize main_client = MainClientSize();
  const CSize room(main_client.cx - kRoomLessWidth, main_client.cy - kRoomLessHeight);

  // Read before SetZoom overwrites it, because ScaleObjects needs both zooms: going from 50 to 200
  // passes 0.5 and 2.0.
  const int old_zoom = m_nZoom;
  SetZoom(percent);
  UpdateScrollSizes();
  // The objects follow the zoom now in effect, which the limits and the
  // 32767 cut may have made other than the one asked for.
  if (CViewrDoc* doc = GetDocument())
    doc->ScaleObjects(100.0f / static_cast<float>(m_nZoom), 100.0f / static_cast<float>(old_zoom));
  OnUpdate(this, docscope::kHintSize, nullptr);
  // During the first fit the frame is left alone; InitialFit clears the flag only after its own
  // zoom.
  if (m_bFirstFitPending) return;

  const CSize scroll = GetTotalSize();
  if (scroll.cx > room.cx || scroll.cy > room.cy) {
    // The scroll size is a client size but SetWindowPos takes the outer one, so both frame
    // borders, a scroll bar and 4 pixels are added.
    const int extra_w = 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL) + 4;
    const int extra_h = 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYVSCROLL) + 4;
    int window_w = scroll.cx, window_h = scroll.cy, scroll_x = 0, scroll_y = 0;
    if (scroll.cx > room.cx) {
      window_w = room.cx;
      // With a room of 934 and a page 1700 wide, the view starts at 383, leaving equal parts
      // hidden left and right.
      scroll_x = (scroll.cx - room.cx) / 2;
    }
    if (scroll.cy > room.cy) {
      window_h = room.cy;
      scroll_y = (scroll.cy - room.cy) / 2;
    }
    if (!maximized && frame)
      ::SetWindowPos(frame->m_hWnd, HWND(), 0, 0, window_w + extra_w, window_h + extra_h,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    ScrollToPosition(CPoint(scroll_x, scroll_y));
  } else if (maximized) {
    Invalidate(TRUE);
  } else {
    ResizeParentToFit(FALSE);
  }
}

// Fits the longer side first, then steps down until the other side fits too. A 2200 x 1700 page in
// 884 x 600 starts at 40, where it is 680 high, and ends at 35 with 595. The result is not held to
// the zoom limits; the callers here use ZoomClamped for that.
int CViewrView::ComputeFitZoom(int width, int height, int room_width, int room_height) {
  // No image or no room: the lowest zoom.
  if (width <= 0 || height <= 0 || room_width <= 0 || room_height <= 0) return docscope::kMinZoom;
  if (width > height) {
    int zoom = MulDivNearest(100, room_width, width);
    while (zoom > 0 && MulDivNearest(height, zoom, 100) > room_height) --zoom;
    return zoom;
  }
  int zoom = MulDivNearest(100, room_height, height);
  while (zoom > 0 && MulDivNearest(width, zoom, 100) > room_width) --zoom;
  return zoom;
}

void CViewrView::ImageSizeChanged(int old_width, int old_height, BOOL update) {
  const KitBitmap* bitmap = GetPageBitmap();
  CViewrDoc* doc = GetDocument();
  if (!bitmap || !doc) return;
  // Another page may have another palette: the next paint makes it anew.
  delete m_pPaintPalette;
  // Must be null after the delete: OnDraw makes a new palette only for a null pointer, and
  // RealizeViewPalette deletes whatever it finds here.
  m_pPaintPalette = nullptr;
  if (bitmap->width == old_width && bitmap->height == old_height) {
    if (update) doc->UpdateAllViews(nullptr, docscope::kHintContent);
    return;
  }
  RECT client{};
  GetClientRect(&client);
  ZoomClamped(ComputeFitZoom(bitmap->width, bitmap->height, client.right - kRefitMargin, client.bottom - kRefitMargin));
  // Passing this view as the sender leaves it out of the update, as ZoomClamped has already
  // refreshed it. The same-size branch passes null because there this view needs the repaint too.
  if (update) doc->UpdateAllViews(this, docscope::kHintContent);
}

void CViewrView::OnInitialUpdate() {
  InitialFit();
}

void CViewrView::InitialFit() {
  CViewrApp* app = ViewrApp();
  CSize room;
  // With the adjust dialog open the page is fitted to this view's own client area, and the frame
  // is neither raised nor maximized.
  if (app && app->m_bAdjustDialogOpen) {
    RECT client{};
    GetClientRect(&client);
    room = CSize(client.right, client.bottom);
  } else {
    room = MainClientSize();
    room.cx -= kFirstFitLessWidth;
    room.cy -= kFirstFitLessHeight;
    if (app && app->m_bThumbnailsOn) {
      if (app->m_display.horizontal_thumbnails) room.cy -= kThumbStripHeight;
      else room.cx -= kThumbStripWidth;
    }
    if (auto* child = dynamic_cast<CMDIChildWnd*>(GetParentFrame())) {
      ::SetWindowPos(child->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      child->MDIMaximize();
    }
  }
  // The base class is named explicitly because this class's OnInitialUpdate calls InitialFit and
  // would recurse.
  CScrollView::OnInitialUpdate();
  if (const KitBitmap* bitmap = GetPageBitmap()) {
    ZoomClamped(ComputeFitZoom(bitmap->width, bitmap->height, room.cx, room.cy));
    if (CMainFrame* main = CMainFrame::Get()) RealizeViewPalette(main->m_hWnd, FALSE);
    m_bFirstFitPending = FALSE;
    return;
  }
  // No page yet: the scroll area takes the size of the room, held at 0 since the margins can
  // exceed a small window. The first fit stays pending.
  SetScrollSizes(MM_TEXT, CSize(std::max<LONG>(0, room.cx), std::max<LONG>(0, room.cy)));
  ResizeParentToFit(TRUE);
}

void CViewrView::OnFitToWindow() {
  const KitBitmap* bitmap = GetPageBitmap();
  if (!bitmap) return;
  RECT client{};
  GetClientRect(&client);
  // Integer division rounds down, so neither side outgrows the client: 1700 x 2200 in 800 x 600
  // gives 47 and 27, and 27 is used.
  const int zoom = std::min(client.right * 100 / bitmap->width, client.bottom * 100 / bitmap->height);
  ZoomTo(std::max(1, zoom));
}

void CViewrView::OnFitToWidth() {
  const KitBitmap* bitmap = GetPageBitmap();
  CFrameWnd* frame = GetParentFrame();
  if (!bitmap || !frame) return;
  RECT client{};
  // The frame's client is measured, not the view's, so a scroll bar inside the view does not
  // narrow the result. The height plays no part.
  frame->GetClientRect(&client);
  ZoomTo(MulDivNearest(100, client.right, bitmap->width));
}

// FALSE lets the frame grow as well as shrink; TRUE, as in InitialFit, would only shrink it.
void CViewrView::OnFitWindowToImage() { ResizeParentToFit(FALSE); }

void CViewrView::OnActualSize() {
  const KitBitmap* bitmap = GetPageBitmap();
  if (!bitmap) return;
  CClientDC dc(this);
  const int screen_dpi = GetDeviceCaps(dc.m_hDC, LOGPIXELSX);
  const int resolution = bitmap->x_resolution > 0 ? bitmap->x_resolution : 72;
  // A 200 dpi page on a 96 dpi screen gives 9600 / 200 = 48 percent. A page without a resolution
  // counts as 72 dpi, and the horizontal value alone sets the zoom for both directions.
  ZoomTo(MulDivNearest(static_cast<long long>(screen_dpi) * 100, 1, resolution));
}
