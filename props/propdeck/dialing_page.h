// CDialingPage ("Dialing"): automatic redial on busy and on no answer with
// their counts, tone or pulse dialing, the PBX option and the Mercury number.
#pragma once

#include <string>

#include "props/propdeck/graphics_page.h"
#include "uikit/widgetlib/valid_edit.h"

namespace propdeck {

class CDialingPage : public CGraphicsPage {
 public:
  CDialingPage();

  int SetSetting0(SettingValue value, BOOL failed) override;  // 61 redial bits
  int SetSetting1(SettingValue value, BOOL failed) override;  // 55 dialing type
  int SetSetting2(SettingValue value, BOOL failed) override;  // 45 PBX
  int SetSetting3(SettingValue value, BOOL failed) override;  // 59 busy redial count
  int SetSetting4(SettingValue value, BOOL failed) override;  // 41 Mercury number
  void WriteSettings() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  DWORD redial() const { return redial_; }
  bool pulse() const { return pulse_; }
  bool pbx() const { return pbx_; }

 protected:
  void OnRedialClicked();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowCounts();
  void ShowDialType();
  bool Has(WORD item) const { return Client() && vdiDevGetInfo(Client(), item) == 1; }

  DWORD redial_ = 2, redial_read_ = 2;
  bool pulse_ = false, pulse_read_ = false;
  bool pbx_ = false, pbx_read_ = false;
  int busy_count_ = 1;
  std::string mercury_, mercury_read_;
  CPhoneNumberEdit mercury_edit_;
};

}  // namespace propdeck
