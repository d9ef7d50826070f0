// CViewrDoc: one image file, or one page directory of fax page files, with
// its pages loaded one at a time as they become current; CViewrPage: one
// page's kit bitmap record and drawing objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/afxwin.h"
#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/document/draw_obj.h"
#include "viewer/docscope/document/format_code.h"
#include "viewer/docscope/scan/scan_row_state.h"

class CAnnFile;
class CViewrView;

// Locations the imaging error reporter names failed operations by.
namespace docscope {
inline constexpr long kLocationAppendFirstPage = 400300;
inline constexpr long kLocationAppendPage = 400301;
inline constexpr long kLocationOpenFirstPage = 403200;
inline constexpr long kLocationNewBlankPage = 403300;
inline constexpr long kLocationNewCoverPage = 403400;
inline constexpr long kLocationSavePage = 405300;
inline constexpr long kLocationCoverBitmap = 400800;
// The save's own result for a target that is read-only.
inline constexpr int kResultReadOnly = 20;
// Page numbers are 16-bit and a negative current page is a load error code,
// so a document holds at most this many pages.
inline constexpr int kMaxPages = 32767;
// The kit's page number that asks for the file's page total.
inline constexpr int kPageTotalQuery = 1000;
}  // namespace docscope

class CViewrPage {
 public:
  CViewrPage() = default;
  ~CViewrPage();
  CViewrPage(const CViewrPage&) = delete;
  CViewrPage& operator=(const CViewrPage&) = delete;
  // The bitmap record, made as an empty one-bit 1 x 1 record when absent.
  KitBitmap* EnsureBitmap();
  void FreeBitmap();
  bool HoldsImage() const { return m_pBitmap && m_pBitmap->allocated; }

  CDrawObjList m_objects{10};
  std::int32_t m_nPage = 0;
  std::int32_t m_bModified = 0;
  KitBitmap* m_pBitmap = nullptr;  // owned
};

class CViewrDoc : public CDocument {
  DECLARE_DYNCREATE(CViewrDoc)
 public:
  CViewrDoc();
  ~CViewrDoc() override;

