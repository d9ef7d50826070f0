// The printer status server: monitoring steps, device status, page and job
// counting, job cancels, communication failures and alert answers.
#include "printing/toolbox/carepanel/status_server.h"

#include <string>

#include "platform/print/winspool.h"
#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/per_cis.h"
#include "printing/printcore/status_window.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_capabilities.h"
#include "printing/toolbox/carepanel/capability_access.h"
#include "printing/toolbox/carepanel/job_cancel.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_entry.h"
#include "printing/toolbox/carepanel/product_settings.h"
#include "printing/toolbox/carepanel/shared_task_objects.h"
#include "printing/toolbox/carepanel/supply_alert_state.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"
#include "printing/ui/alertmon/alertmon.h"

namespace carepanel {

namespace {

// Runs one printer's status server: a hidden dialog whose messages drive monitoring, page and job
// counting, cancels and alert answers. Create makes the window and the link, Start enables the
// traps and reads a first state, and later device messages pass through Handle to OnDeviceStatus,
// which updates the entry's record and posts notes to the window given to StartMonitoring. While a
// step runs, requests to start, stop or end the status are only marked, and EndStep posts them.
// Communication problems lead to a message asking the main window to re-create the entry.
constexpr int kServerTemplate = 217;  // jobres: invisible, no controls
constexpr const char* kAutomationClass = "RBRuntime";
constexpr const char* kAutomationTitle = "STCCRNT.MST";
constexpr std::uint16_t kAlertSwitchRecord = 13;
constexpr std::uint32_t kAlertSwitchBytes = 12;
constexpr std::size_t kKeyMax = 199;  // what printcore's reader of the key takes
constexpr std::int32_t kCancelled = -6;
constexpr std::uint32_t kProgressCode = 0x30000001;
constexpr std::int32_t kKindLinkLost = 12;
constexpr std::int32_t kKindReadEvents = 2;
constexpr std::int32_t kKindDeviceCancel = 7;
constexpr std::int32_t kKindCancelJob = 19;
constexpr std::uint32_t kEventPageDone = 5;
constexpr std::uint32_t kEventJobEnded = 100;

// The server's dialog: its object in the dialog's user slot from
// WM_INITDIALOG on; what the object does not handle is the dialog manager's.
INT_PTR CALLBACK ServerDialogProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtr(hwnd, DWLP_USER, lparam);
    return FALSE;
  }
  // The slot is null before WM_INITDIALOG and again once the destructor has cleared it; such
  // messages are left to the dialog manager.
  auto* server = reinterpret_cast<StatusServer*>(GetWindowLongPtr(hwnd, DWLP_USER));
  return server != nullptr && server->Handle(msg, wparam, lparam) ? TRUE : FALSE;
}

}  // namespace

StatusServer::StatusServer(PrinterEntry& entry, const ModelResourceRecord* model, HWND mainWindow)
    : entry_(entry), model_(model), main_(mainWindow) {
  // The alert switches: six words, alerts on first. A short section switches them off.
  CapabilityAccess access(entry.FriendlyName(), entry.Port());
  std::uint8_t switches[kAlertSwitchBytes] = {};
  // Three conditions in order: the record has at least 12 bytes, the read answers 1, and the first
  // word is not 0.
  alertsOn_ = access.RecordSize(kAlertSwitchRecord) >= static_cast<std::int32_t>(kAlertSwitchBytes) &&
              access.ReadRecord(kAlertSwitchRecord, 0, switches, kAlertSwitchBytes) == 1 &&
              (switches[0] | (switches[1] << 8)) != 0;
  // Words are stored low byte first: bytes 0x34, 0x12 at offsets 2 and 3 make switches_[1] 0x1234.
  for (int word = 0; word < 6; ++word)
    switches_[word] = static_cast<std::uint16_t>(switches[2 * word] | (switches[2 * word + 1] << 8));
  std::int32_t error = 0;
  store_.reset(new CSPerPrinter(&error, entry.Port().c_str(), entry.FriendlyName().c_str()));
  // Without a store, Create finds no device identifier and publishes no key.
  if (error != 0) store_.reset();
}

