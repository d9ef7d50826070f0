// One run of CommonPropertySheetUIW: the information record handed to the
// sheet function, the page records it added (copies with their page
// information) and the value given back through the result place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/compstui/compstui.h"
#include "platform/dialog/property_sheet_page.h"
#include "platform/kernel/dialog_template.h"

namespace lumaro::compstui {

struct SheetPage {
  std::vector<std::uint64_t> copy;  // the record's dwSize bytes, then its PSPINFO
  PROPSHEETPAGE* record = nullptr;  // the copy's address: the page's WM_INITDIALOG parameter
  HANDLE handle;
  DialogTemplate dialog;
  bool has_dialog = false;  // false: the template could not be loaded, no tab
  HWND window;
};

struct SheetSession {
  PROPSHEETUI_INFO info{};
  PFNPROPSHEETUI sheet = nullptr;
  std::vector<SheetPage> pages;
  std::string caption;
  WORD header_flags = 0;
  bool running = false;  // the sheet window's loop runs
};

// The sheet window: modal, over the pages that have a template; IDOK after
// OK (every page made applied), IDCANCEL after Cancel.
INT_PTR RunSheetWindow(HWND owner, SheetSession* session);

}  // namespace lumaro::compstui
