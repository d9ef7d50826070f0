/*
 * Shows the outline and fill members as two groups of radio buttons and reads them back on OK. A
 * click reaches a handler through the message map's command ranges and changes the buttons alone.
 * The members keep their opening values until OnOK, so cancelling leaves the caller's choice as it
 * was.
 */
#include "viewer/docscope/dialogs/rect_properties.h"

#include "viewer/docscope/dialogs/dialog_help.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/radio_choice.h"

using namespace docscope::dlg;

namespace {
constexpr tagNEBROLinkMapEntry kContextHelp[] = {{kOutlineNone, 7300}, {kOutlineThin, 7300}, {kOutlineThick, 7300},
                                                 {kFillNone, 7334},    {kFillWhite, 7334},   {kFillBlack, 7334},
                                                 {0, 0}};
}  // namespace

BEGIN_MESSAGE_MAP(CRectProperties, CVorneDialog)
  ON_COMMAND_RANGE(kOutlineNone, kOutlineThick, OnOutline)
  ON_COMMAND_RANGE(kFillNone, kFillBlack, OnFill)
  ON_COMMAND(kHelpButton, OnHelpButton)
END_MESSAGE_MAP()

CRectProperties::CRectProperties(CWnd* parent)
    : CVorneDialog(kIddRectProperties, 0, kDialogHelpLink, 0, kContextHelp, parent, TRUE, TRUE) {}

BOOL CRectProperties::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  ShowChoice(m_hWnd, kOutlineChoice, m_nOutline);
  ShowChoice(m_hWnd, kFillChoice, m_nFill);
  return TRUE;
}

void CRectProperties::OnOutline(UINT id) { CheckOnly(m_hWnd, kOutlineChoice, static_cast<int>(id)); }
void CRectProperties::OnFill(UINT id) { CheckOnly(m_hWnd, kFillChoice, static_cast<int>(id)); }

void CRectProperties::OnOK() {
  // Both groups are read before the base OnOK ends the dialog, as the answer comes from the live
  // buttons.
  TakeChoice(m_hWnd, kOutlineChoice, m_nOutline);
  TakeChoice(m_hWnd, kFillChoice, m_nFill);
  CVorneDialog::OnOK();
}

void CRectProperties::OnHelpButton() { OpenHelpTopic(m_hWnd, kRectHelpTopic); }
