// The application object and the module state: which module's resources
// are searched first (the resource handle), and the chain of extension
// libraries whose resources are searched after it.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/object.h"
#include "platform/user/message.h"

class CWnd;

class FRAMEWORK_API CWinApp : public CObject {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCSTR app_name = nullptr);
  ~CWinApp() override;
  virtual BOOL InitInstance();
  // Pumps the thread's messages until WM_QUIT, then answers ExitInstance.
  virtual int Run();
  // The exit code: by default the quit code of the WM_QUIT that ended Run.
  virtual int ExitInstance();
  // Three-dimensional controls are the only look there is: nothing to do.
  BOOL Enable3dControls() { return TRUE; }
  // The wait cursor, nested; there is no pointer to change, so only the
  // depth is kept.
  void BeginWaitCursor() { ++wait_cursor_depth_; }
  void EndWaitCursor() {
    if (wait_cursor_depth_ > 0) --wait_cursor_depth_;
  }
  int WaitCursorDepth() const { return wait_cursor_depth_; }

  HINSTANCE m_hInstance;
  LPCSTR m_pszAppName;
  CWnd* m_pMainWnd = nullptr;
  MSG m_msgCur{};

 private:
  int wait_cursor_depth_ = 0;
};

// The program start: the application object's InitInstance; when it answers
// TRUE, Run; else ExitInstance at once. The answer is the exit code.
FRAMEWORK_API int AfxWinMain();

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
