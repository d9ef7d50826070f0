// The document's pages: choosing and loading the current page, the page
// total, appending another file's pages, and the page's objects.
#include <cstring>

#include "devgate/devgate_utils.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_thumb_vw.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

// KitLoadFile is given no page number; it goes by the page last set in these options, so the
// selection must come before the load.
void SelectFilePage(int page) {
  KitLoadOptions options{sizeof(KitLoadOptions), page};
  KitSetLoadOptions(&options);
}

}  // namespace

// Moves the number and the kit's selection only; GoToPage loads the image. FALSE also answers for
// the page that is already current, so callers that need a page taken afresh set m_nCurrentPage to
// 0 first.
BOOL CViewrDoc::SetCurrentPage(int page) {
  if (page < 1 || page > m_nPageCount || page == m_nCurrentPage) return FALSE;
  m_nCurrentPage = static_cast<std::int16_t>(page);
  SelectFilePage(page);
  return TRUE;
}

std::string CViewrDoc::PageFilePath(int page) const {
  if (!m_bPageDirectory) return m_strImagePath;
  char name[MAX_PATH] = {};
  if (GetPageFileName(m_strOpenedPath.empty() ? GetPathName().Str().c_str() : m_strOpenedPath.c_str(), 0, page, name,
                      sizeof name) < 1)
    return std::string();
  return name;
}

// Mode 0 takes `page` as a page number, mode 1 as a step from the current page, mode 2 as an
// offset from the last: with 5 pages, (-1, 2) goes to page 4. The answer is the page number
// current afterwards, so a caller detects a refused or failed move by comparing it with the page
// asked for.
std::int16_t CViewrDoc::GoToPage(int page, int mode) {
  int target = page;
  if (mode == 1) target = m_nCurrentPage + page;
  else if (mode == 2) target = m_nPageCount + page;
  else if (mode != 0) return m_nCurrentPage;
  const int previous = m_nCurrentPage;
  if (!SetCurrentPage(target)) return m_nCurrentPage;
  if (static_cast<int>(m_pages.size()) <= target || !m_pages[static_cast<std::size_t>(target)])
    AddPageRecord(target);
  m_pCurrentPage = m_pages[static_cast<std::size_t>(target)].get();
  KitBitmap* bitmap = m_pCurrentPage->EnsureBitmap();
  // A page that still holds its image is not read again, and m_nLastLoadResult keeps its old value
  // on this path; SaveAllPages resets it before each call for that reason.
  if (m_pCurrentPage->HoldsImage()) {
    m_pCurrentBitmap = bitmap;
    return m_nCurrentPage;
  }
  const std::string file = PageFilePath(target);
  if (file.empty() && m_bPageDirectory) {
    m_nCurrentPage = static_cast<std::int16_t>(previous);
    return m_nCurrentPage;
  }
  int rc = LoadPageFile(bitmap, file.c_str());
  if (rc == kKitSuccess && (bitmap->width == 0 || bitmap->height == 0)) rc = kKitNoPixels;
  m_nLastLoadResult = rc;
  if (rc == kKitSuccess) {
    m_pCurrentBitmap = bitmap;
    return m_nCurrentPage;
  }
  m_pCurrentPage->FreeBitmap();
  // With -1 there is no page to fall back to, so the load's result itself becomes the current page
  // number.
  if (previous == -1) {
    m_nCurrentPage = static_cast<std::int16_t>(rc);
    m_pCurrentBitmap = nullptr;
    return m_nCurrentPage;
  }
  // Back to the page that was current; it keeps its image.
  m_nCurrentPage = static_cast<std::int16_t>(previous);
  if (previous >= 1 && previous < static_cast<int>(m_pages.size()) && m_pages[static_cast<std::size_t>(previous)]) {
    m_pCurrentPage = m_pages[static_cast<std::size_t>(previous)].get();
    m_pCurrentBitmap = m_pCurrentPage->m_pBitmap;
    SelectFilePage(previous);
  }
  return m_nCurrentPage;
}

// Asks about m_strImagePath, which AppendFile points at the other file for this call. 0 means the
// query failed; m_fileInfo is then unchanged.
int CViewrDoc::GetPageTotal() {
  SelectFilePage(docscope::kPageTotalQuery);
  KitFileInfo info;
  KitInitFileInfo(&info);
  const int rc = KitGetFileInfo(m_strImagePath.c_str(), &info);
  SelectFilePage(m_nCurrentPage > 0 ? m_nCurrentPage : 1);
  if (rc != kKitSuccess) return 0;
  m_fileInfo = info;
  return info.page_total;
}

