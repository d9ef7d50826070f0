// The viewer's start-up, start modes, printing start and exit.
#include "viewer/docscope/app/viewer_app.h"

#include <cstring>

#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/shell/drop_files.h"
#include "uikit/alertbox/alertbox.h"
#include "uikit/widgetlib/macro_string.h"
#include "uikit/widgetlib/vorne_dialog.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/frames/frame_geometry.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/imaging_error.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

constexpr const char* kViewerClass = "MyQXViewerClass";
constexpr const char* kDefaultCoverPgsDir = "S:\\product\\CoverPgs\\Enu";
// -z stops after this many windows or this long on the root clock, so a
// viewer that will not close cannot keep it going.
constexpr int kMaxViewersClosed = 64;
constexpr DWORD kCloseViewersBoundMs = 30000;
constexpr UINT kCloseTimeoutMs = 10000;

using FaxPreviewDone = int (*)(DWORD job, WORD pages, DWORD reserved, LPSTR path);

void ReadEnvDirectory(WORD model, const char* name, char* out) {
  GetRegStringEx(kRegModelEnv, model, name, out, 260, kNamePathFlags);
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewrApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
  ON_COMMAND(docscope::kCmdAppAbout, OnAppAbout)
  ON_COMMAND(docscope::kCmdHelpTopics, OnHelpTopics)
  ON_COMMAND(docscope::kCmdThumbnails, OnThumbnails)
  ON_COMMAND(docscope::kCmdEmailScanExit, CWinApp::OnAppExit)
  ON_COMMAND_RANGE(docscope::kCmdPaletteAuto, docscope::kCmdPaletteFixed, OnDisplayOption)
  ON_COMMAND_RANGE(docscope::kCmdBitonalNormal, docscope::kCmdBitonalGrey, OnDisplayOption)
  ON_UPDATE_COMMAND_UI(docscope::kCmdThumbnails, OnUpdateThumbnails)
  ON_UPDATE_COMMAND_UI_RANGE(docscope::kCmdPaletteAuto, docscope::kCmdPaletteFixed, OnUpdateDisplayOption)
  ON_UPDATE_COMMAND_UI_RANGE(docscope::kCmdBitonalNormal, docscope::kCmdBitonalGrey, OnUpdateDisplayOption)
  ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateUnlessAdjusting)
  ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE, OnUpdateUnlessAdjusting)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateUnlessAdjusting)
  ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, OnUpdateRecentFiles)
END_MESSAGE_MAP()

CViewrApp* ViewrApp() { return dynamic_cast<CViewrApp*>(AfxGetApp()); }

CViewrApp::CViewrApp() : CWinApp("docscope"), m_pfnMessageBox(&VorneMessageBoxEx) {}

CViewrApp::~CViewrApp() {
  // A client handed over by the caller stays the caller's to release.
  if (m_hScanClient && !m_bHandedOverScan) ScnUnregisterClient(m_hScanClient);
  if (m_bStarted && !m_strProductIni.empty()) {
    docscope::WriteBitonalScaling(m_strProductIni, m_display.bitonal_scaling);
    docscope::WritePalette(m_strProductIni, m_display.auto_palette);
    WritePrivateProfileString(nullptr, nullptr, nullptr, m_strProductIni.c_str());
  }
  delete[] m_pPreviewPath;
}

void CViewrApp::ReportPendingResult() {
  if (m_nPendingResult != 1) ReportImagingError(m_nPendingResult, m_lPendingLocation);
  m_nPendingResult = 1;
}

int CViewrApp::ReportImagingError(int code, long location, BOOL* out_flag) {
  docscope::ImagingReporter reporter{m_pMainWnd ? m_pMainWnd->m_hWnd : HWND(), AfxGetResourceHandle(),
                                     m_pfnMessageBox};
  return docscope::ReportImagingError(reporter, code, location, out_flag);
}

int CViewrApp::ShowImagingMessage(int absolute_code, int style_high_byte, UINT string_id, UINT help_link,
                                  long location) {
  docscope::ImagingReporter reporter{m_pMainWnd ? m_pMainWnd->m_hWnd : HWND(), AfxGetResourceHandle(),
                                     m_pfnMessageBox};
  return docscope::ShowImagingMessage(reporter, absolute_code, style_high_byte, string_id, help_link, location);
}

