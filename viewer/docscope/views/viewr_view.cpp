// The image view's life, update hints, activation, messages and commands.
#include "viewer/docscope/views/viewr_view.h"

#include <algorithm>

#include "platform/imagekit/edit_ops.h"
#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/mail/email_bar.h"
#include "viewer/docscope/scan/scan_ids.h"
#include "viewer/docscope/viewer_ids.h"

// Connects the image view to the framework: it routes messages and commands, answers update hints
// and changes pages. Zoom commands compute a percentage here and pass it to the zoom methods,
// which are implemented apart from these handlers. Page commands meet in one routine that drops
// unfinished editing, moves the document and then refits the view. The application's adjust-dialog
// flag disables several commands and also decides the cursor a new view starts with. Scan buttons
// and the Escape key only set flags and do no work themselves.
IMPLEMENT_DYNCREATE(CViewrView, CScrollView)

BEGIN_MESSAGE_MAP(CViewrView, CScrollView)
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_MESSAGE(docscope::kMsgPaletteRelay, OnPaletteRelay)
  ON_MESSAGE(WM_SETCURSOR, OnSetCursorMessage)
  ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMessage)
  ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMessage)
  ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMessage)
  ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClkMessage)
  ON_MESSAGE(WM_TIMER, OnTimerMessage)
  ON_MESSAGE(WM_SETFOCUS, OnSetFocusMessage)
  ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMessage)
  ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChangedMessage)
  ON_MESSAGE(WM_CONTEXTMENU, OnContextMenuMessage)
  ON_COMMAND(docscope::kCmdZoomIn, OnZoomIn)
  ON_COMMAND(docscope::kCmdZoomOut, OnZoomOut)
  ON_COMMAND(docscope::kCmdScale100, OnScale100)
  ON_COMMAND(docscope::kCmdUserScale, OnUserScale)
  ON_COMMAND(docscope::kCmdFitToWindow, OnFitToWindow)
  ON_COMMAND(docscope::kCmdFitToWidth, OnFitToWidth)
  ON_COMMAND(docscope::kCmdFitWindowToImage, OnFitWindowToImage)
  ON_COMMAND(docscope::kCmdActualSize, OnActualSize)
  ON_COMMAND(docscope::kCmdNextPage, OnNextPage)
  ON_COMMAND(docscope::kCmdPreviousPage, OnPreviousPage)
  ON_COMMAND(docscope::kCmdPaintEffects, OnPaintEffects)
  ON_COMMAND(docscope::kCmdScanStop, OnScanStop)
  ON_COMMAND(docscope::kCmdScanCancel, OnScanCancel)
  ON_MESSAGE(WM_COPYDATA, OnScanSettings)
  ON_MESSAGE(docscope::kMsgStartAcquisition, OnStartAcquisition)
  ON_MESSAGE(docscope::kMsgScanDialogClosed, OnScanDialogClosed)
  ON_MESSAGE(docscope::kMsgScanNotify, OnScanNotify)
  ON_UPDATE_COMMAND_UI(docscope::kIdsStatusPane, OnUpdateScanPane)
  ON_UPDATE_COMMAND_UI(docscope::kCmdScanStop, OnUpdateScanStop)
  ON_CBN_SELCHANGE(docscope::kEmailTypeList, OnEmailTypeChange)
  ON_BN_CLICKED(docscope::kEmailSaveCheck, OnEmailSaveCheck)
  ON_BN_CLICKED(docscope::kEmailBrowse, OnEmailBrowse)
  ON_UPDATE_COMMAND_UI_RANGE(docscope::kEmailNameEdit, docscope::kEmailFolderLabel, OnUpdateEmailBar)
  ON_UPDATE_COMMAND_UI(docscope::kCmdZoomIn, OnUpdateUnlessAdjusting)
  ON_UPDATE_COMMAND_UI(docscope::kCmdZoomOut, OnUpdateUnlessAdjusting)
  ON_UPDATE_COMMAND_UI(docscope::kCmdFitToWindow, OnUpdateUnlessAdjusting)
  ON_UPDATE_COMMAND_UI(docscope::kCmdNextPage, OnUpdateNextPage)
  ON_UPDATE_COMMAND_UI(docscope::kCmdPreviousPage, OnUpdatePreviousPage)
  ON_COMMAND(docscope::kCmdSendFax, OnSendFax)
  ON_COMMAND(docscope::kCmdReturnToSendFax, OnReturnToSendFax)
  ON_COMMAND(docscope::kCmdCopyTo, OnCopyTo)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateFilePrint)
