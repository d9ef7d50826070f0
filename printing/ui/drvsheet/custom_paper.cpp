// The custom paper dialog.
#include "printing/ui/drvsheet/custom_paper.h"

#include "printing/printcore/vp_capabilities.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/ui/drvsheet/paper_units.h"
#include "printing/ui/drvsheet/prop_page.h"

namespace {

constexpr int kWidthEdit = 1017;
constexpr int kLengthEdit = 1019;
constexpr int kInchesRadio = 1021;
constexpr std::uint16_t kAnyModel = 0xFFFF;
constexpr const char16_t* kAlertClient = u"QXFUI.DLL";
constexpr const char16_t* kAlertSource = u"s:\\platf\\src\\uint\\winxp\\customdg";

}  // namespace

CustomPaperAlert CustomPaperAlertFor(std::uint32_t printerIndex) {
  switch (printerIndex) {
    case 16: case 17: case 19: case 22: case 25: return {0x11080065, 200};
    case 21: case 27: case 29: case 37: return {0x11080084, 217};
    default: return {0x11080060, 227};
  }
}

C_CustomPaper::C_CustomPaper(CUSTOMUI* record, VPCapabilities* caps, CWnd* parent)
    : CSheetDialog(kCustomPaperTemplate, parent), record_(record), caps_(caps) {
  // Without capabilities the index stays 0, which selects the default alert.
  if (caps_) caps_->GetPrinterIndex(&printerIndex_);
  // The record holds pixels; the edit fields show them as text in the record's own unit.
  width_ = ConvertPixelsToIM(record_->Width, record_->Units).c_str();
  length_ = ConvertPixelsToIM(record_->Length, record_->Units).c_str();
  units_ = record_->Units == kUnitsInches ? 0 : 1;
}

C_CustomPaper::~C_CustomPaper() {
  // accepted_ is set only by OnOK. The record must outlive the dialog, and a caller sees the new
  // size only after the dialog is destroyed.
  if (!accepted_) return;
  // Works from the members that OnOK's UpdateData filled, so no control is needed at this point.
  const int units = units_ == 0 ? kUnitsInches : kUnitsMillimetres;
  record_->Units = static_cast<std::int16_t>(units);
  // Accepted values lie inside the printer's 16-bit range.
  record_->Width = static_cast<std::uint16_t>(ConvertIMToPixels(static_cast<LPCSTR>(width_), units));
  record_->Length = static_cast<std::uint16_t>(ConvertIMToPixels(static_cast<LPCSTR>(length_), units));
}

void C_CustomPaper::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, kWidthEdit, width_);
  DDX_Text(dx, kLengthEdit, length_);
  DDX_Radio(dx, kInchesRadio, units_);
}

BOOL C_CustomPaper::OnInitDialog() {
  CDialog::OnInitDialog();
  ::ShowWindow(::GetDlgItem(m_hWnd, kHelpButton), SW_HIDE);
  return TRUE;
}

void C_CustomPaper::OnOK() {
  // If the exchange fails, the dialog stays open and nothing is accepted.
  if (!UpdateData(TRUE)) return;
  const int units = units_ == 0 ? kUnitsInches : kUnitsMillimetres;
  const std::int32_t width = ConvertIMToPixels(static_cast<LPCSTR>(width_), units);
  const std::int32_t length = ConvertIMToPixels(static_cast<LPCSTR>(length_), units);
  // Both sizes are converted to pixels first, so one check serves inches and millimetres. The
  // limits themselves are allowed.
  const PAPERRANGE range = GetPaperRanges(caps_);
  if (width >= range.minWidth && width <= range.maxWidth && length >= range.minLength && length <= range.maxLength) {
    accepted_ = 1;
    EndDialog(IDOK);
    return;
  }
  // Reached only when a size is out of range: accepted_ is still 0 and the dialog is not ended, so
  // the user can correct the values after the alert.
  const CustomPaperAlert alert = CustomPaperAlertFor(printerIndex_);
  MonHandle* monitor = MonUseMonitor(kAlertClient);
  MonDoError(monitor, alert.code, alert.line, kAnyModel, HWND{}, kAlertSource, 0);
  MonFreeMonitor(monitor);
}
