/*
 * Holds one process-wide record of the application object, the instance and resource handles and
 * the extension libraries, and uses it to decide where resources are looked up. Application and
 * library objects enter themselves on construction and leave on destruction. The accessors lock
 * the record's mutex themselves; it is not recursive, so code holding it must not call them.
 */
#include "platform/framework/module_state.h"

#include <algorithm>
#include <mutex>

#include "platform/framework/doc_template.h"
#include "platform/framework/recent_files.h"
#include "platform/framework/wnd.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/resources.h"
#include "platform/windows.h"

namespace {

struct ModuleState {
  std::mutex mutex;
  CWinApp* app = nullptr;
  HINSTANCE instance;
  HINSTANCE resource;
  bool resource_set = false;
  std::vector<CDynLinkLibrary*> libraries;
};

ModuleState& State() {
  // Created on first use and never deleted, so static objects can register before main and still
  // unregister during exit.
  static ModuleState* s = new ModuleState;
  return *s;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)
IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

CWinApp::CWinApp(LPCSTR app_name) : m_pszAppName(app_name) {
  ModuleState& s = State();
  std::lock_guard lock(s.mutex);
  s.app = this;
  m_hInstance = s.instance;
}

CWinApp::~CWinApp() {
  while (!templates_.IsEmpty()) delete static_cast<CDocTemplate*>(templates_.RemoveHead());
  delete m_pRecentFileList;
  GlobalFree(m_hDevMode);
  GlobalFree(m_hDevNames);
  // The lock is taken only after the templates are deleted; a template destructor that called
  // AfxGetApp under it would deadlock.
  ModuleState& s = State();
  std::lock_guard lock(s.mutex);
  // Another application object made later has replaced this one and must stay registered.
  if (s.app == this) s.app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

// Must run before a CDynLinkLibrary is built from `state`, as that constructor copies both
// handles.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  state.bInitialized = TRUE;
  state.hModule = module;
  state.hResource = module;
  return TRUE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state) : m_hModule(state.hModule), m_hResource(state.hResource) {
  ModuleState& s = State();
  std::lock_guard lock(s.mutex);
  s.libraries.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  ModuleState& s = State();
  std::lock_guard lock(s.mutex);
  s.libraries.erase(std::remove(s.libraries.begin(), s.libraries.end(), this), s.libraries.end());
}

CWinApp* AfxGetApp() {
  ModuleState& s = State();
  std::lock_guard lock(s.mutex);
  return s.app;
}

LPCSTR AfxGetAppName() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pszAppName : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
  ModuleState& s = State();
  std::lock_guard lock(s.mutex);
  return s.instance;
}

void AfxSetInstanceHandle(HINSTANCE instance) {
  ModuleState& s = State();
  std::lock_guard lock(s.mutex);
  s.instance = instance;
  // Updates an application object that was constructed before the instance was known.
  if (s.app) s.app->m_hInstance = instance;
}

HINSTANCE AfxGetResourceHandle() {
  ModuleState& s = State();
  std::lock_guard lock(s.mutex);
  // The flag, not the handle's value, marks an explicit choice, so even a null handle once set is
  // kept.
  return s.resource_set ? s.resource : s.instance;
}

void AfxSetResourceHandle(HINSTANCE resource) {
  ModuleState& s = State();
  std::lock_guard lock(s.mutex);
  s.resource = resource;
  s.resource_set = true;
}

std::vector<HMODULE> AfxResourceSearchOrder() {
  ModuleState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<HMODULE> order{s.resource_set ? s.resource : s.instance};
  // With resource handle 1 and libraries added as 2, 3, 2, the order is 1, 2, 3.
  for (auto it = s.libraries.rbegin(); it != s.libraries.rend(); ++it)
    if (std::find(order.begin(), order.end(), (*it)->m_hResource) == order.end()) order.push_back((*it)->m_hResource);
  return order;
}

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type) {
  for (HMODULE module : AfxResourceSearchOrder())
    if (FindResource(module, name, type)) return module;
  // Reached when no module has the resource, so a returned handle does not prove that it exists.
  return AfxGetResourceHandle();
}
