// CSoundsPage ("Volume"): the device's sound level and its ring and key
// beeps; the beeps are greyed while the sound is off.
#pragma once

#include "props/propdeck/graphics_page.h"

namespace propdeck {

class CSoundsPage : public CGraphicsPage {
 public:
  CSoundsPage();

  int SetSetting0(SettingValue value, BOOL failed) override;  // 39 volume
  int SetSetting1(SettingValue value, BOOL failed) override;  // 47 rings
  int SetSetting2(SettingValue value, BOOL failed) override;  // 38 key beeps
  void WriteSettings() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  int volume() const { return volume_; }
  bool rings() const { return rings_; }
  bool beeps() const { return beeps_; }
  // The volume index of a device level: the first level not below it.
  static int VolumeIndex(DWORD level);

 protected:
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;

 private:
  void ShowVolume();
  void RefreshEnabling();

  int volume_ = 2, volume_read_ = 2;
  bool rings_ = true, rings_read_ = true;
  bool beeps_ = true, beeps_read_ = true;
};

}  // namespace propdeck
