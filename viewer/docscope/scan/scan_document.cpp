// The scan document: its set-up in a scan window or for a handed-over
// client, the start of an acquisition, the next page of a feeder scan and
// the end of each page (a picture in memory, the scan file, or the rows).
#include <cstring>
#include <string>

#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/scan/fix_bmp_height.h"
#include "viewer/docscope/scan/scan_ids.h"
#include "viewer/docscope/scan/scan_row_state.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

constexpr const char* kScanClientName = "ScanView";
constexpr DWORD kFileHeaderBytes = 14;
constexpr DWORD kInfoHeaderBytes = 40;

std::string LoadText(UINT id, const char* fallback) {
  char text[256] = "";
  // LoadString returns the number of characters copied, so 0 means no text and the fallback is
  // used.
  if (LoadString(AfxGetResourceHandle(), id, text, sizeof text) <= 0) return fallback;
  return text;
}

void PostClose(CViewrApp* app) {
  // The message is posted, not sent, so the caller can finish its own clean-up before the window
  // handles the close.
  if (app && app->m_pMainWnd) app->m_pMainWnd->PostMessage(WM_CLOSE);
}

// The picture of notice 8 (a bitmap file's image in memory) as the kit's
// packed picture: the part after the file header, as long as the file
// header says. The kit refuses one whose headers claim more than that.
int BitmapFromPicture(KitBitmap* bitmap, const BYTE* picture) {
  if (picture[0] != 'B' || picture[1] != 'M') return kKitBadArgument;
  // The size is little-endian and put together byte by byte: 36 10 00 00 (hex) gives 0x1036, or
  // 4150 bytes, and a block of 4136.
  const DWORD file_size = static_cast<DWORD>(picture[2]) | static_cast<DWORD>(picture[3]) << 8 |
                          static_cast<DWORD>(picture[4]) << 16 | static_cast<DWORD>(picture[5]) << 24;
  // This keeps the subtraction below from wrapping round and leaves room for at least an
  // information header in the block.
  if (file_size < kFileHeaderBytes + kInfoHeaderBytes) return kKitBadArgument;
  const DWORD block_size = file_size - kFileHeaderBytes;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, block_size);
  if (!block) return kKitNoMemory;
  std::memcpy(GlobalLock(block), picture + kFileHeaderBytes, block_size);
  GlobalUnlock(block);
  const int rc = KitFromPackedDib(bitmap, block);
  // The block belongs to this function and is freed whether or not the kit could read it.
  GlobalFree(block);
  return rc;
}

int ShrinkToHeight(KitBitmap* bitmap) {
  KitBitmap cut;
  KitInitBitmap(&cut);
  // The copy is made first and replaces the page's bitmap only if it succeeded. The record is
  // initialised beforehand because it is freed on every path, also after a failed copy.
  int rc = KitCopyBitmap(&cut, bitmap);
  if (rc == kKitSuccess) rc = KitTakeOver(bitmap, &cut);
  KitFreeBitmap(&cut);
  return rc;
}

}  // namespace

void CViewrDoc::StartScanPage(docscope::ViewerFormatCode format) {
  CViewrApp* app = ViewrApp();
  // This comes first because the last line uses m_pCurrentPage without a check.
  StartPageTable();
  m_nPageCount = 1;
  m_nCurrentPage = 1;
  m_nFormat = format;
  m_strDirectory = app ? app->m_szImageDir : "";
  // The directory ends in one backslash so that a file name can follow directly. An empty one
  // stays empty: back() needs a character, and a lone backslash would mean the root of the drive.
  if (!m_strDirectory.empty() && m_strDirectory.back() != '\\') m_strDirectory += '\\';
  m_pCurrentBitmap = m_pCurrentPage->EnsureBitmap();
}

void CViewrDoc::TakeScanTitle(CViewrApp* app, bool email) {
  std::string title;
  if (email) {
    title = LoadText(docscope::kIdsEmailImageName, "email");
  } else {
    char number[8] = "";
    // A number is drawn for a scan that is not an email only; without an app the title is plain
    // "scan".
    if (app) app->NextScanNumber(number, sizeof number);
    title = std::string("scan") + number;
  }
  SetTitle(title.c_str());
  m_bNoSavePrompt = FALSE;
  m_bNewScan = TRUE;
}

