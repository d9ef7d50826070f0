// CHighlightPropertiesDlg: one of four highlighter colours for a highlight
// object, as a radio button each.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CHighlightPropertiesDlg : public CVorneDialog {
 public:
  explicit CHighlightPropertiesDlg(CWnd* parent = nullptr);

  // A colour of the table chooses its button; any other chooses "&Yellow".
  void SetColor(COLORREF color);
  COLORREF GetColor() const;

  int m_nRadioID;  // the chosen button

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnHelpButton();
  DECLARE_MESSAGE_MAP()
};