int CViewrDoc::LoadPageFile(KitBitmap* bitmap, const char* path) {
  const int rc = KitLoadFile(path, bitmap, 0);
  if (rc != kKitSuccess) return rc;
  // After a successful load neither resolution is zero: 0 x 200 becomes 200 x 200, 300 x 0 becomes
  // 300 x 300, and 0 x 0 becomes 72 x 72.
  if (bitmap->x_resolution == 0) bitmap->x_resolution = bitmap->y_resolution;
  if (bitmap->x_resolution == 0) bitmap->x_resolution = bitmap->y_resolution = 72;
  if (bitmap->y_resolution == 0) bitmap->y_resolution = bitmap->x_resolution;
  return rc;
}

// Numbers the new pages after the document's own and loads them at once, because PageFilePath
// knows only the document's own file or directory. While they are read m_strImagePath names the
// other file, so each way out has to call restore.
BOOL CViewrDoc::AppendFile(const char* path) {
  CViewrApp* app = ViewrApp();
  const std::string kept_path = m_strImagePath;
  const BOOL kept_directory = m_bPageDirectory;
  const KitFileInfo kept_info = m_fileInfo;
  const int n = m_nPageCount;
  m_strImagePath = path;
  m_bPageDirectory = FALSE;
  auto restore = [&] {
    m_strImagePath = kept_path;
    m_bPageDirectory = kept_directory;
    m_fileInfo = kept_info;
  };
  if (n >= docscope::kMaxPages) {
    if (app) app->ReportImagingError(kKitDamagedFile, docscope::kLocationAppendPage);
    restore();
    return FALSE;
  }
  CViewrPage* first = AddPageRecord(n + 1);
  KitBitmap* bitmap = first->EnsureBitmap();
  SelectFilePage(1);
  ShowProgress();
  int rc = LoadPageFile(bitmap, path);
  if (rc == kKitSuccess && (bitmap->width == 0 || bitmap->height == 0)) rc = kKitNoPixels;
  // Only the record added above has to go: with 3 pages it was entry 4, and cutting the table to 4
  // entries leaves 0 to 3.
  if (rc != kKitSuccess) {
    // The document stays as it was.
    m_pages.resize(static_cast<std::size_t>(n) + 1);
    if (app) app->ReportImagingError(rc, docscope::kLocationAppendFirstPage);
    restore();
    EndProgress();
    return FALSE;
  }
  const int total = std::max(GetPageTotal(), 1);
  // Page numbers stop at the 16-bit limit; the pages past it are not added.
  const int room = docscope::kMaxPages - n;
  // With 32760 pages and a file of 10, room is 7: pages 32761 to 32767 are added and the shortfall
  // is reported after the loop.
  const int added = std::min(total, room);
  m_nPageCount = static_cast<std::int16_t>(n + added);
  for (int i = 2; i <= added; ++i) {
    CViewrPage* page = AddPageRecord(n + i);
    SelectFilePage(i);
    ShowProgress();
    rc = LoadPageFile(page->EnsureBitmap(), path);
    if (rc != kKitSuccess) {
      page->FreeBitmap();
      if (app) app->ReportImagingError(rc, docscope::kLocationAppendPage);
    }
  }
  if (added < total && app) app->ReportImagingError(kKitDamagedFile, docscope::kLocationAppendPage);
  // The document's own path must be back before GoToPage, which may have to read page 1 from it.
  restore();
  // The appended pages hold their images; the current page is found anew.
  m_nCurrentPage = 0;
  GoToPage(1, 0);
  EndProgress();
  return TRUE;
}

// Frees the image but keeps the page's record in the table. m_pCurrentBitmap is cleared first when
// it is the same bitmap, as it would otherwise point at freed memory.
BOOL CViewrDoc::UnloadPage(int page) {
  if (page < 1 || page > m_nPageCount || page >= static_cast<int>(m_pages.size()) ||
      !m_pages[static_cast<std::size_t>(page)])
    return FALSE;
  CViewrPage* record = m_pages[static_cast<std::size_t>(page)].get();
  ForgetBorrowedPictures(page);
  if (record->m_pBitmap == m_pCurrentBitmap) m_pCurrentBitmap = nullptr;
  record->FreeBitmap();
  return TRUE;
}

// The page owns `bitmap` from here on. It must not be the bitmap the page already holds, since
// that one is freed first. Without a current page nothing is taken over.
void CViewrDoc::ReplacePageBitmap(KitBitmap* bitmap) {
  if (!m_pCurrentPage) return;
  ForgetBorrowedPictures(m_pCurrentPage->m_nPage);
  m_pCurrentPage->FreeBitmap();
  m_pCurrentPage->m_pBitmap = bitmap;
  m_pCurrentBitmap = bitmap;
  ComputeDiagonal();
}

KitBitmap* CViewrDoc::GetPageBitmap() const {
  return m_pCurrentBitmap && m_pCurrentBitmap->height > 0 && m_pCurrentBitmap->width > 0 ? m_pCurrentBitmap : nullptr;
}

