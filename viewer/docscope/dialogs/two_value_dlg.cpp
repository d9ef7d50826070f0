/*
 * Keeps two numbers in step with a scroll bar and an edit each. Scrolling goes through OnHScroll,
 * which picks the number by the bar and writes both its controls; typing goes through the change
 * handlers, which move the bar. Both ways read the edit through ReadEdit, so text that is no
 * number in the range leaves the last good value in place.
 */
#include "viewer/docscope/dialogs/two_value_dlg.h"

#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/scroll_steps.h"

using namespace docscope::dlg;

namespace {
constexpr tagNEBROLinkMapEntry kNoContextHelp[] = {{0, 0}};
}  // namespace

BEGIN_MESSAGE_MAP(CTwoValueDlg, CVorneDialog)
  ON_WM_HSCROLL()
  ON_EN_CHANGE(kValueEdit, OnChangeValue1)
  ON_EN_CHANGE(kSecondEdit, OnChangeValue2)
END_MESSAGE_MAP()

CTwoValueDlg::CTwoValueDlg(CWnd* parent)
    : CVorneDialog(kIddTwoValue, 0, kDialogHelpLink, 0, kNoContextHelp, parent, TRUE, TRUE) {}

void CTwoValueDlg::DoDataExchange(CDataExchange* dx) {
  CVorneDialog::DoDataExchange(dx);
  DDX_Control(dx, kSecondBar, m_ScrollBar2);
  DDX_Control(dx, kValueBar, m_ScrollBar1);
  DDX_Text(dx, kValueLabel, m_strLabel1);
  DDX_Text(dx, kComboLabel, m_strLabel2);
  DDX_Text(dx, kValueEdit, m_nValue1);
  // A range check belongs right after the exchange of its edit: on failure the framework puts the
  // focus in the control exchanged last.
  DDV_MinMaxInt(dx, m_nValue1, m_nMin, m_nMax);
  DDX_Text(dx, kSecondEdit, m_nValue2);
  DDV_MinMaxInt(dx, m_nValue2, m_nMin, m_nMax);
}

BOOL CTwoValueDlg::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  SetWindowText(m_strTitle);
  // The range comes first, as a scroll bar holds a position within its current range.
  m_ScrollBar1.SetScrollRange(m_nMin, m_nMax, FALSE);
  m_ScrollBar1.SetScrollPos(m_nValue1, TRUE);
  m_ScrollBar2.SetScrollRange(m_nMin, m_nMax, FALSE);
  m_ScrollBar2.SetScrollPos(m_nValue2, TRUE);
  return TRUE;
}

bool CTwoValueDlg::ReadEdit(int edit_id, int& value) const {
  BOOL ok = FALSE;
  int v = static_cast<int>(GetDlgItemInt(m_hWnd, edit_id, &ok, TRUE));
  // An edit that is empty or holds only "-" reads as 0 with ok FALSE, and 0 may lie in the range,
  // so ok is tested too.
  if (!ok || v < m_nMin || v > m_nMax) return false;
  value = v;
  return true;
}

void CTwoValueDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  bool second = bar && bar->m_hWnd == m_ScrollBar2.m_hWnd;
  int& value = second ? m_nValue2 : m_nValue1;
  int edit = second ? kSecondEdit : kValueEdit;
  CScrollBar& scroll_bar = second ? m_ScrollBar2 : m_ScrollBar1;
  ReadEdit(edit, value);
  // With the default range and steps, a page right from 95 gives min(100, 105) = 100.
  value = SteppedValue(code, ThumbPosition(position), value, m_nMin, m_nMax, m_nLineStep, m_nPageStep);
  scroll_bar.SetScrollPos(value, TRUE);
  // Writing the edit raises its change handler, which reads the number back and sets the bar to
  // it; the exchange ends there.
  SetDlgItemInt(m_hWnd, edit, static_cast<UINT>(value), TRUE);
}

void CTwoValueDlg::OnChangeValue1() {
  if (ReadEdit(kValueEdit, m_nValue1) && m_ScrollBar1.m_hWnd) m_ScrollBar1.SetScrollPos(m_nValue1, TRUE);
}

void CTwoValueDlg::OnChangeValue2() {
  if (ReadEdit(kSecondEdit, m_nValue2) && m_ScrollBar2.m_hWnd) m_ScrollBar2.SetScrollPos(m_nValue2, TRUE);
}
