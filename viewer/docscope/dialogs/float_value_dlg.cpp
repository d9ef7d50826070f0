#include "viewer/docscope/dialogs/float_value_dlg.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/scroll_steps.h"

using namespace docscope::dlg;

namespace {
constexpr tagNEBROLinkMapEntry kNoContextHelp[] = {{0, 0}};
}  // namespace

namespace docscope::dlg {

int ScaledTrunc(float value, float scale) {
  double exact = static_cast<double>(value) * static_cast<double>(scale);
  double nearest = std::nearbyint(exact);
  // Within the float's own rounding of the value, the whole number is meant.
  double slack = std::fabs(exact) * FLT_EPSILON + 1e-9;
  double v = std::fabs(exact - nearest) <= slack ? nearest : std::trunc(exact);
  if (!(v > INT_MIN && v < INT_MAX)) return v > 0 ? INT_MAX : INT_MIN;
  return static_cast<int>(v);
}

}  // namespace docscope::dlg

BEGIN_MESSAGE_MAP(CFloatValueDlg, CVorneDialog)
  ON_WM_HSCROLL()
  ON_EN_CHANGE(kValueEdit, OnChangeValue)
END_MESSAGE_MAP()

CFloatValueDlg::CFloatValueDlg(CWnd* parent)
    : CVorneDialog(kIddFloatValue, 0, kDialogHelpLink, 0, kNoContextHelp, parent, TRUE, TRUE) {}

void CFloatValueDlg::DoDataExchange(CDataExchange* dx) {
  CVorneDialog::DoDataExchange(dx);
  DDX_Control(dx, kValueBar, m_ScrollBar);
  DDX_Check(dx, kCheckBox, m_nCheck);
  DDX_Text(dx, kValueEdit, m_fValue);
  // The dialog's own range: a gamma of 0 or a shear of 300 degrees is no
  // value these effects can take.
  DDV_MinMaxFloat(dx, m_fValue, m_fMin, m_fMax);
  DDX_Text(dx, kValueLabel, m_strLabel);
}

BOOL CFloatValueDlg::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  SetWindowText(m_strTitle);
  SetDlgItemText(m_hWnd, kCheckBox, m_strCheckText);
  m_ScrollBar.SetScrollRange(ScaledTrunc(m_fMin, m_fScale), ScaledTrunc(m_fMax, m_fScale), FALSE);
  m_ScrollBar.SetScrollPos(ScaledTrunc(m_fValue, m_fScale), TRUE);
  ::ShowWindow(::GetDlgItem(m_hWnd, kCheckBox), m_bShowCheck ? SW_SHOW : SW_HIDE);
  ShowValue();
  return TRUE;
}

void CFloatValueDlg::ShowValue() {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(m_fValue));
  SetDlgItemText(m_hWnd, kValueEdit, text);
}

bool CFloatValueDlg::ReadEdit() {
  char text[32] = {};
  GetDlgItemText(m_hWnd, kValueEdit, text, sizeof text);
  char* end = nullptr;
  double v = std::strtod(text, &end);
  if (end == text || !std::isfinite(v)) return false;
  auto f = static_cast<float>(v);
  if (!(f >= m_fMin && f <= m_fMax)) return false;
  m_fValue = f;
  return true;
}

void CFloatValueDlg::OnHScroll(UINT code, UINT position, CScrollBar*) {
  ReadEdit();
  float thumb = static_cast<float>(ThumbPosition(position)) / m_fScale;
  m_fValue = SteppedValue(code, thumb, m_fValue, m_fMin, m_fMax, m_fLineStep, m_fPageStep);
  m_ScrollBar.SetScrollPos(ScaledTrunc(m_fValue, m_fScale), TRUE);
  ShowValue();
}

void CFloatValueDlg::OnChangeValue() {
  if (ReadEdit() && m_ScrollBar.m_hWnd) m_ScrollBar.SetScrollPos(ScaledTrunc(m_fValue, m_fScale), TRUE);
}
