// CReceivePage ("Receiving"): where incoming faxes go, with the status
// lines that say so (forwarding included), paper size, reduction, silent
// fax machines and receive error correction (device parameter 160).
#pragma once

#include "props/propdeck/graphics_page.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {

class CForwardPage;

class CReceivePage : public CGraphicsPage {
 public:
  CReceivePage();

  void SetForwardPage(CForwardPage* page) { forward_page_ = page; }

  int SetSetting0(SettingValue value, BOOL failed) override;  // 35 destination
  int SetSetting1(SettingValue value, BOOL failed) override;  // 34 reduction
  int SetSetting2(SettingValue value, BOOL failed) override;  // 103 paper
  int SetSetting3(SettingValue value, BOOL failed) override;  // 54 silent machines
  void ReadSettings() override;
  void WriteSettings() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override;

  bool to_pc() const { return to_pc_; }
  bool reduce() const { return reduce_; }
  int paper() const { return paper_; }
  bool silent() const { return silent_; }
  bool error_correction() const { return ecm_.on; }

 protected:
  void OnDestinationClicked();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowStatusLines();
  void ShowValues();
  bool ColorFax() const;

  CForwardPage* forward_page_ = nullptr;
  bool to_pc_ = false, to_pc_read_ = false;
  bool reduce_ = true, reduce_read_ = true;
  int paper_ = 0, paper_read_ = 0;
  bool silent_ = false, silent_read_ = false;
  ParameterFlag ecm_;
};

}  // namespace propdeck
