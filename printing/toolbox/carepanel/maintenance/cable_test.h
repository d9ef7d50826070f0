// The cable test around "linetest.DLL": the modeless progress dialog (180)
// with its meter, the callback that moves the meter, the result dialog with
// retry and a help link, and the stored outcome ("CableTest" per printer,
// "Bidi" machine-wide).
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"
#include "printing/toolbox/carepanel/dialogs/toolbox_dialog.h"

class CSPerPrinter;

namespace carepanel {

struct PrinterStatusRecord;

// The test never ran: the meter class, template 180 or "linetest.DLL" (or
// its entry) is missing.
inline constexpr std::int32_t kCableTestNotRun = -16;
inline constexpr std::uint32_t kProgressTemplate = 180;
inline constexpr int kCtlMeter = 920;
inline constexpr int kCmdRetry = 4, kCmdCableHelp = 55;
inline constexpr std::uint32_t kCableHelpLink = 39;
inline constexpr char16_t kCableHelpComponent = u'T';
inline constexpr std::uint16_t kCablePassed = 2, kCableFailedAccepted = 1;

// "CableTest2" of the outside library: (printer, 0, progress, 0) → 0 when passed.
using CableTestProgress = void (*)(std::int32_t step, std::int32_t total);
using CableTest2Entry = std::int32_t (*)(CSPerPrinter* printer, std::int32_t, CableTestProgress progress,
                                         std::int32_t);

// 0 passed, the library's non-zero result, or kCableTestNotRun.
std::int32_t RunCableTest(HWND parent, PrinterStatusRecord* record, CSPerPrinter* printer);
// "CableTest" = code in the printer's section, "Bidi" = 1 for code 2, else
// 0, in "Common" (even when the printer's section failed): 1 when the last
// store succeeded.
int StoreCableTestResult(std::uint16_t code, CSPerPrinter* printer);
// The progress dialog's window while a test runs, else null.
HWND CableTestProgressWindow();

// The failed test's dialog: 4 retries, 55 opens help link T39 and stays open.
class CCableTestResultDialog : public CToolboxDialog {
 public:
  using CToolboxDialog::CToolboxDialog;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
};

}  // namespace carepanel

extern "C" {
// The progress callback given to "CableTest2": on step 1 the meter's range
// becomes the total and its position 0; every step then sets the position.
// Ignored while no progress dialog exists.
void StatusMeterUpdate(std::int32_t step, std::int32_t total);
// The progress dialog's procedure.
INT_PTR CALLBACK CableTestDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
}
