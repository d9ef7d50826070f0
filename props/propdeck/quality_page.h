// CQualityPage ("Paper Fax Quality"): resolution, photo or colour mode,
// contrast, the compression factor of colour faxes, and send error
// correction (device parameter 154).
#pragma once

#include "props/propdeck/graphics_page.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {

class CQualityPage : public CGraphicsPage {
 public:
  CQualityPage();

  int SetSetting0(SettingValue value, BOOL failed) override;  // 65 resolution
  int SetSetting1(SettingValue value, BOOL failed) override;  // 64 contrast
  int SetSetting2(SettingValue value, BOOL failed) override;  // 66 photo or colour
  int SetSetting3(SettingValue value, BOOL failed) override;  // 174 compression factor
  void ReadSettings() override;
  void WriteSettings() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  int resolution() const { return resolution_; }
  int contrast() const { return contrast_; }
  bool photo() const { return photo_; }
  bool color() const { return color_; }
  DWORD factor() const { return factor_; }

 private:
  void SelectRadio();
  LONG Info(WORD item) const;

  int resolution_ = 1, resolution_read_ = 1;
  int contrast_ = 2, contrast_read_ = 2;
  bool photo_ = false, photo_read_ = false, color_ = false, color_read_ = false;
  DWORD factor_ = 0, factor_read_ = 0;
  ParameterFlag ecm_;
};

}  // namespace propdeck