StatusServer::~StatusServer() {
  // The idle state is published while the shared objects still exist, so that the toolbox's task
  // bits are cleared for other programs before the objects are unregistered.
  entry_.Record().serviceState = kServiceIdle;
  PublishServiceState();
  // Goes before the window, because its trap names that window as the receiver.
  shared_.reset();
  if (window_) {
    KillTimer(window_, kInkPollTimer);
    KillTimer(window_, kJobEndTimer);
    if (link_) link_->DisableTraps(window_);
    // From here on the dialog procedure finds no object, so the messages sent during DestroyWindow
    // do not reach a server that is being destroyed.
    SetWindowLongPtr(window_, DWLP_USER, 0);
    DestroyWindow(window_);
  }
  // Replaces the window value that Create stored under this key.
  if (!publishedKey_.empty()) Publish(0);
  link_.reset();
  if (entry_.Record().monHandle != nullptr) {
    MonFreeMonitor(entry_.Record().monHandle);
    entry_.Record().monHandle = nullptr;
  }
  // Cleared only while it still names this server, so another server that has entered itself in
  // the record is not wiped out.
  if (entry_.Record().server == this) entry_.Record().server = nullptr;
}

bool StatusServer::Create() {
  // A hidden modeless dialog of the toolbox's resource module.
  HMODULE resources = ResourceModule();
  if (!resources) return false;
  // The object travels as the dialog's creation parameter, and ServerDialogProc stores it during
  // WM_INITDIALOG.
  window_ = CreateDialogParam(resources, MAKEINTRESOURCE(kServerTemplate), HWND(), ServerDialogProc,
                              reinterpret_cast<LPARAM>(this));
  if (!window_) return false;
  PrinterStatusRecord& record = entry_.Record();
  record.server = this;
  std::int32_t error = 0;
  // The setting is stored as 1 when it is absent; any value other than 0 passes true to the link.
  link_ = std::make_unique<VirtualPrinterLink>(entry_, RetrieveOrStoreProductWord(u"trapfailok", 1) != 0, &error);
  // Alerts can only be switched off here, not on. A local port has to be bidirectional; for any
  // other port the link's status level has to be 2.
  if (entry_.LocalPort() ? BidiEnabled(entry_.Port().c_str(), entry_.ModelName().c_str(), 0) == 0
                         : link_->StatusLevel() != 2)
    alertsOn_ = false;

  // The key: the capability file's device identifier, a comma, the port without its colon.
  CSPerPrinter* printer = store_.get();
  VPCapabilities* caps = nullptr;
  if (printer != nullptr && VPCapGetPtr2(&caps, printer) == 0 && caps != nullptr) {
    char16_t id[41] = {};
    caps->GetDeviceID(id);
    // Forces an end after at most 40 characters before the text is turned into a string.
    id[40] = 0;
    std::u16string key = std::u16string(id) + u"," + WithoutTrailingColon(entry_.Port());
    // A longer key leaves publishedKey_ empty, and then neither this function nor the destructor
    // publishes anything. "ABC" on port "LPT1:" gives "ABC,LPT1".
    if (key.size() <= kKeyMax) publishedKey_ = key;
    VPCapFreePtr(caps);
  }
  if (!publishedKey_.empty()) Publish(window_.Value());
  const std::u16string client = entry_.FriendlyName() + u" - " + entry_.Port();
  record.monHandle = MonUseMonitor(client.c_str());
  if (alertsOn_) {
    alerts_[0] = std::make_unique<LowInkAlert>(entry_);
    alerts_[1] = std::make_unique<ExpireInkAlert>(entry_);
    alerts_[2] = std::make_unique<ExpireHeadAlert>(entry_);
  }
  record.serviceState = kServiceIdle;
  record.deviceState.alertCode = 0;
  // Made after the record's state is reset, and with the window already there, since the cancel
  // trap is directed to it.
  shared_ = std::make_unique<SharedTaskObjects>(record, window_, DefaultDevice());
  return true;
}

