// The library's application object: it keeps the outside resource module
// "sheetres.DLL", which holds every template, string and bitmap of the
// pages, from the library's start-up to its end, as the framework's
// resource handle of the library's own module state. One per process.
//
// The library's exports select that state (SheetModuleState), and the
// windows of its objects are handled under it; a program's own application
// object and resources stay the program's.
#pragma once

#include <string>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"
#include "platform/framework/module_state.h"

class C_MfcdllApp : public CWinApp {
 public:
  C_MfcdllApp() : CWinApp("drvsheet") {}
  // TRUE once "sheetres.DLL" is loaded (the system's search, then the
  // printer driver directory); FALSE, the handle cleared, when it cannot be.
  BOOL InitInstance() override;
  // Frees the module when loaded. 0.
  int ExitInstance() override;
  HINSTANCE Resources() const { return resources_; }

 private:
  HINSTANCE resources_;
};

// The library's module state, selected at its exports.
AFX_MODULE_STATE* SheetModuleState();
C_MfcdllApp& TheSheetApp();
inline HINSTANCE SheetResources() { return TheSheetApp().Resources(); }
// String `id` of the resource module; empty when it has none.
std::string SheetString(UINT id);
