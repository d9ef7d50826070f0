// CLMSettingsProp: the device settings sheet: software, maintenance, volume.
#pragma once

#include "props/propdeck/maintenance_page.h"
#include "props/propdeck/pml_property_sheet.h"
#include "props/propdeck/software_page.h"
#include "props/propdeck/sounds_page.h"

namespace propdeck {

// Keeps its pages as members, because the base stores only pointers to them. They live as long as
// the sheet, but are destroyed before the base's destructor runs.
class CLMSettingsProp : public CPmlPropertySheet {
 public:
  CLMSettingsProp(VdiClient client, UINT caption_id, CWnd* owner, UINT first_page);
  CLMSettingsProp(VdiClient client, LPCSTR caption, CWnd* owner, UINT first_page);

  CSoftwarePage m_SoftwarePage;
  CMaintenancePage m_MaintenancePage;
  CSoundsPage m_SoundsPage;

 private:
  void MakePages();
};

}  // namespace propdeck
