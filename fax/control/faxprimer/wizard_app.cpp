#include "fax/control/faxprimer/wizard_app.h"

#include "devgate/devgate_utils.h"
#include "fax/control/faxprimer/command_line.h"
#include "fax/control/faxprimer/resource_ids.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"
#include "uikit/widgetlib/record_fields.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace faxprimer {
namespace {

constexpr const char* kClientName = "SetupWizard";
constexpr WORD kValueChanged = 4;
// One start a process: a second InitInstance answers FALSE.
bool started = false;

CString EnvValue(WORD model, LPCSTR name) {
  char value[261] = "";
  if (GetRegStringEx(kRegModelEnv, model, name, value, 256, kMacroFlags) <= 0) return "";
  return value;
}

}  // namespace

CFaxWizardApp::CFaxWizardApp(std::string arguments) : CWinApp("faxprimer"), arguments_(std::move(arguments)) {}

CFaxWizardApp::~CFaxWizardApp() = default;

void CFaxWizardApp::AllowAnotherStartForTest() { started = false; }

BOOL CFaxWizardApp::InitInstance() {
  if (started) return FALSE;
  started = true;
  running_ = true;
  start_resources_ = AfxGetResourceHandle();
  resources_ = start_resources_;
  // The language module of the key, or the program itself when there is none.
  language_module_ = LoadProdModule(m_hInstance, "FaxSetupWizard", 0);
  if (language_module_) resources_ = language_module_;
  if (language_module_ == m_hInstance) language_module_ = HMODULE{};
  AfxSetResourceHandle(resources_);
  InitQxlMfcDll(resources_);
  ::SetResModule(resources_);
  BeginWaitCursor();
  Enable3dControls();

  WizardOptions options = ParseWizardOptions(arguments_);
  if (options.device) {
    device_id_ = *options.device;
    model_id_ = GetModelIDFromDevID(device_id_);
  } else if (options.model) {
    model_id_ = static_cast<WORD>(*options.model);
    device_id_ = FindDeviceForModel(model_id_);
  } else {
    device_id_ = GetRegDefaultDevID();
    model_id_ = GetModelIDFromDevID(device_id_);
  }

  frame_ = std::make_unique<CWizardFrame>(&data_, &resources_);
  frame_->CreateHidden();
  m_pMainWnd = frame_.get();

  data_.m_lDevID = device_id_;
  data_.m_strProgramDir = EnvValue(model_id_, "ProgramDir");
  data_.m_strDataDir = EnvValue(model_id_, "DataDir");

  data_.m_client = vdiRegisterClient(kClientName, 0);
  second_client_ = vdiRegisterClient(kClientName, 0);
  if (data_.m_client) {
    vdiDevConnectDevID(data_.m_client, device_id_);
    data_.m_registration = vdiPMLRegister(data_.m_client, HWND{}, 0);
  }

  prod_ini_ = EnvValue(model_id_, "ProdIniFile");
  if (!prod_ini_.IsEmpty()) WritePrivateProfileString("Setup", "SetupRun", "1", prod_ini_);

  shutdown_ = ObjRegisterObject("ShutdownRequest", static_cast<DWORD>(device_id_));
  if (shutdown_) ObjSetTrapEventMsg(shutdown_, kValueChanged, frame_->m_hWnd, kShutdownMessage, 0);

  EndWaitCursor();
  frame_->PostMessage(kRunWizardMessage);
  return TRUE;
}

int CFaxWizardApp::ExitInstance() {
  // A start refused as the second of the process leaves the first one's
  // resources and files alone.
  if (!running_) return CWinApp::ExitInstance();
  running_ = false;
  // No longer the main window before it goes: the message loop has ended,
  // and a main frame's destruction would post a quit no loop is left to take.
  m_pMainWnd = nullptr;
  if (frame_ && frame_->m_hWnd) frame_->DestroyWindow();
  if (shutdown_) ObjUnregisterObject(shutdown_);
  shutdown_ = 0;
  if (data_.m_client && second_client_) {
    vdiPMLUnRegister(data_.m_client);
    vdiUnregisterClient(data_.m_client);
    vdiUnregisterClient(second_client_);
  }
  data_.m_client = 0;
  data_.m_registration = 0;
  second_client_ = 0;
  if (!prod_ini_.IsEmpty()) WritePrivateProfileString("Setup", "SetupRun", "0", prod_ini_);
  if (language_module_) FreeProdModule(language_module_, "FaxSetupWizard", m_hInstance);
  AfxSetResourceHandle(start_resources_);
  return CWinApp::ExitInstance();
}

}  // namespace faxprimer
