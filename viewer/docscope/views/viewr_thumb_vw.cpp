// The thumbnail strip's layout, the frame around the current page's cell,
// the cells' pictures and the clicks that go to their pages.
#include "viewer/docscope/views/viewr_thumb_vw.h"

#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_view.h"

// Builds one child window per page, lets each paint a small picture of its page, and turns clicks
// into page changes. A cell gets its picture by moving the shared document to its page, borrowing
// the bitmap record and moving the document back; the pointer then serves later paints until one
// of the forget methods clears it. Cell windows delete themselves when destroyed, so the strip's
// list must be refilled or cleared straight after the windows go. Scrolling and clicking end by
// handing activation back to the image pane, so the strip does not keep it.
IMPLEMENT_DYNCREATE(CViewrThumbVw, CScrollView)

BEGIN_MESSAGE_MAP(CThumbnailPageWnd, CWnd)
  ON_WM_PAINT()
  ON_MESSAGE(WM_LBUTTONDOWN, OnLeftButton)
  ON_MESSAGE(WM_LBUTTONDBLCLK, OnLeftButton)
  ON_MESSAGE(WM_LBUTTONUP, OnNothing)
  ON_MESSAGE(WM_RBUTTONDOWN, OnRightButton)
  ON_MESSAGE(WM_RBUTTONUP, OnRightButton)
  ON_MESSAGE(WM_RBUTTONDBLCLK, OnRightButton)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CViewrThumbVw, CScrollView)
  ON_MESSAGE(WM_HSCROLL, OnHScrollThenImage)
  ON_MESSAGE(WM_VSCROLL, OnVScrollThenImage)
  ON_MESSAGE(WM_LBUTTONDOWN, OnMouseThenImage)
  ON_MESSAGE(WM_LBUTTONUP, OnMouseThenImage)
  ON_MESSAGE(WM_LBUTTONDBLCLK, OnMouseThenImage)
  ON_MESSAGE(WM_RBUTTONDOWN, OnMouseThenImage)
  ON_MESSAGE(WM_RBUTTONUP, OnMouseThenImage)
  ON_MESSAGE(WM_RBUTTONDBLCLK, OnMouseThenImage)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace docscope {

// Page 1 gets the first cell unmoved. Page 3 in a horizontal strip moves by 2 * 125 = 250, giving
// left 273 and right 375; page 2 in a vertical one moves down 160, giving top 195 and bottom 320.
RECT ThumbCellRect(int page, bool horizontal) {
  RECT cell = kFirstThumbCell;
  const int step = page - 1;
  if (horizontal) OffsetRect(&cell, step * kThumbStepHorizontal, 0);
  else OffsetRect(&cell, 0, step * kThumbStepVertical);
  return cell;
}

// The longer side of the page sets the scale, and the other side follows in proportion, rounded
// down. In a 102 x 125 cell, a 200 x 100 page is painted 102 x 51 and an 850 x 1100 page 96 x 125.
// The products are formed in 64 bits so that large page sizes cannot overflow before the division.
RECT ThumbPictureRect(int width, int height, int cell_width, int cell_height) {
  // An empty rectangle also keeps a zero size from reaching the divisions below.
  if (width <= 0 || height <= 0) return RECT{0, 0, 0, 0};
  if (width > height)
    return RECT{0, 0, cell_width, static_cast<LONG>(static_cast<long long>(cell_width) * height / width)};
  return RECT{0, 0, static_cast<LONG>(static_cast<long long>(cell_height) * width / height), cell_height};
}

}  // namespace docscope

// Gives null when there is no main frame, when no document window is active, or when the active
// one is not a splitter frame, so callers must test the result before using it.
CWnd* ActivateActiveImagePane() {
  CMainFrame* main = CMainFrame::Get();
  auto* frame = main ? dynamic_cast<CSplitterFrame*>(main->MDIGetActive()) : nullptr;
  return frame ? frame->ActivateImagePane() : nullptr;
}

// ---- A cell ----

CThumbnailPageWnd::~CThumbnailPageWnd() { delete m_pPalette; }

