// The Copy To dialog: its list, "Copy &To", the selection and Help.
#include "viewer/docscope/copyto/copyto_dialog.h"

#include "foundation/modelbase/modelbase.h"
#include "uikit/widgetlib/help_exports.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/copyto/copyto_mru.h"
#include "viewer/docscope/copyto/copyto_paster.h"

namespace docscope {

namespace {

std::string ApplicationIni() {
  auto* app = dynamic_cast<CViewrApp*>(AfxGetApp());
  return app ? app->m_strProductIni : std::string();
}

}  // namespace

BEGIN_MESSAGE_MAP(CCopyToDlg, CDialog)
  ON_BN_CLICKED(kCopyToBrowseButton, OnBrowse)
  ON_BN_CLICKED(IDHELP, OnHelp)
END_MESSAGE_MAP()

CCopyToDlg::CCopyToDlg(const std::string& picture_path, CWnd* parent)
    : CCopyToDlg(picture_path, ApplicationIni(), parent) {}

CCopyToDlg::CCopyToDlg(const std::string& picture_path, std::string ini_path, CWnd* parent)
    : CDialog(kCopyToDialogTemplate, parent), picture_path_(picture_path), ini_(std::move(ini_path)), list_(ini_) {}

CCopyToDlg::~CCopyToDlg() = default;

BOOL CCopyToDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  paster_ = std::make_unique<CCopyToPaster>(ini_);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
  if (list_.CreateInPlace(this)) list_.Fill();
  OnSelectionChanged();
  // The focus went to the first entry when there is one.
  return list_.GetItemCount() == 0;
}

void CCopyToDlg::OnSelectionChanged() {
  ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), list_.m_hWnd && list_.SelectedIndex() >= 0);
  ::SetDlgItemText(m_hWnd, kCopyToStatusLine, "");
}

BOOL CCopyToDlg::OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) {
  auto* header = reinterpret_cast<const NMHDR*>(lparam);
  if (header && header->idFrom == kCopyToListId) {
    if (header->code == kListSelChange) {
      OnSelectionChanged();
      if (result) *result = 0;
      return TRUE;
    }
    if (header->code == NM_DBLCLK) {
      OnSelectionChanged();
      if (list_.SelectedIndex() >= 0) OnOK();
      if (result) *result = 0;
      return TRUE;
    }
  }
  return CDialog::OnNotify(wparam, lparam, result);
}

void CCopyToDlg::OnOK() {
  const int selected = list_.SelectedIndex();
  const CopyToEntry* entry = list_.Entry(selected);
  if (!entry) return;
  const std::string path = entry->path;
  HWND target = entry->Window();
  if (target && IsWindow(target)) {
    if (!::IsWindowEnabled(target)) {
      CString text;
      text.LoadString(kIdsCopyToNotResponding);
      std::string shown = static_cast<LPCSTR>(text);
      if (const std::size_t at = shown.find("%1"); at != std::string::npos)
        shown.replace(at, 2, list_.EntryText(selected));
      ::SetDlgItemText(m_hWnd, kCopyToStatusLine, shown.c_str());
      return;
    }
  } else {
    // No window, or one that has gone since it was listed: the program starts afresh.
    if (path.empty()) return;
    target = paster_->StartProgram(path);
    if (!target) return;
  }
  if (HandOverTo(target, path)) EndDialog(IDOK);
}

bool CCopyToDlg::HandOverTo(HWND target, const std::string& program_path) {
  if (!paster_->HandOver(target, picture_path_)) return false;
  RecordMostRecentlyUsed(ini_, program_path);
  return true;
}

void CCopyToDlg::OnBrowse() {
  const std::string program = BrowseForProgram();
  if (program.empty()) return;
  HWND target = paster_->StartProgram(program);
  if (target && HandOverTo(target, program)) EndDialog(IDCANCEL);
}

void CCopyToDlg::OnHelp() {
  LaunchNebroHelpLink(m_hWnd, static_cast<DWORD>(GetRegDefaultDevID()), kCopyToHelpLink);
}

LRESULT CCopyToDlg::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // The paster empties the clipboard it filled as the dialog closes, so a
  // program can take the picture only while the dialog is up.
  if (message == WM_DESTROY) paster_.reset();
  return CDialog::WindowProc(message, wparam, lparam);
}

}  // namespace docscope
