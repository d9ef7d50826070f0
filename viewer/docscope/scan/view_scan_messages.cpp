// The image view's side of a scan: the scan settings from the main
// program, the start of the acquisition, the scan dialog's close, the
// acquisition's notices, and the window set up for the finished scan.
#include <cstring>

#include "platform/base/byte_order.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/mail/email_size.h"
#include "viewer/docscope/scan/scan_row_state.h"
#include "viewer/docscope/scan/scan_ids.h"
#include "viewer/docscope/scan/slow_scan.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

// Carries a scan through the image view as a chain of messages: the settings arrive and post the
// start, the start registers a client and acquires, and the notices turn pages until one of them
// ends the acquisition. The application object holds what the steps share, the client handle and
// m_bScanInProgress; a dialog close or notice that finds the flag clear is ignored. An end either
// posts a close of the main window or turns the scan window into an ordinary viewing or e-mail
// window.
constexpr const char* kScanClientName = "ScanView";
constexpr int kEmailNameEdit = 7192;
constexpr int kEmailTypeList = 7193;
constexpr int kEmailWidthMargin = 5;

// The close is posted, not sent, so a caller still finishes its own clean-up of flags, client and
// wait cursor before the window sees it.
void CloseMainWindow() {
  CViewrApp* app = ViewrApp();
  if (app && app->m_pMainWnd) app->m_pMainWnd->PostMessage(WM_CLOSE);
}

void BringMainForward() {
  CMainFrame* frame = CMainFrame::Get();
  if (!frame) return;
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  HWND main = frame->m_hWnd;
  SetForegroundWindow(main);
  // Topmost and straight back lifts the window above the others without leaving it pinned there;
  // SWP_NOMOVE and SWP_NOSIZE make the zero position and size ignored.
  SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void HideMenuAndToolbar() {
  if (CMainFrame* frame = CMainFrame::Get()) {
    frame->SetMenuBar(HMENU());
    frame->ShowMainToolbar(FALSE);
  }
  BringMainForward();
}

}  // namespace

namespace docscope {

// The scan settings record, ten little-endian signed 32-bit fields.
ScanParameters ReadScanSettings(const BYTE* data) {
  LONG f[10];
  // Field i lies at byte 4 * i, so the last one takes bytes 36 to 39; the caller must have checked
  // for 40 bytes.
  for (int i = 0; i < 10; ++i) f[i] = static_cast<LONG>(lumaro::LoadLE32(data + 4 * i));
  return ScanParameters{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]};
}

}  // namespace docscope

LRESULT CViewrView::OnScanSettings(WPARAM, LPARAM lparam) {
  CViewrApp* app = ViewrApp();
  // Holds the start tick until EndAcquisition overwrites it with the scan's duration.
  m_dwScanStart = GetTickCount();
  const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
  // Another process's block: a short one is no scan setting at all.
  if (app && record && record->dwData == docscope::kCopyDataScanSettings &&
      record->cbData >= docscope::kScanSettingsBytes && record->lpData) {
    // The record is copied into the application here because the sender's block is only valid
    // while this message is handled; the acquisition itself starts from a posted message, after
    // this handler has returned.
    app->m_scanParameters = docscope::ReadScanSettings(static_cast<const BYTE*>(record->lpData));
    PostMessage(docscope::kMsgStartAcquisition);
    return FALSE;
  }
  if (app) app->m_bScanInProgress = FALSE;
  CloseMainWindow();
  return FALSE;
}

LRESULT CViewrView::OnStartAcquisition(WPARAM, LPARAM) {
  CViewrApp* app = ViewrApp();
  CViewrDoc* doc = GetDocument();
  if (!app || !doc) return 0;
  // Set before StartAcquire, since OnScanNotify drops notices while the flag is clear.
  app->m_bScanInProgress = TRUE;
  app->m_hScanClient = ScnRegisterClient(kScanClientName, 0, 0, kScnNoPort);
  BOOL started = FALSE;
  if (app->m_hScanClient) {
    app->BeginWaitCursor();
    ScnSetParameter(app->m_hScanClient, &app->m_scanParameters);
    started = doc->StartAcquire(this);
  }
  if (!started) {
    // The wait cursor was begun only with a client, so it is ended only then; after a successful
    // start this handler leaves it on.
    if (app->m_hScanClient) app->EndWaitCursor();
    app->m_bScanInProgress = FALSE;
    CloseMainWindow();
    return 0;
  }
  if (auto* child = dynamic_cast<CChildFrame*>(GetParentFrame())) child->ShowScanBar(TRUE);
  HideMenuAndToolbar();
  return started;
}

