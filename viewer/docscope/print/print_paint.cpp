// The page on paper: at printer dots per inch over the image's, shrunk by
// its larger overflow when the run fits pages, cut at the printable area
// otherwise; its drawing objects burned into a copy of the page (a page of
// two bits or fewer goes through a 4-bit copy, so a coloured note keeps its
// colour on paper).
#include <algorithm>

#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/print/fit_prompt.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

// The kit's rendering for paper: ordered dither and its printing mode
// (the page handed to the DC whole, for the device to scale) on, smoothing
// and favour-black off.
constexpr DWORD kPrintModeOn = kKitDisplayOrderedDither | kKitDisplayPrinting;
constexpr DWORD kPrintModeOff = kKitDisplaySmooth | kKitDisplayFavourBlack;
constexpr int kMaxOverflowWithoutFit = 10;
constexpr int kBurnCopyBits = 4;

// The 4-bit burn-in copy is given the 16 VGA colours (the kit's own for a
// new 4-bit record): a palette made from a one-bit page holds only its
// black and white, and a yellow note would print white.
int ToBurnCopyDepth(KitBitmap* copy) {
  KitBitmap colours;
  KitInitBitmap(&colours);
  int rc = KitCreateBitmap(&colours, 1, 1, kBurnCopyBits, kKitTopDown, nullptr, 0);
  if (rc == kKitSuccess) rc = KitColorRes(copy, kBurnCopyBits, kKitPaletteGiven, colours.palette, colours.colors);
  KitFreeBitmap(&colours);
  return rc;
}

// Paints the page's objects onto a copy of `bitmap` and the copy into
// `dest`; FALSE when the copy could not be made (nothing is painted then).
bool PaintBurnedCopy(HDC dc, const KitBitmap* bitmap, CViewrDoc* doc, CViewrView* view, const RECT& dest,
                     const RECT& clip) {
  KitBitmap copy;
  KitInitBitmap(&copy);
  if (KitCopyBitmap(&copy, bitmap) != kKitSuccess) return false;
  if (copy.bits_per_pixel <= 2) {
    if (CMainFrame* main = CMainFrame::Get()) main->ShowProgress();
    ToBurnCopyDepth(&copy);
  }
  HDC copy_dc{};
  if (KitCreateDC(&copy, &copy_dc) == kKitSuccess) {
    CDC objects_dc(copy_dc);
    for (POSITION pos = doc->m_pCurrentPage->m_objects.GetHeadPosition(); pos;)
      doc->m_pCurrentPage->m_objects.GetNextObj(pos)->Draw(&objects_dc, view, TRUE);
    KitDeleteDC(copy_dc);
  }
  const RECT whole{0, 0, copy.width, copy.height};
  KitPaint(dc, &copy, &whole, &whole, &dest, &clip, SRCCOPY);
  KitFreeBitmap(&copy);
  return true;
}

}  // namespace

void CViewrView::DrawForPrinter(CDC* dc) {
  CViewrDoc* doc = GetDocument();
  const KitBitmap* bitmap = GetPageBitmap();
  if (!doc || !bitmap) return;
  doc->ImportAnnotations(this);
  CViewrApp* app = ViewrApp();
  const DWORD mode = KitGetDisplayMode();
  const int state = SaveDC(*dc);
  KitSetDisplayMode((mode | kPrintModeOn) & ~kPrintModeOff);
  HPALETTE palette{};
  KitCreatePaintPalette(*dc, bitmap, &palette);

  RECT clip{};
  GetClipBox(*dc, &clip);
  RECT dest = clip;
  if (bitmap->x_resolution > 0 && bitmap->y_resolution > 0) {
    dest = RECT{0, 0,
                static_cast<LONG>(static_cast<long long>(bitmap->width) * GetDeviceCaps(*dc, LOGPIXELSX) /
                                  bitmap->x_resolution),
                static_cast<LONG>(static_cast<long long>(bitmap->height) * GetDeviceCaps(*dc, LOGPIXELSY) /
                                  bitmap->y_resolution)};
  }
  // On a preview's DC the extents scale printer pixels to the preview's;
  // on paper both are 1.
  SIZE viewport{1, 1}, window{1, 1};
  GetViewportExtEx(*dc, &viewport);
  GetWindowExtEx(*dc, &window);
  if (window.cx != 0 && window.cy != 0) {
    dest.right = static_cast<LONG>(static_cast<long long>(dest.right) * viewport.cx / window.cx);
    dest.bottom = static_cast<LONG>(static_cast<long long>(dest.bottom) * viewport.cy / window.cy);
  }
  SetMapMode(*dc, MM_TEXT);
  HPALETTE old_palette = palette ? SelectPalette(*dc, palette, FALSE) : HPALETTE();
  if (palette) RealizePalette(*dc);
  GetClipBox(*dc, &clip);  // the printable area, in the pixels drawn in

  const int across = docscope::print::OverflowPercent(dest.right, clip.right);
  const int down = docscope::print::OverflowPercent(dest.bottom, clip.bottom);
  const bool overflows = m_bAskFit && (across > kMaxOverflowWithoutFit || down > kMaxOverflowWithoutFit);
  if (app && app->m_bFitToPage && overflows) {
    m_bAskFit = FALSE;
    m_bFitToPage = TRUE;
  }
  if (m_bAskFit && overflows && !m_bPreviewPrinting) {
    m_bPromptShown = TRUE;
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    m_bFitToPage = docscope::print::AskFitToPage(main ? main->m_hWnd : HWND());
    m_bAskFit = FALSE;
  }
  if (m_bFitToPage && (across != 0 || down != 0)) {
    const int shrink = std::max(across, down);
    dest.right -= static_cast<LONG>(static_cast<long long>(dest.right) * shrink / 100);
    dest.bottom -= static_cast<LONG>(static_cast<long long>(dest.bottom) * shrink / 100);
  }

  // A destination of no width or height (a tiny page on a coarse printer) prints nothing.
  if (dest.right > dest.left && dest.bottom > dest.top) {
    const RECT whole{0, 0, bitmap->width, bitmap->height};
    if (!doc->m_pCurrentPage || doc->m_pCurrentPage->m_objects.IsEmpty() ||
        !PaintBurnedCopy(*dc, bitmap, doc, this, dest, clip))
      KitPaint(*dc, bitmap, &whole, &whole, &dest, &clip, SRCCOPY);
  }

  if (palette) {
    SelectPalette(*dc, old_palette, FALSE);
    DeleteObject(palette);
  }
  RestoreDC(*dc, state);
  KitSetDisplayMode(mode);
}
