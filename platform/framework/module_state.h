// The application object and the module state: which module's resources
// are searched first (the resource handle), and the chain of extension
// libraries whose resources are searched after it.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/object.h"

class CWnd;

class FRAMEWORK_API CWinApp : public CObject {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCSTR app_name = nullptr);
  ~CWinApp() override;
  virtual BOOL InitInstance();
  virtual int ExitInstance();

  HINSTANCE m_hInstance;
  LPCSTR m_pszAppName;
  CWnd* m_pMainWnd = nullptr;
};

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
