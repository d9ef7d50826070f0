// The image operations' frame: begin (wait cursor, main window disabled,
// progress, undo copy), the region operation that confines geometric and
// bitonal operations to the selected area, the quarter turns and flips,
// the change report to the views, and the end with its report.
#include <algorithm>
#include <cmath>

#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/edit/edit_ids.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

// RegionOperation hands results over untested, kKitSuccess included. Without an app object nothing
// is reported.
void Report(int result, long location) {
  if (CViewrApp* app = ViewrApp()) app->ReportImagingError(result, location);
}

constexpr long kLocationRegionBounds = 800600;
constexpr long kLocationRegionWindow = 800601;
constexpr long kLocationRegionOnCopy = 800602;
constexpr long kLocationRegionKinds = 800603;  // kinds 0 to 8 at 800603..800611
constexpr long kLocationCopyBounds = 800613;
constexpr long kLocationFreeCopyRegion = 800614;
constexpr long kLocationFreePageRegion = 800615;
constexpr long kLocationCombineBack = 800617;
constexpr long kLocationGreyBack = 800618;

}  // namespace

// Has to be matched by EndImageOperation on every path, failures included, or the main window
// stays disabled and the wait cursor stays on. The undo copy must be taken before the operation
// changes the page.
void CViewrView::BeginImageOperation(BOOL undo) {
  AfxGetApp()->BeginWaitCursor();
  CMainFrame* main = CMainFrame::Get();
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) app->m_pMainWnd->EnableWindow(FALSE);
  if (main) {
    main->m_bKitCancel = FALSE;
    main->ShowProgress();
  }
  CViewrDoc* doc = GetDocument();
  KitBitmap* page = GetPageBitmap();
  if (!undo || !doc) return;
  // With no drawing object selected, the objects held in m_undoObjects are destroyed for good, so
  // no pointer to them may be kept elsewhere.
  if (m_selection.IsEmpty() && !doc->m_undoObjects.IsEmpty()) doc->m_undoObjects.RemoveAndDeleteAll();
  // An existing record is emptied and used again; a new one has to be initialised before the kit
  // copies into it.
  if (doc->m_pUndoBitmap) {
    KitFreeBitmap(doc->m_pUndoBitmap);
  } else {
    doc->m_pUndoBitmap = new KitBitmap;
    KitInitBitmap(doc->m_pUndoBitmap);
  }
  doc->m_nUndoPage = doc->m_nCurrentPage;
  // If there is no page or the copy fails, the record is removed and the pointer set to null, so a
  // half-made copy is never taken for an undo image. The caller is not told.
  if (!page || KitCopyBitmap(doc->m_pUndoBitmap, page) != kKitSuccess) {
    KitFreeBitmap(doc->m_pUndoBitmap);
    delete doc->m_pUndoBitmap;
    doc->m_pUndoBitmap = nullptr;
  }
}

// The error is reported last, when the window is enabled again and the progress and wait cursor
// are gone.
void CViewrView::EndImageOperation(int result, long location) {
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) app->m_pMainWnd->EnableWindow(TRUE);
  if (CMainFrame* main = CMainFrame::Get()) {
    main->m_bKitCancel = FALSE;
    main->EndProgress();
  }
  AfxGetApp()->EndWaitCursor();
  if (result != kKitSuccess) Report(result, location);
}

// Calls this view's own OnUpdate directly; nothing is sent to other views from here. The document
// is marked first, so the update already finds it modified and its refresh flag set.
void CViewrView::ImageChanged(LPARAM hint) {
  CViewrDoc* doc = GetDocument();
  if (!doc) return;
  doc->SetModified(TRUE);
  doc->m_bRefresh = 1;
  OnUpdate(nullptr, hint, nullptr);
}