LRESULT CViewrView::OnScanDialogClosed(WPARAM code, LPARAM) {
  CViewrApp* app = ViewrApp();
  CViewrDoc* doc = GetDocument();
  if (!app || !app->m_bScanInProgress) return 0;
  if (!app->m_hScanClient) {
    app->m_bScanInProgress = FALSE;
    return 0;
  }
  ScnCloseUserInfc(app->m_hScanClient);
  // Only a start with a document goes on; Cancel, a null document or a failed StartAcquire all
  // fall through to the unregistering and the close below.
  if (code == kScanDialogStarted && doc) {
    app->BeginWaitCursor();
    if (doc->StartAcquire(this)) {
      HideMenuAndToolbar();
      return 0;
    }
    app->EndWaitCursor();
  }
  ScnUnregisterClient(app->m_hScanClient);
  app->m_hScanClient = 0;
  app->m_bScanInProgress = FALSE;
  CloseMainWindow();
  return 0;
}

LRESULT CViewrView::OnScanNotify(WPARAM code, LPARAM value) {
  CViewrApp* app = ViewrApp();
  CViewrDoc* doc = GetDocument();
  if (!app || !doc || !app->m_bScanInProgress) return 0;
  if (code == kScanNewPage) {
    // The first new-page notice does not call NextScanPage: three pages announced in turn, with no
    // other notice before them, call it twice.
    if (!doc->m_bFirstPage) {
      doc->NextScanPage();
      doc->UpdateAllViews(this, docscope::kHintContent);
    }
  } else if (code == kScanAcquired || code == docscope::kScanEndedOther || code == kScanCancelled) {
    EndAcquisition(code, value);
  }
  // Any handled notice clears the flag, whatever its code. EndAcquisition may have replaced this
  // view by now, so only the local doc is used here.
  doc->m_bFirstPage = 0;
  return 0;
}

void CViewrView::EndAcquisition(WPARAM code, LPARAM value) {
  CViewrApp* app = ViewrApp();
  CViewrDoc* doc = GetDocument();
  m_dwScanStart = docscope::ScanDuration(m_dwScanStart, GetTickCount(), docscope::OnNtPlatform());
  docscope::RecordSlowScan(m_dwScanStart);
  app->m_bScanInProgress = FALSE;
  CMainFrame* frame = CMainFrame::Get();
  // A pressed Cancel counts even when the notice reports a normal end, so the scan is dropped
  // rather than kept.
  if (m_bCancelPressed || code == kScanCancelled || value == kScanAcquireFailed) {
    // Unregistering deletes the scan's image files.
    if (app->m_hScanClient) ScnUnregisterClient(app->m_hScanClient);
    app->m_hScanClient = 0;
    if (frame) frame->RestoreMenu();
    doc->SetModifiedFlag(FALSE);
    CloseMainWindow();
  } else {
    const bool handed_over = app->m_nStartMode == docscope::kStartHandedOverScan;
    if (app->m_bOcrScan || handed_over) {
      // Unmodified first, so that the framework's close does not ask to save; the requester of a
      // handed-over scan is then posted the code and value as they came.
      doc->SetModifiedFlag(FALSE);
      CloseMainWindow();
      if (handed_over && app->m_start.requester_window)
        ::PostMessage(HWND::FromValue(app->m_start.requester_window), app->m_start.reply_message, code, value);
    } else {
      doc->SetModifiedFlag(TRUE);
      if (!doc->EndScannedPage(TRUE, value)) {
        doc->SetModifiedFlag(FALSE);
        CloseMainWindow();
      } else {
        // The frame switch replaces this view: nothing of it is used after.
        ReleaseScanClient(*doc, value);
        app->EndWaitCursor();
        app->m_bScanWindow = FALSE;
        SetUpFinishedScan(doc);
        // Returns here because the client, wait cursor and flag below have been dealt with
        // already, and this view may be gone.
        return;
      }
    }
    ReleaseScanClient(*doc, value);
  }
  app->EndWaitCursor();
  app->m_bScanWindow = FALSE;
}

void CViewrView::ReleaseScanClient(CViewrDoc& document, LPARAM value) {
  CViewrApp* app = ViewrApp();
  CViewrDoc* doc = &document;
  // The OCR at the end and the later pages of a feeder scan still read the
  // client's files: only its transfer ends.
  if (app->m_bOcrScan || (doc->m_nPageCount > 1 && value == 0) || !app->m_hScanClient) {
    // Without OCR, three pages with value 0 come here and keep the handle registered; one page
    // with value 0 goes on to unregister it and zero the handle.
    if (app->m_hScanClient) ScnDestroyScanSession(app->m_hScanClient);
    return;
  }
  ScnUnregisterClient(app->m_hScanClient);
  app->m_hScanClient = 0;
}

