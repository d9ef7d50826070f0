// The e-mail bar's "Browse...": the shell's folder browser chooses the
// folder a copy of the image is kept in, which the device's INI keeps as
// [ScanToEmail] "SaveDir" for the next e-mail scan.
#include "foundation/modelbase/modelbase.h"
#include "platform/shell/folder_browser.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/mail/email_bar.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

constexpr UINT kIdsChooseFolder = 7611;
constexpr WORD kExpandAll = 0x3C00;

}  // namespace

void CViewrView::OnEmailBrowse() {
  CMainFrame* frame = CMainFrame::Get();
  if (!frame || !frame->m_wndEmailBar.m_hWnd) return;
  HWND bar = frame->m_wndEmailBar.m_hWnd;
  char title[256] = "", name[MAX_PATH] = "", folder[MAX_PATH] = "";
  LoadString(AfxGetResourceHandle(), kIdsChooseFolder, title, sizeof title);
  BROWSEINFO info{bar, nullptr, name, title, 0, nullptr, 0, 0};
  LPITEMIDLIST chosen = SHBrowseForFolder(&info);
  if (!chosen) return;
  const BOOL got = SHGetPathFromIDList(chosen, folder);
  CoTaskMemFree(chosen);
  if (!got) return;
  SetDlgItemText(bar, docscope::kEmailFolderEdit, folder);
  char ini[260] = "";
  if (GetRegStringEx(kRegDevice, GetRegDefaultDevID(), "DevIniFile", ini, sizeof ini, kExpandAll) > 0)
    WritePrivateProfileString("ScanToEmail", "SaveDir", folder, ini);
}
