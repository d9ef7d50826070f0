// CColorSendFaxDialog: the send-fax dialog made unless the product says
// otherwise. It adds the choice of resolution and colour, with a default
// taken from the device's fax setting, a tips button, and the "More Fax..."
// menu (fax log, send and receive settings).
#pragma once

#include "fax/addressbook/send_fax_dialog.h"

namespace dialcard {

class CColorSendFaxDialog : public CSendFaxDialog {
 public:
  CColorSendFaxDialog(const void* options, VdiClient client, DWORD device, DWORD value, LPCSTR state_path,
                      CWnd* parent);
  ~CColorSendFaxDialog() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;

  short GetFaxResolution() const override { return static_cast<short>(m_nResolution); }
  // 1 for a colour resolution (the colour flag follows), else 0.
  virtual int GetFaxColorFlag();

 protected:
  void TakeDeviceDefault();
  void OnResolutionClicked(UINT id);
  void OnTips();
  void OnSettingsPages(LPCSTR entry);
  void ShowResolution();
  int ResolutionOfButton(UINT id) const;

  std::unique_ptr<CBitmapPaletteButton> m_tips, m_moreFax;
  bool m_bInResolution = false;
  bool m_bStateGiven = false;
};

}  // namespace dialcard