void CThumbnailPageWnd::PaintPicture(HDC dc) {
  CViewrDoc* doc = m_pStrip ? m_pStrip->GetDocument() : nullptr;
  if (!doc) return;
  if (!m_pBitmap) {
    // The document has one current page, shared with the image view, so it is noted here and put
    // back once the record has been fetched.
    const int current = doc->m_nCurrentPage;
    doc->m_nLastLoadResult = kKitSuccess;
    doc->GoToPage(m_nPage, 0);
    // The record is taken only if the document really arrived at this page; otherwise the cell
    // would show another page's picture.
    if (doc->m_nCurrentPage == m_nPage) m_pBitmap = doc->GetPageBitmap();
    // A page that fails to load leaves its cell empty and is reported.
    if (doc->m_nLastLoadResult != kKitSuccess) {
      if (CViewrApp* app = ViewrApp()) app->ReportImagingError(doc->m_nLastLoadResult, docscope::kLocationOpenFirstPage);
      doc->m_nLastLoadResult = kKitSuccess;
    }
    // This runs after a failed load too, so the document does not stay on the cell's page.
    if (doc->m_nCurrentPage != current) doc->GoToPage(current, 0);
  }
  if (!m_pBitmap) return;
  CViewrApp* app = ViewrApp();
  const docscope::DisplayOptions options = app ? app->m_display : docscope::DisplayOptions{};
  DWORD mode = 0;
  if (options.auto_palette == 0) mode |= kKitDisplayFixedPalette;
  if (options.bitonal_scaling == docscope::kBitonalFavourBlack) mode |= kKitDisplayFavourBlack;
  if (options.bitonal_scaling == docscope::kBitonalGrey) mode |= kKitDisplayScaleToGrey;
  // The kit's display mode outlives this call, so the old value is kept and set again after
  // painting.
  const DWORD mode_before = KitSetDisplayMode(mode);
  // The palette is remade at each paint, because it is created for this DC and the present bitmap.
  delete m_pPalette;
  m_pPalette = nullptr;
  HPALETTE made{};
  HPALETTE previous{};
  if (KitCreatePaintPalette(dc, m_pBitmap, &made) == kKitSuccess && made) {
    m_pPalette = new CPalette;
    m_pPalette->Attach(made);
    // TRUE selects it as a background palette, so a thumbnail does not take the system colours
    // from the foreground window.
    previous = SelectPalette(dc, made, TRUE);
    RealizePalette(dc);
  }
  const RECT& first = docscope::kFirstThumbCell;
  const RECT picture = docscope::ThumbPictureRect(m_pBitmap->width, m_pBitmap->height, first.right - first.left,
                                                  first.bottom - first.top);
  KitPaint(dc, m_pBitmap, nullptr, nullptr, &picture, nullptr, SRCCOPY);
  // The DC gets its old palette back, which leaves the cell's palette unselected and free to be
  // deleted at the next paint.
  if (m_pPalette) SelectPalette(dc, previous, TRUE);
  KitSetDisplayMode(mode_before);
}

void CThumbnailPageWnd::OnPaint() {
  CPaintDC dc(this);
  PaintPicture(dc.m_hDC);
}

// Works on the active document and returns early without one. The refresh flag is saved before the
// page change and restored after it, so the jump leaves the flag as it was.
LRESULT CThumbnailPageWnd::OnLeftButton(WPARAM, LPARAM) {
  CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
  if (!doc) return Default();
  const std::int32_t refresh = doc->m_bRefresh;
  const KitBitmap* before = doc->GetPageBitmap();
  // The old size must be read before the page changes, since the view compares it with the new
  // page's size to decide on refitting. No bitmap counts as 0 x 0.
  const int old_width = before ? before->width : 0, old_height = before ? before->height : 0;
  doc->m_nLastLoadResult = kKitSuccess;
  doc->GoToPage(m_nPage, 0);
  doc->m_bRefresh = refresh;
  if (doc->m_nLastLoadResult != kKitSuccess) {
    if (CViewrApp* app = ViewrApp()) app->ReportImagingError(doc->m_nLastLoadResult, docscope::kLocationOpenFirstPage);
  }
  if (auto* view = dynamic_cast<CViewrView*>(ActivateActiveImagePane()))
    view->ImageSizeChanged(old_width, old_height, TRUE);
  return Default();
}

// Only activates the image pane; the page stays as it is and the message does not reach the
// default handler.
LRESULT CThumbnailPageWnd::OnRightButton(WPARAM, LPARAM) {
  ActivateActiveImagePane();
  return 0;
}

// ---- The strip ----

CViewrThumbVw::CViewrThumbVw() {
  CViewrApp* app = ViewrApp();
  m_bHorizontal = app ? app->m_display.horizontal_thumbnails != 0 : TRUE;
}

// A document of another class gives null, so the static cast is reached only after the run-time
// class check.
CViewrDoc* CViewrThumbVw::GetDocument() const {
  CDocument* doc = CView::GetDocument();
  return doc && doc->IsKindOf(RUNTIME_CLASS(CViewrDoc)) ? static_cast<CViewrDoc*>(doc) : nullptr;
}

