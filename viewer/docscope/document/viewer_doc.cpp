// The document's set-up and end: new documents by kind, opened files and
// page directories, the close with delete-on-close and the fax preview.
#include "viewer/docscope/document/viewer_doc.h"

#include <cmath>
#include <cstring>

#include "annotate/markup/ann_file.h"
#include "devgate/devgate_utils.h"
#include "platform/kernel/files.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_view.h"

// Lets the framework create the document from its runtime class, which needs the default
// constructor.
IMPLEMENT_DYNCREATE(CViewrDoc, CDocument)

CViewrPage::~CViewrPage() {
  FreeBitmap();
  m_objects.RemoveAndDeleteAll();
}

// Returns the page's bitmap record, making it on first use. The page keeps ownership, and a new
// record holds no pixels, so callers must fill it before drawing from it.
KitBitmap* CViewrPage::EnsureBitmap() {
  if (m_pBitmap) return m_pBitmap;
  m_pBitmap = new KitBitmap;
  KitInitBitmap(m_pBitmap);
  KitCreateBitmap(m_pBitmap, 1, 1, 1, kKitTopDown, nullptr, 0);
  // An empty record until a page is loaded into it.
  KitFreeBitmap(m_pBitmap);
  return m_pBitmap;
}

void CViewrPage::FreeBitmap() {
  if (!m_pBitmap) return;
  KitFreeBitmap(m_pBitmap);
  delete m_pBitmap;
  // Clearing the pointer makes a second call harmless and lets EnsureBitmap start afresh.
  m_pBitmap = nullptr;
}

CViewrDoc::CViewrDoc() { KitInitFileInfo(&m_fileInfo); }

CViewrDoc::~CViewrDoc() {
  // OnCloseDocument frees the undo bitmap too and clears the pointer, so this acts only when one
  // is still held.
  if (m_pUndoBitmap) {
    KitFreeBitmap(m_pUndoBitmap);
    delete m_pUndoBitmap;
  }
  m_undoObjects.RemoveAndDeleteAll();
}

void CViewrDoc::SetPathName(LPCSTR path, BOOL add_to_recent) {
  // A fax preview and a -r document stay out of the recent files.
  CViewrApp* app = ViewrApp();
  if (app && app->m_bNoRecentFile) add_to_recent = FALSE;
  CDocument::SetPathName(path, add_to_recent);
}

BOOL CViewrDoc::IsModified() { return CDocument::IsModified(); }

void CViewrDoc::SetModifiedFlag(BOOL modified) { CDocument::SetModifiedFlag(modified); }

// Drops all page records and starts again with page 1 as the current page. Pointers to earlier
// records are invalid afterwards.
void CViewrDoc::StartPageTable() {
  m_pages.clear();
  m_pages.push_back(nullptr);  // page numbers count from 1
  m_pages.push_back(std::make_unique<CViewrPage>());
  m_pages[1]->m_nPage = 1;
  m_pCurrentPage = m_pages[1].get();
}

CViewrPage* CViewrDoc::AddPageRecord(int number) {
  // Slot 0 is unused, so page 10 needs 11 slots. The slots hold pointers, so growing the table
  // does not move existing records and m_pCurrentPage stays valid.
  if (static_cast<int>(m_pages.size()) <= number) m_pages.resize(static_cast<std::size_t>(number) + 1);
  // A record already in this slot is destroyed along with its bitmap and objects.
  m_pages[static_cast<std::size_t>(number)] = std::make_unique<CViewrPage>();
  m_pages[static_cast<std::size_t>(number)]->m_nPage = number;
  return m_pages[static_cast<std::size_t>(number)].get();
}

void CViewrDoc::ComputeDiagonal() {
  if (!m_pCurrentBitmap) {
    m_nDiagonal = 0;
    return;
  }
  // Doubles keep the squares from overflowing an int. A page of 864 by 1000 gives about 1321.55,
  // rounded to 1322.
  const double w = m_pCurrentBitmap->width, h = m_pCurrentBitmap->height;
  m_nDiagonal = static_cast<int>(std::sqrt(w * w + h * h) + 0.5);
}

void CViewrDoc::ShowProgress() const {
  if (CMainFrame* frame = CMainFrame::Get()) frame->ShowProgress();
}

void CViewrDoc::EndProgress() const {
  if (CMainFrame* frame = CMainFrame::Get()) frame->EndProgress();
}

BOOL CViewrDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  CViewrApp* app = ViewrApp();
  // The application sets the kind before the document is created; without an application, or for
  // an unlisted kind, a blank page is made.
  const int kind = app ? app->m_nNewDocumentKind : docscope::kNewBlankPage;
  BOOL made = FALSE;
  switch (kind) {
    case docscope::kNewHeldPicture: made = NewHeldPicture(); break;
    case docscope::kNewCoverPage: made = NewCoverPage(); break;
    case docscope::kNewHandedOverScan: made = StartHandedOverScan(); break;
    case docscope::kNewScanWindow: made = StartScanWindow(); break;
    default: made = NewBlankPage(); break;
  }
  if (made) ComputeDiagonal();
  // Progress is ended whether or not the document was made.
  EndProgress();
  return made;
}