// Works on a copy of the area's bounding rectangle. The copy gets the region's shape, is changed
// by the operation named by kind, and is then combined back into the page, centred on the old
// place. The page must have a region; afterwards it has a rectangular one around the result.
int CViewrView::RegionOperation(int kind) {
  KitBitmap* page = GetPageBitmap();
  if (!page || !KitHasRegion(page)) return kKitBadArgument;
  KitBitmap copy;
  KitInitBitmap(&copy);
  RECT old{};
  int rc = KitGetRegionBounds(page, nullptr, &old);
  Report(rc, kLocationRegionBounds);
  if (rc != kKitSuccess) return rc;
  rc = KitCopyRect(&copy, page, old.left, old.top, old.right - old.left, old.bottom - old.top);
  if (rc != kKitSuccess) return rc;
  HRGN window{};
  // The offsets move the region to the copy's own origin: an area starting at 200, 100 on the page
  // starts at 0, 0 in the copy.
  rc = KitRegionToHrgn(page, -old.left, -old.top, &window);
  Report(rc, kLocationRegionWindow);
  if (rc == kKitSuccess) {
    Report(KitRegionFromHrgn(&copy, window), kLocationRegionOnCopy);
    DeleteObject(window);
  }
  switch (kind) {
    case 0: rc = KitFlip(&copy); break;
    case 1: rc = KitReverse(&copy); break;
    case 2: rc = KitDeskew(&copy); break;
    // The two bitonal filters apply to pages of one bit per pixel. For other depths the copy stays
    // as it is and the result counts as success.
    case 3: rc = page->bits_per_pixel == 1 ? KitBitonalFilter(&copy, 4) : kKitSuccess; break;
    case 4: rc = page->bits_per_pixel == 1 ? KitBitonalFilter(&copy, 0) : kKitSuccess; break;
    case 5: rc = KitRotateQuarter(&copy, 90); break;
    case 6: rc = KitRotateQuarter(&copy, 180); break;
    case 7: rc = KitRotateQuarter(&copy, 270); break;
    case 8:
      // Below 8 bits per pixel there is nothing to turn grey. This early return leaves the page
      // and its region untouched, so the copy has to be freed here.
      if (copy.bits_per_pixel < 8) {
        KitFreeRegion(&copy);
        KitFreeBitmap(&copy);
        return kKitSuccess;
      }
      rc = KitToGrey(&copy);
      if (rc == kKitSuccess) Report(MatchPageColorDepth(&copy, TRUE), kLocationGreyBack);
      break;
    default: rc = kKitBadArgument;
  }
  Report(rc, kLocationRegionKinds + kind);
  // A turned copy has no region of its own left: its whole extent is the new area.
  RECT copy_bounds{0, 0, copy.width, copy.height};
  if (KitHasRegion(&copy)) Report(KitGetRegionBounds(&copy, nullptr, &copy_bounds), kLocationCopyBounds);
  Report(KitFreeRegion(&copy), kLocationFreeCopyRegion);
  Report(KitFreeRegion(page), kLocationFreePageRegion);
  // Centred on the old rectangle; the kit's rows are the displayed ones for
  // every view perspective.
  const int x = old.left + ((old.right - old.left) - copy.width) / 2;
  const int y = old.top + ((old.bottom - old.top) - copy.height) / 2;
  const int combined = KitCombine(page, x, y, copy.width, copy.height, &copy, 0, 0, kKitCombineCopy);
  RECT moved{copy_bounds.left + x, copy_bounds.top + y, copy_bounds.right + x, copy_bounds.bottom + y};
  // For a bottom-up page the rows are counted from the other end. On a page 1000 high, rows 0 to
  // 200 become 800 to 1000; top and bottom change places so that top stays the smaller.
  if (page->view_perspective == kKitBottomUp) moved = RECT{moved.left, page->height - moved.bottom, moved.right, page->height - moved.top};
  KitSetRectRegion(page, &moved);
  KitFreeBitmap(&copy);
  DrawSelectionFrame(m_nFramePhase);
  if (m_hWnd) ::SetTimer(m_hWnd, docscope::edit::kTimerFrame, docscope::edit::kFrameMs, nullptr);
  Report(combined, kLocationCombineBack);
  return combined;
}

