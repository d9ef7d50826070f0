// Running the cable test, its progress callback and the stored outcome.
#include "printing/toolbox/carepanel/maintenance/cable_test.h"

#include "platform/windows.h"
#include "printing/common/cs_library.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/per_cis.h"
#include "printing/toolbox/carepanel/maintenance/cable_test_progress.h"
#include "printing/toolbox/carepanel/maintenance/status_meter.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"
#include "printing/toolbox/carepanel/toolbox_state.h"
#include "printing/ui/alertmon/alertmon.h"

namespace carepanel {
namespace {

// Runs the outside cable test under a modeless progress dialog and stores its outcome.
// RunCableTest registers the meter class, creates the dialog and then calls the library, which
// reports back through StatusMeterUpdate. That callback gets no window argument, so it finds the
// dialog through the shared progress state that SetProgressWindow fills. The result goes back to
// the caller, which decides on a retry and on what StoreCableTestResult writes.
constexpr const char16_t* kLineTestLibrary = u"linetest.DLL";
constexpr const char* kLineTestEntry = "CableTest2";

// The library's result, or kCableTestNotRun when it or its entry is missing.
std::int32_t CallLineTest(CSPerPrinter* printer) {
  HMODULE library;
  if (CSLoadLibrary(kLineTestLibrary, &library) != 0) return kCableTestNotRun;
  CSProc entry = nullptr;
  std::int32_t result = kCableTestNotRun;
  if (CSGetProcAddress(library, kLineTestEntry, &entry) == 0 && entry != nullptr)
    result = reinterpret_cast<CableTest2Entry>(entry)(printer, 0, &StatusMeterUpdate, 0);
  // Reached whether or not the entry was found, so each successful load is matched by one free.
  CSFreeLibrary(library);
  return result;
}

}  // namespace

std::int32_t RunCableTest(HWND parent, PrinterStatusRecord* record, CSPerPrinter* printer) {
  // The meter class must be registered before the dialog is created, because the template's meter
  // control needs it.
  if (!InitUIMeter(GetModuleHandle(nullptr))) return kCableTestNotRun;
  lumaro::DialogTemplate progress;
  if (ResourceModule() == nullptr ||
      !lumaro::dialog::LoadDialogTemplate(ResourceModule(), MAKEINTRESOURCE(kProgressTemplate), &progress))
    return kCableTestNotRun;
  HWND window = CreateDialogIndirectParam(ResourceModule(), &progress, parent, &CableTestDlgProc,
                                          reinterpret_cast<LPARAM>(record));
  if (window == nullptr) return kCableTestNotRun;
  SetProgressWindow(window);
  const std::int32_t result = CallLineTest(printer);
  // The dialog procedure destroys the window itself on OK, Cancel or close, so it may be gone by
  // the time the library returns.
  if (IsWindow(window)) {
    SendDlgItemMessage(window, kCtlMeter, kMeterSetPosition, 0, 0);
    DestroyWindow(window);
  }
  return result;
}

int StoreCableTestResult(std::uint16_t code, CSPerPrinter* printer) {
  std::int32_t error = 0;
  PerFriendlyName section(&error, printer);
  if (error == 0) section.StoreWord(u"CableTest", code);
  // Cleared so that a failure in the printer's section does not count against the machine-wide
  // store; the result of the "CableTest" store is not looked at.
  error = 0;
  PerMachine machine(&error);
  const std::uint16_t bidi = code == kCablePassed ? 1 : 0;
  return error == 0 && machine.StoreWord(u"Bidi", bidi) == 0 ? 1 : 0;
}

LRESULT CCableTestResultDialog::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND && LOWORD(wparam) == kCmdRetry) {
    EndDialog(kCmdRetry);
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wparam) == kCmdCableHelp) {
    MonDoGorselLink(kCableHelpComponent, kCableHelpLink, Toolbox().settings.model);
    return 0;
  }
  return CToolboxDialog::WindowProc(message, wparam, lparam);
}

}  // namespace carepanel

// The range has to be set before the position. With a total of 10, step 1 sets range 10 and
// position 0, then position 1; step 2 just sets position 2. A run that skipped step 1 would keep
// the previous range.
extern "C" void StatusMeterUpdate(std::int32_t step, std::int32_t total) {
  HWND window = carepanel::CableTestProgressWindow();
  if (window == nullptr || !IsWindow(window)) return;
  if (step == 1) {
    SendDlgItemMessage(window, carepanel::kCtlMeter, carepanel::kMeterSetRange, static_cast<WPARAM>(total), 0);
    SendDlgItemMessage(window, carepanel::kCtlMeter, carepanel::kMeterSetPosition, 0, 0);
  }
  SendDlgItemMessage(window, carepanel::kCtlMeter, carepanel::kMeterSetPosition, static_cast<WPARAM>(step), 0);
}
