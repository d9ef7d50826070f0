/*
 * Lists the open documents by title and hands back the chosen one with the tile or stretch choice.
 * Each row carries its document's pointer as item data, so OnOK needs no search by title. The list
 * is freed with the window, while m_pChosenDocument remains for the caller.
 */
#include "viewer/docscope/dialogs/underlay_dlg.h"

#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/dialogs/dialog_ids.h"

using namespace docscope::dlg;

namespace {
constexpr tagNEBROLinkMapEntry kNoContextHelp[] = {{0, 0}};
}  // namespace

BEGIN_MESSAGE_MAP(CUnderlayDlg, CVorneDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CUnderlayDlg::CUnderlayDlg(CWnd* parent)
    : CVorneDialog(kIddUnderlay, 0, kDialogHelpLink, 0, kNoContextHelp, parent, TRUE, TRUE) {}

void CUnderlayDlg::DoDataExchange(CDataExchange* dx) {
  CVorneDialog::DoDataExchange(dx);
  DDX_Control(dx, kComboBox, m_PatternBox);
}

BOOL CUnderlayDlg::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  m_pDocuments = std::make_unique<std::vector<CDocument*>>();
  if (CViewrApp* app = ViewrApp()) *m_pDocuments = app->GetOtherDocuments(nullptr);
  // Each entry keeps its document, so two documents of one title (two
  // untitled scans, one file name in two folders) can both be chosen.
  for (CDocument* doc : *m_pDocuments) {
    // A sorting list may put the text in another row than the last, so the pointer is stored at
    // the index AddString answers; a negative index means the row was not added.
    int at = m_PatternBox.AddString(doc->GetTitle());
    if (at >= 0) m_PatternBox.SetItemData(at, reinterpret_cast<DWORD_PTR>(doc));
  }
  // With no documents the selection stays -1 and OnOK hands back null.
  m_PatternBox.SetCurSel(0);
  CheckRadioButton(m_hWnd, kTile, kStretch, kTile);
  return TRUE;
}

void CUnderlayDlg::OnOK() {
  int sel = m_PatternBox.GetCurSel();
  m_pChosenDocument = sel >= 0 ? reinterpret_cast<CDocument*>(m_PatternBox.GetItemData(sel)) : nullptr;
  m_bTile = IsDlgButtonChecked(m_hWnd, kTile) == BST_CHECKED;
  CVorneDialog::OnOK();
}

void CUnderlayDlg::OnDestroy() {
  m_pDocuments.reset();
  CVorneDialog::OnDestroy();
}
