// The application object and its resource module.
#include "printing/ui/drvsheet/sheet_app.h"

#include "platform/kernel/modules.h"
#include "platform/kernel/resources.h"
#include "printing/common/cs_library.h"

AFX_MODULE_STATE* SheetModuleState() {
  static AFX_MODULE_STATE state;  // this library's, one per carrier
  return &state;
}

C_MfcdllApp& TheSheetApp() {
  AFX_MANAGE_STATE(SheetModuleState());
  static C_MfcdllApp app;  // made in the library's state, from its start-up to its end
  return app;
}

BOOL C_MfcdllApp::InitInstance() {
  AFX_MANAGE_STATE(SheetModuleState());
  HMODULE module{};
  if (CSDrvLoadLibrary(u"sheetres.DLL", &module) != 0 || !module) {
    resources_ = HINSTANCE{};
    return FALSE;
  }
  resources_ = module;
  AfxSetResourceHandle(module);
  return TRUE;
}

int C_MfcdllApp::ExitInstance() {
  AFX_MANAGE_STATE(SheetModuleState());
  if (resources_) FreeLibrary(resources_);
  resources_ = HINSTANCE{};
  AfxSetResourceHandle(HINSTANCE{});
  return 0;
}

std::string SheetString(UINT id) {
  char text[512] = {};
  if (!SheetResources() || LoadString(SheetResources(), id, text, sizeof text) <= 0) return {};
  return text;
}