void StatusServer::PublishServiceState() {
  if (shared_) shared_->PublishServiceState(entry_.Record().serviceState, entry_.Record().pageCounter);
}

bool StatusServer::AlertShowing() const {
  return entry_.Record().monHandle != nullptr && MonDialogActive(entry_.Record().monHandle) != 0;
}

void StatusServer::Publish(std::uint32_t value) {
  std::int32_t error = 0;
  PerMachine machine(&error);
  if (error == 0) machine.StoreDWord(publishedKey_.c_str(), value);
}

std::uint32_t StatusServer::ModelField(int field) const {
  // A missing model gives alert code 0. The index is not checked, so callers pass one of the field
  // constants.
  return model_ != nullptr ? model_->fields[field] : 0;
}

bool StatusServer::Ready() const {
  // The alert code counts too: with low byte 0x22 the server is not ready even if the link is up
  // and its traps are on.
  return !Unreachable(entry_.Record().deviceState.alertCode) && link_ && link_->Ready() && link_->TrapsEnabled();
}

bool StatusServer::StartMonitoring(HWND notify, UINT base) {
  if (!notify) return false;
  // Both are set before Start, whose notes are posted to this window. If a step is already
  // running, Start only marks the request and the result is still true.
  notify_ = notify;
  base_ = base;
  Start();
  return true;
}

void StatusServer::StopMonitoring() {
  // During a service procedure the request is dropped, not deferred, so monitoring goes on
  // afterwards.
  if (InServiceProcedure(entry_.Record())) return;
  // Cleared before Stop, so no further notes go out even when Stop has to wait for the running
  // step.
  notify_ = HWND();
  Stop();
}

void StatusServer::Notify(UINT n, WPARAM wParam, LPARAM lParam) {
  if (notify_) PostMessage(notify_, base_ + n, wParam, lParam);
}

void StatusServer::PostSelf(UINT message, WPARAM wParam, LPARAM lParam) {
  PostMessage(window_, message, wParam, lParam);
}

void StatusServer::Start() {
  // The running step is not interrupted; EndStep posts the start once it is over.
  if (monitoringStep_) {
    pendingStart_ = true;
    return;
  }
  monitoringStep_ = true;
  PrinterStatusRecord& record = entry_.Record();
  // A code left from before would keep Ready false for an unreachable printer.
  record.deviceState.alertCode = 0;
  std::int32_t traps = link_ ? link_->EnableTraps(window_, 1) : kLinkNotReady;
  if (!link_ || !link_->Ready() || traps != 0) {
    record.deviceState.alertCode =
        ModelField(entry_.FilePort() ? kFieldFilePortAlert : kFieldServiceFailureAlert);
    if (record.monHandle != nullptr)
      MonDoError(record.monHandle, record.deviceState.alertCode, 2309, static_cast<std::uint16_t>(entry_.Model()),
                 window_, u"server", 0);
    PostSelf(kMsgCommProblem, 1);
    // Each exit after monitoringStep_ is set has to pass EndStep. Otherwise the flag would stay
    // set and later starts and stops would only be marked.
    EndStep();
    return;
  }
  record.eventsPending = 0;
  record.deviceState.inJob = 0;
  record.deviceState.text4[0] = 0;
  record.deviceState.text5[0] = 0;
  snapshot_ = {};
  std::int32_t r = link_->FindState(&record.deviceState, static_cast<std::int32_t>(window_.Value()), kKindReadEvents);
  // kUnreachable does not end the step: the state is still announced and the ink levels are still
  // read.
  if (r != 0 && r != kUnreachable) {
    CommunicationFailure();
    EndStep();
    return;
  }
  Notify(kNoteState);
  std::int32_t ink = ReadInkLevels(true);
  if (ink == 0 || ink == kUnreachable) {
    // Until this is set, OnDeviceStatus discards what arrives.
    statusValid_ = true;
    if (alertsOn_ && !inkTimer_) {
      firstPoll_ = true;
      // The flag holds whether the timer was really created, so after a failed SetTimer the next
      // Start tries again.
      inkTimer_ = SetTimer(window_, kInkPollTimer, kFirstInkPollMs, nullptr) != 0;
    }
  } else {
    CommunicationFailure();
  }
  EndStep();
}