  void Serialize(CArchive&) override {}
  void SetPathName(LPCSTR path, BOOL add_to_recent = TRUE) override;
  BOOL IsModified() override;
  void SetModifiedFlag(BOOL modified = TRUE) override;
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCSTR path) override;
  void OnCloseDocument() override;
  BOOL CanCloseFrame(CFrameWnd* frame) override;
  BOOL SaveModified() override;
  BOOL OnSaveDocument(LPCSTR path) override;
  BOOL DoSave(LPCSTR path, BOOL replace = TRUE) override;
  // Saves under `path` in `format` (-1: the extension's, else TIFF) and
  // reopens the document from the new file.
  virtual BOOL SaveAsFormat(LPCSTR path, int extension_offset, CViewrView* view, int format = -1);

  std::int16_t GoToPage(int page, int mode);
  BOOL SetCurrentPage(int page);
  int GetPageTotal();
  int LoadPageFile(KitBitmap* bitmap, const char* path);
  BOOL AppendFile(const char* path);
  BOOL UnloadPage(int page);
  void ReplacePageBitmap(KitBitmap* bitmap);
  // Every thumbnail cell of `page` lets go of the page's record before the
  // record is freed or replaced, so none paints freed memory.
  void ForgetBorrowedPictures(int page);
  KitBitmap* GetPageBitmap() const;
  int GetImageHeight() const;
  void AddObject(CDrawObj* object);
  void RemoveObject(CDrawObj* object);
  CDrawObj* ObjectAt(const CPoint& point) const;
  void DrawObjects(CDC* dc, CViewrView* view);
  void ScaleObjects(float x, float y);
  void SetModified(BOOL modified);
  CViewrView* GetViewrView() const;
  static CViewrDoc* GetActiveViewrDoc();
  HPALETTE CreatePagePalette(CDC* dc) const;
  // Pending annotations become drawing objects; the drawing objects become
  // the annotation file's list.
  void ImportAnnotations(CViewrView* view);
  void ExportAnnotations(CViewrView* view);
  // Writing: one page by the page writer's table, the current page (its
  // objects burnt in when `burn`), every page into one file. 1 or the kit's
  // result (0 when a page could not be read).
  int SavePage(const char* path, KitBitmap* bitmap, int format);
  int SaveCurrentPage(const char* path, CViewrView* view, int format, BOOL burn);
  int SaveAllPages(const char* path, CViewrView* view, int format, BOOL burn);

  // In order.
  KitBitmap* m_pCurrentBitmap = nullptr;
  KitBitmap* m_pUndoBitmap = nullptr;  // owned
  CDrawObjList m_undoObjects{10};
  std::int16_t m_nPageCount = 1;
  std::int16_t m_nCurrentPage = 0;     // negative: the load error code of the first page
  std::int32_t m_nUndoPage = -1;
  std::int32_t m_lEmailFileSize = 0;
  std::unique_ptr<CAnnFile> m_pAnnFile;
  std::string m_strOpenedPath;
  std::string m_strImagePath;          // empty for a page directory
  std::string m_strFaxPreviewPath;
  std::string m_strDirectory;          // with a trailing backslash
  std::int32_t m_bRefresh = 1;
  int m_nDiagonal = 0;
  std::int32_t m_bFirstPage = 1;
  BOOL m_bFlashPixMultiRes = FALSE;
  BOOL m_bPageDirectory = FALSE;
  BOOL m_bAnnotationsPending = FALSE;
  docscope::ViewerFormatCode m_nFormat = docscope::kFormatNone;
  int m_nExtensionOffset = 0;
  std::vector<std::unique_ptr<CViewrPage>> m_pages;  // indexed by page number; entry 0 unused
  CViewrPage* m_pCurrentPage = nullptr;
  BOOL m_bNoSavePrompt = FALSE;
  BOOL m_bFaxPreview = FALSE;
  std::int32_t m_nFaxJob = 0;
  BOOL m_bNewScan = FALSE;
  BOOL m_bTitleGiven = FALSE;
  std::int32_t m_nSaveResolution = 0;
  KitFileInfo m_fileInfo{};
  BOOL m_bDeleteOnClose = FALSE;
  // The kit's result of the last page load GoToPage made, for the caller's report.
  int m_nLastLoadResult = kKitSuccess;

  // Scanning into the document (scan/scan_document.cpp).
  BOOL StartScanWindow();
  BOOL StartHandedOverScan();
  // Starts the acquisition with the row callback: TRUE when it started.
  BOOL StartAcquire(CViewrView* view);
  void NextScanPage();
  // Completes the current page: from `picture` (a bitmap file's image in
  // memory), from the scan file (`from_file`), or from the rows received.
  BOOL EndScannedPage(BOOL from_file, LPARAM picture);
  // The rows of the current page received so far (the image's height when
  // no scan fills it).
  int ScanRowsReceived() const;
  std::unique_ptr<docscope::ScanRowState> m_pScanRows;
  // The bytes the current page takes written in `format` (mail/email_file_size.cpp).
  long EmailFileSize(docscope::ViewerFormatCode format, int bits_per_pixel, int quality);

 private:
  BOOL NewBlankPage();
  BOOL NewHeldPicture();
  BOOL NewCoverPage();
  BOOL ReadAnnotationFile(const char* path);
  void StartPageTable();
  CViewrPage* AddPageRecord(int number);
  void ComputeDiagonal();
  void EndProgress() const;
  void ShowProgress() const;
  // The file of `page`: the image file, or the page directory's page file.
  std::string PageFilePath(int page) const;

  // Saving (document/viewer_doc_save.cpp, document/annotation_save.cpp).
  void OnUpdateFileSave(CCmdUI* ui);
  void OnSaveAs();
  // Email To (mail/email_to.cpp).
  void OnUpdateEmailTo(CCmdUI* ui);
  void OnEmailTo();
  void BurnObjects(CViewrView* view);
  bool IsReadOnlyFile(const char* path) const;
  int ResizeToSaveResolution();
  BOOL AskFlashPixSave();
  // Writes the image through a temporary file that replaces `path` once whole.
  int WriteImageFile(const char* path, CViewrView* view, int format, BOOL burn);
  std::string ProposedSaveName() const;
  std::string DirectoryWithoutSlash() const;
  void ReloadFromImageFile();
  BOOL SaveAnnotationDocument(const char* path, CViewrView* view);
  int FitCoverPageToFax(CViewrView* view);
  int WriteCoverPage(const std::string& image);
  void WriteCoverPreview(const std::string& path, CViewrView* view);
  // A pasted picture of a one-bit cover page in a "bmap" file of its own: its path, empty when not saved.
  std::string SavePastedPicture(class CDrawBitmap* picture);
  std::string m_strSaveTarget;  // the file a save in progress replaces
  void StartScanPage(docscope::ViewerFormatCode format);
  void TakeScanTitle(class CViewrApp* app, bool email);
  int LoadScanFile(const char* name);
  void GoToPageOne();
  DECLARE_MESSAGE_MAP()
};
