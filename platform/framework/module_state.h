// The application object and the module state: which module's resources
// are searched first (the resource handle), and the chain of extension
// libraries whose resources are searched after it.
//
// The program has one module state. A library with an application object of
// its own keeps a second one (a static AFX_MODULE_STATE compiled into it) and
// selects it with AFX_MANAGE_STATE at its exports; windows made while a
// state is selected are handled under it, so a library's handlers find its
// instance, resources and application object wherever its messages are
// dispatched, while the program keeps its own.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/cmd_target.h"
#include "platform/framework/cstring.h"
#include "platform/framework/object.h"
#include "platform/framework/ptr_list.h"
#include "platform/user/message.h"

class CWnd;
class CWinApp;
class CDynLinkLibrary;
class CDocTemplate;
class CDocument;
class CCommandLineInfo;
class CRecentFileList;
class CPrintDialog;
struct PRINTDLGA;

struct FRAMEWORK_API AFX_MODULE_STATE {
  std::mutex mutex;
  CWinApp* app = nullptr;
  HINSTANCE instance;
  HINSTANCE resource;
  bool resource_set = false;
  std::vector<CDynLinkLibrary*> libraries;
};

// The state selected on this thread: the program's unless a library selected its own.
FRAMEWORK_API AFX_MODULE_STATE* AfxGetModuleState();
// The program's state.
FRAMEWORK_API AFX_MODULE_STATE* AfxGetAppModuleState();

// Selects a state for this thread while it lives (null: the program's).
class FRAMEWORK_API AFX_MAINTAIN_STATE {
 public:
  explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state);
  ~AFX_MAINTAIN_STATE();
  AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&) = delete;
  AFX_MAINTAIN_STATE& operator=(const AFX_MAINTAIN_STATE&) = delete;

 private:
  AFX_MODULE_STATE* previous_;
};
#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE afx_manage_state_(state)

// The application: start-up and the message loop, the document templates
// and the shell commands of the command line, the recent-file list and the
// profile ("<program>.INI" in the Windows folder unless m_pszProfileName
// names another).
class FRAMEWORK_API CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCSTR app_name = nullptr);
  ~CWinApp() override;
  virtual BOOL InitApplication();
  virtual BOOL InitInstance();
  // The message loop: each message (into m_msgCur) through
  // PreTranslateMessage, and OnIdle with a rising count while the queue is
  // empty, until WM_QUIT; then answers ExitInstance.
  virtual int Run();
  // The exit code: by default the quit code of the WM_QUIT that ended Run.
  virtual int ExitInstance();
  virtual BOOL PreTranslateMessage(MSG* msg);
  // TRUE while more idle work is left.
  virtual BOOL OnIdle(LONG count);

  void ParseCommandLine(CCommandLineInfo& info);
  BOOL ProcessShellCommand(CCommandLineInfo& info);

  void AddDocTemplate(CDocTemplate* doc_template);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& position) const;
  virtual CDocument* OpenDocumentFile(LPCSTR path);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL ending_session);
  // Asks for a file name with the common dialog; FALSE when cancelled.
  virtual BOOL DoPromptFileName(CString& path, UINT title_id, DWORD flags, BOOL open, CDocTemplate* doc_template);

  // The recent-file list of `max_recent` entries from the profile.
  void LoadStdProfileSettings(UINT max_recent = 4);
  virtual void AddToRecentFileList(LPCSTR path);
  CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR default_value = nullptr);
  BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);
  UINT GetProfileInt(LPCSTR section, LPCSTR entry, int default_value);
  BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);

  // Kept for the programs that call them; they change nothing here.
  void EnableShellOpen() {}
  void RegisterShellFileTypes(BOOL = FALSE) {}

  void OnFileNew();
  void OnFileOpen();
  // The print setup dialog on the application's printer (app_printer.cpp).
  void OnFilePrintSetup();
  // Runs a print dialog on the application's printer, which becomes the one
  // the person chose (kept on Cancel too); IDOK or IDCANCEL.
  virtual int DoPrintDialog(CPrintDialog* dialog);
  // The application's printer in `pd` (the default printer's until one is
  // chosen); FALSE when there is none.
  BOOL GetPrinterDeviceDefaults(PRINTDLGA* pd);
  // Takes the profile's default printer again when none is chosen or
  // `force_default` says so; the old blocks are freed.
  void UpdatePrinterSelection(BOOL force_default);
  void OnAppExit();
  BOOL OnOpenRecentFile(UINT id);
  // Dialogs of the program (and their statics, check boxes and radio
  // buttons) drawn on `background` with `text` from now on.
  void SetDialogBkColor(COLORREF background = 0x00C0C0C0, COLORREF text = 0);
  // The brush of that background, with the colours set in `dc`; null when
  // no dialog colour was set.
  HBRUSH DialogColours(HDC dc) const;
  // Three-dimensional controls are the only look there is: nothing to do.
  BOOL Enable3dControls() { return TRUE; }
  // The depth of the wait cursor (BeginWaitCursor, CWaitCursor); there is no
  // pointer to change, so only the depth is kept.
  int WaitCursorDepth() const { return lumaro::framework::WaitCursorDepth(); }

  HINSTANCE m_hInstance;
  LPCSTR m_pszAppName;
  LPCSTR m_pszExeName = nullptr;
  LPCSTR m_pszProfileName = nullptr;
  LPSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = 1;  // SW_SHOWNORMAL
  CWnd* m_pMainWnd = nullptr;
  MSG m_msgCur{};
  CRecentFileList* m_pRecentFileList = nullptr;
  // The command line being carried out while its shell command prints.
  CCommandLineInfo* m_pCmdInfo = nullptr;
  // The application's printer: PrintDlg's blocks, owned here once set.
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;

 protected:
  void OnUpdateRecentFileMenu(CCmdUI* cmd_ui);
  void OnRecentFile(UINT id);
  CPtrList templates_;  // of CDocTemplate, owned
  std::string exe_name_, profile_name_;
  HBRUSH dialog_brush_{};
  COLORREF dialog_text_ = 0, dialog_background_ = 0;
  AFX_MODULE_STATE* module_state_;  // the state this object was made in
  DECLARE_MESSAGE_MAP()
};