void CViewrView::SetUpFinishedScan(CViewrDoc* doc) {
  CViewrApp* app = ViewrApp();
  CMainFrame* frame = CMainFrame::Get();
  if (auto* child = dynamic_cast<CChildFrame*>(GetParentFrame())) {
    child->ShowScanBar(FALSE);
    child->DestroyScanBar();
  }
  if (!frame) return;
  frame->ShowMainToolbar(TRUE);
  const KitBitmap* page = doc->GetPageBitmap();
  const int W = page ? page->width : 0, H = page ? page->height : 0;
  CViewrView* view = this;
  int zoom = 0;
  if (app->m_nStartMode == docscope::kStartEmailScan) {
    zoom = SetUpEmailWindow(*doc, *frame, W, H);
  } else {
    frame->RestoreMenu();
    ::SetWindowPos(frame->m_hWnd, HWND(), 0, 0, frame->m_nInitialWidth, frame->m_nInitialHeight,
                   SWP_NOMOVE | SWP_NOZORDER);
    zoom = docscope::FinishedScanZoom(frame->m_nInitialWidth, frame->m_nInitialHeight, W, H);
    app->SetFrameKind(docscope::kFrameSplitter);
    // After the switch, the document's image view is the one in the new frame.
    if (CViewrView* moved = doc->GetViewrView()) view = moved;
  }
  view->SetZoom(zoom);
  doc->UpdateAllViews(nullptr, docscope::kHintSize);
}

int CViewrView::SetUpEmailWindow(CViewrDoc& document, CMainFrame& frame, int W, int H) {
  CViewrDoc* doc = &document;
  CWnd& bar = frame.m_wndEmailBar;
  if (doc->GetPageTotal() > 1 && bar.m_hWnd) {
    // Several pages go as one DCX file: the list offers that type alone.
    HWND list = ::GetDlgItem(bar.m_hWnd, kEmailTypeList);
    const LRESULT found = ::SendMessage(list, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("DCX"));
    if (found != CB_ERR) {
      // The entry's text is read before CB_RESETCONTENT empties the list; CB_GETLBTEXTLEN leaves
      // out the terminator, so at most 127 characters fit.
      char entry[128] = "";
      if (::SendMessage(list, CB_GETLBTEXTLEN, found, 0) < static_cast<LRESULT>(sizeof entry))
        ::SendMessage(list, CB_GETLBTEXT, found, reinterpret_cast<LPARAM>(entry));
      ::SendMessage(list, CB_RESETCONTENT, 0, 0);
      ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
      ::SendMessage(list, CB_SETCURSEL, 0, 0);
      frame.m_nEmailFormat = docscope::kFormatDcx;
    }
  }
  // Computed after the list may have changed the format to DCX, so the size shown by
  // OnUpdateScanPane is the one for the chosen format.
  doc->m_lEmailFileSize = doc->EmailFileSize(frame.m_nEmailFormat, 24, 25);
  frame.ShowEmailBar(TRUE);
  CRect window, bar_rect, name_rect;
  frame.GetWindowRect(&window);
  if (bar.m_hWnd) bar.GetWindowRect(&bar_rect);
  int width = window.Width();
  if (HWND name = bar.m_hWnd ? ::GetDlgItem(bar.m_hWnd, kEmailNameEdit) : HWND()) {
    ::GetWindowRect(name, &name_rect);
    if (name_rect.right > width) width = name_rect.right + kEmailWidthMargin;
  }
  ::SetWindowPos(frame.m_hWnd, HWND(), 0, 0, width, window.Height() + bar_rect.Height(),
                 SWP_NOMOVE | SWP_NOZORDER);
  CRect client;
  // Measured after the resize, so the zoom is worked out for the window as it now stands, with the
  // bar's height added.
  frame.GetClientRect(&client);
  return docscope::EmailScanZoom(client.Width(), client.Height(), W, H);
}

void CViewrView::OnUpdateScanPane(CCmdUI* ui) {
  CViewrApp* app = ViewrApp();
  CViewrDoc* doc = GetDocument();
  ui->Enable(TRUE);
  if (app && doc && app->m_nStartMode == docscope::kStartEmailScan) {
    ui->SetText(docscope::EmailSizeText(doc->m_lEmailFileSize).c_str());
    return;
  }
  ui->SetText(m_strSelectionSize);
}

void CViewrView::OnUpdateScanStop(CCmdUI* ui) { ui->Enable(GetPageBitmap() != nullptr); }
