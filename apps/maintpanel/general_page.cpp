// The General page, and what every service page does as it opens.
#include "apps/maintpanel/resource_ids.h"
#include "apps/maintpanel/service_module.h"
#include "apps/maintpanel/service_pages.h"
#include "apps/maintpanel/vertical_tof_dialog.h"

namespace maintpanel {
namespace {

constexpr const char* kSoftwareVersionText = "A.07.16.01";
constexpr int kFirmwareRoom = 33;

}  // namespace

BOOL CServicePage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  ExpandDialogTexts(m_hWnd);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CGeneralPage, CServicePage)
  ON_COMMAND(kCleanButton, OnClean)
  ON_COMMAND(kAlignButton, OnAlign)
  ON_COMMAND(kVerticalTofButton, OnVerticalTof)
END_MESSAGE_MAP()

CGeneralPage::CGeneralPage() : CServicePage(kGeneralPage) {}

BOOL CGeneralPage::OnInitDialog() {
  CServicePage::OnInitDialog();
  ::SetDlgItemText(m_hWnd, kSoftwareVersion, kSoftwareVersionText);
  CDeviceIO* device = DeviceIO();
  char firmware[kFirmwareRoom] = "";
  if (device) device->GetFirmwareRevision(firmware);
  firmware[kFirmwareRoom - 1] = '\0';
  ::SetDlgItemText(m_hWnd, kFirmwareVersion, firmware);
  ::SetDlgItemText(m_hWnd, kBoardRevision, device ? device->GetBoardRevision().c_str() : "");
  ::SetDlgItemText(m_hWnd, kServiceIdField, device ? device->GetServiceId().c_str() : "00000");
  return TRUE;
}

void CGeneralPage::OnClean() {
  if (DeviceIO()) DeviceIO()->StartToolbox(false);
}

void CGeneralPage::OnAlign() {
  if (DeviceIO()) DeviceIO()->StartToolbox(true);
}

void CGeneralPage::OnVerticalTof() {
  CVerticalTofDialog dialog(this);
  dialog.DoModal();
}

}  // namespace maintpanel
