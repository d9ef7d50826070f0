// CFaxWizardApp: the fax setup wizard's application object. Its start makes
// the hidden frame, binds a device client and posts the message that runs
// the pages; its exit undoes all of it.
#pragma once

#include <memory>
#include <string>

#include "fax/control/faxprimer/fax_setup_data.h"
#include "fax/control/faxprimer/wizard_frame.h"
#include "foundation/objbus/objbus.h"
#include "platform/framework/afxwin.h"

namespace faxprimer {

class CFaxWizardApp : public CWinApp {
 public:
  // `arguments`: the command line after the program's name.
  explicit CFaxWizardApp(std::string arguments);
  ~CFaxWizardApp() override;
  BOOL InitInstance() override;
  int ExitInstance() override;

  // Test helper: lets the next InitInstance of this process start again, as
  // a new process would.
  static void AllowAnotherStartForTest();

  LONG DeviceID() const { return device_id_; }
  WORD ModelID() const { return model_id_; }
  CFaxSetupData& Data() { return data_; }
  CWizardFrame* Frame() const { return frame_.get(); }

 private:
  std::string arguments_;
  bool running_ = false;  // this object's start went through
  HINSTANCE start_resources_{};
  HMODULE language_module_{};
  HMODULE resources_{};
  LONG device_id_ = 0;
  WORD model_id_ = 0;
  VdiClient second_client_ = 0;
  ObjRegistration shutdown_ = 0;
  CString prod_ini_;
  CFaxSetupData data_;
  std::unique_ptr<CWizardFrame> frame_;
};

}  // namespace faxprimer
