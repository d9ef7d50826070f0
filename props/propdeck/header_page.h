// CHeaderPage ("Personal Information"): the fax header's name and number,
// kept in the device, and the cover page's sender details, kept in the
// product INI's [Setup].
#pragma once

#include <string>

#include "props/propdeck/graphics_page.h"
#include "uikit/widgetlib/valid_edit.h"

namespace propdeck {

class CHeaderPage : public CGraphicsPage {
 public:
  CHeaderPage();

  int SetSetting0(SettingValue value, BOOL failed) override;  // 32 header name
  int SetSetting1(SettingValue value, BOOL failed) override;  // 31 header number
  void ReadSettings() override;
  void WriteSettings() override;

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;

  const std::string& name() const { return name_; }
  const std::string& number() const { return number_; }

 private:
  std::string name_, name_read_, number_, number_read_;
  std::string user_, fax_, company_, voice_;
  CFaxHeaderEdit name_edit_;
  CFaxTTIEdit number_edit_;
};

}  // namespace propdeck
