// CForwardPage ("Fax Forwarding"): forwarding incoming faxes to another
// number between a start and a stop time. The device holds the number and
// the two times; the device INI keeps the last ones while forwarding is
// off, so that they are offered again.
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "props/propdeck/graphics_page.h"
#include "uikit/widgetlib/calendar_dialog.h"
#include "uikit/widgetlib/valid_edit.h"

namespace propdeck {

class CForwardPage : public CGraphicsPage {
 public:
  CForwardPage();
  ~CForwardPage() override;

  int SetSetting0(SettingValue value, BOOL failed) override;  // 69 number
  int SetSetting1(SettingValue value, BOOL failed) override;  // 67 start
  int SetSetting2(SettingValue value, BOOL failed) override;  // 68 stop
  void EnableSettingNotifications() override;
  int OnSettingChanged(WORD object, SettingValue value) override;
  void ReadSettings() override;
  void WriteSettings() override;

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;

  // Whether incoming faxes go to the number now, as the page shows it.
  BOOL IsForwardingActive() const;
  std::string GetForwardNumber() const;

  bool forwarding() const { return on_; }
  const std::string& number() const { return number_; }
  const std::tm& start() const { return start_; }
  const std::tm& stop() const { return stop_; }

 protected:
  void OnForwardClicked();
  DECLARE_MESSAGE_MAP()

 private:
  bool Supported() const;
  void ShowForwarding();
  void ReadOfferedValues();
  std::time_t PickerTime(CCalendarDialog* picker, const std::tm& fallback) const;
  std::unique_ptr<CCalendarDialog> MakePicker(UINT template_id, int place, UINT caption, const std::tm& when);

  std::string number_, number_read_;
  std::tm start_{}, stop_{}, start_read_{}, stop_read_{};
  bool on_ = false;
  CPhoneNumberEdit number_edit_;
  std::unique_ptr<CCalendarDialog> start_picker_, stop_picker_;
};

}  // namespace propdeck
