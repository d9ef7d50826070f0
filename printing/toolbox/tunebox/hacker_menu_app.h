// CHackerMenuApp: the configuration tool's application object. One
// instance at a time (the mutex "Is_HackerMenu_Running"), its resources from
// "tuneres.DLL"; without either it ends at once, silently.
#pragma once

#include <memory>

#include "platform/framework/afxwin.h"
#include "printing/toolbox/tunebox/hacker_menu_dlg.h"

class CHackerMenuApp : public CWinApp {
 public:
  CHackerMenuApp() : CWinApp("tunebox") {}
  BOOL InitInstance() override;
  int ExitInstance() override;

  // Cleared by the dialog when the user declines the start-up warning.
  int keepRunning_ = 0;
  CHackerMenuDlg* Dialog() const { return dialog_.get(); }

 private:
  HANDLE mutex_{};
  bool ownsMutex_ = false;
  HMODULE resources_{};
  std::unique_ptr<CHackerMenuDlg> dialog_;
};

// The running tool's application object, or null.
CHackerMenuApp* TheHackerMenuApp();