BOOL CViewrDoc::StartScanWindow() {
  CViewrApp* app = ViewrApp();
  const bool email = app && app->m_nStartMode == docscope::kStartEmailScan;
  StartScanPage(email ? kKitFormatJpeg : kKitFormatTiff);
  CViewrView* view = GetViewrView();
  // Two ways set this: the request posted to the window that asked for the scan, or the library's
  // dialog opened for a client registered here. If neither works, the application is asked to
  // close.
  BOOL started = FALSE;
  if (app && view) {
    if (app->m_start.requester_window) {
      // The requester answers with the scan settings (WM_COPYDATA to the view).
      started = PostMessage(HWND::FromValue(app->m_start.requester_window), app->m_start.reply_message,
                            static_cast<WPARAM>(view->m_hWnd.Value()), 0);
    } else {
      app->m_hScanClient = ScnRegisterClient(kScanClientName, 0, 0, kScnNoPort);
      if (app->m_hScanClient) {
        started = ScnDisplayUserInfc(app->m_hScanClient, view->m_hWnd, HWND(), docscope::kMsgScanDialogClosed)
                      ? TRUE
                      : FALSE;
        if (!started) {
          ScnUnregisterClient(app->m_hScanClient);
          // The number is cleared with the client, since other methods take a nonzero
          // m_hScanClient as one they can use.
          app->m_hScanClient = 0;
        }
      }
    }
  }
  if (!started) {
    PostClose(app);
    if (app) app->m_bScanInProgress = FALSE;
    return FALSE;
  }
  // Reaching this point means app is not null, as started is set only under that check. The title
  // comes after the start so that a failed one uses up no scan number.
  TakeScanTitle(app, email);
  app->m_bScanInProgress = TRUE;
  return TRUE;
}

BOOL CViewrDoc::StartHandedOverScan() {
  CViewrApp* app = ViewrApp();
  StartScanPage(kKitFormatBmp);
  if (!app) return TRUE;
  app->m_bScanInProgress = TRUE;
  const ScanClientHandle handed = app->m_hScanClient;
  if (!handed) return TRUE;
  TakeScanTitle(app, false);
  CViewrView* view = GetViewrView();
  if (auto* child = view ? dynamic_cast<CChildFrame*>(view->GetParentFrame()) : nullptr) child->ShowScanBar(TRUE);
  if (CMainFrame* frame = CMainFrame::Get()) {
    frame->SetMenuBar(HMENU());
    frame->ShowMainToolbar(FALSE);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
  }
  SetCursor(LoadCursor(HINSTANCE(), IDC_WAIT));
  // The caller's number is checked: a client the scanning library does not
  // know starts no scan (as one that cannot start).
  ScanParameters parameters{};
  const bool known = static_cast<SHORT>(ScnGetParameter(handed, &parameters)) == 0;
  ScanClientHandle own = 0;
  if (known) {
    own = ScnRegisterClient(kScanClientName, 0, 0, kScnNoPort);
    if (!own) return TRUE;
    // The scan runs on a client of this program's own, with the settings copied from the one
    // handed over. It has to be in m_hScanClient before StartAcquire, which reads it from there.
    ScnSetParameter(own, &parameters);
    app->m_hScanClient = own;
    if (view && StartAcquire(view)) return TRUE;
  }
  // Both failures end here: a client the library does not know, with own still 0, and an
  // acquisition that did not start. Only the client registered here is unregistered; the one
  // handed over is left to its owner, and the requester, if there is one, is told.
  PostClose(app);
  app->m_bScanInProgress = FALSE;
  if (own) ScnUnregisterClient(own);
  app->m_hScanClient = 0;
  if (app->m_start.requester_window)
    PostMessage(HWND::FromValue(app->m_start.requester_window), app->m_start.reply_message, docscope::kHandedOverStartFailed, 0);
  return FALSE;
}

BOOL CViewrDoc::StartAcquire(CViewrView* view) {
  CViewrApp* app = ViewrApp();
  if (!app || !view) return FALSE;
  // The library gets a plain pointer to this record for RowCallBackProc, so it must outlive the
  // acquisition. Later scans reuse it, and its fields are set before the start because rows may
  // come from then on.
  if (!m_pScanRows) m_pScanRows = std::make_unique<docscope::ScanRowState>();
  m_pScanRows->m_nRows = 0;
  m_pScanRows->m_pBitmap = m_pCurrentPage ? m_pCurrentPage->EnsureBitmap() : nullptr;
  m_pCurrentBitmap = m_pScanRows->m_pBitmap;
  m_pScanRows->m_pView = view;
  delete m_pScanRows->m_pPalette;
  // Without a palette, PaintRow makes a new one from the first row it draws.
  m_pScanRows->m_pPalette = nullptr;
  m_pScanRows->m_nStarted = 0;
  // StartPage sets this again from the client's settings when the first row arrives.
  app->m_bOcrScan = FALSE;
  const LONG rc = ScnStartImageAcquire(app->m_hScanClient, view->m_hWnd, docscope::kScanNotifyOptions,
                                       docscope::kMsgScanNotify, 0, &RowCallBackProc,
                                       reinterpret_cast<DWORD_PTR>(m_pScanRows.get()));
  // A scan that did not start from the settings message starts its clock now.
  if (static_cast<SHORT>(rc) == 0 && view->m_dwScanStart == 0) view->m_dwScanStart = GetTickCount();
  // Only the low 16 bits of the result count as the status, here as in the other checks of the
  // scanning library's answers.
  return static_cast<SHORT>(rc) == 0;
}

int CViewrDoc::ScanRowsReceived() const {
  // While a page comes in, its bitmap is higher than the rows received, because it grows in steps:
  // 300 rows in a bitmap of 1200 answer 300. A bitmap that is not the scan's answers its full
  // height.
  if (m_pScanRows && m_pScanRows->m_pBitmap == m_pCurrentBitmap) return m_pScanRows->m_nRows;
  return GetImageHeight();
}

