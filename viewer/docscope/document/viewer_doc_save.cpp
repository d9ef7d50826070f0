// Writing a document: one page through the page writer's table, the
// current page with its objects burnt in, every page into one file, the
// save itself (the -d resize, the FlashPix question) and the Save and Save
// As roads over it.
#include <algorithm>
#include <cstring>
#include <strings.h>
#include <string>

#include "uikit/alertbox/alertbox.h"
#include "uikit/widgetlib/macro_string.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/cover_page_folder.h"
#include "viewer/docscope/document/page_writer.h"
#include "viewer/docscope/document/save_target.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

// KitSaveFile is given no page number either, so SaveAllPages steps this selection from page to
// page while it writes to one path.
void SelectSavePage(int page) {
  KitSaveOptions options{sizeof(KitSaveOptions), page};
  KitSetSaveOptions(&options);
}

void SelectLoadPage(int page) {
  KitLoadOptions options{sizeof(KitLoadOptions), page};
  KitSetLoadOptions(&options);
}

// The length test comes first because a text shorter than the tail would put the compared pointer
// before its start.
bool EndsWithNoCase(const std::string& text, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return text.size() >= n && strncasecmp(text.c_str() + text.size() - n, tail, n) == 0;
}

void Report(int code, long location) {
  if (CViewrApp* app = ViewrApp()) app->ReportImagingError(code, location);
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewrDoc, CDocument)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnSaveAs)
  ON_UPDATE_COMMAND_UI(docscope::kCmdSendMail, OnUpdateEmailTo)
  ON_COMMAND(docscope::kCmdSendMail, OnEmailTo)
END_MESSAGE_MAP()

void CViewrDoc::OnSaveAs() {
  // The image view's Save As in its least form: the dialog with the
  // document's types, then the save under the chosen name.
  CViewrApp* app = ViewrApp();
  if (!app) return;
  CViewrView* view = GetViewrView();
  // A floating paste is settled into the document before the dialog opens, so the save works on
  // the finished page.
  if (view) {
    view->DropFloatingPaste();
    view->ClearAreaSelection(FALSE);
  }
  char chosen[256] = {};
  std::strncpy(chosen, m_bNewScan ? "" : GetTitle().Str().c_str(), sizeof chosen - 1);
  int offset = 0;
  if (!app->ChooseSaveFile(chosen, sizeof chosen, app->m_pMainWnd, DirectoryWithoutSlash().c_str(), &offset, this))
    return;
  std::string name = chosen;
  if (docscope::FormatFromExtension(name.c_str()) == docscope::kFormatCoverPage)
    name = docscope::MoveCoverPageIntoFolder(name, app->m_szCoverPgsDir);
  // MoveCoverPageIntoFolder can hand back an empty name, which ends the command without a save.
  if (name.empty()) return;
  SaveAsFormat(name.c_str(), offset, view);
}

void CViewrDoc::OnUpdateFileSave(CCmdUI* ui) {
  CViewrApp* app = ViewrApp();
  ui->Enable(!(app && app->m_bAdjustDialogOpen) && !m_bNoSavePrompt && IsModified());
}

// Answers with the kit's own result, kKitSuccess when written; SaveCurrentPage turns that into the
// 1 its callers test for. The writer is chosen from the format together with the page's depth and
// whether it is grey.
int CViewrDoc::SavePage(const char* path, KitBitmap* bitmap, int format) {
  if (!bitmap) return kKitBadArgument;
  docscope::PageWriterChoice choice;
  int rc = docscope::ChoosePageWriter(format, bitmap->bits_per_pixel, KitIsGrey(bitmap) == 1, &choice);
  if (rc != kKitSuccess) return rc;
  // GIF pages go at 8 bits; the document's own page stays as it is.
  KitBitmap eight;
  // Initialised even when no reduction follows, because the KitFreeBitmap at the end runs either
  // way.
  KitInitBitmap(&eight);
  const KitBitmap* written = bitmap;
  // The colours are reduced on a copy, since KitColorRes changes the bitmap it is given. A page
  // already at 8 bits is written directly.
  if (choice.to_eight_bits && bitmap->bits_per_pixel != 8) {
    rc = KitCopyBitmap(&eight, bitmap);
    if (rc == kKitSuccess) rc = KitColorRes(&eight, 8, kKitPaletteOptimised | kKitDitherDiffusion, nullptr, 0);
    if (rc != kKitSuccess) {
      KitFreeBitmap(&eight);
      return rc;
    }
    written = &eight;
  }
  rc = KitSaveFile(path, written, choice.kit_format, choice.depth, choice.quality);
  KitFreeBitmap(&eight);
  return rc;
}

