// CFaxLogSettingsPage: the device's automatic report printing (object 63)
// and receive destination (object 35), and the button that has the device
// print its fax log (object 62 := 4). The page holds its device client and
// management-object registration only while it is active.
#pragma once

#include "devgate/devgate.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace faxjournal {

class CFaxLogSettingsPage : public CVornePropertyPage {
 public:
  explicit CFaxLogSettingsPage(DWORD device_id);
  ~CFaxLogSettingsPage() override;

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void OnCancel() override;

  bool Connected() const { return registered_; }

 protected:
  void OnReportRadio(UINT id);
  void OnReceiveRadio(UINT id);
  void OnPrintDeviceLog();
  LRESULT OnDeviceObject(WPARAM wparam, LPARAM lparam);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  bool Connect();
  void Disconnect();
  void ReadSettings();
  void ShowReport(DWORD value);
  void ShowReceive(DWORD value);
  // Writes `value` to object `index`; on failure the box, the clicked radio
  // unchecked and a blank explanation in `explanation`.
  bool WriteChoice(DWORD index, DWORD value, DWORD length, UINT radio, int explanation);

  VdiClient client_ = 0;
  bool registered_ = false;
};

}  // namespace faxjournal
