// The hidden status server of one printer: it watches the printer through
// its virtual printer link, keeps the printer status record, and posts the
// window that shows the printer numbered notifications (base + 0 to 7).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

class CSPerPrinter;

namespace carepanel {

class PrinterEntry;
class SharedTaskObjects;
class SupplyAlertState;
class VirtualPrinterLink;
struct ModelResourceRecord;

// Messages the server window takes.
enum StatusServerMessage : UINT {
  kMsgDeviceStatus = 1030,
  kMsgStatusEnded = 1031,
  kMsgMonitor = 1034,
  kMsgTestAutomation = 1039,
  kMsgForward = 1043,
  kMsgPageStarted = 1044,
  kMsgJobEnded = 1045,
  kMsgRecreate = 1049,
  kMsgCommProblem = 1050,
  kMsgReReadInk = 1051,
  kMsgAlertAnswered = 1074,
  kMsgAlertStarted = 1075,
  kMsgDevicesChanged = 1076,  // to the main window: the deferred re-read of the printer list
};

// Notifications, base + n.
enum Notification : UINT {
  kNoteState = 0,
  kNotePageDone = 1,
  kNotePageCounted = 2,
  kNoteProgress = 3,
  kNoteStatusEnded = 4,
  kNoteReset = 5,
  kNoteInk = 6,
  kNoteAlert = 7,
};

inline constexpr UINT_PTR kInkPollTimer = 4;
inline constexpr UINT_PTR kJobEndTimer = 5;
inline constexpr UINT kFirstInkPollMs = 2000;
inline constexpr UINT kInkPollMs = 60000;
inline constexpr UINT kJobEndMs = 10000;
inline constexpr std::int32_t kUnreachable = -1806;
inline constexpr std::uint16_t kNoCache = 0xFFFE;

class StatusServer {
 public:
  StatusServer(PrinterEntry& entry, const ModelResourceRecord* model, HWND mainWindow = HWND());
  ~StatusServer();
  StatusServer(const StatusServer&) = delete;
  StatusServer& operator=(const StatusServer&) = delete;

  // Makes the hidden window (a modeless dialog of jobres's template 217)
  // and the link: true when the window exists.
  bool Create();
  HWND Window() const { return window_; }
  VirtualPrinterLink* Link() const { return link_.get(); }

  // Sets the notify window and base (false without a window), then starts.
  bool StartMonitoring(HWND notify, UINT base);
  // Unless a service procedure runs: clears the notify window and stops.
  void StopMonitoring();
  bool StatusValid() const { return statusValid_; }
  // Reporting to a page (between StartMonitoring and StopMonitoring).
  bool Monitoring() const { return notify_ != nullptr; }
  // No monitoring step under way.
  bool Idle() const { return !monitoringStep_; }
  // The system's printers changed while a step ran: at the step's end the
  // main window gets kMsgDevicesChanged to read its printer list again.
  void SetDevicesChanged() { devicesChanged_ = true; }
  bool AlertsOn() const { return alertsOn_; }
  // The alert code's string index is not 0x21-0x23, the link is ready and its traps are on.
  bool Ready() const;
  void AddJob(std::uint32_t jobId) { jobs_.push_back(jobId); }
  const std::vector<std::uint32_t>& Jobs() const { return jobs_; }
  // The key the window is published under, empty when none fits.
  const std::u16string& PublishedKey() const { return publishedKey_; }
  // Sends the printer the RAW job "Communication Test" (printer reset, six
  // zero bytes, printer reset); when all 10 bytes went out, posts 1049 to
  // the main window. False when the spooler refuses any step.
  bool CommunicationTest();
  // Posts the page notification 7 with the alert code (a supply warning).
  void PostAlert(std::uint32_t code) { Notify(kNoteAlert, 0, static_cast<LPARAM>(code)); }
  // The supply checks: low ink, then expired ink and printhead as the switches say.
  void RunAlertChecks();
  // A warning answered: every alert object acknowledges its waiting pen.
  void AcknowledgeAlerts();
  // The page could not show the warning `code`: its post is forgotten.
  void WarningRefused(std::uint32_t code);
  SupplyAlertState* Alert(int kind) const { return alerts_[kind].get(); }
  // Writes the service state into the shared "ActiveTask" (a service wait).
  void PublishServiceState();
  SharedTaskObjects* Shared() const { return shared_.get(); }
  // Kind 7 came from the device while no job was watched (a cancel at the device).
  bool CancelFlag() const { return cancelOutsideJob_; }
  // Service state, pending events and in-job flag 0, the cancel flag clear, notification 5.
  void ResetServiceState();
  // Control request through the link; a failure other than -6 reports a communication problem.
  std::int32_t ControlRequest(std::int32_t code, std::int32_t* values, std::int32_t count);

  // A message of the server's dialog: true when the server handled it.
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Start();
  void Stop();
  void EndStep();
  void OnDeviceStatus(WPARAM wParam, LPARAM lParam);
  void OnPageStarted(WPARAM wParam);
  void OnJobEnded(LPARAM lParam);
  void OnStatusEnded();
  void OnInkPoll();
  void OnCommProblem(WPARAM flag);
  void CheckJobEnd();
  void CountPage(std::uint8_t value);
  void CancelOldestJob();
  // Cancels the oldest job, resets the page counter and counts the page.
  void CancelJobInProgress();
  bool AlertShowing() const;
  // 0, -1806 (unreachable: cached levels or, at the start, the warning), or another failure.
  std::int32_t ReadInkLevels(bool atStart);
  bool CachedLevels(std::array<std::uint8_t, 4>* levels);
  void StoreCache();
  void CommunicationFailure();
  void Notify(UINT n, WPARAM wParam = 0, LPARAM lParam = 0);
  void PostSelf(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void Publish(std::uint32_t value);
  std::uint32_t ModelField(int field) const;

  PrinterEntry& entry_;
  const ModelResourceRecord* model_;
  HWND main_;
  HWND window_;
  std::unique_ptr<VirtualPrinterLink> link_;
  std::unique_ptr<CSPerPrinter> store_;
  HWND notify_;
  UINT base_ = 0;
  std::vector<std::uint32_t> jobs_;
  std::u16string publishedKey_;
  std::array<std::uint8_t, 4> snapshot_{};
  bool statusValid_ = false;
  bool timerStep_ = false;
  bool monitoringStep_ = false;
  bool pendingStatusEnd_ = false;
  bool pendingStart_ = false;
  bool pendingStop_ = false;
  bool firstPoll_ = false;
  bool inkTimer_ = false;
  bool jobEnded_ = false;
  bool commReported_ = false;
  bool deferredStatusEnd_ = false;   // notification 4 waits for the alert's answer
  bool deferredCommReport_ = false;  // 1049 waits for the alert's answer
  WPARAM deferredCommFlag_ = 0;      // with the flag of the problem
  bool cancelOutsideJob_ = false;
  bool devicesChanged_ = false;
  void OnAlertAnswered(WPARAM button, LPARAM lParam);

  bool alertsOn_ = false;
  std::uint16_t switches_[6] = {};  // on, low ink, expired ink, expired head, one per check, stop after first
  std::array<std::unique_ptr<SupplyAlertState>, 3> alerts_;
  HWND alertHost_;
  std::unique_ptr<SharedTaskObjects> shared_;
  HWND automation_;  // the test automation program's window, once 1039 found it
};

}  // namespace carepanel
