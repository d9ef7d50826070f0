// The toolbox's application object: start-up under the "carepanel" mutex,
// the command line, one toolbox per model (a second start hands its request
// to the running one and ends), and shut-down.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/afxwin.h"
#include "printing/toolbox/carepanel/command_line.h"

namespace carepanel {

class CToolboxSheet;

class CToolboxApp : public CWinApp {
 public:
  CToolboxApp();
  ~CToolboxApp() override;
  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The start-up as InitInstance runs it, on a UTF-16 command line (the text
  // after the program's name): true when this process keeps a new toolbox.
  bool Start(const std::u16string& commandLine);
  const ToolboxCommandLine& Options() const { return options_; }
  CToolboxSheet* Sheet() const { return sheet_.get(); }
  HICON AppIcon() const { return icon_; }
  // The toolbox window of the model: this process's or the running one's.
  HWND ToolboxWindow() const { return toolboxWindow_; }

 private:
  bool StartLocked(const std::u16string& commandLine);
  bool CreateSheetWindow();
  void AdjustSystemMenu();
  void HandOver(bool running);

  ToolboxCommandLine options_;
  HICON icon_;
  HWND toolboxWindow_;
  std::unique_ptr<CToolboxSheet> sheet_;
  int showCommand_ = SW_SHOWNORMAL;
};

CToolboxApp* TheToolboxApp();

}  // namespace carepanel