END_MESSAGE_MAP()

namespace {

// Shared by all views; while it is null, the user scale command ends as if cancelled.
docscope::UserScaleAsker user_scale_asker = nullptr;
// One above the view's own lower limit of 5, so an answer of 5 is refused although the view itself
// can show that zoom.
constexpr int kUserScaleMinimum = 6;
constexpr int kUserScalePageStep = 100;

// Without an application object no dialog counts as open, so the commands that depend on this stay
// enabled.
bool AdjustDialogOpen() {
  CViewrApp* app = ViewrApp();
  return app && app->m_bAdjustDialogOpen;
}

}  // namespace

namespace docscope {

void SetUserScaleAsker(UserScaleAsker asker) { user_scale_asker = asker; }

// The value is both the starting number and the result. The asker works on a copy, so the caller's
// value is unchanged unless the answer is IDOK and lies within 6 to 1600.
int AskUserScale(CWnd* parent, int& value) {
  if (!user_scale_asker) return IDCANCEL;
  int answer = value;
  if (user_scale_asker(parent, answer, kUserScaleMinimum, kMaxZoom, kUserScalePageStep) != IDOK) return IDCANCEL;
  // The dialog gives OK only for a value in its range.
  if (answer < kUserScaleMinimum || answer > kMaxZoom) return IDCANCEL;
  value = answer;
  return IDOK;
}

}  // namespace docscope

// The cursor is chosen once, from the application's state at construction: an arrow for the cover
// editor or an open adjust dialog, otherwise the area selection cursor.
CViewrView::CViewrView() {
  CViewrApp* app = ViewrApp();
  if (app && (app->m_bCoverEditor || app->m_bAdjustDialogOpen)) {
    m_hToolCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
  } else {
    m_hToolCursor = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(docscope::kIdcAreaSelection));
    // The system cross stands in when the resource cannot be loaded.
    if (!m_hToolCursor) m_hToolCursor = LoadCursor(HINSTANCE(), IDC_CROSS);
  }
}

CViewrView::~CViewrView() {
  delete m_pPaintPalette;
  if (m_hPasteBitmap) DeleteObject(m_hPasteBitmap);
  if (m_pPasteImage) {
    // What the paste record holds is released through the kit first, and only then the record
    // itself.
    KitFreeRegion(m_pPasteImage);
    KitFreeBitmap(m_pPasteImage);
    delete m_pPasteImage;
  }
  if (m_hTileDC) {
    // The DC's original bitmap is selected back before the DC is deleted, so the tile bitmap is
    // not left selected in it.
    if (m_hTilePrevBitmap) SelectObject(m_hTileDC, m_hTilePrevBitmap);
    DeleteDC(m_hTileDC);
  }
}

CViewrDoc* CViewrView::GetDocument() const {
  CDocument* doc = CView::GetDocument();
  return doc && doc->IsKindOf(RUNTIME_CLASS(CViewrDoc)) ? static_cast<CViewrDoc*>(doc) : nullptr;
}

KitBitmap* CViewrView::GetPageBitmap() const {
  CViewrDoc* doc = GetDocument();
  KitBitmap* bitmap = doc ? doc->GetPageBitmap() : nullptr;
  // A page of no width or height never reaches painting or zoom arithmetic.
  return bitmap && bitmap->width > 0 && bitmap->height > 0 ? bitmap : nullptr;
}

// Compares by address. The cast is needed only because the list searches for a non-const pointer;
// the object is not changed.
BOOL CViewrView::IsSelected(const CObject* object) const {
  return m_selection.Find(const_cast<CObject*>(object)) != nullptr;
}

// The area selection is ended while the window still exists, with no repaint since the view is
// about to go.
BOOL CViewrView::DestroyWindow() {
  ClearAreaSelection(FALSE);
  return CScrollView::DestroyWindow();
}