BOOL CViewrApp::PreTranslateMessage(MSG* msg) {
  // The scanning library's dialogs take their messages first.
  if (m_hScanClient && ScnIsDialogMessage(m_hScanClient, msg)) return TRUE;
  return CWinApp::PreTranslateMessage(msg);
}

BOOL CViewrApp::CloseEveryViewer() {
  const DWORD start = GetTickCount();
  HWND last = HWND();
  for (int closed = 0; closed < kMaxViewersClosed && GetTickCount() - start < kCloseViewersBoundMs; ++closed) {
    HWND viewer = FindWindow(kViewerClass, nullptr);
    // None left, or the one just asked refused to close.
    if (!viewer || viewer == last) break;
    DWORD_PTR result = 0;
    SendMessageTimeout(viewer, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, kCloseTimeoutMs, &result);
    last = viewer;
  }
  return FALSE;
}

void CViewrApp::ShowMainWindow() {
  if (!m_pMainWnd) return;
  m_pMainWnd->ShowWindow(m_nCmdShow);
  m_pMainWnd->UpdateWindow();
  if (m_nCmdShow == SW_SHOW || m_nCmdShow == SW_SHOWNORMAL) {
    HWND main = m_pMainWnd->m_hWnd;
    SetForegroundWindow(main);
    SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

void CViewrApp::ChooseTemplates() {
  UINT resource = docscope::kIdrViewerType;
  if (m_nStartMode == docscope::kStartCoverEditor) resource = docscope::kIdrCoverEditorType;
  else if (m_nStartMode == docscope::kStartFaxPreview) resource = docscope::kIdrFaxPreviewType;
  else if (m_nStartMode == docscope::kStartEmailScan) resource = docscope::kIdrEmailScanType;
  else if (m_bPowerUser) resource = docscope::kIdrPowerUserType;
  owned_child_template_ = std::make_unique<CMultiDocTemplate>(resource, RUNTIME_CLASS(CViewrDoc),
                                                              RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CViewrView));
  m_pChildTemplate = owned_child_template_.get();
  m_pSplitterTemplate = new CMultiDocTemplate(resource, RUNTIME_CLASS(CViewrDoc), RUNTIME_CLASS(CSplitterFrame),
                                              RUNTIME_CLASS(CViewrView));
  AddDocTemplate(m_pSplitterTemplate);
  if (m_nStartMode != docscope::kStartEmailScan) {
    owned_thumbnail_template_ = std::make_unique<CMultiDocTemplate>(
        resource, RUNTIME_CLASS(CViewrDoc), RUNTIME_CLASS(CThumbnailFrame), RUNTIME_CLASS(CViewrView));
    m_pThumbnailTemplate = owned_thumbnail_template_.get();
  }
  m_pCurrentTemplate = m_pSplitterTemplate;
}

void CViewrApp::RunFileNew() {
  if (m_pCurrentTemplate) m_pCurrentTemplate->OpenDocumentFile(nullptr);
}

void CViewrApp::EnterStartMode() {
  CMainFrame* frame = CMainFrame::Get();
  switch (m_nStartMode) {
    case docscope::kStartScanWindow:
    case docscope::kStartEmailScan: {
      m_bScanWindow = TRUE;
      m_pCurrentTemplate = m_pChildTemplate;
      m_nNewDocumentKind = docscope::kNewScanWindow;
      m_nFrameKind = docscope::kFramePlainChild;
      CWaitCursor wait;
      const CSize size = docscope::ScanWindowSize(GetSystemMetrics(SM_CYSCREEN));
      SetWindowPos(m_pMainWnd->m_hWnd, HWND(), 0, 0, size.cx, size.cy,
                   SWP_NOMOVE | SWP_NOACTIVATE | SWP_HIDEWINDOW | SWP_NOZORDER);
      RunFileNew();
      if (CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc(); doc && m_cmdInfo.m_nSaveResolution)
        doc->m_nSaveResolution = m_cmdInfo.m_nSaveResolution;
      m_nNewDocumentKind = docscope::kNewBlankPage;
      break;
    }
    case docscope::kStartCoverEditor:
      m_bCoverEditor = TRUE;
      if (frame) frame->ShowAnnotationToolbar(TRUE);
      m_nNewDocumentKind = docscope::kNewCoverPage;
      RunFileNew();
      break;
    case docscope::kStartFaxPreview: m_bFaxPreview = TRUE; break;
    case docscope::kStartHandedOverScan:
      m_bHandedOverScan = TRUE;
      m_hScanClient = m_start.scan_client;
      m_nNewDocumentKind = docscope::kNewHandedOverScan;
      RunFileNew();
      if (CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc(); doc && m_cmdInfo.m_nSaveResolution)
        doc->m_nSaveResolution = m_cmdInfo.m_nSaveResolution;
      m_nNewDocumentKind = docscope::kNewBlankPage;
      break;
    default: break;
  }
}

BOOL CViewrApp::PrintAndExit() {
  m_nCmdShow = SW_HIDE;
  std::vector<std::string> files{m_cmdInfo.m_strFileName.Str()};
  for (const std::string& extra : m_cmdInfo.m_extraFiles) files.push_back(extra);
  for (const std::string& file : files) {
    m_nPendingResult = 1;
    CDocument* opened = OpenDocumentFile(file.c_str());
    auto* doc = dynamic_cast<CViewrDoc*>(opened);
    if (!doc) {
      ReportPendingResult();
      continue;
    }
    doc->m_bDeleteOnClose = m_cmdInfo.m_bDeleteOnClose;
    if (m_cmdInfo.m_bHasTitle) {
      doc->SetTitle(m_cmdInfo.m_strTitle.c_str());
      doc->m_bTitleGiven = TRUE;
    }
    // The image view prints (the edit pane is a view of the document too).
    CView* view = doc->GetViewrView();
    m_pCmdInfo = &m_cmdInfo;
    if (view) view->SendMessage(WM_COMMAND, docscope::kCmdFilePrintDirect);
    m_pCmdInfo = nullptr;
    doc->OnCloseDocument();
  }
  return FALSE;
}

BOOL CViewrApp::OpenAndShow() {
  if (!m_bScanWindow && !m_bHandedOverScan) ShowMainWindow();
  m_nPendingResult = 1;
  CDocument* opened = OpenDocumentFile(m_cmdInfo.m_strFileName);
  auto* doc = dynamic_cast<CViewrDoc*>(opened);
  if (!doc) {
    ReportPendingResult();
    return FALSE;
  }
  doc->m_bNoSavePrompt = m_cmdInfo.m_bNoRecentFile;
  doc->m_bDeleteOnClose = m_cmdInfo.m_bDeleteOnClose;
  if (m_nStartMode == docscope::kStartFaxPreview) {
    doc->m_bFaxPreview = TRUE;
    doc->m_nFaxJob = m_cmdInfo.m_nFaxJob;
    m_nFaxJob = m_cmdInfo.m_nFaxJob;
  }
  if (m_cmdInfo.m_bHasTitle) {
    doc->SetTitle(m_cmdInfo.m_strTitle.c_str());
    doc->m_bTitleGiven = TRUE;
  }
  const docscope::ViewerFormatCode format = docscope::FormatFromExtension(("x." + m_cmdInfo.m_strSaveFormat).c_str());
  if (!m_cmdInfo.m_strSaveFormat.empty() && format != docscope::kFormatNone) doc->m_nFormat = format;
  doc->m_nSaveResolution = m_cmdInfo.m_nSaveResolution;
  for (const std::string& extra : m_cmdInfo.m_extraFiles) doc->AppendFile(extra.c_str());
  if (!m_cmdInfo.m_extraFiles.empty()) doc->UpdateAllViews(nullptr);
  return TRUE;
}

BOOL CViewrApp::InitInstance() {
  // 1. The command line; -z closes the running viewers and ends.
  ParseCommandLine(m_cmdInfo);
  if (m_cmdInfo.m_bCloseViewers) return CloseEveryViewer();
  m_bStarted = TRUE;

  // 2. Start mode, resources, the dialog library, strings and registry paths.
  m_nStartMode = m_cmdInfo.m_nStartMode;
  m_bNoRecentFile = m_cmdInfo.m_bNoRecentFile;
  m_hStartResources = AfxGetResourceHandle();
  HMODULE product = LoadProdModule(m_hInstance, "ImageViewer", 0);
  if (product && product != m_hInstance) {
    m_hProductModule = product;
    AfxSetResourceHandle(product);
  }
  InitQxlMfcDll(AfxGetResourceHandle());
  InitGlobalStrs(AfxGetResourceHandle(), nullptr, nullptr);
  InitRegistryPaths(m_hInstance, nullptr, nullptr);
  m_pPreviewPath = new char[MAX_PATH]();
  std::strncpy(m_pPreviewPath, m_start.preview_path.c_str(), MAX_PATH - 1);

  // 3. The application's name; controls and OLE.
  CMacroString name;
  name.LoadString(docscope::kIdsAppName);
  name.ExpandMacroStrings(0, kNamePathFlags);
  m_strAppName = name.Str().Str();
  m_pszAppName = m_strAppName.c_str();
  AfxEnableControlContainer();
  Enable3dControls();
  if (!AfxOleInit()) {
    AfxMessageBox(docscope::kIdsOleFailed, MB_OK);
    return FALSE;
  }

  // 4. The device's model, the settings, the recent files, the directories.
  m_wModelID = GetModelIDFromDevID(GetRegDefaultDevID());
  char ini[280] = {};
  GetRegStringEx(kRegModelEnv, m_wModelID, "ProdIniFile", ini, sizeof ini - 1, kExpandMacros);
  m_strProductIni = ini;
  const docscope::ViewerSettings settings = docscope::ReadViewerSettings(m_strProductIni);
  m_display = settings.display;
  m_bPowerUser = settings.power_user;
  LoadStdProfileSettings(4);
  ReadEnvDirectory(m_wModelID, "RootDir", m_szRootDir);
  ReadEnvDirectory(m_wModelID, "ImageDir", m_szImageDir);
  ReadEnvDirectory(m_wModelID, "CoverPgsDir", m_szCoverPgsDir);
  if (!m_szCoverPgsDir[0]) std::strcpy(m_szCoverPgsDir, kDefaultCoverPgsDir);

  // 5. The main frame, dropped files, its background.
  auto* frame = new CMainFrame;
  m_pMainWnd = frame;
  if (!frame->LoadFrame(docscope::kIdrMainFrame, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    m_pMainWnd = nullptr;
    if (!frame->m_hWnd) delete frame;
    return FALSE;
  }
  DragAcceptFiles(frame->m_hWnd, TRUE);
  EnableShellOpen();
  frame->SetBackground(RGB(0xC0, 0xC0, 0xC0), CBackgroundMDIClient::kTiled, nullptr);

  // 6. The document templates; no file given opens nothing.
  ChooseTemplates();
  if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) m_cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;

  // 7, 8. The start mode; the print flags.
  EnterStartMode();
  m_bFitToPage = m_cmdInfo.m_bFitToPage;
  m_bDevicePaper = m_cmdInfo.m_bDevicePaper;

  // 9. A file in the default mode or a fax preview: print it, or show it.
  const bool file_mode = m_nStartMode == docscope::kStartDefault || m_nStartMode == docscope::kStartFaxPreview;
  if (!m_cmdInfo.m_strFileName.IsEmpty() && file_mode) {
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
        m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo)
      return PrintAndExit();
    return OpenAndShow();
  }
  // 10.
  if (!m_bScanWindow) ShowMainWindow();
  return TRUE;
}