// Draws the objects into the page's own pixels through a device context on the bitmap, then
// deletes them. Left in the list they would be painted a second time over their burnt-in image.
// This cannot be taken back from the list, so it belongs to a save that is meant to flatten the
// page.
void CViewrDoc::BurnObjects(CViewrView* view) {
  if (!m_pCurrentPage || m_pCurrentPage->m_objects.IsEmpty() || !m_pCurrentBitmap) return;
  HDC dc{};
  if (KitCreateDC(m_pCurrentBitmap, &dc) != kKitSuccess) return;
  HPALETTE palette{};
  KitCreatePaintPalette(dc, m_pCurrentBitmap, &palette);
  HPALETTE old = palette ? SelectPalette(dc, palette, FALSE) : HPALETTE();
  if (palette) RealizePalette(dc);
  CDC cdc(dc);
  for (POSITION pos = m_pCurrentPage->m_objects.GetHeadPosition(); pos;)
    m_pCurrentPage->m_objects.GetNextObj(pos)->Draw(&cdc, view, TRUE);
  if (palette) {
    // The old palette goes back in first, so that the one being deleted is no longer selected in
    // the device context.
    SelectPalette(dc, old, FALSE);
    DeleteObject(palette);
  }
  KitDeleteDC(dc);
  m_pCurrentPage->m_objects.RemoveAndDeleteAll();
}

// 1 means written; any other answer has already been reported here, so callers pass it on without
// a second report. With `burn` the page in memory changes too, not just the file.
int CViewrDoc::SaveCurrentPage(const char* path, CViewrView* view, int format, BOOL burn) {
  if (burn) BurnObjects(view);
  int rc = SavePage(path, m_pCurrentBitmap, format);
  if (rc == kKitSuccess) return 1;
  // The file the person chose is read-only (the save writes a temporary
  // file beside it, so the kit may not see it itself).
  if (rc == kKitCannotCreate && IsReadOnlyFile(path)) rc = docscope::kResultReadOnly;
  Report(rc, docscope::kLocationSavePage);
  return rc;
}

// During a save `path` is usually the temporary file, so the file it will replace is tested as
// well. m_strSaveTarget is set only while WriteImageFile is writing.
bool CViewrDoc::IsReadOnlyFile(const char* path) const {
  return docscope::IsReadOnlyFile(path) || (!m_strSaveTarget.empty() && docscope::IsReadOnlyFile(m_strSaveTarget.c_str()));
}

// Goes through the pages twice, first to load them all and then to write them, and moves the
// current page as it goes. The kept pointers survive new page records because the table holds
// pointers: its growth moves those, not the records.
int CViewrDoc::SaveAllPages(const char* path, CViewrView* view, int format, BOOL burn) {
  const int kept_number = m_nCurrentPage;
  CViewrPage* kept_page = m_pCurrentPage;
  KitBitmap* kept_bitmap = m_pCurrentBitmap;
  auto restore = [&] {
    m_nCurrentPage = static_cast<std::int16_t>(kept_number);
    m_pCurrentPage = kept_page;
    m_pCurrentBitmap = kept_bitmap;
    SelectLoadPage(std::max(kept_number, 1));
  };
  // Every page is read before anything is written.
  m_nCurrentPage = 0;
  for (int page = 1; page <= m_nPageCount; ++page) {
    ShowProgress();
    m_nLastLoadResult = kKitSuccess;
    // GoToPage falls back to another page when a load fails, so the number, the load result and
    // the bitmap are all checked. Nothing has been written yet at this point.
    if (GoToPage(page, 0) != page || m_nLastLoadResult != kKitSuccess || !GetPageBitmap()) {
      restore();
      return 0;
    }
  }
  int rc = 1;
  // 0 matches no page, so SetCurrentPage accepts each number again. The images are held from the
  // first pass; this matters when the target is the document's own file, which would otherwise be
  // read while it is being rewritten.
  m_nCurrentPage = 0;
  for (int page = 1; page <= m_nPageCount && rc == 1; ++page) {
    GoToPage(page, 0);
    SelectSavePage(page);
    rc = SaveCurrentPage(path, view, format, burn);
  }
  // The selection outlasts the call, so it is set back to the first page.
  SelectSavePage(1);
  restore();
  if (view) view->ClearAreaSelection(FALSE);
  UpdateAllViews(nullptr, docscope::kHintContent);
  return rc;
}