// Sizes the scroll area from the page count, then rebuilds the cells. With three pages a
// horizontal strip is 23 + 3 * 125 = 398 wide, which leaves 23 after the last cell's right edge at
// 375.
void CViewrThumbVw::OnInitialUpdate() {
  CScrollView::OnInitialUpdate();
  CViewrDoc* doc = GetDocument();
  m_nCells = doc ? std::max<int>(0, doc->m_nPageCount) : 0;
  const int n = m_nCells;
  const RECT& first = docscope::kFirstThumbCell;
  if (m_bHorizontal)
    SetScrollSizes(MM_TEXT, CSize(first.left + docscope::kThumbStepHorizontal * n, docscope::kThumbRowHeightTotal));
  else
    SetScrollSizes(MM_TEXT, CSize(docscope::kThumbColumnWidthTotal, first.top + docscope::kThumbStepVertical * n));
  for (CThumbnailPageWnd* cell : m_cells)
    if (cell && cell->m_hWnd) cell->DestroyWindow();
  // Destroying a cell's window deletes the cell, so the old pointers are overwritten at once. The
  // extra entry lets a page number serve directly as the index.
  m_cells.assign(static_cast<std::size_t>(n) + 1, nullptr);
  for (int page = 1; page <= n; ++page) {
    auto* cell = new CThumbnailPageWnd(this, static_cast<short>(page));
    if (!cell->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_DLGFRAME, docscope::ThumbCellRect(page, m_bHorizontal),
                      this, 1)) {
      delete cell;
      continue;
    }
    m_cells[static_cast<std::size_t>(page)] = cell;
  }
}

// Null stands for a page out of range and also for a cell whose window could not be created.
CThumbnailPageWnd* CViewrThumbVw::Cell(int page) const {
  if (page < 1 || page >= static_cast<int>(m_cells.size())) return nullptr;
  return m_cells[static_cast<std::size_t>(page)];
}

// Draws only the frame; the pictures belong to the child windows. For page 1 the cell (23, 35,
// 125, 160) grows by 7 to (16, 28, 132, 167), which lies in the gap between cells.
void CViewrThumbVw::OnDraw(CDC* dc) {
  CViewrDoc* doc = GetDocument();
  if (!doc || doc->m_nCurrentPage < 1 || doc->m_nCurrentPage > m_nCells) return;
  RECT frame = docscope::ThumbCellRect(doc->m_nCurrentPage, m_bHorizontal);
  InflateRect(&frame, docscope::kThumbFrameOutset, docscope::kThumbFrameOutset);
  HPEN pen = CreatePen(PS_INSIDEFRAME, docscope::kThumbFramePen, RGB(0, 0, 0));
  HGDIOBJ old_pen = SelectObject(dc->m_hDC, pen);
  // The hollow brush leaves the inside of the rectangle unfilled.
  HGDIOBJ old_brush = SelectObject(dc->m_hDC, GetStockObject(NULL_BRUSH));
  Rectangle(dc->m_hDC, frame.left, frame.top, frame.right, frame.bottom);
  // Both old objects go back into the DC first, because a pen must not be deleted while it is
  // selected.
  SelectObject(dc->m_hDC, old_brush);
  SelectObject(dc->m_hDC, old_pen);
  DeleteObject(pen);
}

// Only a plain update or a content change (16) is passed to the base class. The document's refresh
// flag is cleared whatever the hint.
void CViewrThumbVw::OnUpdate(CView* sender, LPARAM hint, CObject* hint_object) {
  if (hint == 0 || hint == 16) CView::OnUpdate(sender, hint, hint_object);
  if (CViewrDoc* doc = GetDocument()) doc->m_bRefresh = 0;
}

// Clears the borrowed pointers without freeing the records, which are the document's, and without
// asking for a repaint.
void CViewrThumbVw::ForgetPictures() {
  for (CThumbnailPageWnd* cell : m_cells)
    if (cell) cell->m_pBitmap = nullptr;
}

void CViewrThumbVw::ForgetPicture(int page) {
  if (CThumbnailPageWnd* cell = Cell(page)) cell->m_pBitmap = nullptr;
}

// The scroll is handled first and its result kept, so that activating the image pane cannot change
// what the sender receives.
LRESULT CViewrThumbVw::OnHScrollThenImage(WPARAM wparam, LPARAM lparam) {
  const LRESULT result = OnHScrollMessage(wparam, lparam);
  ActivateActiveImagePane();
  return result;
}

LRESULT CViewrThumbVw::OnVScrollThenImage(WPARAM wparam, LPARAM lparam) {
  const LRESULT result = OnVScrollMessage(wparam, lparam);
  ActivateActiveImagePane();
  return result;
}

LRESULT CViewrThumbVw::OnMouseThenImage(WPARAM, LPARAM) {
  ActivateActiveImagePane();
  return 0;
}

// Each destroyed window deletes its cell, so the list is emptied before anything can follow the
// old pointers.
void CViewrThumbVw::OnDestroy() {
  for (CThumbnailPageWnd* cell : m_cells)
    if (cell && cell->m_hWnd) cell->DestroyWindow();
  m_cells.clear();
}
