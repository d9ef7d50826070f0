// CDocument::OnFileSendMail: the document mailed as the one attachment of a
// new message through the mail system "MAPI32.DLL", loaded by name. A
// document that is modified or has no file yet is first saved to a
// temporary copy, which goes once the mail system has it; the modified flag
// stays as it was.
#include <string>

#include "platform/framework/afxwin.h"
#include "platform/kernel/temp_files.h"
#include "platform/mapi/mapi.h"

namespace {

constexpr const char* kNoMailSystem = "Unable to load mail system support.";
constexpr const char* kBadMailSystem = "Mail system DLL is invalid.";
constexpr const char* kSendFailed = "Send Mail failed to send message.";

// The mail system, loaded for one mail and freed on every way out.
struct MailSystem {
  HMODULE module = LoadLibrary("MAPI32.DLL");
  MailSystem() = default;
  MailSystem(const MailSystem&) = delete;
  MailSystem& operator=(const MailSystem&) = delete;
  ~MailSystem() {
    if (module) FreeLibrary(module);
  }
};

}  // namespace

void CDocument::OnFileSendMail() {
  CWaitCursor wait;
  MailSystem mail;
  if (!mail.module) {
    AfxMessageBox(kNoMailSystem);
    return;
  }
  auto send = reinterpret_cast<LPMAPISENDMAIL>(GetProcAddress(mail.module, "MAPISendMail"));
  if (!send) {
    AfxMessageBox(kBadMailSystem);
    return;
  }
  std::string path = m_strPathName.Str();
  bool temporary = false;
  if (path.empty() || IsModified()) {
    char folder[MAX_PATH] = "", name[MAX_PATH] = "";
    if (!GetTempPathA(sizeof folder, folder) || !GetTempFileNameA(folder, "afx", 0, name)) {
      return;
    }
    const BOOL modified = IsModified();
    const BOOL saved = DoSave(name, FALSE);
    SetModifiedFlag(modified);
    if (!saved) {
      DeleteFile(name);
      return;
    }
    path = name;
    temporary = true;
  }
  // The recipient sees the title, with the template's extension when it has none.
  std::string title = m_strTitle.Str();
  CString extension;
  if (title.find('.') == std::string::npos && m_pDocTemplate &&
      m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt))
    title += extension.Str();

  MapiFileDesc file{};
  file.nPosition = static_cast<ULONG>(-1);
  file.lpszPathName = path.data();
  file.lpszFileName = title.data();
  MapiMessage message{};
  message.nFileCount = 1;
  message.lpFiles = &file;
  CWinApp* app = AfxGetApp();
  HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : HWND();
  const ULONG result = send(0, static_cast<ULONG_PTR>(owner.Value()), &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
  if (owner) {
    ::EnableWindow(owner, TRUE);
    ::SetActiveWindow(owner);
  }
  // The person's cancel and a refused logon were already seen by the person.
  if (result != SUCCESS_SUCCESS && result != MAPI_USER_ABORT && result != MAPI_E_LOGIN_FAILURE)
    AfxMessageBox(kSendFailed);
  if (temporary) DeleteFile(path.c_str());
}
