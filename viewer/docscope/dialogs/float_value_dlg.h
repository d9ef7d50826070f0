// CFloatValueDlg: one decimal number on a scroll bar (in hundredths, by its
// scale) and in an edit shown with two decimals, with an optional check
// box (Gamma Correct, Shear).
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CFloatValueDlg : public CVorneDialog {
 public:
  explicit CFloatValueDlg(CWnd* parent = nullptr);

  CScrollBar m_ScrollBar;
  int m_nCheck = 0;
  BOOL m_bShowCheck = FALSE;
  float m_fValue = 0.0f;
  float m_fMin = 0.0f;
  float m_fMax = 100.0f;
  float m_fLineStep = 1.0f;
  float m_fPageStep = 10.0f;
  float m_fScale = 100.0f;  // scroll units per unit of value
  CString m_strLabel;
  CString m_strCheckText;
  CString m_strTitle;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  void OnChangeValue();
  // The edit's number (its first 31 characters) when it is one within the
  // range (then stored).
  bool ReadEdit();
  void ShowValue();
  DECLARE_MESSAGE_MAP()
};

namespace docscope::dlg {

// trunc(value × scale), where a value that stands for a decimal of two
// places (0.29, held as 0.28999999) counts as exactly that decimal: the
// thumb's units and the hundredths the effect commands pass. Only digits
// past what a float holds of the decimal are cut off.
int ScaledTrunc(float value, float scale);

}  // namespace docscope::dlg
