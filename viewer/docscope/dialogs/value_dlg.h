// CValueDlg: one whole number on a scroll bar and in an edit, with an
// optional choice list, for the image effects' parameters. The caller sets
// the title, label, value, range, steps and the list, runs it modally and
// reads the value and the list's index after OK. CSharpenDlg and
// CUserScaleDlg are the same dialog with context help of their own.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CValueDlg : public CVorneDialog {
 public:
  explicit CValueDlg(CWnd* parent = nullptr);

  CStatic m_ComboLabel;
  CComboBox m_Combo;
  CScrollBar m_ScrollBar;
  int m_nValue = 0;
  int m_nMin = 0;
  int m_nMax = 100;
  int m_nLineStep = 1;
  int m_nPageStep = 10;
  CString m_strLabel;
  CString m_strTitle;
  CString m_strComboItems;  // every item ended by "|"
  CString m_strComboLabel;
  int m_nComboSel = 0;
  BOOL m_bShowCombo = FALSE;

 protected:
  CValueDlg(const tagNEBROLinkMapEntry* link_map, CWnd* parent);
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  void OnChangeValue();
  void OnSelChangeCombo();
  // The edit's number when it is one within the range (then stored).
  bool ReadEdit();
  DECLARE_MESSAGE_MAP()
};

class CSharpenDlg : public CValueDlg {
 public:
  explicit CSharpenDlg(CWnd* parent = nullptr);
};

class CUserScaleDlg : public CValueDlg {
 public:
  explicit CUserScaleDlg(CWnd* parent = nullptr);
};