// Scales the current page so that its size on paper stays the same at m_nSaveResolution; 0 means
// no resize was asked for.
int CViewrDoc::ResizeToSaveResolution() {
  KitBitmap* bitmap = m_pCurrentBitmap;
  if (!m_nSaveResolution || !bitmap) return kKitSuccess;
  // A page without a resolution (a scan, a BMP that skipped the 72 rule)
  // counts as 72 dpi rather than dividing by zero.
  const long long d = m_nSaveResolution;
  const long long x_res = bitmap->x_resolution > 0 ? bitmap->x_resolution : 72;
  const long long y_res = bitmap->y_resolution > 0 ? bitmap->y_resolution : 72;
  // Each axis uses its own resolution, so uneven pixels come out square: 1728 x 1078 at 204 x 98
  // dpi, saved at 100, gives 847 x 1100. The products are 64-bit because width times resolution
  // can pass the 32-bit range before the division.
  const long long width = bitmap->width * d / x_res, height = bitmap->height * d / y_res;
  if (width < 1 || height < 1 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return kKitNoMemory;
  const int rc = bitmap->bits_per_pixel == 1
                     ? KitSize(bitmap, static_cast<int>(width), static_cast<int>(height), kKitSizeSmooth, nullptr)
                     : KitResample(bitmap, static_cast<int>(width), static_cast<int>(height), nullptr);
  if (rc != kKitSuccess) return rc;
  // Recording the new resolution makes a repeat harmless: at the same setting the next save
  // computes the size the page already has.
  bitmap->x_resolution = bitmap->y_resolution = m_nSaveResolution;
  UpdateAllViews(nullptr, docscope::kHintSize);
  return kKitSuccess;
}

BOOL CViewrDoc::AskFlashPixSave() {
  CViewrApp* app = ViewrApp();
  CMacroString text, more, caption;
  text.LoadStringEx(docscope::kIdsFlashPixWarning, 0, 0x3C00);
  more.LoadStringEx(docscope::kIdsFlashPixQuestion, 0, 0x3C00);
  caption.LoadStringEx(docscope::kIdrMainFrame, 0, 0x3C00);
  // The box receives a pointer into this string, so it has to live until the call returns.
  const std::string message = std::string(static_cast<LPCSTR>(text)) + static_cast<LPCSTR>(more);
  VORNEMSGBOXPARAMS box{};
  box.cbSize = kVorneMsgBoxParamsSize;
  box.hwndOwner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : HWND();
  box.dwType = docscope::kFlashPixBoxStyle;
  box.lpszHeadline = caption;
  box.lpszText = message.c_str();
  box.lpszButton[0] = "Continue";
  box.lpszButton[1] = "Cancel";
  return VorneMessageBoxIndirect(&box) != docscope::kFlashPixCancelled;
}

// FALSE also answers for an unmodified document, which is why SaveAsFormat sets the modified flag
// before it calls. The format written is m_nFormat, not the extension of `path`, so callers set
// the member first.
BOOL CViewrDoc::OnSaveDocument(LPCSTR path) {
  if (!path || !IsModified()) return FALSE;
  CWaitCursor wait;
  CViewrView* view = GetViewrView();
  if (view) view->DropFloatingPaste();
  if (m_nFormat == docscope::kFormatAnnotation || m_nFormat == docscope::kFormatCoverPage)
    return SaveAnnotationDocument(path, view);
  int rc = ResizeToSaveResolution();
  if (rc != kKitSuccess) {
    Report(rc, docscope::kLocationSavePage);
    return FALSE;
  }
  if (m_bFlashPixMultiRes && m_nFormat == kKitFormatFlashPixFirst && !AskFlashPixSave()) return FALSE;
  rc = WriteImageFile(path, view, m_nFormat, TRUE);
  // Only 1 counts as written. The path and the modified marks change after that, so a failed save
  // leaves the document modified and under its old image path.
  if (rc == 1) {
    if (strcasecmp(m_strImagePath.c_str(), path) != 0) m_strImagePath = path;
    SetModified(FALSE);
    m_bNewScan = FALSE;
  }
  EndProgress();
  return rc == 1;
}

// Writes to a temporary file and lets Commit put it in the target's place, so a failure part way
// leaves the old file whole. In the direct case the kit writes to `path` itself and there is
// nothing to commit.
int CViewrDoc::WriteImageFile(const char* path, CViewrView* view, int format, BOOL burn) {
  // A read-only target is refused before anything is written.
  if (docscope::IsReadOnlyFile(path)) {
    Report(docscope::kResultReadOnly, docscope::kLocationSavePage);
    return docscope::kResultReadOnly;
  }
  docscope::SaveTarget target(path);
  const DWORD attributes = GetFileAttributes(path);
  const bool direct = target.temp().empty() || std::strlen(path) >= MAX_PATH ||
                      (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
  // Without a temporary file (no such folder, a name the kit refuses) the
  // kit meets the target itself and answers its own code.
  const std::string written = direct ? std::string(path) : target.temp();
  m_strSaveTarget = path;
  int rc;
  // PCX holds one page: a document of several pages written as PCX (not
  // DCX) gives its current page, as the type's filter says.
  const bool current_only = format == kKitFormatPcx && m_nPageCount > 1 && !EndsWithNoCase(path, ".dcx");
  if (current_only) {
    // The page goes out as the first of its file, whatever its number in the document.
    SelectSavePage(1);
    rc = SaveCurrentPage(written.c_str(), view, format, burn);
    if (view) view->ClearAreaSelection(FALSE);
    UpdateAllViews(nullptr, docscope::kHintContent);
  } else {
    rc = SaveAllPages(written.c_str(), view, format, burn);
  }
  m_strSaveTarget.clear();
  // SaveCurrentPage has reported only its own failures, so a failed replacement is reported here.
  if (rc == 1 && !direct && !target.Commit()) {
    rc = kKitCannotCreate;
    Report(rc, docscope::kLocationSavePage);
  }
  return rc;
}

std::string CViewrDoc::DirectoryWithoutSlash() const {
  std::string folder = m_strDirectory;
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

std::string CViewrDoc::ProposedSaveName() const {
  std::string proposal = GetPathName().Str();
  if (!proposal.empty()) return proposal;
  proposal = GetTitle().Str();
  // Cuts the title at the first of these characters: a new three-page scan titled "Scan#2", with
  // no template extension, is proposed as "Scan.tif".
  const std::size_t cut = proposal.find_first_of("#%;/\\");
  if (cut != std::string::npos) proposal.resize(cut);
  CString extension;
  if (m_pDocTemplate && m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt) && !extension.IsEmpty())
    proposal += extension.Str();
  if (m_bNewScan) proposal += m_nPageCount > 1 ? ".tif" : ".bmp";
  return proposal;
}

// An empty path asks for a name and takes the format from it; a given path is saved in the format
// the document already has. With `replace` FALSE the document keeps its old name, as for a copy.
BOOL CViewrDoc::DoSave(LPCSTR path, BOOL replace) {
  CViewrApp* app = ViewrApp();
  std::string name = path ? path : "";
  const docscope::ViewerFormatCode kept_format = m_nFormat;
  if (name.empty()) {
    if (!app) return FALSE;
    char chosen[256] = {};
    std::strncpy(chosen, ProposedSaveName().c_str(), sizeof chosen - 1);
    int offset = 0;
    if (!app->ChooseSaveFile(chosen, sizeof chosen, app->m_pMainWnd, DirectoryWithoutSlash().c_str(), &offset, this))
      return FALSE;
    name = chosen;
    m_nExtensionOffset = offset;
    // A dot counts only after the last slash: in "C:\my.docs\page" the dot is at 5 and the slash
    // at 10, so there is no extension and TIFF is used.
    const std::size_t slash = name.find_last_of("\\/");
    const std::size_t dot = name.find_last_of('.');
    const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    m_nFormat = has_extension ? docscope::FormatFromExtension(name.c_str()) : kKitFormatTiff;
    if (m_nFormat == docscope::kFormatCoverPage) name = docscope::MoveCoverPageIntoFolder(name, app->m_szCoverPgsDir);
    if (name.empty()) {
      m_nFormat = kept_format;
      return FALSE;
    }
  }
  BOOL saved;
  {
    CWaitCursor wait;
    saved = OnSaveDocument(name.c_str());
  }
  if (!saved) {
    // The old file stays: the save wrote a temporary file only.
    m_nFormat = kept_format;
    return FALSE;
  }
  if (replace) {
    SetPathName(name.c_str());
    m_strOpenedPath = name;
  }
  return TRUE;
}

BOOL CViewrDoc::SaveAsFormat(LPCSTR path, int extension_offset, CViewrView* view, int format) {
  if (!path) return FALSE;
  const docscope::ViewerFormatCode kept_format = m_nFormat;
  const BOOL kept_no_prompt = m_bNoSavePrompt;
  // A negative format, passed in or found from the extension, ends as TIFF on the next line.
  if (format < 0) format = docscope::FormatFromExtension(path);
  m_nFormat = format >= 0 ? format : kKitFormatTiff;
  m_nExtensionOffset = extension_offset;
  SetModifiedFlag(TRUE);
  m_bNoSavePrompt = FALSE;
  if (!OnSaveDocument(path)) {
    m_nFormat = kept_format;
    m_bNoSavePrompt = kept_no_prompt;
    return FALSE;
  }
  SetPathName(path, TRUE);
  // PageFilePath prefers m_strOpenedPath to the path name, so both have to name the new file.
  m_strOpenedPath = path;
  const std::string full = path;
  const std::size_t slash = full.find_last_of("\\/");
  // Keeps the slash itself: "C:\Fax\a.tif" gives "C:\Fax\".
  m_strDirectory = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
  ReloadFromImageFile();
  UpdateAllViews(nullptr, docscope::kHintAll);
  if (view) view->Invalidate();
  SetModified(FALSE);
  m_bTitleGiven = FALSE;
  return TRUE;
}

void CViewrDoc::ReloadFromImageFile() {
  // Thumbnail views keep no cached pages yet; every page is read afresh,
  // and the new file's pages are the document's (a PCX of a document of
  // several pages holds its current page only).
  for (std::size_t i = 1; i < m_pages.size(); ++i)
    if (m_pages[i]) m_pages[i]->FreeBitmap();
  // From here on PageFilePath answers with m_strImagePath for every page, also when the document
  // was opened as a page directory.
  m_bPageDirectory = FALSE;
  int total = m_nFormat == kKitFormatJpeg ? 1 : GetPageTotal();
  // A failed total query gives 0 and is raised to 1, so there is a page to go to.
  total = std::clamp(total, 1, docscope::kMaxPages);
  // A five-page document saved as a one-page file loses records 2 to 5, and the table shrinks to
  // two entries, the unused 0 and page 1.
  for (std::size_t i = static_cast<std::size_t>(total) + 1; i < m_pages.size(); ++i) m_pages[i].reset();
  if (m_pages.size() > static_cast<std::size_t>(total) + 1) m_pages.resize(static_cast<std::size_t>(total) + 1);
  const int page = m_nCurrentPage >= 1 && m_nCurrentPage <= total ? m_nCurrentPage : 1;
  m_nPageCount = static_cast<std::int16_t>(total);
  // The bitmaps were freed above, so the old pointer must go, and a number of 0 lets GoToPage load
  // the same page again.
  m_nCurrentPage = 0;
  m_pCurrentBitmap = nullptr;
  ShowProgress();
  GoToPage(page, 0);
  EndProgress();
}
