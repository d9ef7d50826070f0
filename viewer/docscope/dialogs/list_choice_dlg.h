// CListChoiceDlg: one choice from a list (Color Separations' colour
// spaces); a double click on an item chooses it as OK does.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CListChoiceDlg : public CVorneDialog {
 public:
  explicit CListChoiceDlg(CWnd* parent = nullptr);

  CListBox m_List;
  CString m_strLabel;
  CString m_strTitle;
  CString m_strItems;  // every item ended by "|"
  int m_nSel = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnSelChangeList();
  void OnDblClkList();
  DECLARE_MESSAGE_MAP()
};
