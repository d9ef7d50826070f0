#include "viewer/docscope/dialogs/highlight_properties_dlg.h"

#include "viewer/docscope/dialogs/dialog_help.h"
#include "viewer/docscope/dialogs/dialog_ids.h"

using namespace docscope::dlg;

namespace {

constexpr tagNEBROLinkMapEntry kContextHelp[] = {
    {kYellow, 7208}, {kMagenta, 7208}, {kBlue, 7208}, {kGreen, 7208}, {0, 0}};

// Colours in 0x00BBGGRR: "&Blue" is 0xFFFF00 as the product has always
// stored it.
struct ButtonColor {
  int id;
  COLORREF color;
};
constexpr ButtonColor kColors[] = {{kBlue, 0xFFFF00}, {kGreen, 0x00FF00}, {kMagenta, 0xFF00FF}, {kYellow, 0x00FFFF}};

}  // namespace

BEGIN_MESSAGE_MAP(CHighlightPropertiesDlg, CVorneDialog)
  ON_COMMAND(kHelpButton, OnHelpButton)
END_MESSAGE_MAP()

CHighlightPropertiesDlg::CHighlightPropertiesDlg(CWnd* parent)
    : CVorneDialog(kIddHighlightProperties, 0, kDialogHelpLink, 0, kContextHelp, parent, TRUE, TRUE),
      m_nRadioID(kYellow) {}

void CHighlightPropertiesDlg::SetColor(COLORREF color) {
  m_nRadioID = kYellow;
  for (const ButtonColor& c : kColors) {
    if (c.color == color) m_nRadioID = c.id;
  }
}

COLORREF CHighlightPropertiesDlg::GetColor() const {
  for (const ButtonColor& c : kColors) {
    if (c.id == m_nRadioID) return c.color;
  }
  return 0x00FFFF;
}

BOOL CHighlightPropertiesDlg::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  CheckRadioButton(m_hWnd, kBlue, kYellow, m_nRadioID);
  return TRUE;
}

void CHighlightPropertiesDlg::OnOK() {
  for (const ButtonColor& c : kColors) {
    if (IsDlgButtonChecked(m_hWnd, c.id) == BST_CHECKED) m_nRadioID = c.id;
  }
  CVorneDialog::OnOK();
}

void CHighlightPropertiesDlg::OnHelpButton() { OpenHelpTopic(m_hWnd, kHighlightHelpTopic); }
