// The device settings sheet and its pages, in tab order.
#include "props/propdeck/lm_settings_prop.h"

#include "props/propdeck/propdeck_ids.h"

namespace propdeck {

// Both constructors differ only in how they take the caption; each hands the base the device
// header image and has MakePages register the pages.
CLMSettingsProp::CLMSettingsProp(VdiClient client, UINT caption_id, CWnd* owner, UINT first_page)
    : CPmlPropertySheet(caption_id, client, owner, first_page, kDeviceHeaderBitmap, kDeviceHeaderMask) {
  MakePages();
}

CLMSettingsProp::CLMSettingsProp(VdiClient client, LPCSTR caption, CWnd* owner, UINT first_page)
    : CPmlPropertySheet(caption, client, owner, first_page, kDeviceHeaderBitmap, kDeviceHeaderMask) {
  MakePages();
}

void CLMSettingsProp::MakePages() {
  PushPage(&m_SoftwarePage);
  PushPage(&m_MaintenancePage);
  PushPage(&m_SoundsPage);
  // Adds everything pushed so far, so it comes once, after the last push.
  AddPages();
}

}  // namespace propdeck
