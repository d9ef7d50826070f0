// The toolbox's start-up, hand-over and shut-down.
#include "printing/toolbox/carepanel/toolbox_app.h"

#include "platform/windows.h"
#include "printing/common/cs_strings.h"
#include "printing/printcore/tbox_inst_table.h"
#include "printing/toolbox/carepanel/ansi_text.h"
#include "printing/toolbox/carepanel/maintenance/maintenance_actions.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/product_settings.h"
#include "printing/toolbox/carepanel/toolbox_messages.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"
#include "printing/toolbox/carepanel/toolbox_sheet.h"
#include "printing/toolbox/carepanel/toolbox_state.h"
#include "printing/ui/alertmon/alertmon.h"

namespace carepanel {
namespace {

// Brings one toolbox process from its command line to a visible, hidden or handed-over window.
// Start holds a named mutex around StartLocked, which resets the shared Toolbox() state, settles
// the model and looks for a registered window of that model. Without one, CreateSheetWindow builds
// the sheet; either way HandOver passes on the request, mostly as posted messages that the sheet's
// WindowProc handles. The state from Toolbox() is shared with the sheet and its pages, so
// ExitInstance must destroy the sheet before it resets that state.
constexpr const char* kStartupMutex = "carepanel";
constexpr std::uint32_t kSelectionAlert = 0x11010040;
constexpr DWORD kSheetStyle = 0x80CA0000;  // pop-up, caption, system menu, minimize box
constexpr const char16_t* kAlertSource = u"tbapp";

// Start-ups run one after another: the mutex is held for the whole of one,
// and released on every path. A holder that dies leaves it abandoned, which
// counts as obtained, so a killed start-up blocks no later one.
class StartupLock {
 public:
  StartupLock() : mutex_(CreateMutex(nullptr, FALSE, kStartupMutex)) {
    // Without a mutex the start-up still goes on, only unserialised; held_ stays false.
    if (mutex_ == nullptr) return;
    const DWORD wait = WaitForSingleObject(mutex_, INFINITE);
    held_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  }
  ~StartupLock() {
    // Ownership and handle are separate: a failed wait leaves a handle to close but nothing to
    // release.
    if (held_) ReleaseMutex(mutex_);
    if (mutex_ != nullptr) CloseHandle(mutex_);
  }
  StartupLock(const StartupLock&) = delete;
  StartupLock& operator=(const StartupLock&) = delete;

