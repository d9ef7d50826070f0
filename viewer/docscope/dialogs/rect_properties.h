// CRectProperties: a rectangle's or polygon's outline (none, thin, thick)
// and fill (none, white, black). Its radio buttons are not automatic: the
// dialog checks the clicked one and clears the others of its group.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CRectProperties : public CVorneDialog {
 public:
  explicit CRectProperties(CWnd* parent = nullptr);

  int m_nFill = 0;     // 0 none, 1 white, 2 black
  int m_nOutline = 0;  // 0 none, 1 thin, 2 thick

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnOutline(UINT id);
  void OnFill(UINT id);
  void OnHelpButton();
  DECLARE_MESSAGE_MAP()
};