BOOL CViewrDoc::NewBlankPage() {
  CViewrApp* app = ViewrApp();
  StartPageTable();
  KitBitmap* bitmap = m_pCurrentPage->EnsureBitmap();
  int rc = KitCreateBitmap(bitmap, 864, 1000, 24, kKitTopDown, nullptr, 0);
  // Filling is tried only after the bitmap exists; a failure of either step reaches the same error
  // report.
  if (rc == kKitSuccess) rc = KitFillBitmap(bitmap, 0xFFFFFF);
  if (rc != kKitSuccess) {
    if (app) app->ReportImagingError(rc, docscope::kLocationNewBlankPage);
    return FALSE;
  }
  bitmap->x_resolution = bitmap->y_resolution = 100;
  m_nFormat = kKitFormatPcx;
  m_strDirectory = app ? app->m_szImageDir : "";
  m_nPageCount = 1;
  m_nCurrentPage = 0;
  SetModified(TRUE);
  GoToPage(1, 0);
  return TRUE;
}

// Unlike the blank and cover pages, this one sets the current page and bitmap itself instead of
// calling GoToPage, and it fails without reporting an error.
BOOL CViewrDoc::NewHeldPicture() {
  CViewrApp* app = ViewrApp();
  if (!app || !app->m_pHeldPicture) return FALSE;
  StartPageTable();
  KitBitmap* bitmap = m_pCurrentPage->EnsureBitmap();
  if (KitCopyBitmap(bitmap, app->m_pHeldPicture) != kKitSuccess) return FALSE;
  m_nPageCount = 1;
  m_nCurrentPage = 1;
  m_pCurrentBitmap = bitmap;
  return TRUE;
}

BOOL CViewrDoc::NewCoverPage() {
  CViewrApp* app = ViewrApp();
  std::string dir = app ? app->m_szCoverPgsDir : "";
  std::string path = dir + "\\template.cvr";
  if (!m_pAnnFile) m_pAnnFile = std::make_unique<CAnnFile>(HWND());
  m_pAnnFile->RemoveAll();
  // A missing template is no error: the annotation file stays as RemoveAll left it and the cover
  // page is still made.
  if (GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES) m_pAnnFile->Read(AfxGetResourceHandle(), path.c_str());
  m_bAnnotationsPending = !m_pAnnFile->IsEmpty();
  const char* base = m_pAnnFile->GetBaseImage();
  m_strImagePath = base ? base : "";
  StartPageTable();
  m_nPageCount = 1;
  m_nCurrentPage = -1;
  // GoToPage answers the page number it reached; any other value is passed on as the error code.
  const std::int16_t page = GoToPage(1, 0);
  if (page != 1) {
    if (app) app->ReportImagingError(page, docscope::kLocationNewCoverPage);
    return FALSE;
  }
  m_nFormat = docscope::kFormatCoverPage;
  m_strDirectory = dir + "\\";
  SetModified(TRUE);
  return TRUE;
}

// Reads the annotations and takes the picture they lie on as the image path, which is empty when
// the file names none. It must run before the first GoToPage, as in OnOpenDocument.
BOOL CViewrDoc::ReadAnnotationFile(const char* path) {
  m_pAnnFile = std::make_unique<CAnnFile>(HWND());
  m_pAnnFile->Read(AfxGetResourceHandle(), path);
  // Read answers 1 whatever happened; its status says whether it did.
  if (m_pAnnFile->GetLastStatus() != 0) return FALSE;
  const char* base = m_pAnnFile->GetBaseImage();
  m_strImagePath = base ? base : "";
  m_bAnnotationsPending = !m_pAnnFile->IsEmpty();
  return TRUE;
}

