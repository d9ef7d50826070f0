// The pattern choice dialog: the rows' buttons, OK only with both rows
// chosen, and the model's icon at control 953.
#include "printing/toolbox/carepanel/maintenance/pattern_choice_dialog.h"

#include "platform/windows.h"
#include "printing/toolbox/carepanel/ansi_text.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_status_record.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"

namespace carepanel {
namespace {

constexpr std::uint32_t kBothRowsText = 1866, kBothRowsCaption = 1859;

}  // namespace

CPatternChoiceDialog::CPatternChoiceDialog(PrinterStatusRecord* record, const ModelResourceRecord* model)
    : CToolboxDialog(kPatternChoiceTemplate, 0, record) {
  if (record != nullptr) {
    record->alignX[1] = kUnsetX;
    record->alignY[1] = kUnsetY;
    record->alignZ[0] = 0;
  }
  if (model != nullptr && ResourceModule() != nullptr)
    icon_ = LoadIcon(ResourceModule(), MAKEINTRESOURCE(model->fields[kFieldAppIcon]));
}

CPatternChoiceDialog::~CPatternChoiceDialog() {
  if (icon_ != nullptr) DestroyIcon(icon_);
}

bool CPatternChoiceDialog::OnCommand(int id) {
  PrinterStatusRecord* record = Record();
  if (id >= kFirstXButton && id <= kLastXButton) {
    ::CheckRadioButton(m_hWnd, kFirstXButton, kLastXButton, id);
    if (record != nullptr) record->alignX[1] = kPatternStep * (id - kMiddleXButton);
    return true;
  }
  if (id >= kFirstYButton && id <= kLastYButton) {
    ::CheckRadioButton(m_hWnd, kFirstYButton, kLastYButton, id);
    if (record != nullptr) record->alignY[1] = kPatternStep * (id - kMiddleYButton);
    return true;
  }
  if (id != kPatternOk) return false;
  if (record != nullptr && record->alignX[1] != kUnsetX && record->alignY[1] != kUnsetY) {
    EndDialog(kPatternOk);
  } else {
    ::MessageBox(m_hWnd, Narrow(LoadText(kBothRowsText)).c_str(), Narrow(LoadText(kBothRowsCaption)).c_str(),
               MB_OK | MB_ICONEXCLAMATION);
  }
  return true;
}

void CPatternChoiceDialog::Paint() {
  CToolboxDialog::Paint();
  HWND place = ::GetDlgItem(m_hWnd, kCtlPatternIcon);
  if (icon_ == nullptr || place == nullptr) return;
  RECT r{};
  ::GetWindowRect(place, &r);
  POINT corner{r.left, r.top};
  ::ScreenToClient(m_hWnd, &corner);
  HDC dc = ::GetDC(m_hWnd);
  DrawIcon(dc, corner.x, corner.y, icon_);
  ::ReleaseDC(m_hWnd, dc);
}

LRESULT CPatternChoiceDialog::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND && OnCommand(LOWORD(wparam))) return 0;
  return CToolboxDialog::WindowProc(message, wparam, lparam);
}

}  // namespace carepanel
