// scanface's start and end in a process and its export table.
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/res_module.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/framework/afxwin.h"
#include "platform/kernel/module_definition.h"
#include "scan/scanface/scanface.h"
#include "scan/scanface/scanface_module.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace scanface {
namespace {

constexpr char kResourceKey[] = "ScanUIInfc";

AFX_EXTENSION_MODULE& ResourceLink() {
  static AFX_EXTENSION_MODULE link{};
  return link;
}

BOOL ScanFaceMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    SetOwnModule(instance);
    HMODULE resources = LoadProdModule(instance, kResourceKey, 0);
    SetResourceModule(resources);
    InitQxlMfcDll(resources);
    // The dialogs' templates stay reachable along the framework's chain
    // after an export returns, as an extension library's are; the link
    // lives as long as the process.
    AfxInitExtensionModule(ResourceLink(), resources);
    new CDynLinkLibrary(ResourceLink());
    InitGlobalStrs(resources, nullptr, nullptr);
  } else if (reason == DLL_PROCESS_DETACH) {
    TermGlobalStrs();
    if (ResourceModule() != OwnModule()) suitecommon::FreeProdModule(ResourceModule(), kResourceKey, OwnModule());
  }
  return TRUE;
}

}  // namespace
}  // namespace scanface

namespace {

const lumaro::ModuleExport kExports[] = {
    {"DisplayModelessScanUI", 0, LUMARO_EXPORT_ADDRESS(DisplayModelessScanUI)},
    {"GetScanParams", 0, LUMARO_EXPORT_ADDRESS(GetScanParams)},
    {"DisplayModelessTwainUI", 0, LUMARO_EXPORT_ADDRESS(DisplayModelessTwainUI)},
    {"DisplayModalTwainUI", 0, LUMARO_EXPORT_ADDRESS(DisplayModalTwainUI)},
    {"GetTwainUIParams", 0, LUMARO_EXPORT_ADDRESS(GetTwainUIParams)},
    {"DisplayWpOptions", 0, LUMARO_EXPORT_ADDRESS(DisplayWpOptions)},
    {"DisplayMSWarning", 0, LUMARO_EXPORT_ADDRESS(DisplayMSWarning)},
    {"DisplayCopyUI", 0, LUMARO_EXPORT_ADDRESS(DisplayCopyUI)},
    {"_InfoDotModalDialog@20", 0, LUMARO_EXPORT_ADDRESS(InfoDotModalDialog)},
    {"InfoDotModalDialog", 0, LUMARO_EXPORT_ADDRESS(InfoDotModalDialog)},
};

}  // namespace

LUMARO_DEFINE_MODULE(scanface, "scanface.dll", scanface::ScanFaceMain, kExports)