// The program's start: InitApplication, InitInstance; when it answers TRUE,
// Run; else the main window (if any) goes and ExitInstance answers at once.
// The answer is the exit code.
FRAMEWORK_API int AfxWinMain(HINSTANCE instance, LPSTR cmd_line, int cmd_show);
// The same for a program that takes no start arguments: this module's
// instance, an empty command line, shown normally.
FRAMEWORK_API int AfxWinMain();
// The same for a program started with a command line: this module's
// instance, the command line after the program's name as GetCommandLine
// holds it (the name quoted or not, the blanks after it skipped), shown
// normally.
FRAMEWORK_API int AfxWinMainOfProcess();
FRAMEWORK_API int AfxMessageBox(LPCSTR text, UINT type = 0, UINT help_id = 0);
FRAMEWORK_API int AfxMessageBox(UINT string_id, UINT type = 0, UINT help_id = UINT(-1));
FRAMEWORK_API BOOL AfxOleInit();
FRAMEWORK_API void AfxEnableControlContainer();

// An extension library's record: its module and the module its resources come from.
struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
};

FRAMEWORK_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);

// Puts an extension library's resources on the search chain while it lives.
class FRAMEWORK_API CDynLinkLibrary : public CObject {
  DECLARE_DYNAMIC(CDynLinkLibrary)
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  ~CDynLinkLibrary() override;
  HMODULE m_hModule;
  HMODULE m_hResource;
};

FRAMEWORK_API CWinApp* AfxGetApp();
FRAMEWORK_API LPCSTR AfxGetAppName();
FRAMEWORK_API HINSTANCE AfxGetInstanceHandle();
FRAMEWORK_API void AfxSetInstanceHandle(HINSTANCE instance);
FRAMEWORK_API HINSTANCE AfxGetResourceHandle();
FRAMEWORK_API void AfxSetResourceHandle(HINSTANCE resource);
// The resource handle first, then the extension libraries, newest first.
FRAMEWORK_API std::vector<HMODULE> AfxResourceSearchOrder();
// The first module of the search order that has the resource.
FRAMEWORK_API HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
