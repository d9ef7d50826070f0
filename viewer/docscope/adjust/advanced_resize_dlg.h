// CAdvancedResizeDlg: Resize's modal Advanced dialog, the horizontal and
// vertical dots per inch (1 to 16384) and resampling "On (Photo)" or
// "Off (Graphics)". Cancel gives back the values it was made with.
#pragma once

#include <cstdint>

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/valid_edit.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CAdvancedResizeDlg : public CVorneDialog {
 public:
  CAdvancedResizeDlg(std::uint32_t x_dpi, std::uint32_t y_dpi, std::int32_t resample, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  CButton m_btnHelp;
  CButton m_btnOK;
  CNumberEdit m_editXDpi;
  CNumberEdit m_editYDpi;
  std::uint32_t m_nXDpi, m_nSavedXDpi;
  std::uint32_t m_nYDpi, m_nSavedYDpi;
  std::int32_t m_bResample, m_bSavedResample;
  std::int32_t m_bUpdating = 0;
  std::uint32_t m_nMin = 1, m_nMax = 16384;

 protected:
  void DoDataExchange(CDataExchange*) override {}
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;

 private:
  void OnDpiUpdate(UINT id, std::uint32_t* value);
  void WriteDpi(UINT id, std::uint32_t value);
};