void CViewrDoc::NextScanPage() {
  // The finished page is closed first, while m_pCurrentPage and the row record still point to it.
  EndScannedPage(FALSE, 0);
  ++m_nCurrentPage;
  ++m_nPageCount;
  CViewrPage* page = AddPageRecord(m_nCurrentPage);
  m_pCurrentPage = page;
  m_pCurrentBitmap = page->EnsureBitmap();
  if (m_pScanRows) {
    // The count restarts with the new page's bitmap; when that has no storage yet, RowCallBackProc
    // takes the next row as a first row and sets the page up through StartPage.
    m_pScanRows->m_nRows = 0;
    m_pScanRows->m_pBitmap = m_pCurrentBitmap;
  }
}

BOOL CViewrDoc::EndScannedPage(BOOL from_file, LPARAM picture) {
  CViewrApp* app = ViewrApp();
  CWaitCursor wait;
  int rc = kKitSuccess;
  // A picture in memory goes before a file, and a file before the rows received through
  // RowCallBackProc.
  if (picture) {
    KitBitmap* bitmap = m_pCurrentPage ? m_pCurrentPage->EnsureBitmap() : nullptr;
    if (!bitmap) return FALSE;
    ForgetBorrowedPictures(m_pCurrentPage->m_nPage);
    KitFreeBitmap(bitmap);
    rc = BitmapFromPicture(bitmap, reinterpret_cast<const BYTE*>(picture));
    m_pCurrentBitmap = bitmap;
    m_nFormat = m_nPageCount > 1 ? kKitFormatTiff : kKitFormatBmp;
  } else if (from_file) {
    char name[260] = "";
    if (app && app->m_hScanClient) ScnGetImageFileName(app->m_hScanClient, name, sizeof name);
    if (name[0]) rc = LoadScanFile(name);
  } else if (m_pScanRows && m_pScanRows->m_pBitmap && m_pScanRows->m_pBitmap->allocated) {
    KitBitmap* bitmap = m_pScanRows->m_pBitmap;
    // The bitmap's height still includes the unfilled rest of its last step, so it is cut to the
    // rows received. With 1200 rows allocated, 500 received also move to smaller storage (1200 >
    // 1000), while 600 stay where they are.
    const int rows = m_pScanRows->m_nRows;
    if (rows < 1) rc = kKitNoPixels;
    else rc = KitSetHeight(bitmap, rows);
    // Well under half the storage used: the rows received move into a
    // record of their own size (cut, not scaled).
    if (rc == kKitSuccess && bitmap->rows_allocated > 2 * rows) rc = ShrinkToHeight(bitmap);
  }
  ComputeDiagonal();
  if (rc != kKitSuccess) {
    if (app) app->ReportImagingError(rc, docscope::kLocationScanPage);
    return FALSE;
  }
  return TRUE;
}

int CViewrDoc::LoadScanFile(const char* name) {
  ShowProgress();
  GoToPageOne();
  KitBitmap* bitmap = m_pCurrentPage->EnsureBitmap();
  ForgetBorrowedPictures(1);
  KitFreeBitmap(bitmap);
  int rc = kKitSuccess;
  if (m_nPageCount <= 1) {
    // The header is changed before the kit loads the file, so the kit sees a bottom-up bitmap
    // whose rows are really stored top-down. Turning view_perspective afterwards puts the picture
    // upright again.
    const LONG height = docscope::FixBmpHeight(name, TRUE);
    rc = LoadPageFile(bitmap, name);
    if (rc == kKitSuccess && height < 0)
      bitmap->view_perspective = bitmap->view_perspective == kKitBottomUp ? kKitTopDown : kKitBottomUp;
    m_nFormat = kKitFormatBmp;
  } else {
    KitLoadOptions options{sizeof(KitLoadOptions), 1};
    KitSetLoadOptions(&options);
    rc = LoadPageFile(bitmap, name);
  }
  m_pCurrentBitmap = bitmap;
  if (rc == kKitSuccess) {
    m_strImagePath = name;
    if (m_nPageCount <= 1) {
      // The document is not tied to the scan file, which the client deletes.
      m_strImagePath.clear();
    } else {
      m_nFormat = kKitFormatTiff;
      // m_pages is indexed by page number and page 1 has just been loaded, so the loop starts at
      // 2. The path is kept for a file of several pages.
      for (int page = 2; page < static_cast<int>(m_pages.size()); ++page) UnloadPage(page);
    }
  }
  // A failed load also gets here, so the progress display is ended either way.
  EndProgress();
  return rc;
}

void CViewrDoc::GoToPageOne() {
  m_nCurrentPage = 1;
  // Slot 0 holds no page, so a table with fewer than two entries has no page 1 yet.
  if (m_pages.size() < 2 || !m_pages[1]) AddPageRecord(1);
  m_pCurrentPage = m_pages[1].get();
  KitLoadOptions options{sizeof(KitLoadOptions), 1};
  KitSetLoadOptions(&options);
}
