// The service program's run, from its resource module to the sheet's end.
#include "apps/maintpanel/service_run.h"

#include <memory>
#include <new>

#include "apps/maintpanel/password_dialog.h"
#include "apps/maintpanel/resource_ids.h"
#include "apps/maintpanel/service_module.h"
#include "apps/maintpanel/service_sheet.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"
#include "uikit/alertbox/alertbox.h"

namespace maintpanel {
namespace {

constexpr DWORD kStartFailureStyle = 0xC0100001;

BOOL FirstOfModelZero(HKEY, LONG device, WORD model, WORD, LPCSTR, WORD, LONG, LPCSTR, LPARAM user) {
  if (model != 0) return TRUE;
  *reinterpret_cast<LONG*>(user) = device;
  return FALSE;
}

// The product's names for the texts' $macros$, and the module of key
// "Service", released at the end of the run unless it is the program itself.
class ResourceScope {
 public:
  explicit ResourceScope(HINSTANCE program) : program_(program) {
    char ini[MAX_PATH] = "";
    bool named = GetRegStringEx(kRegModelEnv, 0, "ProdIniFile", ini, sizeof ini, 0) > 0;
    InitGlobalStrs(program, named ? ini : nullptr, nullptr);
    module_ = LoadProdModule(program, "Service", 0);
    HMODULE resources = module_ ? module_ : program;
    previous_ = AfxGetResourceHandle();
    AfxSetResourceHandle(resources);
    SetResourceModule(resources);
  }
  ~ResourceScope() {
    SetResourceModule(HMODULE());
    AfxSetResourceHandle(previous_);
    if (module_ && module_ != program_) FreeLibrary(module_);
    TermGlobalStrs();
  }
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

 private:
  HINSTANCE program_;
  HMODULE module_;
  HINSTANCE previous_;
};

}  // namespace

LONG ServiceDeviceId() {
  LONG device = 0;
  EnumRegDevIDs(&FirstOfModelZero, reinterpret_cast<LPARAM>(&device));
  return device;
}

unsigned RunServiceProgram(HINSTANCE program) {
  ResourceScope resources(program);
  std::unique_ptr<CDeviceIO> device(new (std::nothrow) CDeviceIO(DeviceIOPolicy::Service(ResourceModule(), ServiceDeviceId())));
  if (!device) {
    std::string text = LoadText(kOutOfMemoryText), title = LoadText(kErrorTitle);
    VorneMessageBoxEx(HWND(), kStartFailureStyle, 0, 0, nullptr, text.c_str(), title.c_str(), 0, "maintpanel", 64);
    return 0;
  }
  SetDeviceIO(device.get());
  unsigned access = 0;
  CPasswordDialog password;
  if (password.DoModal() == IDOK) {
    access = password.access();
    CServiceSheet sheet(access);
    CWinApp* app = AfxGetApp();
    CWnd* before = app ? app->m_pMainWnd : nullptr;
    if (app) app->m_pMainWnd = &sheet;
    sheet.DoModal();
    if (app) app->m_pMainWnd = before;
  }
  SetDeviceIO(nullptr);
  return access;
}

}  // namespace maintpanel