// Bits 1 and 2 act on their own, while the switch needs the whole value to match. Hint 19 (16 + 2
// + 1) therefore realises the palette, updates the scroll sizes, calls the base class and
// invalidates. Hint 3 does the first three but matches no case, and hint 48 does nothing except
// invalidate.
void CViewrView::OnUpdate(CView* sender, LPARAM hint, CObject* hint_object) {
  CMainFrame* main = CMainFrame::Get();
  if (hint & docscope::kHintPalette) RealizeViewPalette(main ? main->m_hWnd : m_hWnd, FALSE);
  if (hint & docscope::kHintSize) UpdateScrollSizes();
  if (hint == 0 || (hint & (docscope::kHintPalette | docscope::kHintSize))) CView::OnUpdate(sender, hint, hint_object);
  switch (hint) {
    case docscope::kHintContent:
    case docscope::kHintAll:
    case docscope::kHintObjectList: InvalidateRect(nullptr, FALSE); break;
    case docscope::kHintObject:
      // An object hint that carries no drawing object falls back to repainting the whole view.
      if (auto* object = dynamic_cast<CDrawObj*>(hint_object)) InvalidateObject(object);
      else InvalidateRect(nullptr, FALSE);
      break;
    case docscope::kHintObjectsRemoved: {
      InvalidateRect(nullptr, FALSE);
      auto* list = dynamic_cast<CDrawObjList*>(hint_object);
      // Removing entries from the very list being walked would upset the loop, so the view's own
      // selection is left alone here.
      if (!list || list == &m_selection) break;
      for (POSITION pos = list->GetHeadPosition(); pos;) {
        CDrawObj* object = list->GetNextObj(pos);
        // Removed objects must leave the selection too, or it would keep pointers to objects the
        // page no longer has.
        if (POSITION at = m_selection.Find(object)) m_selection.RemoveAt(at);
      }
      break;
    }
    default: break;
  }
}

void CViewrView::OnActivateView(BOOL activate, CView* activate_view, CView* deactive_view) {
  CScrollView::OnActivateView(activate, activate_view, deactive_view);
  // The first activation change after a prompt only disables the main window again and clears the
  // mark; palette and selection are left as they are.
  if (m_bPromptShown) {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) app->m_pMainWnd->EnableWindow(FALSE);
    m_bPromptShown = FALSE;
    return;
  }
  CMainFrame* main = CMainFrame::Get();
  if (activate && main) RealizeViewPalette(main->m_hWnd, FALSE);
  if (activate != m_bActive) {
    // The flag is TRUE during the update in both directions: it is set early when activating and
    // cleared late when deactivating. An activation that changes nothing skips the update.
    if (activate) m_bActive = TRUE;
    if (!m_selection.IsEmpty()) OnUpdate(nullptr, docscope::kHintObjectList, nullptr);
    m_bActive = activate;
  }
}

void CViewrView::OnSize(UINT type, int cx, int cy) {
  cx = std::max(0, cx);
  cy = std::max(0, cy);
  // A view whose scroll sizes were not yet set has another mapping mode, so the client size serves
  // as its first extent, before the base class handles the resize.
  if (m_nMapMode != MM_TEXT) SetScrollSizes(MM_TEXT, CSize(cx, cy));
  CScrollView::OnSize(type, cx, cy);
}

LRESULT CViewrView::OnPaletteRelay(WPARAM wparam, LPARAM lparam) {
  // The window handle travels as a 32-bit value in the first parameter; a nonzero second one asks
  // for background realisation.
  return RealizeViewPalette(HWND::FromValue(static_cast<std::uint32_t>(wparam)), lparam != 0 ? TRUE : FALSE);
}

LRESULT CViewrView::OnSetCursorMessage(WPARAM wparam, LPARAM lparam) {
  // The tool cursor applies only inside the client area; borders and scroll bars keep their usual
  // cursors through the default handling.
  if (LOWORD(lparam) == HTCLIENT && m_hToolCursor) {
    SetCursor(m_hToolCursor);
    return TRUE;
  }
  (void)wparam;
  return Default();
}

