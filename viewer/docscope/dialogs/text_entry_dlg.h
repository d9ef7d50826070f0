// CTextEntryDlg: the lines of a text box, typed with Return between them.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CTextEntryDlg : public CVorneDialog {
 public:
  explicit CTextEntryDlg(const CString& text = "", CWnd* parent = nullptr);

  CEdit m_Edit;
  CString m_strText;
  int m_nLineCount = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnHelpButton();
  DECLARE_MESSAGE_MAP()
};