// This and the four operations below act on the selected area if there is one, otherwise on the
// whole page. The number passed to RegionOperation has to match its switch.
int CViewrView::Rotate90() {
  KitBitmap* page = GetPageBitmap();
  if (!page) return kKitBadArgument;
  return KitHasRegion(page) ? RegionOperation(5) : KitRotateQuarter(page, 90);
}

int CViewrView::Rotate180() {
  KitBitmap* page = GetPageBitmap();
  if (!page) return kKitBadArgument;
  return KitHasRegion(page) ? RegionOperation(6) : KitRotateQuarter(page, 180);
}

int CViewrView::Rotate270() {
  KitBitmap* page = GetPageBitmap();
  if (!page) return kKitBadArgument;
  return KitHasRegion(page) ? RegionOperation(7) : KitRotateQuarter(page, 270);
}

int CViewrView::FlipTopToBottom() {
  KitBitmap* page = GetPageBitmap();
  if (!page) return kKitBadArgument;
  return KitHasRegion(page) ? RegionOperation(0) : KitFlip(page);
}

int CViewrView::FlipRightToLeft() {
  KitBitmap* page = GetPageBitmap();
  if (!page) return kKitBadArgument;
  return KitHasRegion(page) ? RegionOperation(1) : KitReverse(page);
}

namespace {

// The preview's size for an image of w x h with diagonal d: the longer side
// given (or its share of the diagonal), the other side in proportion.
CSize PreviewSize(int w, int h, int room_w, int room_h, bool by_diagonal) {
  const int d = static_cast<int>(std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h) + 0.5);
  // Rounds to the nearest whole number and gives 0 for a zero divisor, so an image without size
  // does not divide by zero.
  auto muldiv = [](int a, int b, int c) { return c ? static_cast<int>(std::lround(static_cast<double>(a) * b / c)) : 0; };
  int nw, nh;
  if (h > w) {
    // For an image of 300 by 400 the diagonal is 500. In a room of 200 by 200 the diagonal way
    // gives 160 high and 120 wide, whose own diagonal is 200, so it fits at any angle. The plain
    // way gives 200 high and 150 wide.
    nh = by_diagonal ? muldiv(room_h, h, d) : room_h;
    nw = std::max(1, muldiv(w, nh, h));
  } else {
    nw = by_diagonal ? muldiv(room_w, w, d) : room_w;
    nh = std::max(1, muldiv(h, nw, w));
  }
  return CSize(nw, nh);
}

}  // namespace

// Takes the page of the active document, not of this view. Without an area the page is resampled
// straight into the record.
int CViewrView::CreatePreviewBitmap(KitBitmap* record, int width, int height, BOOL diagonal) {
  CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
  KitBitmap* page = doc ? doc->GetPageBitmap() : nullptr;
  if (!page || !record) return kKitBadArgument;
  // An area covering the whole page is cleared first, so that the preview is made from the page
  // itself. This changes what the view shows, not just the record.
  if (m_bWholePage) ClearAreaSelection(TRUE);
  if (!KitHasRegion(page)) {
    const CSize size = PreviewSize(page->width, page->height, width, height, diagonal != FALSE);
    return KitResample(page, size.cx, size.cy, record);
  }
  RECT bounds{};
  int rc = KitGetRegionBounds(page, nullptr, &bounds);
  if (rc == kKitSuccess) rc = KitCopyRect(record, page, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  if (rc != kKitSuccess) return rc;
  // An area is copied into the record and resampled there. It is always sized by the diagonal,
  // whatever the caller asked for.
  const CSize size = PreviewSize(record->width, record->height, width, height, true);
  return KitResample(record, size.cx, size.cy, nullptr);
}
