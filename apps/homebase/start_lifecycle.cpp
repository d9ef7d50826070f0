// The start window's initialisation (2034), its traps of the shared objects
// and its termination.
#include <cstring>

#include "apps/homebase/setup_wizard.h"
#include "apps/homebase/start_messages.h"
#include "apps/homebase/start_window.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/windows.h"

namespace homebase {
namespace {

// Brings the start window's services up in a fixed order: device client, setup wizard, PML
// registration, shared objects, then fax control and the image directory. Changes of the shared
// objects arrive as messages, whose handlers drive the auto-prompt, the copy and the fax link.
// Terminate releases what was registered, and two flags keep destruction and termination from
// running twice.
constexpr int kPathRoom = 260;

// A failed read and a value of another type both count as 0, so only a real integer 1 is taken as
// a shutdown under way.
LONG IntValueOf(ObjRegistration registration) {
  WORD type = 0;
  LONG value = 0;
  if (ObjGetValue(registration, &type, &value, sizeof value) < 0 || type != OBJ_TYPE_INT) return 0;
  return value;
}

}  // namespace

void StartWindow::Initialise() {
  client_ = vdiRegisterClient("homebase", 0);
  if (!client_) {
    DestroyOnce();
    return;
  }
  RunSetupWizardOnce();
  pml_registered_ = vdiPMLRegister(client_, hwnd_, kMsgManagement) != 0;
  // On false the client is released and the window already destroyed, so nothing more may be
  // started.
  if (!WatchSharedObjects()) return;
  fax_.Start();
  MakeImageDirectory();
  OutputDebugString("homebase: ready\n");
}

// Nothing else runs while the wizard does: the message loop stays blocked
// until it ends, so no request is answered meanwhile.
void StartWindow::RunSetupWizardOnce() {
  char flag[8] = "";
  GetRegString(kRegInstall, 0, "RunSetupWizard", flag, sizeof flag);
  // Only the first character counts: "1" and "10" both run the wizard, an empty value does not.
  if (flag[0] != '1') return;
  RunProgramOfKeyAndWait("faxprimer");
}

// False when a shutdown is already under way: the program then ends quietly.
bool StartWindow::WatchSharedObjects() {
  DWORD device = DeviceId();
  shutdown_ = ObjRegisterObject("ShutdownRequest", device);
  if (shutdown_ && IntValueOf(shutdown_) == 1) {
    if (pml_registered_) vdiPMLUnRegister(client_);
    pml_registered_ = false;
    vdiUnregisterClient(client_);
    // Zeroed before the window goes, because WM_DESTROY runs Terminate, which would otherwise
    // unregister the client a second time.
    client_ = 0;
    DestroyOnce();
    return false;
  }
  if (shutdown_) ObjSetTrapEventMsg(shutdown_, OBJ_EVENT_SET, hwnd_, kMsgShutdownTrap, 0);
  device_connect_ = ObjRegisterObject("DeviceConnect", device);
  if (device_connect_) ObjSetTrapEventMsg(device_connect_, OBJ_EVENT_SET, hwnd_, kMsgDeviceConnectTrap, 0);
  software_enable_ = ObjRegisterObject("SoftwareEnable", device);
  if (software_enable_) {
    ObjSetTrapEventMsg(software_enable_, OBJ_EVENT_SET, hwnd_, kMsgSoftwareEnableTrap, 0);
    StartAutoPromptAtStart();
  }
  return true;
}

// "-a" shows the auto-prompt whatever the device INI says; a plain start
// follows "PromptEnable".
void StartWindow::StartAutoPromptAtStart() {
  char ini[kPathRoom + 1] = "";
  if (vdiGetDevIniFileName(client_, ini, kPathRoom) <= 0 || !ini[0]) return;
  if (on_demand_) {
    if (autoprompt_->Create(hwnd_, resources_, AutoPromptHost::Mode::kOnDemand)) autoprompt_->Show();
    return;
  }
  // A missing key reads as 1, so the prompt is created unless the INI says otherwise. It is not
  // shown here.
  if (GetPrivateProfileInt("Software Settings", "PromptEnable", 1, ini) == 1)
    autoprompt_->Create(hwnd_, resources_, AutoPromptHost::Mode::kNormal);
}

void StartWindow::MakeImageDirectory() {
  char dir[kPathRoom] = "";
  GetRegStringEx(kRegModelEnv, 0, "ImageDir", dir, sizeof dir, kExpandMacros);
  if (dir[0] && GetFileAttributes(dir) == INVALID_FILE_ATTRIBUTES) CreateDirectory(dir, nullptr);
}

void StartWindow::DestroyOnce() {
  // The flag goes up before the call, since DestroyWindow delivers WM_DESTROY before it returns.
  if (destroying_) return;
  destroying_ = true;
  DestroyWindow(hwnd_);
}

void StartWindow::OnDeviceConnect(LONG value) {
  if (value == 2) copy_.Abort();
  fax_.DeviceConnect(value);
}

void StartWindow::OnSoftwareEnable(LONG value) {
  // Only bit 0 decides: 7 creates a prompt if there is none, 6 destroys the present one unless it
  // was opened on demand.
  if (value & 1) {
    if (!autoprompt_->Window()) autoprompt_->Create(hwnd_, resources_, AutoPromptHost::Mode::kNormal);
  } else if (autoprompt_->Window() && !autoprompt_->OnDemand()) {
    autoprompt_->Destroy();
  }
}

void StartWindow::OnAutoPromptOnDemand() {
  if (autoprompt_->Window()) {
    autoprompt_->SetOnDemand();
    autoprompt_->Show();
  } else if (autoprompt_->Create(hwnd_, resources_, AutoPromptHost::Mode::kOnDemand)) {
    autoprompt_->Show();
  }
}

void StartWindow::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  // Giving up "ShutdownRequest" is what lets the count in RunShutdown fall. The loop goes through
  // the members' addresses so that each is zeroed too, and a late kMsgRequestShutdown finds
  // nothing to set.
  for (ObjRegistration* r : {&shutdown_, &device_connect_, &software_enable_}) {
    if (*r) ObjUnregisterObject(*r);
    *r = 0;
  }
  copy_.Abort();
  scan_->Abort();
  autoprompt_->Destroy();
  fax_.Stop();
  if (client_) {
    if (pml_registered_) vdiPMLUnRegister(client_);
    pml_registered_ = false;
    vdiUnregisterClient(client_);
    client_ = 0;
  }
}

}  // namespace homebase