void StatusServer::Stop() {
  if (monitoringStep_) {
    pendingStop_ = true;
    return;
  }
  // Comes first, so device messages still in the queue are ignored once monitoring has stopped.
  statusValid_ = false;
  KillTimer(window_, kInkPollTimer);
  KillTimer(window_, kJobEndTimer);
  inkTimer_ = false;
  if (AlertShowing()) {
    MonRemoveDialog(entry_.Record().monHandle);
    alertHost_ = HWND();
  }
  if (link_) link_->DisableTraps(window_);
}

void StatusServer::EndStep() {
  // Cleared before anything is posted. The marked requests are posted rather than called, so each
  // runs from the message loop after the current handler has returned. With both a start and a
  // stop marked, the start is handled first and the stop after it.
  monitoringStep_ = false;
  if (pendingStatusEnd_) {
    pendingStatusEnd_ = false;
    PostSelf(kMsgStatusEnded);
  }
  if (pendingStart_) {
    pendingStart_ = false;
    PostSelf(kMsgMonitor, 1);
  }
  if (pendingStop_) {
    pendingStop_ = false;
    PostSelf(kMsgMonitor, 0);
  }
  if (devicesChanged_) {
    devicesChanged_ = false;
    if (main_) PostMessage(main_, kMsgDevicesChanged, 0, 0);
  }
}

void StatusServer::CommunicationFailure() {
  std::uint32_t code = ModelField(kFieldCommFailureAlert);
  // Moves bit 28 to bit 29 and keeps the rest: 0x10000021 becomes 0x20000021. A code without bit
  // 28 is used as it is.
  if (code & (1u << 28)) code = (code & ~(1u << 28)) | (1u << 29);
  entry_.Record().deviceState.alertCode = code;
  statusValid_ = false;
  // Posted, because the callers are often inside a step; the step itself is ended by them, not
  // here.
  PostSelf(kMsgStatusEnded);
  KillTimer(window_, kInkPollTimer);
  KillTimer(window_, kJobEndTimer);
  inkTimer_ = false;
  timerStep_ = false;
  PostSelf(kMsgCommProblem, 1);
}

void StatusServer::OnCommProblem(WPARAM flag) {
  // While an alert is open the report is held back with its flag, and OnAlertAnswered delivers it.
  if (AlertShowing()) {
    deferredCommReport_ = true;
    deferredCommFlag_ = flag;
    return;
  }
  if (commReported_) return;
  commReported_ = true;
  // The problem's flag goes with the report: a set flag re-creates the entry
  // without monitoring it again, so a printer that cannot be reached is
  // reported once, not by each new server in turn.
  if (main_) PostMessage(main_, kMsgRecreate, flag, reinterpret_cast<LPARAM>(&entry_));
}

void StatusServer::CancelOldestJob() {
  if (jobs_.empty()) return;
  std::uint32_t job = jobs_.front();
  // The job leaves the list whatever the spooler answers (a job already gone,
  // a refused delete): the printer is resumed on every path.
  jobs_.erase(jobs_.begin());
  CancelPrintJob(entry_.FriendlyName(), job, GetVersion());
}

void StatusServer::CancelJobInProgress() {
  CancelOldestJob();
  // CountPage(0) then raises the counter from 0 to 1, takes one page off those expected and puts
  // the record in the job state.
  entry_.Record().pageCounter = 0;
  CountPage(0);
}

