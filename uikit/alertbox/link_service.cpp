/*
 * Loads an optional library and forwards three calls to it through function pointers found by
 * name. Each call tests its own pointer, so a missing library or export becomes a neutral answer,
 * 0 or FALSE.
 */
#include "uikit/alertbox/link_service.h"

#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"

namespace alertbox {

LinkService::LinkService(HMODULE module) {
  char path[MAX_PATH] = "";
  GetProdModuleFileName(module, "Nebro", path, sizeof path);
  // From its own directory, as the dialog bases load it.
  if (path[0]) library_ = LoadLibraryInDir(path);
  if (!library_) return;
  // Each name is looked up on its own: a missing export leaves just that pointer null and the
  // other calls still work.
  help_type_ = reinterpret_cast<HelpTypeProc>(GetProcAddress(library_, "NEBROGetLinkHelpType"));
  pre_test_ = reinterpret_cast<PreTestProc>(GetProcAddress(library_, "NEBROPreLinkTestLinkEx"));
  link_ = reinterpret_cast<LinkProc>(GetProcAddress(library_, "NEBROLinkEx"));
}

LinkService::~LinkService() {
  // The three pointers lead into this library, so none may be called once it is freed.
  if (library_) FreeLibrary(library_);
}

int LinkService::HelpType(DWORD link_id, DWORD device_id) const {
  return help_type_ ? help_type_(link_id, device_id) : 0;
}

BOOL LinkService::PreTest(DWORD link_id, DWORD device_id) const {
  return pre_test_ ? pre_test_(link_id, device_id) : FALSE;
}

BOOL LinkService::Link(DWORD link_id, DWORD device_id, HWND window) const {
  return link_ ? link_(link_id, device_id, window) : FALSE;
}

}  // namespace alertbox
