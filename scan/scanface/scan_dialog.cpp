// The suite's scan dialog: OCR box, tips and information buttons.
#include "scan/scanface/scan_dialog.h"

#include <cstring>

#include "foundation/modelbase/modelbase.h"
#include "scan/scanface/scanface_ids.h"
#include "scan/scanface/scanface_module.h"
#include "uikit/guidelink/guidelink.h"
#include "uikit/widgetlib/info_dot_dialog.h"

namespace scanface {
namespace {

// Extends the TWAIN scan dialog with the OCR box, the tip settings and two information buttons.
// The constructor takes these from the incoming parameters, and FillParams writes them back after
// the base class has filled in its own. The tip fields in the parameters say "do not show" while
// the 600 and 1200 members say "show", so both places invert them. The slow scan button is visible
// only when a registry value asks for it.
const tagNEBROLinkMapEntry kSuiteLinks[] = {{8252, 4022}, {8260, 4024}, {8254, 4020}, {8353, 4026},
                                           {8258, 4028}, {8351, 4032}, {1, 4034},    {0, 0}};

}  // namespace

BEGIN_MESSAGE_MAP(CScanDialog, CTwainScanDialog)
  ON_COMMAND(kWhatIsOcrButton, OnWhatIsOcr)
  ON_COMMAND(kSlowScanButton, OnSlowScan)
END_MESSAGE_MAP()

CScanDialog::CScanDialog(const ScanUIParameters& in, DWORD device, HWND notify, UINT message, CWnd* parent)
    : CTwainScanDialog(kSuiteScanTemplate, kBmpBanner, kSuiteLinks, false, in, device, notify, message, parent),
      ocr_checked_(in.ocr == 1),
      ocr_tip_off_(in.noOcrTip == 1 ? 1 : 0),
      show_600_tip_(in.no600Tip != 1),
      show_1200_tip_(in.no1200Tip != 1),
      what_is_ocr_(ResourceModule(), kBmpInfoButton),
      slow_scan_(ResourceModule(), kBmpInfoButton) {}

BOOL CScanDialog::OnInitDialog() {
  what_is_ocr_.SubclassDlgItem(kWhatIsOcrButton, this);
  slow_scan_.SubclassDlgItem(kSlowScanButton, this);
  char slow[16] = "";
  SHORT found = GetRegString(kRegModelEnv, 0, "SlowScan", slow, sizeof slow);
  // The comparison is case-sensitive, so "true" hides the button as well. Only a value that is
  // absent or empty is written as "FALSE"; other text is left as it is.
  if (found <= 0 || std::strcmp(slow, "TRUE") != 0) {
    ::ShowWindow(::GetDlgItem(m_hWnd, kSlowScanButton), SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kSlowScanText), SW_HIDE);
    if (found <= 0) SetRegString(kRegModelEnv, 0, "SlowScan", "FALSE");
  }
  CTwainScanDialog::OnInitDialog();
  // Done after the base class has initialised the window, so an OCR setting from the parameters
  // does not show as a checked box.
  ocr_checked_ = false;
  ::CheckDlgButton(m_hWnd, kOcrBox, BST_UNCHECKED);
  ::EnableWindow(::GetDlgItem(m_hWnd, kOcrBox), FALSE);
  return TRUE;
}

// Clears the member and the box together, so a check made for one document type does not carry
// over to the next.
void CScanDialog::OnTypeChosen() {
  ocr_checked_ = false;
  ::CheckDlgButton(m_hWnd, kOcrBox, BST_UNCHECKED);
}

void CScanDialog::FillParams(ScanUIParameters& out) const {
  CTwainScanDialog::FillParams(out);
  // OCR is reported only for text documents, even if the member is still set.
  out.ocr = current_.documentType == kText && ocr_checked_ ? 1 : 0;
  out.noOcrTip = ocr_tip_off_;
  out.no600Tip = show_600_tip_ ? 0 : 1;
  out.no1200Tip = show_1200_tip_ ? 0 : 1;
}

void CScanDialog::WriteStartKeys() {
  // FillParams reads this member and not the box, so it is brought up to date here.
  ocr_checked_ = ::IsDlgButtonChecked(m_hWnd, kOcrBox) == BST_CHECKED;
  CTwainScanDialog::WriteStartKeys();
  // For other document types the ScanOcr entry keeps its former value.
  if (current_.documentType == kText) WriteDeviceIni("ScanOcr", ocr_checked_ ? "ScanOcrOn" : "ScanOcrOff");
}

void CScanDialog::OnWhatIsOcr() {
  ResourceScope resources;
  CInfoDotDialog info(kInfoTemplate, kInfoPicture, kInfoBox, kBmpWhatIsOcr, ResourceModule(), device_, kWhatIsOcrLink,
                      0, this);
  // The box opens with the present state, and a change counts only when the dialog is closed with
  // OK.
  info.m_nCheckState = ocr_tip_off_;
  if (info.DoModal() == IDOK) ocr_tip_off_ = info.m_nCheckState;
}

void CScanDialog::OnSlowScan() { NEBROLinkEx(kSlowScanLink, 0, m_hWnd); }

}  // namespace scanface
