// The manual duplex prompt and its export.
#include "printing/ui/drvsheet/duplex_dialog.h"

#include <memory>

#include "platform/user/window_frame.h"
#include "printing/ui/drvsheet/duplex_prompt.h"
#include "printing/ui/drvsheet/sheet_app.h"

namespace {

constexpr int kContinueButton = 955;
constexpr int kCancelPrintingButton = 919;

}  // namespace

BEGIN_MESSAGE_MAP(C_DuplexDlg, CSheetDialog)
  ON_COMMAND(kContinueButton, OnContinue)
  ON_COMMAND(kCancelPrintingButton, OnCancelPrinting)
END_MESSAGE_MAP()

BOOL C_DuplexDlg::OnInitDialog() {
  CSheetDialog::OnInitDialog();
  ::SetForegroundWindow(m_hWnd);
  return TRUE;
}

std::int32_t DisplayDuplexDlg(std::uint32_t, std::uint16_t flags) {
  if ((flags & kDuplexPromptRefused) != 0 || (flags & kDuplexPromptRequired) == 0) return kDuplexCancel;
  AFX_MANAGE_STATE(SheetModuleState());
  INT_PTR result;
  {
    auto dialog = std::make_unique<C_DuplexDlg>(
        (flags & kDuplexPromptShortEdge) != 0 ? kDuplexShortEdgeTemplate : kDuplexLongEdgeTemplate, nullptr);
    result = dialog->DoModal();
  }
  // A prompt that cannot be shown (no template, no resource module) is a
  // cancel: the caller would otherwise print the backs on fresh sheets.
  return result == kDuplexContinue ? kDuplexContinue : kDuplexCancel;
}
