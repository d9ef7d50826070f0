// The e-mail software page of the scan-to-e-mail sheet: the stored choice,
// overruled by what the system has and by the e-mail method.
#include "props/propdeck/scan_email_sw_page.h"

#include <cstdio>

#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"
#include "viewer/mailprobe/mailprobe.h"

namespace propdeck {
namespace {

// Carries one number, m_nClient, between the INI, the radio buttons and the system. ReadSettings
// loads it, OnInitDialog corrects it by what is installed before showing it, OnOK takes it back
// from the radios and WriteSettings stores it.
constexpr int kMapiButton = 3321, kAolButton = 3322;
// The choices are positions in the radio group as DDX_Radio counts them: 0 is button 3321, 1 is
// 3322, -1 leaves both clear.
constexpr int kChoiceMapi = 0, kChoiceAol = 1, kChoiceNone = -1;

const tagNEBROLinkMapEntry kHelpMap[] = {{3321, 4090}, {3322, 4092}, {0, 0}};

}  // namespace

CScanEmailSWPage::CScanEmailSWPage() : CGraphicsPage(kScanEmailSWPageTemplate, 0, 4072, kHelpMap, nullptr, 0) {}

void CScanEmailSWPage::ReadSettings() {
  std::string ini;
  if (!DeviceIni(ini)) return;
  int value = static_cast<int>(GetPrivateProfileInt("ScanToEmail", "Client", kChoiceNone, ini.c_str()));
  // A stored number outside -1 to 1, say 5, counts as no choice, since no radio stands for it.
  m_nClient = value < kChoiceNone || value > kChoiceAol ? kChoiceNone : value;
}

void CScanEmailSWPage::WriteSettings() {
  std::string ini;
  if (!DeviceIni(ini)) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_nClient);
  WritePrivateProfileString("ScanToEmail", "Client", text, ini.c_str());
}

void CScanEmailSWPage::DoDataExchange(CDataExchange* dx) {
  CGraphicsPage::DoDataExchange(dx);
  DDX_Radio(dx, kMapiButton, m_nClient);
}

BOOL CScanEmailSWPage::OnInitDialog() {
  CGraphicsPage::OnInitDialog();
  int method = GetEmailMethod();
  if (IsAolInstalled()) {
    if (method >= kEmailAol30 && method <= kEmailAol50) m_nClient = kChoiceAol;
  } else {
    EnableItem(m_hWnd, kAolButton, false);
    // The choice goes with its button, or a greyed radio would stay checked.
    if (m_nClient == kChoiceAol) m_nClient = kChoiceNone;
  }
  if (!IsMapiAvailable()) {
    EnableItem(m_hWnd, kMapiButton, false);
    if (m_nClient == kChoiceMapi) m_nClient = kChoiceNone;
  } else if (method == kEmailMapi) {
    m_nClient = kChoiceMapi;
  }
  UpdateData(FALSE);
  return TRUE;
}

void CScanEmailSWPage::OnOK() {
  // Without the dialog there are no radios to read, and m_nClient keeps its value.
  if (IsInitialised()) UpdateData(TRUE);
}

}  // namespace propdeck