void StatusServer::CountPage(std::uint8_t value) {
  PrinterStatusRecord& record = entry_.Record();
  ++record.pageCounter;
  // A value other than 0 overrides the count: from 3 the counter goes to 4, but with value 6 it
  // ends at 6. With 0 it just counts on.
  if (record.pageCounter != value && value != 0) record.pageCounter = value;
  if (record.pagesExpected > 0) --record.pagesExpected;
  record.serviceState = kServiceJob;
  Notify(kNotePageCounted);
}

void StatusServer::OnDeviceStatus(WPARAM wParam, LPARAM lParam) {
  if (!statusValid_) return;
  // Handed on to PMLTrapMux without opening a step.
  if (wParam == 0) {
    PMLTrapMux(wParam, lParam);
    return;
  }
  PrinterStatusRecord& record = entry_.Record();
  DEVSTATE& state = record.deviceState;
  std::int32_t window = static_cast<std::int32_t>(window_.Value());
  if (wParam == 1) {
    // A failed query here only makes further device messages be ignored; no communication problem
    // is reported.
    if (link_->FindState(&state, window, kKindLinkLost) != 0) statusValid_ = false;
    return;
  }
  monitoringStep_ = true;
  std::int32_t r = 0;
  if (shared_ && shared_->IsCancelRegistration(wParam)) {
    // Another program asks for a cancel; only bit 0 of its value counts.
    if ((shared_->ActiveTask() & kTaskPrinting) != 0 && (lParam & 1) != 0)
      r = link_->FindState(&state, window, kKindCancelJob);
    CancelJobInProgress();
  } else {
    const auto kind = static_cast<std::int32_t>(wParam);
    r = link_->FindState(&state, window, kind);
    if (r == 0 && kind == kKindDeviceCancel) {
      // With no job watched there is nothing to cancel. The fact is kept in a flag until the
      // status ends or the service state is reset.
      if (record.jobsWatched == 0) {
        cancelOutsideJob_ = true;
        EndStep();
        return;
      }
      CancelJobInProgress();
    }
  }
  if (r != 0) {
    CommunicationFailure();
    EndStep();
    return;
  }
  if (state.eventCode == kEventPageDone) {
    Notify(kNotePageDone, wParam);
  } else if (state.eventCode == kEventJobEnded) {
    // The counters are unsigned, so each decrement is guarded: 0 - 1 would give 4294967295 watched
    // jobs.
    if (record.jobsWatched > 0) --record.jobsWatched;
    record.serviceState = kServiceIdle;
    CheckJobEnd();
  } else {
    Notify(kNoteState, wParam);
  }
  // Posted, so the ink is read after this step has ended.
  if (alertsOn_ && state.eventCode != kEventPageDone && state.alertCode != 0) PostSelf(kMsgReReadInk);
  if (state.alertCode == kProgressCode) {
    Notify(kNoteProgress, wParam);
    if (shared_) shared_->PublishPageCounter(record.pageCounter);
  } else {
    Notify(kNoteState, wParam);
  }
  if (Unreachable(state.alertCode)) {
    PostSelf(kMsgCommProblem, 1);
  } else if (state.eventCode == kEventPageDone) {
    if (automation_) PostMessage(automation_, WM_USER, 0, 0);
    // Takes back the event that ServiceWait counted when the procedure began.
    if (InServiceProcedure(record) && record.eventsPending > 0) --record.eventsPending;
    // While pages are still expected, a finished page leads to counting the next one. Once none
    // are, the record returns to idle, except that a service procedure keeps its state and a test
    // page also keeps its in-job flag.
    if (record.pagesExpected > 0) {
      CountPage(0);
    } else {
      if (record.serviceState != kServiceTestPage) state.inJob = 0;
      if (!InServiceProcedure(record)) record.serviceState = kServiceIdle;
      if (jobEnded_) {
        // Cleared before the call, so the same test further down does not run CheckJobEnd a second
        // time.
        jobEnded_ = false;
        CheckJobEnd();
      }
    }
    Notify(kNoteReset);
  }
  if (jobEnded_) {
    jobEnded_ = false;
    CheckJobEnd();
  }
  EndStep();
}

