// The hidden window "QXLStartWindow" of class "QXLStartClass05": the one
// instance's device client, shared objects and fax control, and the
// requests every other program of the suite posts to it.
#pragma once

#include <memory>

#include "apps/homebase/autoprompt_host.h"
#include "apps/homebase/copy/pc_copy.h"
#include "apps/homebase/fax_control_link.h"
#include "apps/homebase/scan_seams.h"
#include "devgate/devgate.h"
#include "foundation/objbus/objbus.h"
#include "platform/windows.h"

namespace homebase {

class StartWindow {
 public:
  StartWindow(HINSTANCE instance, HINSTANCE resources, bool on_demand);
  ~StartWindow();
  StartWindow(const StartWindow&) = delete;
  StartWindow& operator=(const StartWindow&) = delete;

  // Registers the class and makes the window (never shown); false when it
  // could not be made.
  bool Create();
  HWND hwnd() const { return hwnd_; }
  ScanSeams& scan() { return *scan_; }
  PcCopy& copy() { return copy_; }
  // The seams, for the parts that fill them.
  void SetAutoPromptHost(std::unique_ptr<AutoPromptHost> host) { autoprompt_ = std::move(host); }
  void SetScanSeams(std::unique_ptr<ScanSeams> seams) { scan_ = std::move(seams); }
  ScanHost ScanHostNow() const;

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam, bool* handled);
  LRESULT HandleRequest(UINT msg, HWND requester, UINT reply, LPARAM lparam, bool* handled);

  // Initialisation (2034) and its steps.
  void Initialise();
  void RunSetupWizardOnce();
  bool WatchSharedObjects();
  void StartAutoPromptAtStart();
  void MakeImageDirectory();
  // Termination (WM_DESTROY, WM_ENDSESSION), at most once.
  void Terminate();
  void DestroyOnce();

  // Traps.
  void OnDeviceConnect(LONG value);
  void OnSoftwareEnable(LONG value);
  void OnAutoPromptOnDemand();

  // Requests.
  void OnFaxRequest(UINT msg, HWND requester, UINT reply);
  void OnAboutRequest(HWND requester, UINT reply);
  void OnFaxError(LONG status);

  DWORD DeviceId() const;
  CopyContext CopyContextNow() const;

  HINSTANCE instance_;
  HINSTANCE resources_;
  bool on_demand_;
  HWND hwnd_{};
  VdiClient client_ = 0;
  bool pml_registered_ = false;
  ObjRegistration shutdown_ = 0;
  ObjRegistration device_connect_ = 0;
  ObjRegistration software_enable_ = 0;
  FaxControlLink fax_;
  PcCopy copy_;
  bool fax_request_busy_ = false;
  bool about_busy_ = false;
  bool destroying_ = false;
  bool terminated_ = false;
  std::unique_ptr<AutoPromptHost> autoprompt_;
  std::unique_ptr<ScanSeams> scan_;
};

}  // namespace homebase
