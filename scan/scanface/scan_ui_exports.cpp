// The scan dialogs' exports: the suite's modeless dialog, the TWAIN dialog
// modeless and modal, and the choice a live modeless dialog holds.
#include "scan/scanface/live_dialogs.h"
#include "scan/scanface/scan_dialog.h"
#include "scan/scanface/scanface.h"
#include "scan/scanface/scanface_module.h"

using namespace scanface;

namespace {

// Made, the window created and the object then the library's (it deletes
// itself with its window); null when either fails.
HWND Show(CTwainScanDialog* dialog, HWND parent) {
  if (!dialog) return HWND();
  if (!dialog->CreateModeless(CWnd::FromHandle(parent))) {
    delete dialog;
    return HWND();
  }
  return dialog->m_hWnd;
}

LONG ChoiceOf(ScanDialogObject object, ScanUIParameters* out) {
  if (!object || !out || !IsLiveDialog(object)) return -1;
  static_cast<CTwainScanDialog*>(object)->FillParams(*out);
  return 0;
}

}  // namespace

extern "C" {

SCANFACE_API HWND DisplayModelessScanUI(HWND parent, HWND notify, UINT message, const ScanUIParameters* in, BOOL,
                                        BOOL, DWORD device) {
  if (!in) return HWND();
  ResourceScope resources;
  return Show(new (std::nothrow) CScanDialog(*in, device, notify, message, CWnd::FromHandle(parent)), parent);
}

SCANFACE_API LONG GetScanParams(ScanDialogObject dialog, ScanUIParameters* out) { return ChoiceOf(dialog, out); }

SCANFACE_API HWND DisplayModelessTwainUI(HWND parent, HWND notify, UINT message, const ScanUIParameters* in, BOOL,
                                         DWORD device) {
  if (!in) return HWND();
  ResourceScope resources;
  return Show(new (std::nothrow) CTwainScanDialog(*in, device, notify, message, CWnd::FromHandle(parent)), parent);
}

SCANFACE_API LONG DisplayModalTwainUI(HWND parent, ScanUIParameters* in_out, BOOL, DWORD device) {
  if (!in_out) return -1;
  ResourceScope resources;
  CTwainScanDialog dialog(*in_out, device, HWND(), 0, CWnd::FromHandle(parent));
  INT_PTR result = dialog.DoModal();
  if (result == IDOK) dialog.FillParams(*in_out);
  if (result != IDOK && result != IDCANCEL) return -1;
  return static_cast<LONG>(result);
}

SCANFACE_API LONG GetTwainUIParams(ScanDialogObject dialog, ScanUIParameters* out) { return ChoiceOf(dialog, out); }

}  // extern "C"
