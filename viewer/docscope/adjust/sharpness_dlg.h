// CSharpnessDlg: Adjust Sharpness, the edit pane's dialog that sharpens
// (above 0) or softens (below) the page by -100 to 100 through the
// sharpness curve, with a live preview of a reduced copy.
#pragma once

#include "viewer/docscope/adjust/preview_adjust_dlg.h"

class CSharpnessDlg : public CPreviewAdjustDlg {
 public:
  explicit CSharpnessDlg(CWnd* owner);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CSliderCtrl m_slider;
  int m_nAmount = 0;

 protected:
  void RefreshPreview() override;
  LRESULT OnHScrollMessage(WPARAM wparam, LPARAM lparam);
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  void OnReset();
  DECLARE_MESSAGE_MAP()

 private:
  ValueControl Amount();
};
