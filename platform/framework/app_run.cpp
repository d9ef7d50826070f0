// The application's start and message loop, its command map, the profile
// members and the framework's message boxes.
#include <string>

#include "platform/framework/afxres.h"
#include "platform/gdi/gdi.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/module_state.h"
#include "platform/framework/recent_files.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/processes.h"
#include "platform/kernel/profile.h"

// The recent-file commands share one handler, which works out the entry from the id. The update
// handler is bound to the first id alone.
BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, OnRecentFile)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace {

// The profile file: m_pszProfileName, else "<program>.INI" (in the Windows folder).
LPCSTR ProfileOf(CWinApp* app, std::string& keep) {
  // The result may point into `keep`, so the caller's string has to live until the profile call is
  // done.
  if (app->m_pszProfileName) return app->m_pszProfileName;
  keep = std::string(app->m_pszExeName ? app->m_pszExeName : (app->m_pszAppName ? app->m_pszAppName : "APP")) + ".INI";
  return keep.c_str();
}

// Frames on the way from the message's window up to the top pre-translate it.
BOOL WalkPreTranslate(HWND hwnd, MSG* msg) {
  // Windows without a permanent framework object, or whose object is not a frame, are passed over.
  // The first frame that uses the message ends the walk.
  for (HWND w = hwnd; w; w = ::GetParent(w)) {
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(w)))
      if (frame->PreTranslateMessage(msg)) return TRUE;
  }
  return FALSE;
}

}  // namespace

BOOL CWinApp::InitApplication() {
  // A name the program has already set is kept. Otherwise it comes from the program's path, less
  // folder and last extension: "C:\Apps\Draw.v2.exe" gives "Draw.v2".
  if (!m_pszExeName) {
    char path[260] = {};
    GetModuleFileName(HMODULE(), path, sizeof path);
    std::string p(path);
    std::size_t slash = p.find_last_of("\\/");
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    std::size_t dot = base.find_last_of('.');
    exe_name_ = dot == std::string::npos ? base : base.substr(0, dot);
    if (exe_name_.empty()) exe_name_ = m_pszAppName ? m_pszAppName : "APP";
    // The pointer refers to the text inside exe_name_, so that string must not change after this.
    m_pszExeName = exe_name_.c_str();
  }
  if (!m_pszAppName) m_pszAppName = m_pszExeName;
  return TRUE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
  if (WalkPreTranslate(msg->hwnd, msg)) return TRUE;
  // The main frame's keys work wherever the focus is.
  if (m_pMainWnd && msg->hwnd != m_pMainWnd->m_hWnd)
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, m_pMainWnd)) return frame->PreTranslateMessage(msg);
  return FALSE;
}

BOOL CWinApp::OnIdle(LONG count) {
  // Only the first idle call after a message updates the command states. IsWindow covers a main
  // window object whose window is already gone.
  if (count == 0 && m_pMainWnd && IsWindow(m_pMainWnd->m_hWnd)) {
    m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
  }
  // FALSE says there is no more idle work, which lets Run go on to wait in GetMessage.
  return FALSE;
}

int CWinApp::Run() {
  LONG idle = 0;
  for (;;) {
    // PM_NOREMOVE leaves the message in the queue for GetMessage below. While the queue is empty,
    // OnIdle is called with 0, 1, 2 and so on until it returns FALSE or a message arrives.
    while (!PeekMessage(&m_msgCur, HWND(), 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idle++)) break;
    }
    // GetMessage returns 0 for WM_QUIT, which ends the loop.
    if (!GetMessage(&m_msgCur, HWND(), 0, 0)) break;
    if (!PreTranslateMessage(&m_msgCur)) {
      TranslateMessage(&m_msgCur);
      DispatchMessage(&m_msgCur);
    }
    // Starting again from 0 makes the next quiet spell refresh the command states after whatever
    // this message changed.
    idle = 0;
  }
  return ExitInstance();
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR default_value) {
  std::string keep;
  // Longer values come back cut to 4095 characters.
  char buffer[4096] = {};
  GetPrivateProfileString(section, entry, default_value ? default_value : "", buffer, sizeof buffer,
                          ProfileOf(this, keep));
  return buffer;
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
  std::string keep;
  return WritePrivateProfileString(section, entry, value, ProfileOf(this, keep));
}

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int default_value) {
  std::string keep;
  return GetPrivateProfileInt(section, entry, default_value, ProfileOf(this, keep));
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
  return WriteProfileString(section, entry, std::to_string(value).c_str());
}

