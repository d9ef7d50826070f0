// CViewrApp: the viewer's application object. Its start-up reads the
// command line, the settings and directories, makes the main frame and the
// document templates and enters the start mode; its exit writes the
// settings back and tells the fax library a preview is done.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/afxwin.h"
#include "platform/imagekit/imagekit.h"
#include "scan/scanport/scanport.h"
#include "viewer/docscope/app/command_line_info.h"
#include "viewer/docscope/app/viewer_settings.h"
#include "viewer/docscope/imaging_error.h"

namespace docscope {

// The kind of document the next File New makes.
inline constexpr int kNewBlankPage = 0;
inline constexpr int kNewHeldPicture = 3;
inline constexpr int kNewHandedOverScan = 4;
inline constexpr int kNewScanWindow = 6;
inline constexpr int kNewCoverPage = 7;

// Frame kinds of new document windows.
inline constexpr int kFramePlainChild = 0;
inline constexpr int kFrameSplitter = 1;
inline constexpr int kFrameThumbnail = 2;

}  // namespace docscope

class CViewrDoc;

class CViewrApp : public CWinApp {
 public:
  CViewrApp();
  ~CViewrApp() override;
  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL InitApplication() override { return CWinApp::InitApplication(); }

  // Reports an imaging kit result with its location through the reporter;
  // 1 for success, else the absolute code shown.
  int ReportImagingError(int code, long location, BOOL* out_flag = nullptr);
  int ShowImagingMessage(int absolute_code, int style_high_byte, UINT string_id, UINT help_link, long location);
  // Stores a result to report when an open fails.
  void SetPendingResult(int code, long location) {
    m_nPendingResult = code;
    m_lPendingLocation = location;
  }
  // Shows the stored result once (Open's failure report) and clears it.
  void ReportPendingResult();
  // The Save As dialog with `doc`'s types: TRUE for OK with the chosen path
  // in `name` (`size` bytes) and where its extension starts.
  BOOL ChooseSaveFile(char* name, int size, CWnd* owner, const char* folder, int* extension_offset, CViewrDoc* doc);

  // In order of use.
  WORD m_wModelID = 0;
  int m_nNewDocumentKind = docscope::kNewBlankPage;
  docscope::DisplayOptions m_display;
  char m_szRootDir[260] = {};
  char m_szCoverPgsDir[260] = {};
  char m_szImageDir[260] = {};
  BOOL m_bCoverEditor = FALSE;
  BOOL m_bScanWindow = FALSE;
  BOOL m_bFaxPreview = FALSE;
  BOOL m_bHandedOverScan = FALSE;
  BOOL m_bNoRecentFile = FALSE;
  BOOL m_bPowerUser = FALSE;
  BOOL m_bFitToPage = FALSE;
  BOOL m_bDevicePaper = FALSE;
  std::int32_t m_nFaxJob = 0;
  std::int16_t m_nPreviewPages = 0;
  char* m_pPreviewPath = nullptr;  // MAX_PATH bytes once start-up has begun
  BOOL m_bThumbnailsOn = FALSE;
  BOOL m_bAdjustDialogOpen = FALSE;
  BOOL m_bScanInProgress = FALSE;
  // The scan client this viewer scans through: its own, or the caller's from -w.
  ScanClientHandle m_hScanClient = 0;
  docscope::ViewerStartValues m_start;  // requester window, reply message, scan client, preview path text
  BOOL m_bOcrScan = FALSE;
  // The scan settings the main program handed the scan window.
  ScanParameters m_scanParameters{};
  int m_nStartMode = docscope::kStartDefault;
  CDocTemplate* m_pCurrentTemplate = nullptr;
  CDocTemplate* m_pChildTemplate = nullptr;
  CDocTemplate* m_pSplitterTemplate = nullptr;
  CDocTemplate* m_pThumbnailTemplate = nullptr;
  // The plain-child and thumbnail templates, which the application owns (the
  // splitter template is the framework's, added to its list).
  std::unique_ptr<CDocTemplate> owned_child_template_;
  std::unique_ptr<CDocTemplate> owned_thumbnail_template_;
  int m_nFrameKind = docscope::kFrameSplitter;
  int m_nUntitledScans = 0;
  HINSTANCE m_hStartResources = HINSTANCE();
  int m_nPendingResult = 1;
  long m_lPendingLocation = 0;
  int m_nOpenFilterIndex = 9;         // "Image Files"
  int m_nCoverFilterIndex = 1;        // the cover-page editor's Open
  // The picture a File New of kind 3 copies (held by the application).
  KitBitmap* m_pHeldPicture = nullptr;

  // The product INI of the default device and the product module loaded for
  // resources (none: the program's own).
  std::string m_strProductIni;
  std::string m_strAppName;  // string 3403 expanded, which m_pszAppName points at
  HMODULE m_hProductModule = HMODULE();
  // The suite's message box the imaging reports go through (alertbox's).
  docscope::ImagingMessageBox m_pfnMessageBox;
  // The command line as start-up read it.
  docscope::CViewrCommandLineInfo m_cmdInfo{&m_start};
  // InitInstance got past the command line (ExitInstance has work to do).
  BOOL m_bStarted = FALSE;

  // Runs the framework's File New with the current template.
  void RunFileNew();

  // The window commands (viewer_commands.cpp).
  CDocument* OpenDocumentFile(LPCSTR path) override;
  // File New for a document of `kind`; a picture held by the application
  // (kind 3) opens beside the active document.
  void NewDocumentOfKind(int kind);
  // The next untitled-scan number (1 to 999, then 1 again) in decimal; a
  // buffer of fewer than 4 bytes gets "".
  void NextScanNumber(char* buffer, int size);
  // Every open document of the three templates, except `document` (none:
  // all of them).
  std::vector<CDocument*> GetOtherDocuments(CDocument* document) const;
  void UpdateAllDocuments(LPARAM hint);
  // Moves the open documents into frames of `kind` (docscope::kFrame*).
  void SetFrameKind(int kind);
  // A print dialog preset to the product's fax printer: 1 for OK, else 0
  // (also with no fax printer installed).
  int RunFaxPrintDialog(CPrintDialog* dialog);
  std::string FaxPrinterName() const;
  // The open documents' templates: plain, splitter, thumbnail (those made).
  std::vector<CDocTemplate*> DocumentTemplates() const;

 protected:
  void OnFileNew();
  void OnFileOpen();
  void OnAppAbout();
  void OnHelpTopics();
  void OnThumbnails();
  void OnUpdateThumbnails(CCmdUI* ui);
  void OnDisplayOption(UINT id);
  void OnUpdateDisplayOption(CCmdUI* ui);
  void OnUpdateUnlessAdjusting(CCmdUI* ui);
  void OnUpdateRecentFiles(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL CloseEveryViewer();
  // File New's first step closes the active document unless `beside`.
  void FileNew(bool beside);
  void ShowMainWindow();
  void ChooseTemplates();
  void EnterStartMode();
  BOOL PrintAndExit();
  BOOL OpenAndShow();
  void NotifyFaxPreviewDone();
};

CViewrApp* ViewrApp();
