/*
 * Runs the whole program inside InitInstance: it checks for another running copy, picks the
 * resource module, takes the shared area and the device client, and then blocks in the sheet's
 * DoModal. The resources must be chosen before the sheet is built, because its captions and
 * templates are loaded from them. The device client is given back as soon as the sheet closes,
 * while the area and the language module wait for ExitInstance.
 */
#include "fax/control/faxjournal/fax_log_app.h"

#include "devgate/devgate_utils.h"
#include "fax/control/faxjournal/fax_log_sheet.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/blockmem/blockmem.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace faxjournal {
namespace {

constexpr char kModuleKey[] = "FaxLog";
constexpr char kClientName[] = "Fax Log";
constexpr DWORD kClientFlags = 4;
// The report library's job table lives in this area while the log prints.
constexpr DWORD kAreaSize = 65536;
constexpr char kAreaName[] = "FAXLOG" "MEMORYTHING";
constexpr DWORD kAreaFlags = 0xC10002;
// The PC usage counter of fax log starts.
constexpr WORD kFaxLogStarts = 5;

}  // namespace

CFaxLogApp::CFaxLogApp() : CWinApp("faxjournal") {}

CFaxLogApp::~CFaxLogApp() = default;

BOOL CFaxLogApp::InitInstance() {
  instance_ = std::make_unique<SingleInstance>();
  if (instance_->AnotherIsRunning()) {
    BringFirstSheetForward(*instance_);
    instance_.reset();
    return FALSE;
  }

  start_resources_ = AfxGetResourceHandle();
  HMODULE resources = start_resources_;
  language_module_ = LoadProdModule(m_hInstance, kModuleKey, 0);
  // If the loader answers with the program's own module, that counts as no language module, so
  // ExitInstance does not free it.
  if (language_module_ == m_hInstance) language_module_ = HMODULE{};
  if (language_module_) resources = language_module_;
  AfxSetResourceHandle(resources);
  InitQxlMfcDll(resources);
  ::SetResModule(resources);
  Enable3dControls();

  area_ = memCreateSharedArea(kAreaSize, kAreaName, kAreaFlags, nullptr);
  client_ = vdiRegisterClient(kClientName, kClientFlags);
  LONG device = GetRegDefaultDevID();
  vdiDevUpdatePCCounter(device, kFaxLogStarts, 1);

  {
    // The inner scope destroys the sheet and its pages before the device client is unregistered
    // and the instance closed. sheet_ and m_pMainWnd point at this local object, so both are
    // cleared before it goes.
    CFaxLogSheet sheet(static_cast<DWORD>(device), instance_.get());
    sheet_ = &sheet;
    m_pMainWnd = &sheet;
    sheet.DoModal();
    m_pMainWnd = nullptr;
    sheet_ = nullptr;
  }

  if (client_) vdiUnregisterClient(client_);
  client_ = 0;
  instance_->Close();
  return FALSE;
}

// This also has to work after the early return for a second copy: area_ and language_module_ are
// then still empty, and both blocks are skipped.
int CFaxLogApp::ExitInstance() {
  if (area_) memReleaseSharedArea(area_);
  area_ = 0;
  if (language_module_) {
    FreeProdModule(language_module_, kModuleKey, m_hInstance);
    AfxSetResourceHandle(start_resources_);
  }
  language_module_ = HMODULE{};
  instance_.reset();
  CWinApp::ExitInstance();
  return 0;
}

}  // namespace faxjournal
