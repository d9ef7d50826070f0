// The scan picker: an image file opened in the suite's viewer. It runs
// under a hidden window of the library that keeps the caller's client in
// its extra bytes, so the dialog's Help opens the help link of that
// client's device.
#include <string>

#include "devgate/devgate_utils.h"
#include "platform/framework/resource_scope.h"
#include "props/propdeck/entry/file_picker.h"
#include "props/propdeck/entry/file_pickers.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "props/propdeck/setting_boxes.h"
#include "uikit/widgetlib/help_exports.h"

namespace propdeck {
namespace {

// As the print picker's, without the hook.
constexpr DWORD kScanPickerFlags = 0x0028181C;
constexpr char kOwnerClass[] = "QXLPROP_OPEN_SCAN_CLASS";
constexpr int kClientCell = 0;  // the client handle, 32 bits
constexpr UINT kLaunchSucceeded = 32;

// The dialog's registered help message, once the first hidden owner was made.
UINT g_help_message = 0;

HWND MakeHiddenOwner(HWND caller, VdiClient client) {
  WNDCLASS known{};
  if (!GetClassInfo(OwnModule(), kOwnerClass, &known)) {
    WNDCLASS wc{};
    wc.lpfnWndProc = PROP_ScanOpenParentWndProc;
    wc.cbWndExtra = 4;
    wc.hInstance = OwnModule();
    wc.lpszClassName = kOwnerClass;
    RegisterClass(&wc);
  }
  HWND hidden = CreateWindow(kOwnerClass, "", WS_POPUP, 0, 0, 0, 0, caller, nullptr, OwnModule(), nullptr);
  if (!hidden) return hidden;
  g_help_message = RegisterWindowMessage(kHelpMessageName);
  SetWindowLong(hidden, kClientCell, static_cast<LONG>(client));
  return hidden;
}

}  // namespace

std::string ViewerStartErrorText(UINT result) {
  std::string common = StartErrorText(result);
  if (!common.empty()) return common;
  return LoadText(result == 11 ? kViewerDamagedText : 3129);
}

}  // namespace propdeck

using namespace propdeck;

LRESULT CALLBACK PROP_ScanOpenParentWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (g_help_message != 0 && message == g_help_message) {
    CResourceScope scope(ResourceModule());
    const auto client = static_cast<VdiClient>(static_cast<DWORD>(GetWindowLong(hwnd, kClientCell)));
    LaunchNebroHelpLink(hwnd, vdiDevGetInfo(client, kInfoDeviceNumber), kScanPickerHelpLink);
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

BOOL WINAPI SCAN_ScanOpenDialogBox(HWND owner, VdiClient client) {
  CResourceScope scope(ResourceModule());
  HWND hidden = MakeHiddenOwner(owner, client);
  const PickerKind kind{"OpenScanDirectory", kScanPickerTitle, kScanPickerFlags, nullptr, kScanErrorTitle};
  const std::string filters = FilterList({3111, 3112, 3146, 3147, 3136, 3137, 3134, 3135, 3142, 3143, 3156, 3157, 3144,
                                          3145, 3138, 3139, 3140, 3141});
  std::string path;
  WORD name_at = 0;
  const bool chosen = RunPicker(hidden, client, kind, filters, &path, &name_at);
  if (chosen) {
    const UINT result = WinExecByKey("docscope", ("\"" + path + "\"").c_str(), SW_SHOWNORMAL);
    if (result < kLaunchSucceeded) ShowPickerError(hidden, result, kScanErrorTitle, ViewerStartErrorText(result));
  }
  if (hidden) DestroyWindow(hidden);
  return chosen ? TRUE : FALSE;
}

BOOL WINAPI PROP_DisplayOpenScanDir(HWND caller, UINT reply) {
  CResourceScope scope(ResourceModule());
  VdiClient client = vdiRegisterClient("PROPIMG", 0);
  if (!client) return FALSE;
  SCAN_ScanOpenDialogBox(caller, client);
  vdiUnregisterClient(client);
  return PostMessage(caller, reply, 0, 0);
}
