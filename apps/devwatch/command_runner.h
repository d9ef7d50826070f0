// The commands other programs hand to the manager program: a fax scan from
// the feeder (1), a program start or document opening (2), a PC-assisted
// copy the device asked for (3), a scan reported to a module's entry (4)
// and a fax print job (5). At most one scan (commands 1 and 4 share it) and
// one copy run at a time; their transfers report to this program's window.
// A command's result goes nowhere but into its own notifications: the
// sender was answered when the request was queued.
#pragma once

#include <functional>
#include <string>

#include "apps/devwatch/active_task.h"
#include "apps/devwatch/command_packet.h"
#include "apps/devwatch/command_records.h"
#include "apps/devwatch/own_client.h"
#include "apps/devwatch/transfer_calls.h"

namespace devwatch {

// The transfer events of the commands, to this program's window.
inline constexpr UINT kMsgScanForCallerEvent = 1280;
inline constexpr UINT kMsgFaxScanEvent = 1281;
inline constexpr UINT kMsgCopyUploadEvent = 1286;
inline constexpr UINT kMsgCopyDownloadEvent = 1287;
// Their codes (wParam).
inline constexpr WPARAM kEventAbort = 256;
inline constexpr WPARAM kEventFirstPage = 512;
inline constexpr WPARAM kEventEnd = 1024;
inline constexpr WPARAM kEventAnotherPage = 4096;

inline constexpr VdiError kVdiScanBusy = -276;
// The fax control's entry that takes a finished feeder scan.
inline constexpr char kFaxScanDoneEntry[] = "QXFCFaxADFScanDone";

class CommandRunner {
 public:
  // Where command 5's jobs go: the fax print queue, when the program has one.
  using FaxPrintQueue = std::function<VdiError(ScanJob job)>;

  CommandRunner(HWND window, WORD port, OwnClient& own_client);
  void SetTransferCalls(const TransferCalls& calls) { calls_ = calls; }
  void SetFaxPrintQueue(FaxPrintQueue queue) { fax_print_queue_ = std::move(queue); }

  VdiError Run(const CommandRequest& request);
  // A transfer event of a running scan (1280, 1281) or copy (1286, 1287).
  void OnScanEvent(UINT message, WPARAM event, LPARAM status);
  void OnCopyEvent(UINT message, WPARAM event, LPARAM status);
  bool scan_running() const { return scan_.session != nullptr; }
  bool copy_running() const { return copy_.session != nullptr; }

 private:
  struct ScanRun {
    WORD command = 0;
    HWND session;
    int pages = 0;
    DWORD fax_tag = 0;
    ScanJob job;
  };
  struct CopyRun {
    HWND session;
    WORD events = 0;
    DeviceCopyRequest settings;
  };

  VdiError FaxScan(const CommandRequest& request);
  VdiError Launch(const CommandRequest& request);
  VdiError DeviceCopy(const CommandRequest& request);
  VdiError ScanForCaller(const CommandRequest& request);
  VdiError FaxPrint(const CommandRequest& request);
  VdiError StartScan(WORD command, ScanJob job, WORD type, UINT message, LONG task);
  void EndScan(LONG status);
  void ReportScanToCaller(ScanJob& job, int pages, LONG status);
  void ReportFaxScan(DWORD tag, int pages, const std::string& file, LONG status);
  void EndCopy();
  DWORD DeviceId() const;

  HWND window_;
  WORD port_;
  OwnClient& own_client_;
  TransferCalls calls_ = LibraryTransferCalls();
  FaxPrintQueue fax_print_queue_;
  ScanRun scan_;
  CopyRun copy_;
  ActiveTask scan_task_;
  ActiveTask copy_task_;
  HMODULE fax_control_;  // loaded at the first feeder scan's end, kept loaded
};

}  // namespace devwatch
