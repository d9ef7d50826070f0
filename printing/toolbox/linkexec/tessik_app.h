// CTessikApp: linkexec's application object. It reads the link reference of
// its command line, looks it up in "linkexec.INI" of the system directory
// (its profile) and performs at most one action; it never has a window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/afxwin.h"
#include "printing/toolbox/linkexec/link_reference.h"

class CTessikApp : public CWinApp {
 public:
  CTessikApp() : CWinApp("Tessik") {}
  BOOL InitInstance() override;

  // Reads the reference and chooses the model's section ("Defaults" rewritten
  // when another is chosen). False when nothing is to be launched.
  bool ParseCommandLine();
  // Performs the component's link; a failed start shows string 1042 of alertres.
  void Launch();

 private:
  // The command for "gorsel": the target and the command line as received.
  std::int32_t LaunchGorsel();
  void ShowStartFailure();
  void Diagnostic(const std::string& text);

  LinkReference reference_;
  std::int32_t model_ = 0;  // 0 when the model was given as "-1"
  std::string section_;
  std::string target_;
  std::string profile_;      // "<system directory>\linkexec.INI"
  std::int32_t diagnostics_ = 0;
};
