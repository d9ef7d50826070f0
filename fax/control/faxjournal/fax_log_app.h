// CFaxLogApp: the fax log program's application object. Its start finds a
// running copy or shows the sheet modally, and answers FALSE: there is no
// message loop; its exit frees what the start took.
#pragma once

#include <memory>

#include "devgate/devgate.h"
#include "fax/control/faxjournal/single_instance.h"
#include "platform/framework/afxwin.h"

namespace faxjournal {

class CFaxLogSheet;

class CFaxLogApp : public CWinApp {
 public:
  CFaxLogApp();
  ~CFaxLogApp() override;
  BOOL InitInstance() override;
  int ExitInstance() override;

  // While the sheet runs (tests reach it from their responders).
  CFaxLogSheet* Sheet() const { return sheet_; }

 private:
  std::unique_ptr<SingleInstance> instance_;
  HINSTANCE start_resources_{};
  HMODULE language_module_{};  // null when none was loaded
  DWORD area_ = 0;
  VdiClient client_ = 0;
  CFaxLogSheet* sheet_ = nullptr;
};

}  // namespace faxjournal