void StatusServer::OnPageStarted(WPARAM wParam) {
  PrinterStatusRecord& record = entry_.Record();
  record.deviceState.inJob = 1;
  // With a watch set, the page is only added to those expected, and it is counted when an earlier
  // page is done. Without one it is counted at once, with the low byte of wParam as its number:
  // 0x0103 gives 3.
  if (record.jobWatch != 0) {
    ++record.pagesExpected;
    Notify(kNoteProgress);
  } else {
    CountPage(static_cast<std::uint8_t>(wParam & 0xFF));
    Notify(kNoteProgress);
    // The first counted page starts monitoring through the queue, after this handler is done.
    if (record.pageCounter == 1) PostSelf(kMsgMonitor, 1);
  }
  // The watch covers a single page start.
  record.jobWatch = 0;
}

void StatusServer::OnJobEnded(LPARAM lParam) {
  PrinterStatusRecord& record = entry_.Record();
  if (record.jobsWatched > 0) --record.jobsWatched;
  for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
    // lParam carries the job's identifier; one that is not in the list changes nothing in it.
    if (*it == static_cast<std::uint32_t>(lParam)) {
      jobs_.erase(it);
      break;
    }
  }
  jobEnded_ = true;
  // If pages were counted, or none are expected, the end is checked only after kJobEndMs. With a
  // counter of 0 and 2 pages expected it is checked at once.
  if (record.pageCounter != 0 || record.pagesExpected == 0) {
    SetTimer(window_, kJobEndTimer, kJobEndMs, nullptr);
  } else {
    CheckJobEnd();
  }
}

void StatusServer::CheckJobEnd() {
  PrinterStatusRecord& record = entry_.Record();
  if (record.jobsWatched > 0) {
    Notify(kNoteReset);
  } else if (!InServiceProcedure(record)) {
    record.deviceState.inJob = 0;
  }
  // A window timer repeats until it is killed, so this makes the check run once.
  KillTimer(window_, kJobEndTimer);
  PostSelf(kMsgStatusEnded);
}

void StatusServer::OnStatusEnded() {
  if (monitoringStep_) {
    pendingStatusEnd_ = true;
    return;
  }
  PrinterStatusRecord& record = entry_.Record();
  // A service procedure keeps its state, pending events and in-job flag, because its own requests
  // are still under way.
  if (!InServiceProcedure(record)) {
    record.serviceState = kServiceIdle;
    record.eventsPending = 0;
    record.deviceState.inJob = 0;
    cancelOutsideJob_ = false;
    Notify(kNoteReset);
  }
  record.jobWatch = 0;
  if (automation_) PostMessage(automation_, WM_USER + 1, 0, 0);
  // No step is running at this point; the call posts the requests that are still marked.
  EndStep();
  if (AlertShowing()) {
    deferredStatusEnd_ = true;  // posted once the alert is answered
  } else {
    Notify(kNoteStatusEnded);
  }
}

void StatusServer::ResetServiceState() {
  // Unlike OnStatusEnded, this resets the record during a service procedure too.
  PrinterStatusRecord& record = entry_.Record();
  record.serviceState = kServiceIdle;
  record.eventsPending = 0;
  record.deviceState.inJob = 0;
  cancelOutsideJob_ = false;
  Notify(kNoteReset);
}

bool StatusServer::CommunicationTest() {
  static const std::uint8_t kBytes[10] = {0x1B, 0x45, 0, 0, 0, 0, 0, 0, 0x1B, 0x45};
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(entry_.FriendlyName().c_str()), &printer, nullptr)) return false;
  DOC_INFO_1W doc{const_cast<LPWSTR>(u"Communication Test"), nullptr, const_cast<LPWSTR>(u"RAW")};
  DWORD written = 0;
  bool ok = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc)) != 0;
  if (ok) {
    // Success means that the spooler took all 10 bytes, not that the printer has handled them.
    ok = StartPagePrinter(printer) != 0 && WritePrinter(printer, const_cast<std::uint8_t*>(kBytes), sizeof kBytes,
                                                         &written) != 0;
    // Page and document are ended even after a failed write, so a started document is not left
    // open.
    EndPagePrinter(printer);
    EndDocPrinter(printer);
  }
  ClosePrinter(printer);
  if (!ok || written != sizeof kBytes) return false;
  // The flag is 0 here, in contrast to the 1 that accompanies communication problems.
  if (main_) PostMessage(main_, kMsgRecreate, 0, reinterpret_cast<LPARAM>(&entry_));
  return true;
}

