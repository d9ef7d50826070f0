#include "uikit/widgetlib/help_links.h"

#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"

namespace widgetlib {
namespace {

HMODULE own_module;
HMODULE string_module;

using LinkEx = BOOL (*)(DWORD link_id, DWORD device_id, HWND window);
using PreLinkTestEx = BOOL (*)(DWORD link_id, DWORD device_id);

constexpr WORD kNoControlID = 0xFFFF;

}  // namespace

HMODULE OwnModule() { return own_module; }
void SetOwnModule(HMODULE module) { own_module = module; }
HMODULE StringModule() { return string_module; }
void SetStringModule(HMODULE module) { string_module = module; }

HMODULE LoadNebroLibrary() {
  char path[MAX_PATH] = "";
  GetProdModuleFileName(own_module, "Nebro", path, sizeof path);
  return path[0] ? LoadLibraryInDir(path) : nullptr;
}

BOOL LaunchNebroHelpLink(HWND window, DWORD device_id, DWORD link_id) {
  HMODULE library = LoadNebroLibrary();
  if (!library) return FALSE;
  BOOL result = FALSE;
  if (auto link = reinterpret_cast<LinkEx>(GetProcAddress(library, "NEBROLinkEx"))) {
    result = link(link_id, device_id, window);
  }
  FreeLibrary(library);
  return result;
}

BOOL PreTestNebroHelpLink(DWORD device_id, DWORD link_id) {
  HMODULE library = LoadNebroLibrary();
  if (!library) return FALSE;
  BOOL result = FALSE;
  if (auto test = reinterpret_cast<PreLinkTestEx>(GetProcAddress(library, "NEBROPreLinkTestLinkEx"))) {
    result = test(link_id, device_id);
  }
  FreeLibrary(library);
  return result;
}

BOOL LaunchNebroContextHelp(DWORD device_id, const tagNEBROLinkMapEntry* link_map, const HELPINFO* info) {
  if (!info || info->iContextType != HELPINFO_WINDOW || !link_map) return FALSE;
  HWND control = HWND::FromValue(info->hItemHandle.Value());
  DWORD id = static_cast<WORD>(info->iCtrlId);
  // A control without an ID, such as a label, takes the ID of the next
  // control in Z order that has one.
  if (id == kNoControlID) {
    for (HWND next = GetWindow(control, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) {
      WORD next_id = static_cast<WORD>(GetDlgCtrlID(next));
      if (next_id != kNoControlID) {
        id = next_id;
        break;
      }
    }
  }
  if (id == 0) return FALSE;
  const tagNEBROLinkMapEntry* entry = link_map;
  while (entry->dwControlID != 0 && entry->dwControlID != id) ++entry;
  if (entry->dwControlID == 0 || entry->dwLinkID == 0) return FALSE;
  HMODULE library = LoadNebroLibrary();
  if (!library) return FALSE;
  BOOL result = FALSE;
  if (auto link = reinterpret_cast<LinkEx>(GetProcAddress(library, "NEBROLinkEx"))) {
    result = link(entry->dwLinkID, device_id, control);
  }
  FreeLibrary(library);
  return result;
}

}  // namespace widgetlib
