// The configuration tool's start: one instance, its resource module, the
// grey dialogs, the main window.
#include "printing/toolbox/tunebox/hacker_menu_app.h"

#include "platform/windows.h"
#include "printing/common/cs_library.h"
#include "printing/toolbox/tunebox/tunebox_ids.h"

using namespace tunebox;

CHackerMenuApp* TheHackerMenuApp() { return dynamic_cast<CHackerMenuApp*>(AfxGetApp()); }

BOOL CHackerMenuApp::InitInstance() {
  mutex_ = CreateMutex(nullptr, FALSE, kInstanceMutex);
  const DWORD wait = mutex_ ? WaitForSingleObject(mutex_, 0) : WAIT_TIMEOUT;
  // An abandoned mutex is obtained too: a killed instance keeps no later one out.
  ownsMutex_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  if (!ownsMutex_) return FALSE;
  if (CSLoadLibrary(u"tuneres.DLL", &resources_) != 0 || !resources_) return FALSE;
  AfxSetResourceHandle(resources_);
  SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
  keepRunning_ = 1;
  dialog_ = std::make_unique<CHackerMenuDlg>();
  if (!dialog_->Create(kMainTemplate) || !keepRunning_) return FALSE;
  m_pMainWnd = dialog_.get();
  dialog_->ShowWindow(m_nCmdShow);
  dialog_->UpdateWindow();
  return TRUE;
}

int CHackerMenuApp::ExitInstance() {
  m_pMainWnd = nullptr;
  dialog_.reset();
  if (ownsMutex_) ReleaseMutex(mutex_);
  ownsMutex_ = false;
  if (mutex_) CloseHandle(mutex_);
  mutex_ = HANDLE{};
  if (resources_) CSFreeLibrary(resources_);
  resources_ = HMODULE{};
  return CWinApp::ExitInstance();
}
