// CAnsweringPage ("Answering"): automatic or manual answering, the number
// of rings within the device's range, and the distinctive ring pattern.
#pragma once

#include <memory>

#include "props/propdeck/graphics_page.h"
#include "uikit/widgetlib/bitmap_palette_button.h"

namespace propdeck {

class CAnsweringPage : public CGraphicsPage {
 public:
  CAnsweringPage();
  ~CAnsweringPage() override;

  int SetSetting0(SettingValue value, BOOL failed) override;  // 46 answer mode
  int SetSetting1(SettingValue value, BOOL failed) override;  // 49 minimum rings
  int SetSetting2(SettingValue value, BOOL failed) override;  // 50 maximum rings
  int SetSetting3(SettingValue value, BOOL failed) override;  // 48 rings
  int SetSetting4(SettingValue value, BOOL failed) override;  // 51 ring pattern
  void WriteSettings() override;

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;

  bool automatic() const { return automatic_; }
  int rings() const { return rings_; }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  int pattern() const { return pattern_; }

 protected:
  void OnModeClicked();
  void OnTip();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowMode();
  void ShowRings();
  int TypedRings() const;

  bool automatic_ = true, automatic_read_ = true;
  int minimum_ = 1, maximum_ = 1;
  int rings_ = 1, rings_read_ = 1;
  int pattern_ = 0, pattern_read_ = 0;
  std::unique_ptr<CBitmapPaletteButton> tip_button_;
};

}  // namespace propdeck
