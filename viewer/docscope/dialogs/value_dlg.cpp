/*
 * Keeps one number in step with a scroll bar and an edit, and the index of an optional list with
 * its combo box. Scrolling starts from what the edit holds and writes both controls, typing moves
 * the bar, and both use ReadEdit to refuse what is outside the range. The two derived dialogs
 * differ from the base in the help table they pass to the protected constructor.
 */
#include "viewer/docscope/dialogs/value_dlg.h"

#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/items_string.h"
#include "viewer/docscope/dialogs/scroll_steps.h"

using namespace docscope::dlg;

namespace {

constexpr tagNEBROLinkMapEntry kNoContextHelp[] = {{0, 0}};
constexpr tagNEBROLinkMapEntry kSharpenContextHelp[] = {{kValueEdit, 7346}, {kValueBar, 7346}, {0, 0}};
constexpr tagNEBROLinkMapEntry kUserScaleContextHelp[] = {{kValueEdit, 7348}, {kValueBar, 7348}, {0, 0}};

}  // namespace

BEGIN_MESSAGE_MAP(CValueDlg, CVorneDialog)
  ON_WM_HSCROLL()
  ON_EN_CHANGE(kValueEdit, OnChangeValue)
  ON_CBN_SELCHANGE(kComboBox, OnSelChangeCombo)
END_MESSAGE_MAP()

CValueDlg::CValueDlg(CWnd* parent) : CValueDlg(kNoContextHelp, parent) {}

CValueDlg::CValueDlg(const tagNEBROLinkMapEntry* link_map, CWnd* parent)
    : CVorneDialog(kIddValue, 0, kDialogHelpLink, 0, link_map, parent, TRUE, TRUE) {}

CSharpenDlg::CSharpenDlg(CWnd* parent) : CValueDlg(kSharpenContextHelp, parent) {}
CUserScaleDlg::CUserScaleDlg(CWnd* parent) : CValueDlg(kUserScaleContextHelp, parent) {}

void CValueDlg::DoDataExchange(CDataExchange* dx) {
  CVorneDialog::DoDataExchange(dx);
  DDX_Control(dx, kComboLabel, m_ComboLabel);
  DDX_Control(dx, kComboBox, m_Combo);
  DDX_Control(dx, kValueBar, m_ScrollBar);
  DDX_Text(dx, kValueEdit, m_nValue);
  // This check follows the edit's exchange directly, since a failure returns the focus to the
  // control exchanged last.
  DDV_MinMaxInt(dx, m_nValue, m_nMin, m_nMax);
  DDX_Text(dx, kValueLabel, m_strLabel);
}

BOOL CValueDlg::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  SetWindowText(m_strTitle);
  m_ScrollBar.SetScrollRange(m_nMin, m_nMax, FALSE);
  m_ScrollBar.SetScrollPos(m_nValue, TRUE);
  for (const std::string& item : SplitItems(static_cast<LPCSTR>(m_strComboItems))) m_Combo.AddString(item.c_str());
  // The index counts the box's rows, so it can be selected only after they are added.
  m_Combo.SetCurSel(m_nComboSel);
  m_ComboLabel.SetWindowText(m_strComboLabel);
  int show = m_bShowCombo ? SW_SHOW : SW_HIDE;
  m_Combo.ShowWindow(show);
  m_ComboLabel.ShowWindow(show);
  return TRUE;
}

bool CValueDlg::ReadEdit() {
  BOOL ok = FALSE;
  int v = static_cast<int>(GetDlgItemInt(m_hWnd, kValueEdit, &ok, TRUE));
  // Refused text leaves m_nValue alone: while "250" is typed into a range of 0 to 100, 2 and 25
  // are taken and 250 is not.
  if (!ok || v < m_nMin || v > m_nMax) return false;
  m_nValue = v;
  return true;
}

void CValueDlg::OnHScroll(UINT code, UINT position, CScrollBar*) {
  // A number typed just before is picked up, so the step starts from what the person sees.
  ReadEdit();
  // The thumb's word is read as signed: 0xFFF6 stands for -10, not 65526.
  m_nValue = SteppedValue(code, ThumbPosition(position), m_nValue, m_nMin, m_nMax, m_nLineStep, m_nPageStep);
  m_ScrollBar.SetScrollPos(m_nValue, TRUE);
  SetDlgItemInt(m_hWnd, kValueEdit, static_cast<UINT>(m_nValue), TRUE);
}

void CValueDlg::OnChangeValue() {
  // The edit is first written while the controls are bound, before the bar is.
  if (ReadEdit() && m_ScrollBar.m_hWnd) m_ScrollBar.SetScrollPos(m_nValue, TRUE);
}

void CValueDlg::OnSelChangeCombo() { m_nComboSel = m_Combo.GetCurSel(); }