BOOL CViewrDoc::OnOpenDocument(LPCSTR path) {
  CViewrApp* app = ViewrApp();
  // A count above zero means the path stands for a set of page files; the framework is then given
  // the first of them, while m_strOpenedPath keeps the path as passed in.
  const int page_files = CountPageFiles(path, 0);
  if (page_files > 0) {
    char first[MAX_PATH] = {};
    if (GetPageFileName(path, 0, 1, first, sizeof first) < 1) return FALSE;
    if (!CDocument::OnOpenDocument(first)) return FALSE;
    // Capped before narrowing, since page numbers are 16 bits wide.
    m_nPageCount = static_cast<std::int16_t>(std::min(page_files, docscope::kMaxPages));
    m_bPageDirectory = TRUE;
  } else {
    if (!CDocument::OnOpenDocument(path)) return FALSE;
    m_nPageCount = 1;
  }
  m_strOpenedPath = path;
  if (app && app->m_bFaxPreview) {
    m_strDirectory = app->m_szImageDir;
    m_strFaxPreviewPath = path;
  } else {
    const char* slash = std::strrchr(path, '\\');
    // The closing backslash is kept: "C:\in\a.tif" gives "C:\in\", and a bare name gives an empty
    // directory.
    m_strDirectory = slash ? std::string(path, static_cast<std::size_t>(slash - path + 1)) : std::string();
  }
  // The extension decides only whether the file is read as annotations; for other files the format
  // found in the file information replaces it further down.
  m_nFormat = docscope::FormatFromExtension(m_bPageDirectory ? PageFilePath(1).c_str() : path);
  if (m_nFormat == docscope::kFormatAnnotation || m_nFormat == docscope::kFormatCoverPage) {
    if (!ReadAnnotationFile(path)) return FALSE;
  } else if (!m_bPageDirectory) {
    m_strImagePath = path;
  }

  StartPageTable();
  m_nCurrentPage = -1;
  const std::int16_t first = GoToPage(1, 0);
  if (first != 1) {
    // The failure is left with the application as a pending result instead of being reported here.
    if (app) app->SetPendingResult(first, docscope::kLocationOpenFirstPage);
    EndProgress();
    return FALSE;
  }
  if (m_bPageDirectory) {
    // The directory's format is its first page file's.
    KitInitFileInfo(&m_fileInfo);
    KitGetFileInfo(PageFilePath(1).c_str(), &m_fileInfo);
  } else {
    const int total = GetPageTotal();
    if (total > docscope::kMaxPages) {
      // More pages than 16-bit page numbers reach: refused rather than wrapped.
      if (app) app->SetPendingResult(kKitDamagedFile, docscope::kLocationOpenFirstPage);
      EndProgress();
      return FALSE;
    }
    // A total of zero or less still counts as one page, since page 1 has just been loaded.
    m_nPageCount = static_cast<std::int16_t>(std::max(total, 1));
  }
  // This must come before the DCX test and the page records, which both go by the page count.
  if (m_fileInfo.format == kKitFormatJpeg) m_nPageCount = 1;
  if (m_nFormat != docscope::kFormatAnnotation && m_nFormat != docscope::kFormatCoverPage)
    m_nFormat = m_fileInfo.format;
  // Three PCX pages, for example, make a DCX document, whether they come from one file or from a
  // page directory.
  if (m_nPageCount > 1 && m_nFormat == kKitFormatPcx) m_nFormat = docscope::kFormatDcx;
  if (m_nFormat == kKitFormatGif && m_pCurrentBitmap)
    m_pCurrentBitmap->x_resolution = m_pCurrentBitmap->y_resolution = 100;
  // Page 1 already has its record; making it again would destroy the one m_pCurrentPage points to.
  for (int page = 2; page <= m_nPageCount; ++page) AddPageRecord(page);
  if (m_fileInfo.format >= kKitFormatFlashPixFirst && m_fileInfo.format <= kKitFormatFlashPixLast)
    m_bFlashPixMultiRes = m_fileInfo.resolutions > 1;
  ComputeDiagonal();
  EndProgress();
  return TRUE;
}

void CViewrDoc::OnCloseDocument() {
  if (m_pUndoBitmap) {
    KitFreeBitmap(m_pUndoBitmap);
    delete m_pUndoBitmap;
    // The destructor frees this bitmap as well, so a pointer left set would be freed twice.
    m_pUndoBitmap = nullptr;
  }
  if (m_bDeleteOnClose && !m_strOpenedPath.empty()) DeleteFile(m_strOpenedPath.c_str());
  CViewrApp* app = ViewrApp();
  if (m_bFaxPreview && app) {
    // The page count and path are handed to the application before the base class closes the
    // document, because the framework normally deletes the document in that call and its members
    // are gone afterwards.
    app->m_nPreviewPages = m_nPageCount;
    if (app->m_pPreviewPath) {
      std::strncpy(app->m_pPreviewPath, m_strFaxPreviewPath.c_str(), MAX_PATH - 1);
      // strncpy adds no terminator when the path fills the buffer.
      app->m_pPreviewPath[MAX_PATH - 1] = '\0';
    }
    m_strFaxPreviewPath.clear();
    CWnd* main = app->m_pMainWnd;
    CDocument::OnCloseDocument();
    // The preview ends the program with its document. Posted, not sent: the
    // document may be closing inside its own window's destruction, which a
    // sent close would free under it.
    if (main && IsWindow(main->m_hWnd)) main->PostMessage(WM_CLOSE);
    return;
  }
  CDocument::OnCloseDocument();
}

BOOL CViewrDoc::CanCloseFrame(CFrameWnd* frame) {
  // This is tested first, so a document closed without a prompt may close even during a scan;
  // otherwise a running scan keeps the frame open.
  if (m_bNoSavePrompt) return TRUE;
  CViewrApp* app = ViewrApp();
  if (app && app->m_bScanInProgress) return FALSE;
  return CDocument::CanCloseFrame(frame);
}

BOOL CViewrDoc::SaveModified() {
  CViewrApp* app = ViewrApp();
  // TRUE lets the close go on without a question, so changes are dropped.
  if (m_bNoSavePrompt || (app && app->m_nStartMode == docscope::kStartEmailScan)) return TRUE;
  // Done before the base class may ask to save, and skipped when no view exists.
  if (CViewrView* view = GetViewrView()) view->ClearAreaSelection(FALSE);
  return CDocument::SaveModified();
}
