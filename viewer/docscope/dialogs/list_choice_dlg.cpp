#include "viewer/docscope/dialogs/list_choice_dlg.h"

#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/items_string.h"

using namespace docscope::dlg;

namespace {
constexpr tagNEBROLinkMapEntry kNoContextHelp[] = {{0, 0}};
}  // namespace

BEGIN_MESSAGE_MAP(CListChoiceDlg, CVorneDialog)
  ON_LBN_SELCHANGE(kChoiceList, OnSelChangeList)
  ON_LBN_DBLCLK(kChoiceList, OnDblClkList)
END_MESSAGE_MAP()

CListChoiceDlg::CListChoiceDlg(CWnd* parent)
    : CVorneDialog(kIddListChoice, 0, kDialogHelpLink, 0, kNoContextHelp, parent, TRUE, TRUE) {}

void CListChoiceDlg::DoDataExchange(CDataExchange* dx) {
  CVorneDialog::DoDataExchange(dx);
  DDX_Control(dx, kChoiceList, m_List);
  DDX_Text(dx, kValueLabel, m_strLabel);
}

BOOL CListChoiceDlg::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  SetWindowText(m_strTitle);
  for (const std::string& item : SplitItems(static_cast<LPCSTR>(m_strItems))) m_List.AddString(item.c_str());
  // An index outside the list selects nothing; the stored index stays.
  m_List.SetCurSel(m_nSel);
  return TRUE;
}

void CListChoiceDlg::OnSelChangeList() { m_nSel = m_List.GetCurSel(); }

void CListChoiceDlg::OnDblClkList() { OnOK(); }
