// The application object and its resource module.
#include "printing/ui/drvsheet/sheet_app.h"

#include "platform/kernel/modules.h"
#include "platform/kernel/resources.h"
#include "printing/common/cs_library.h"

C_MfcdllApp& TheSheetApp() {
  static C_MfcdllApp app;  // from the library's start-up to its end
  return app;
}

BOOL C_MfcdllApp::InitInstance() {
  HMODULE module{};
  if (CSDrvLoadLibrary(u"sheetres.DLL", &module) != 0 || !module) {
    resources_ = HINSTANCE{};
    return FALSE;
  }
  resources_ = module;
  return TRUE;
}

int C_MfcdllApp::ExitInstance() {
  if (resources_) FreeLibrary(resources_);
  resources_ = HINSTANCE{};
  return 0;
}

std::string SheetString(UINT id) {
  char text[512] = {};
  if (!SheetResources() || LoadString(SheetResources(), id, text, sizeof text) <= 0) return {};
  return text;
}