void CViewrView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_ESCAPE) {
    // Escape only raises a flag on the main frame; the key still goes on to the default handling,
    // like any other.
    if (CMainFrame* main = CMainFrame::Get()) main->m_bKitCancel = TRUE;
  }
  (void)repeat;
  (void)flags;
  Default();
}

void CViewrView::OnUpdateUnlessAdjusting(CCmdUI* ui) { ui->Enable(!AdjustDialogOpen()); }

// Disabled on the last page, without a document and during an adjust dialog. The page change
// itself does not check the range, so these two handlers are what guards the commands.
void CViewrView::OnUpdateNextPage(CCmdUI* ui) {
  CViewrDoc* doc = GetDocument();
  ui->Enable(doc && doc->m_nCurrentPage < doc->m_nPageCount && !AdjustDialogOpen());
}

void CViewrView::OnUpdatePreviousPage(CCmdUI* ui) {
  CViewrDoc* doc = GetDocument();
  ui->Enable(doc && doc->m_nCurrentPage >= 2 && !AdjustDialogOpen());
}

// The multiplication comes first because 3 / 2 in integers would be 1. Results are cut to whole
// percents, so steps do not always undo each other: 100 goes out to 66 and back in to 99.
void CViewrView::OnZoomIn() { ZoomClamped(m_nZoom * 3 / 2); }

void CViewrView::OnZoomOut() {
  // A smaller image uncovers background, so the whole view is invalidated with erasing.
  Invalidate(TRUE);
  ZoomClamped(m_nZoom * 2 / 3);
}

void CViewrView::OnScale100() { ZoomTo(100); }

void CViewrView::OnUserScale() {
  // The dialog starts from the current zoom, and cancelling leaves that zoom alone.
  int value = m_nZoom;
  if (docscope::AskUserScale(this, value) == IDOK) ZoomTo(value);
}

// The scan toolbar's buttons only mark the press; the scan reads the marks.
void CViewrView::OnScanStop() { m_bStopPressed = TRUE; }
void CViewrView::OnScanCancel() { m_bCancelPressed = TRUE; }

void CViewrView::OnNextPage() { ChangePage(1); }
void CViewrView::OnPreviousPage() { ChangePage(-1); }

// Moves by a relative step, 1 or -1. The order matters: the old size is read first, then the
// floating paste and the area selection are ended while their own page is still current, and only
// then does the document move.
void CViewrView::ChangePage(int step) {
  CViewrDoc* doc = GetDocument();
  if (!doc) return;
  const KitBitmap* bitmap = GetPageBitmap();
  const int old_width = bitmap ? bitmap->width : 0, old_height = bitmap ? bitmap->height : 0;
  DropFloatingPaste();
  ClearAreaSelection(FALSE);
  CMainFrame* main = CMainFrame::Get();
  if (main) main->ShowProgress();
  // The result is reset so that an earlier failure is not reported for this page change.
  doc->m_nLastLoadResult = kKitSuccess;
  // The second argument 1 makes the first a step from the current page; the thumbnail cells pass 0
  // with a page number instead.
  doc->GoToPage(step, 1);
  if (main) main->EndProgress();
  if (doc->m_nLastLoadResult != kKitSuccess) {
    if (CViewrApp* app = ViewrApp()) app->ReportImagingError(doc->m_nLastLoadResult, docscope::kLocationOpenFirstPage);
  }
  // This runs after a failed load as well, so the view is matched to whatever page the document
  // now shows. A page without a bitmap before the move counts as 0 x 0.
  ImageSizeChanged(old_width, old_height, TRUE);
}

void CViewrView::OnPaintEffects() {
  // The kit has no paint effects beyond the plain paint (0): the view is
  // painted once with it and the command ends.
  CWaitCursor wait;
  // Painting goes straight to the client area instead of waiting for a paint message, over a
  // client area first filled with black.
  CClientDC dc(this);
  RECT client{};
  GetClientRect(&client);
  FillRect(dc.m_hDC, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Applies the scroll position to the DC; without it a scrolled view would be drawn from its
  // top-left corner.
  OnPrepareDC(&dc);
  m_nPaintEffect = 0;
  OnDraw(&dc);
  // A normal repaint with erasing follows, which replaces the black around the page with the usual
  // background.
  Invalidate(TRUE);
}