void StatusServer::OnAlertAnswered(WPARAM button, LPARAM lParam) {
  // Button 2 cancels the oldest job and keeps kind 8; buttons 4 and 1008 change it to 9. The kind
  // is used only when lParam is not 0.
  WPARAM kind = 8;
  if (button == 2) {
    CancelOldestJob();
  } else if (button == 4 || button == 1008) {
    kind = 9;
  }
  if (alertHost_) {
    DestroyWindow(alertHost_);
    alertHost_ = HWND();
  }
  // Set before OnDeviceStatus is called, which would otherwise return at once.
  statusValid_ = true;
  if (lParam != 0) {
    OnDeviceStatus(kind, 0);
  } else {
    AcknowledgeAlerts();
  }
  commReported_ = false;  // reported once until an alert is answered
  // Only one deferred item is delivered: a waiting status end discards a waiting communication
  // report. The report gets through otherwise because commReported_ was cleared just above.
  if (deferredStatusEnd_) {
    deferredStatusEnd_ = false;
    deferredCommReport_ = false;
    Notify(kNoteStatusEnded);
  } else if (deferredCommReport_) {
    deferredCommReport_ = false;
    OnCommProblem(deferredCommFlag_);
  }
}

std::int32_t StatusServer::ControlRequest(std::int32_t code, std::int32_t* values, std::int32_t count) {
  std::int32_t r = link_ ? link_->ControlPrinter(code, values, count) : kLinkNotReady;
  // A cancelled request is an ordinary outcome and raises no problem; a missing link does.
  if (r != 0 && r != kCancelled) PostSelf(kMsgCommProblem, 1);
  return r;
}

bool StatusServer::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMsgDeviceStatus: OnDeviceStatus(wParam, lParam); return true;
    case kMsgStatusEnded: OnStatusEnded(); return true;
    case kMsgMonitor:
      // Only 1 starts; any other value stops, which also drops the window that receives the notes.
      if (wParam == 1) {
        Start();
      } else {
        StopMonitoring();
      }
      return true;
    case kMsgTestAutomation:
      // The test automation program's window, when it runs.
      automation_ = FindWindow(kAutomationClass, kAutomationTitle);
      return true;
    case kMsgForward:
      if (notify_) PostMessage(notify_, message, wParam, lParam);
      return true;
    case kMsgPageStarted: OnPageStarted(wParam); return true;
    case kMsgJobEnded: OnJobEnded(lParam); return true;
    case kMsgCommProblem: OnCommProblem(wParam); return true;
    case kMsgReReadInk: {
      std::int32_t r = ReadInkLevels(false);
      if (r == 0) {
        Notify(kNoteInk);
      } else if (r != kUnreachable) {
        // An unreachable printer is passed over without a note or a failure; other errors count as
        // a communication failure.
        CommunicationFailure();
      }
      return true;
    }
    case kMsgAlertAnswered: OnAlertAnswered(wParam, lParam); return true;
    // Kept so that the window can be destroyed when the alert is answered.
    case kMsgAlertStarted: alertHost_ = HWND::FromValue(static_cast<std::uint32_t>(wParam)); return true;
    case WM_TIMER:
      if (wParam == kInkPollTimer) OnInkPoll();
      if (wParam == kJobEndTimer) CheckJobEnd();
      return true;
    default: return false;
  }
}

}  // namespace carepanel
