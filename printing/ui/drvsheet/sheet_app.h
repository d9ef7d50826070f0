// The library's application object: it keeps the outside resource module
// "sheetres.DLL", which holds every template, string and bitmap of the
// pages, from the library's start-up to its end. One per process.
//
// It is no CWinApp: the process's application object (a program's own)
// stays the framework's, and the pages take their resources from this
// module by handle, wherever their handlers run.
#pragma once

#include <string>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

class C_MfcdllApp {
 public:
  // TRUE once "sheetres.DLL" is loaded (the system's search, then the
  // printer driver directory); FALSE, the handle cleared, when it cannot be.
  BOOL InitInstance();
  // Frees the module when loaded. 0.
  int ExitInstance();
  HINSTANCE Resources() const { return resources_; }

 private:
  HINSTANCE resources_;
};

C_MfcdllApp& TheSheetApp();
inline HINSTANCE SheetResources() { return TheSheetApp().Resources(); }
// String `id` of the resource module; empty when it has none.
std::string SheetString(UINT id);
