// The Parameters page: a parameter is fetched before it can be set, and
// only a new value from 0 to 65535 can be set. Parameters 300 to 303 stand
// for the Service ID.
#include <cstdlib>
#include <string>

#include "apps/maintpanel/resource_ids.h"
#include "apps/maintpanel/service_module.h"
#include "apps/maintpanel/service_pages.h"

namespace maintpanel {
namespace {

constexpr long kLastParameter = 320;
constexpr long kLargestValue = 65535;
constexpr int kFirstServiceId = 300, kLastServiceId = 303;

std::string FieldText(HWND page, int id) {
  char text[32] = "";
  ::GetDlgItemText(page, id, text, sizeof text);
  return text;
}

// The decimal number of a field; -1 when it is empty or not a number.
long FieldNumber(HWND page, int id) {
  std::string text = FieldText(page, id);
  if (text.empty() || text.size() > 9) return -1;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  return *end == '\0' && text[0] != '-' && text[0] != '+' ? value : -1;
}

bool IsServiceId(int parameter) { return parameter >= kFirstServiceId && parameter <= kLastServiceId; }

void Enable(HWND page, int id, bool on) { ::EnableWindow(::GetDlgItem(page, id), on ? TRUE : FALSE); }

}  // namespace

BEGIN_MESSAGE_MAP(CParametersPage, CServicePage)
  ON_CONTROL(EN_CHANGE, kParameterNumber, OnNumberChange)
  ON_CONTROL(EN_SETFOCUS, kParameterNumber, OnNumberFocus)
  ON_CONTROL(EN_CHANGE, kNewValue, OnValueChange)
  ON_COMMAND(kGetButton, OnGet)
  ON_COMMAND(kSetButton, OnSet)
  ON_COMMAND(kParameterReport, OnParameterReport)
END_MESSAGE_MAP()

CParametersPage::CParametersPage() : CServicePage(kParametersPage) {}

BOOL CParametersPage::OnInitDialog() {
  CServicePage::OnInitDialog();
  ::SendDlgItemMessage(m_hWnd, kParameterNumber, EM_LIMITTEXT, 3, 0);
  ::SendDlgItemMessage(m_hWnd, kNewValue, EM_LIMITTEXT, 5, 0);
  ClearFields();
  return TRUE;
}

void CParametersPage::ClearFields() {
  fetched_ = false;
  ::SetDlgItemText(m_hWnd, kParameterNumber, "");
  ::SetDlgItemText(m_hWnd, kCurrentValue, "");
  ::SetDlgItemText(m_hWnd, kNewValue, "");
  for (int id : {kCurrentValue, kNewValue, kGetButton, kSetButton}) Enable(m_hWnd, id, false);
}

void CParametersPage::OnNumberChange() {
  long number = FieldNumber(m_hWnd, kParameterNumber);
  Enable(m_hWnd, kGetButton, number >= 0 && number <= kLastParameter);
}

void CParametersPage::OnNumberFocus() { ClearFields(); }

void CParametersPage::OnValueChange() {
  long value = FieldNumber(m_hWnd, kNewValue);
  Enable(m_hWnd, kSetButton, fetched_ && value >= 0 && value <= kLargestValue && value != current_);
}

void CParametersPage::OnGet() {
  long number = FieldNumber(m_hWnd, kParameterNumber);
  if (number < 0 || number > kLastParameter) return;
  parameter_ = static_cast<int>(number);
  CDeviceIO* device = DeviceIO();
  std::string shown;
  if (IsServiceId(parameter_)) {
    shown = device ? device->GetServiceId() : "00000";
    current_ = std::strtol(shown.c_str(), nullptr, 10);
  } else {
    // The value is the low half of the answer; the high half is the call's result.
    current_ = device ? static_cast<long>(device->ParmGetInt(parameter_) & 0xFFFF) : 0;
    shown = std::to_string(current_);
  }
  fetched_ = true;
  ::SetDlgItemText(m_hWnd, kCurrentValue, shown.c_str());
  ::SetDlgItemText(m_hWnd, kNewValue, "");
  Enable(m_hWnd, kCurrentValue, true);
  Enable(m_hWnd, kNewValue, true);
  Enable(m_hWnd, kSetButton, false);
  ::SetFocus(::GetDlgItem(m_hWnd, kNewValue));
}

void CParametersPage::OnSet() {
  long value = FieldNumber(m_hWnd, kNewValue);
  if (!fetched_ || value < 0 || value > kLargestValue || value == current_) return;
  if (CDeviceIO* device = DeviceIO()) {
    if (IsServiceId(parameter_)) {
      device->SetServiceId(FieldText(m_hWnd, kNewValue));
    } else {
      device->ParmSetInt(parameter_, static_cast<int>(value));
    }
  }
  ::SetFocus(::GetDlgItem(m_hWnd, kParameterNumber));
  ClearFields();
}

void CParametersPage::OnParameterReport() {
  if (DeviceIO()) DeviceIO()->PrintReport3();
}

}  // namespace maintpanel
