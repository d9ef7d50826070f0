/*
 * Edits a text of several lines in one edit control. Data exchange fills the control from
 * m_strText at the start and reads it back on OK, when the lines are counted as well.
 */
#include "viewer/docscope/dialogs/text_entry_dlg.h"

#include "platform/dialog/edit_lines.h"
#include "viewer/docscope/dialogs/dialog_help.h"
#include "viewer/docscope/dialogs/dialog_ids.h"

using namespace docscope::dlg;

namespace {
constexpr tagNEBROLinkMapEntry kContextHelp[] = {{kTextEdit, 7310}, {0, 0}};
}  // namespace

BEGIN_MESSAGE_MAP(CTextEntryDlg, CVorneDialog)
  ON_COMMAND(kHelpButton, OnHelpButton)
END_MESSAGE_MAP()

CTextEntryDlg::CTextEntryDlg(const CString& text, CWnd* parent)
    : CVorneDialog(kIddTextEntry, 0, kDialogHelpLink, 0, kContextHelp, parent, TRUE, TRUE), m_strText(text) {}

void CTextEntryDlg::DoDataExchange(CDataExchange* dx) {
  CVorneDialog::DoDataExchange(dx);
  DDX_Control(dx, kTextEdit, m_Edit);
  DDX_Text(dx, kTextEdit, m_strText);
}

BOOL CTextEntryDlg::OnInitDialog() {
  // An empty text offers a prompt to type over.
  if (m_strText.IsEmpty()) m_strText.LoadString(kIdsEnterTextHere);
  // The prompt has to be in m_strText before this call, whose data exchange binds m_Edit and fills
  // it.
  CVorneDialog::OnInitDialog();
  ::SetFocus(m_Edit.m_hWnd);
  // 0 to -1 selects the whole text, so the first key typed replaces it.
  m_Edit.SetSel(0, -1);
  m_Edit.SendMessage(EM_SCROLLCARET);
  return FALSE;  // the focus is set
}

// An edit control counts an empty text as one line, so the count is at least 1.
void CTextEntryDlg::OnOK() {
  // Hard line breaks only: the edit does not wrap.
  m_nLineCount = static_cast<int>(m_Edit.SendMessage(EM_GETLINECOUNT));
  CVorneDialog::OnOK();
}

void CTextEntryDlg::OnHelpButton() { OpenHelpTopic(m_hWnd, kTextEntryHelpTopic); }