int CViewrDoc::GetImageHeight() const {
  // While a scan arrives, the record's height is the rows received so far.
  return m_pCurrentBitmap ? m_pCurrentBitmap->height : 0;
}

void CViewrDoc::AddObject(CDrawObj* object) {
  if (!m_pCurrentPage || !object) return;
  m_pCurrentPage->m_objects.AddTail(object);
  object->m_pDocument = this;
  SetModified(TRUE);
}

// Takes the object off the page and out of each image view's selection; it does not delete the
// object.
void CViewrDoc::RemoveObject(CDrawObj* object) {
  if (!m_pCurrentPage) return;
  if (POSITION pos = m_pCurrentPage->m_objects.Find(object)) m_pCurrentPage->m_objects.RemoveAt(pos);
  SetModified(TRUE);
  for (POSITION pos = GetFirstViewPosition(); pos;)
    if (auto* view = dynamic_cast<CViewrView*>(GetNextView(pos))) view->RemoveFromSelection(object);
}

// Runs through the whole list and keeps the last hit: DrawObjects paints from the head, so the
// last one lies on top.
CDrawObj* CViewrDoc::ObjectAt(const CPoint& point) const {
  if (!m_pCurrentPage) return nullptr;
  const CRect probe(point.x, point.y, point.x + 1, point.y + 1);
  CDrawObj* found = nullptr;
  for (POSITION pos = m_pCurrentPage->m_objects.GetHeadPosition(); pos;) {
    CDrawObj* object = m_pCurrentPage->m_objects.GetNextObj(pos);
    if (object->Intersects(probe)) found = object;
  }
  return found;
}

// Pending annotations become objects first, so this same paint shows them. The handles get a
// second pass to lie over all the objects.
void CViewrDoc::DrawObjects(CDC* dc, CViewrView* view) {
  ImportAnnotations(view);
  if (!m_pCurrentPage) return;
  for (POSITION pos = m_pCurrentPage->m_objects.GetHeadPosition(); pos;)
    m_pCurrentPage->m_objects.GetNextObj(pos)->Draw(dc, view, FALSE);
  // The handles of the selected objects while the view is the active one (not on paper).
  if (!view || !view->m_bActive || GetDeviceCaps(dc->m_hDC, TECHNOLOGY) == DT_RASPRINTER) return;
  for (POSITION pos = m_pCurrentPage->m_objects.GetHeadPosition(); pos;) {
    CDrawObj* object = m_pCurrentPage->m_objects.GetNextObj(pos);
    if (view->IsSelected(object) && object != view->m_pPasteObject) object->DrawTracker(dc, 1);
  }
}

void CViewrDoc::ScaleObjects(float x, float y) {
  if (!m_pCurrentPage) return;
  for (POSITION pos = m_pCurrentPage->m_objects.GetHeadPosition(); pos;)
    m_pCurrentPage->m_objects.GetNextObj(pos)->SetScale(x, y);
}

// The two directions differ: TRUE marks the current page only, FALSE clears the mark of every
// page.
void CViewrDoc::SetModified(BOOL modified) {
  SetModifiedFlag(modified);
  if (modified) {
    if (m_pCurrentPage) m_pCurrentPage->m_bModified = 1;
    return;
  }
  for (auto& page : m_pages)
    if (page) page->m_bModified = 0;
}

void CViewrDoc::ForgetBorrowedPictures(int page) {
  for (POSITION pos = GetFirstViewPosition(); pos;)
    if (auto* strip = dynamic_cast<CViewrThumbVw*>(GetNextView(pos))) strip->ForgetPicture(page);
}

CViewrView* CViewrDoc::GetViewrView() const {
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    CView* view = GetNextView(pos);
    if (view && view->IsKindOf(RUNTIME_CLASS(CViewrView))) return static_cast<CViewrView*>(view);
  }
  return nullptr;
}

CViewrDoc* CViewrDoc::GetActiveViewrDoc() {
  CMainFrame* frame = CMainFrame::Get();
  if (!frame) return nullptr;
  CMDIChildWnd* child = frame->MDIGetActive();
  CDocument* doc = child ? child->GetActiveDocument() : nullptr;
  return doc && doc->IsKindOf(RUNTIME_CLASS(CViewrDoc)) ? static_cast<CViewrDoc*>(doc) : nullptr;
}

// A null handle means no usable page, no device context or a failed kit call. The document keeps
// no copy of the palette.
HPALETTE CViewrDoc::CreatePagePalette(CDC* dc) const {
  if (!GetPageBitmap() || !dc) return HPALETTE();
  HPALETTE palette{};
  return KitCreatePaintPalette(*dc, m_pCurrentBitmap, &palette) == kKitSuccess ? palette : HPALETTE();
}
