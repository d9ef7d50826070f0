// CTwoValueDlg: two whole numbers, each on a scroll bar and in an edit,
// sharing one range and its steps (Intensity Detect's low and high ends).
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CTwoValueDlg : public CVorneDialog {
 public:
  explicit CTwoValueDlg(CWnd* parent = nullptr);

  CScrollBar m_ScrollBar2;
  CScrollBar m_ScrollBar1;
  CString m_strLabel1;
  CString m_strLabel2;
  CString m_strTitle;
  int m_nValue1 = 0;
  int m_nValue2 = 0;
  int m_nMin = 0;
  int m_nMax = 100;
  int m_nLineStep = 1;
  int m_nPageStep = 10;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  void OnChangeValue1();
  void OnChangeValue2();
  // The edit's number when it is one within the range (then stored).
  bool ReadEdit(int edit_id, int& value) const;
  DECLARE_MESSAGE_MAP()
};
