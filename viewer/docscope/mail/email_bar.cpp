// The e-mail bar's controls as the e-mail scan window opens.
#include "viewer/docscope/mail/email_bar.h"

#include <string>

#include "foundation/modelbase/modelbase.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/scan/scan_ids.h"
#include "viewer/mailprobe/mailprobe.h"

namespace docscope {

namespace {

// Puts the e-mail bar into its starting state for one e-mail method and remembers that method for
// the whole process. InitEmailBar fills the name and type list from string resources, then enables
// the folder controls by method. EmailSaveFolder supplies the folder, falling back on the
// application's image directory.
constexpr WORD kExpandAll = 0x3C00;

std::string Text(UINT id, const char* fallback) {
  char text[512] = "";
  if (LoadString(AfxGetResourceHandle(), id, text, sizeof text) <= 0) return fallback;
  return text;
}

}  // namespace

std::string EmailSaveFolder() {
  char ini[260] = "", folder[MAX_PATH] = "";
  CViewrApp* app = ViewrApp();
  const std::string image_dir = app ? app->m_szImageDir : "";
  if (GetRegStringEx(kRegDevice, GetRegDefaultDevID(), "DevIniFile", ini, sizeof ini, kExpandAll) <= 0)
    return image_dir;
  // The image directory also stands in when the key is absent; a key present without a value gives
  // an empty folder.
  GetPrivateProfileString("ScanToEmail", "SaveDir", image_dir.c_str(), folder, sizeof folder, ini);
  return folder;
}

namespace {
int bar_method = 0;  // the method of the process's one e-mail bar
}  // namespace

int EmailBarMethod() { return bar_method; }

void InitEmailBar(CWnd& bar, int method) {
  // EmailBarMethod returns 0 until this first runs.
  bar_method = method;
  HWND b = bar.m_hWnd;
  SetDlgItemText(b, kEmailNameEdit, Text(kIdsEmailImageName, "email").c_str());
  HWND list = GetDlgItem(b, kEmailTypeList);
  ::SendMessage(list, CB_RESETCONTENT, 0, 0);
  const std::string types = Text(kIdsEmailTypes, "");
  for (std::size_t at = 0; at < types.size();) {
    // The last entry needs no closing bar, and empty entries are dropped: "A||B" adds A and B.
    // After the last one, `at` passes the end and the loop stops.
    std::size_t bar_at = types.find('|', at);
    if (bar_at == std::string::npos) bar_at = types.size();
    if (bar_at > at) ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(types.substr(at, bar_at - at).c_str()));
    at = bar_at + 1;
  }
  // Matches the start of an entry, ignoring case; when none begins with JPEG the first entry is
  // chosen.
  const LRESULT jpeg = ::SendMessage(list, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("JPEG"));
  ::SendMessage(list, CB_SETCURSEL, jpeg == CB_ERR ? 0 : jpeg, 0);
  // Relies on the online-service methods having consecutive values.
  const bool online_service = method >= kEmailAol30 && method <= kEmailAol50;
  // With the online-service client the file is attached from the folder,
  // so a copy is always kept there.
  CheckDlgButton(b, kEmailSaveCheck, online_service ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(b, kEmailSaveCheck), !online_service);
  EnableWindow(GetDlgItem(b, kEmailFolderEdit), online_service);
  EnableWindow(GetDlgItem(b, kEmailFolderLabel), online_service);
  EnableWindow(GetDlgItem(b, kEmailBrowse), online_service);
  // For other methods the field stays unfilled until the save box is checked, when
  // OnEmailSaveCheck fills it.
  if (online_service) SetDlgItemText(b, kEmailFolderEdit, EmailSaveFolder().c_str());
}

}  // namespace docscope