void CViewrApp::NotifyFaxPreviewDone() {
  // The fax library is loaded once, for this call; a missing one or a
  // missing export is no failure.
  char path[MAX_PATH] = {};
  if (!GetProdModuleFileName(m_hInstance, "FaxCtrl", path, sizeof path) || !path[0]) return;
  HMODULE fax = LoadLibrary(path);
  if (!fax) return;
  auto done = reinterpret_cast<FaxPreviewDone>(GetProcAddress(fax, "QXFCFaxPreviewDone"));
  if (done) done(static_cast<DWORD>(m_nFaxJob), static_cast<WORD>(m_nPreviewPages), 0, m_pPreviewPath);
}

int CViewrApp::ExitInstance() {
  if (!m_bStarted) return CWinApp::ExitInstance();
  if (m_bOcrScan && m_hScanClient) ScnDoOcr(m_hScanClient, HWND());
  if (!m_strProductIni.empty()) docscope::WriteBitonalScaling(m_strProductIni, m_display.bitonal_scaling);
  if (m_hProductModule) {
    AfxSetResourceHandle(m_hStartResources);
    m_hProductModule = HMODULE();
  }
  if (m_bFaxPreview) NotifyFaxPreviewDone();
  UnregisterClass(kViewerClass, AfxGetInstanceHandle());
  TermRegistryPaths();
  TermGlobalStrs();
  return CWinApp::ExitInstance();
}