 private:
  HANDLE mutex_;
  bool held_ = false;
};

// The job's printer: its name and port, the port compared without its colon
// (the -p value of an LPT port has lost it), both regardless of case.
bool SelectJobPrinter(PrinterList& printers, const std::u16string& name, const std::u16string& port) {
  const std::u16string wanted = WithoutTrailingColon(port);
  for (std::size_t i = 0; i < printers.Count(); ++i) {
    PrinterEntry* entry = printers.At(i);
    // Name and port must both match, so two printers of one name on LPT1 and LPT2 stay distinct.
    // The first match decides, and the result is whatever Select returns for it.
    if (entry != nullptr && CSiStrcmpi(entry->FriendlyName().c_str(), name.c_str()) == 0 &&
        CSiStrcmpi(WithoutTrailingColon(entry->Port()).c_str(), wanted.c_str()) == 0)
      return printers.Select(entry);
  }
  return false;
}

// Takes the monitor and the model from the shared state, so both must be stored there before the
// first alert.
void RaiseAlert(std::uint16_t line) {
  ToolboxState& state = Toolbox();
  MonDoError(state.monitor, kSelectionAlert, line, state.settings.model, HWND(), kAlertSource, 0);
}

}  // namespace

// Null when there is no application object or it is of another type.
CToolboxApp* TheToolboxApp() { return dynamic_cast<CToolboxApp*>(AfxGetApp()); }

CToolboxApp::CToolboxApp() = default;
CToolboxApp::~CToolboxApp() = default;

BOOL CToolboxApp::InitInstance() {
  showCommand_ = m_nCmdShow;
  return Start(Widen(m_lpCmdLine != nullptr ? m_lpCmdLine : "")) ? TRUE : FALSE;
}

bool CToolboxApp::Start(const std::u16string& commandLine) {
  // The lock outlives StartLocked. The sheet registers its window while it is being created, so a
  // second start that waited here finds that window instead of making another.
  StartupLock lock;
  return StartLocked(commandLine);
}

bool CToolboxApp::StartLocked(const std::u16string& commandLine) {
  ResetToolbox();
  ToolboxState& state = Toolbox();
  state.instances = std::make_unique<TboxInstTable>();
  state.monitor = MonUseMonitor(u"carepanel");
  // A kill-all start needs only the instance table, so it is served before the resources are
  // loaded. It posts the close message to each listed window and ends without waiting for them.
  if (IsKillAll(commandLine) && state.instances->IsValid()) {
    for (HWND window : state.instances->Windows()) PostMessage(window, kMsgClose, 0, 0);
    return false;
  }
  HMODULE resources = ResourceModule();
  if (resources == nullptr) return false;
  AfxSetResourceHandle(resources);
  state.settings = ToolboxSettings{};

  options_ = ParseOptions(commandLine);
  // The model must be final here: the record, the icon, the instance lookup and the printer list
  // below all depend on it.
  options_.model = DeriveModel(options_.model, SystemModelSources());
  if (!ModelAccepted(options_.model)) return false;
  // Models without a resource record (1 to 29) have no icon, pages or
  // procedures: they end here as silently as a bad command line.
  state.settings.modelRecord = SelectModelRecord(static_cast<std::uint32_t>(options_.model));
  if (state.settings.modelRecord == nullptr) return false;
  icon_ = LoadIcon(resources, MAKEINTRESOURCE(state.settings.modelRecord->fields[kFieldAppIcon]));
  if (!state.instances->IsValid()) return false;
  state.settings.defaultStart = 0;

  toolboxWindow_ = state.instances->WindowOf(static_cast<std::uint32_t>(options_.model));
  const bool running = toolboxWindow_ != nullptr;
  if (!running) {
    // Only a new job status toolbox raises its priority; a start that finds a running toolbox
    // leaves its own as it is.
    if (options_.startMode == kStartJobStatus) SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
    // Must be set before the sheet is created: OnCreateWindow reads it to decide on the wait
    // window. Later, OnStatusEnded closes an idle toolbox whose value is still 0.
    if (options_.startMode == kStartNone || options_.startMode == kStartStatusPage) state.settings.defaultStart = 1;
    if (!CreateSheetWindow()) {
      // The sheet may already have a window when a later step failed; its destructor destroys that
      // window, which also unregisters it.
      sheet_.reset();
      return false;
    }
    toolboxWindow_ = sheet_->GetSafeHwnd();
    m_pMainWnd = sheet_.get();
    InstallMaintenanceActions();
  }
  // Overrides the command taken from the program's start, so the hand-over below, including one
  // posted to a running toolbox, carries SW_HIDE.
  if (!options_.visible) showCommand_ = SW_HIDE;
  HandOver(running);
  // False ends this process after its request has been handed to the running toolbox.
  return !running;
}

void CToolboxApp::HandOver(bool running) {
  ToolboxState& state = Toolbox();
  const auto model = static_cast<std::uint32_t>(options_.model);
  switch (options_.startMode) {
    case kStartNone:
    case kStartStatusPage:
      if (running) {
        // The running toolbox gets the show command in wparam and applies it in its own OnShow.
        PostMessage(toolboxWindow_, kMsgShow, static_cast<WPARAM>(showCommand_), 0);
      } else if (options_.visible) {
        if (options_.startMode == kStartStatusPage) showCommand_ = SW_SHOWNORMAL;
        // Set before ShowWindow, because the size message that follows makes OnSize compare
        // against it: a stale "minimized" would be taken for a restore.
        state.settings.startedMinimized = showCommand_ == SW_SHOWMINNOACTIVE ? kShownMinimized : kShownNormal;
        sheet_->ShowWindow(showCommand_);
      }
      break;
    case kStartJobStatus:
      if (!running) {
        // Set before the window is shown minimized, since OnSize would otherwise stop the
        // monitoring on that first minimize.
        sheet_->SetStartedByRequest(true);
        if (options_.visible) {
          // Any command but SW_SHOWNORMAL, a maximized start for instance, becomes minimized
          // without activation.
          if (showCommand_ != SW_SHOWNORMAL) {
            showCommand_ = SW_SHOWMINNOACTIVE;
            state.settings.startedMinimized = kShownMinimized;
          }
          sheet_->ShowWindow(showCommand_);
        }
      }
      // Stored before the message is posted, so that the request is in the table when the window
      // handles it. The same holds for the pending printer below.
      state.instances->StoreJobRequest(model, options_.printer, options_.printerName,
                                       static_cast<std::uint32_t>(options_.job));
      PostMessage(toolboxWindow_, kMsgWatchJob, 0, 0);
      break;
    case kStartTestPage:
    case kStartAlign:
    case kStartClean:
    case kStartCableTest:
      state.instances->StorePendingPrinter(model, options_.printer);
      PostMessage(toolboxWindow_, kMsgStartPage, static_cast<WPARAM>(options_.startMode), 0);
      if (!running) {
        sheet_->SetStartedByRequest(true);
        sheet_->ShowWindow(options_.visible ? SW_HIDE : showCommand_);
      } else {
        // This process has no sheet whose destruction would free the monitor, so it is freed here
        // and the pointer cleared against a second release.
        MonFreeMonitor(state.monitor);
        state.monitor = nullptr;
      }
      break;
    default:
      break;
  }
}

bool CToolboxApp::CreateSheetWindow() {
  ToolboxState& state = Toolbox();
  const auto model = static_cast<std::uint32_t>(options_.model);
  // Stored first because RaiseAlert and the sheet's constructor report the model from the
  // settings.
  state.settings.model = static_cast<std::uint16_t>(model);
  state.printers = std::make_unique<PrinterList>(model);
  if (!state.printers->Valid()) return false;
  std::int32_t error = 0;
  state.printers->Enumerate(&error);
  if (error != 0) return false;
  // A job status start insists on the job's own printer. Other starts accept the saved printer or,
  // failing that, one the list already has as current.
  bool selected = options_.startMode == kStartJobStatus
                      ? SelectJobPrinter(*state.printers, options_.printerName, options_.printer)
                      : (state.printers->SelectSavedPrinter() || state.printers->Current() != nullptr);
  if (!selected) {
    RaiseAlert(564);
    return false;
  }
  sheet_ = std::make_unique<CToolboxSheet>(model, icon_);
  // The constructor cannot return an error, so an invalid page set is noticed here, before a
  // window is made.
  if (!sheet_->PageSetValid()) return false;
  if (!sheet_->Create(nullptr, kSheetStyle)) return false;
  state.settings.actvonpage = RetrieveOrStoreProductWord(u"actvonpage", 1);
  state.settings.trapfailok = RetrieveOrStoreProductWord(u"trapfailok", 1);
  state.settings.tracelevel = RetrieveOrStoreProductWord(u"tracelevel", 0);
  state.printers->SetMainWindow(sheet_->GetSafeHwnd());
  if (state.printers->StartStatusServers() != 0) {
    RaiseAlert(621);
    return false;
  }
  AdjustSystemMenu();
  // The -p printer when given, else the list's default (the saved one, else the first).
  const bool given = !options_.printer.empty() && sheet_->SelectPrinter(options_.printer);
  // The tests run in order of preference and stop at the first success: a matched -p printer keeps
  // the saved one from being selected, and the first entry is taken only when nothing is current.
  if (!given && !state.printers->SelectSavedPrinter() && state.printers->Current() == nullptr)
    state.printers->Select(state.printers->At(0));
  // Saves the outcome of the selection above, so a -p printer becomes the saved one for the next
  // start.
  state.printers->SaveCurrentPrinter();
  sheet_->MoveToSavedPosition();
  sheet_->StartUp();
  return true;
}

void CToolboxApp::AdjustSystemMenu() {
  HMENU menu = GetSystemMenu(sheet_->GetSafeHwnd(), FALSE);
  if (menu == nullptr) return;
  EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
  EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_ENABLED);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  char text[256] = {};
  // A missing text leaves the separator but adds no empty item. The command comes back as
  // WM_SYSCOMMAND with kCmdAbout.
  if (LoadString(ResourceModule(), kStringAboutItem, text, sizeof text) > 0)
    AppendMenu(menu, MF_STRING, kCmdAbout, text);
}

BOOL CToolboxApp::PreTranslateMessage(MSG* msg) {
  // The status monitor's modeless alert takes its own keys.
  HWND& host = Toolbox().alertHost;
  if (host != nullptr) {
    if (!IsWindow(host)) host = HWND();
    else if (IsDialogMessage(host, msg)) return TRUE;
  }
  return CWinApp::PreTranslateMessage(msg);
}

int CToolboxApp::ExitInstance() {
  // Cleared first so the base class is not left with a pointer to the deleted sheet.
  m_pMainWnd = nullptr;
  // Destroying the sheet still unregisters the window, saves printer and position and frees the
  // monitor, all through the shared state, so it has to come before ResetToolbox.
  sheet_.reset();
  ResetToolbox();
  return CWinApp::ExitInstance();
}

}  // namespace carepanel
