// CLinePropertiesDlg: a line object's width, 1 to 10, from a drop-down list.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CLinePropertiesDlg : public CVorneDialog {
 public:
  explicit CLinePropertiesDlg(CWnd* parent = nullptr);

  void SetWidth(int width);

  CComboBox m_WidthList;
  CString m_strWidth = "10";

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnHelpButton();
  DECLARE_MESSAGE_MAP()
};