int AfxWinMain(HINSTANCE instance, LPSTR cmd_line, int cmd_show) {
  CWinApp* app = AfxGetApp();
  // The application object has to exist before this is called.
  if (!app) return -1;
  AfxSetInstanceHandle(instance);
  // Just the pointer is kept, so the caller's text has to last as long as the application uses it.
  app->m_lpCmdLine = cmd_line;
  app->m_nCmdShow = cmd_show;
  if (!app->InitApplication()) return app->ExitInstance();
  if (!app->InitInstance()) {
    // A main window made before InitInstance gave up goes with it.
    if (app->m_pMainWnd && IsWindow(app->m_pMainWnd->m_hWnd)) app->m_pMainWnd->DestroyWindow();
    // ExitInstance runs on each way out from here on. Run calls it itself, so it is not called
    // again below.
    return app->ExitInstance();
  }
  return app->Run();
}

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  // LPSTR is not const, so a string literal cannot be passed. The array is static because
  // m_lpCmdLine goes on pointing to it.
  static char empty[] = "";
  return AfxWinMain(AfxGetInstanceHandle(), app->m_lpCmdLine ? app->m_lpCmdLine : empty, app->m_nCmdShow);
}

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text) {
  // The application owns the brush, so the old one is deleted before its handle is overwritten.
  if (dialog_brush_) ::DeleteObject(dialog_brush_);
  dialog_brush_ = CreateSolidBrush(background);
  dialog_background_ = background;
  dialog_text_ = text;
}

HBRUSH CWinApp::DialogColours(HDC dc) const {
  // A null brush means that no dialog colours were set, and the DC is left untouched. Otherwise
  // the brush stays the application's, and the caller must not delete it.
  if (!dialog_brush_) return HBRUSH{};
  SetBkColor(dc, dialog_background_);
  SetTextColor(dc, dialog_text_);
  return dialog_brush_;
}

int AfxWinMainOfProcess() {
  // Static, since AfxWinMain stores a pointer to this text in the application.
  static std::string arguments;
  const char* line = GetCommandLine();
  std::string whole = line ? line : "";
  std::size_t at = 0;
  // The program's name is skipped, quoted or not: "C:\My Apps\draw.exe" in quotes followed by
  // a.txt leaves a.txt. If the closing quote is missing, the whole line counts as the name and the
  // arguments are empty.
  if (!whole.empty() && whole[0] == '"') {
    std::size_t close = whole.find('"', 1);
    at = close == std::string::npos ? whole.size() : close + 1;
  } else {
    while (at < whole.size() && whole[at] != ' ' && whole[at] != '\t') ++at;
  }
  while (at < whole.size() && (whole[at] == ' ' || whole[at] == '\t')) ++at;
  arguments = whole.substr(at);
  return AfxWinMain(AfxGetInstanceHandle(), arguments.data(), SW_SHOWNORMAL);
}

int AfxMessageBox(LPCSTR text, UINT type, UINT) {
  CWinApp* app = AfxGetApp();
  // Before there is a main window the box has no owner.
  HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : HWND();
  return MessageBox(owner, text, AfxGetAppName() ? AfxGetAppName() : "", type);
}

int AfxMessageBox(UINT string_id, UINT type, UINT) {
  CString text;
  text.LoadString(string_id);
  return AfxMessageBox(text, type, 0);
}

void AfxEnableControlContainer() {}
