// The scans of commands 1 (fax scan from the feeder, reported to the fax
// control) and 4 (a scan reported to a caller's module entry): their start
// as an upload transfer and the transfer's events.
#include <algorithm>
#include <cstring>

#include "apps/devwatch/command_runner.h"
#include "apps/devwatch/completion_module.h"
#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/system_root.h"

namespace devwatch {
namespace {

constexpr WORD kFaxScanTransfer = 24;
constexpr WORD kCallerScanTransfer = 13;
constexpr WORD kScanEvents = 0x3795;
constexpr std::size_t kLongestPageDirectory = 267;
constexpr DWORD kScanValueObject = 64;
constexpr WORD kBrightnessItem = 35;
constexpr DWORD kColourMode = 3, kBlackAndWhiteMode = 0;
constexpr WORD kColourCode = 24, kBlackAndWhiteCode = 1, kGreyCode = 2;
// What an aborted scan reports: to the caller's entry, and to the fax control.
constexpr LONG kCallerScanAborted = -1912;
constexpr LONG kFaxScanAborted = -3;
constexpr DWORD kNotifyPostBound = 5000;

using FaxScanDoneEntry = void (*)(DWORD tag, LONG status, int pages, LPCSTR file);

WORD BrightnessPercent(DWORD level) {
  // The replacement 50 is a level, not a percentage: it gives 5128 / 255, that is 20 percent.
  // Level 255 gives 100 and level 128 gives 50; adding 128 before the division rounds to the
  // nearest percent.
  if (level == 0 || level >= 256) level = 50;
  return static_cast<WORD>((level * 100 + 128) / 255);
}

}  // namespace

VdiError CommandRunner::FaxScan(const CommandRequest& request) {
  // The check comes before scan_ is touched, since its fields belong to the running scan until
  // that one ends.
  if (scan_running()) return kVdiScanBusy;
  FaxScanRequest fax = ReadFaxScanRequest(request.record);
  if (fax.page_directory.size() > kLongestPageDirectory) return kVdiNoMemory;
  VdiClient client = own_client_.Get();
  if (!client) return kVdiBadClient;
  // Modes other than 3 and 0 are scanned in grey.
  WORD colour = fax.colour_mode == kColourMode ? kColourCode
                : fax.colour_mode == kBlackAndWhiteMode ? kBlackAndWhiteCode : kGreyCode;
  WORD value = fax.value;
  DWORD read = 0, length = 0;
  BYTE type = 0;
  // The device's own setting wins; the value from the request stays when the read fails.
  if (vdiPMLGetObjectValue(client, kScanValueObject, &read, sizeof read, &type, &length) >= 0)
    value = static_cast<WORD>(read);
  WORD brightness = BrightnessPercent(vdiDevGetInfo(client, kBrightnessItem));
  char module[MAX_PATH] = "";
  GetProdModuleFileName(nullptr, "FaxCtrl", module, sizeof module);
  // StartScan fills in the other fields of scan_ but not this one; EndScan hands the tag back to
  // the fax control.
  scan_.fax_tag = fax.tag;
  return StartScan(kVdiCmdFaxScan, MakeFaxScanJob(fax.page_directory, module, kFaxScanDoneEntry, colour, value,
                                                   brightness),
                   kFaxScanTransfer, kMsgFaxScanEvent, kTaskFaxScan);
}

VdiError CommandRunner::ScanForCaller(const CommandRequest& request) {
  if (scan_running()) return kVdiScanBusy;
  if (!own_client_.Get()) return kVdiBadClient;
  ScanJob job;
  std::copy(request.record.begin(), request.record.end(), job.record.begin());
  // This program's own copy of the extra data; its address stays native.
  job.extra = request.extra;
  return StartScan(kVdiCmdScan, std::move(job), kCallerScanTransfer, kMsgScanForCallerEvent, kTaskScanForCaller);
}

// Each step runs only if those before it succeeded, so result holds the first error. A failure
// destroys the session if one was made and unregisters the task. The command, session, page count
// and job go into scan_ only after the trigger has worked.
VdiError CommandRunner::StartScan(WORD command, ScanJob job, WORD type, UINT message, LONG task) {
  scan_task_.Register(DeviceId());
  HWND session = nullptr;
  UpDnUploadParms upload = job.UploadParms();
  VdiError result = calls_.create(own_client_.current(), type, window_, message, kScanEvents, &session);
  if (result >= 0) result = calls_.set_scan_parms(session, job.ScanParms());
  if (result >= 0) result = calls_.cfg_upload(session, &upload);
  if (result >= 0) result = calls_.trigger(session);
  if (result < 0) {
    if (session) calls_.destroy(session);
    scan_task_.Unregister();
    return result;
  }
  scan_task_.Set(task, kOwnerScan);
  scan_.command = command;
  scan_.session = session;
  scan_.pages = 0;
  scan_.job = std::move(job);
  return 0;
}

void CommandRunner::OnScanEvent(UINT message, WPARAM event, LPARAM status) {
  if (!scan_running()) return;
  bool for_caller = scan_.command == kVdiCmdScan;
  // The two kinds of scan use different messages; an event of the other kind does not belong to
  // the running scan and is dropped.
  if (message != (for_caller ? kMsgScanForCallerEvent : kMsgFaxScanEvent)) return;
  switch (event) {
    // The first page sets the count instead of adding to it: one first-page event and two further
    // ones give 3.
    case kEventFirstPage: scan_.pages = 1; break;
    case kEventAnotherPage: ++scan_.pages; break;
    // An abort reports a fixed code for the kind of scan, whatever status came with the event.
    case kEventAbort: EndScan(for_caller ? kCallerScanAborted : kFaxScanAborted); break;
    case kEventEnd: EndScan(static_cast<LONG>(status)); break;
    default: break;
  }
}

void CommandRunner::EndScan(LONG status) {
  // The run is moved out and scan_ reset before anything is destroyed or reported, so the object
  // no longer holds this scan while outside code is called.
  ScanRun run = std::move(scan_);
  scan_ = ScanRun{};
  calls_.destroy(run.session);
  if (run.command == kVdiCmdScan) {
    scan_task_.Clear(kTaskScanForCaller, kOwnerScan);
    scan_task_.Unregister();
    // Copies use the same own client, so it is kept while one is running.
    if (!copy_running()) own_client_.Release();
    ReportScanToCaller(run.job, run.pages, status);
  } else {
    // The feeder scan's bit goes as the caller's does: left set, it would
    // mark the device busy for good.
    scan_task_.Clear(kTaskFaxScan, kOwnerScan);
    scan_task_.Unregister();
    ReportFaxScan(run.fax_tag, run.pages, run.job.File(), status);
  }
}

void CommandRunner::ReportScanToCaller(ScanJob& job, int pages, LONG status) {
  // A job that names neither a module nor an entry keeps its file; the file is deleted only when a
  // named entry could not be called.
  bool names_entry = !job.Module().empty() || !job.Entry().empty();
  // A refused module, or one without the entry: nobody takes the scan.
  if (names_entry && !CallCompletionEntry(job, pages, status, lumaro::kProgramDirectory))
    DeleteFile(job.File().c_str());
  // Noted before the clear, because it decides the lParam below: 0 if the job carried extra data,
  // otherwise the value of the request's own field.
  bool had_extra = !job.extra.empty();
  job.extra.clear();
  HWND notify = job.NotifyWindow();
  // The window belongs to the caller and may have closed during the scan.
  if (notify && IsWindow(notify))
    PostMessageWait(notify, job.NotifyMessage(), 0, had_extra ? 0 : static_cast<LPARAM>(job.ExtraField()),
                    kNotifyPostBound, 0);
}

void CommandRunner::ReportFaxScan(DWORD tag, int pages, const std::string& file, LONG status) {
  // The module stays loaded for later reports; after a failed load the next report tries again.
  if (!fax_control_) {
    char module[MAX_PATH] = "";
    if (GetProdModuleFileName(nullptr, "FaxCtrl", module, sizeof module)) fax_control_ = LoadLibrary(module);
  }
  auto done = fax_control_ ? reinterpret_cast<FaxScanDoneEntry>(GetProcAddress(fax_control_, kFaxScanDoneEntry))
                           : nullptr;
  if (!done) return;
  // An abort passes as -3 and success as 0. Other errors keep their low 16 bits in the high word,
  // over 0xFFFD: -1912 is 0xFFFFF888 and becomes 0xF888FFFD.
  LONG reported = status == kFaxScanAborted ? kFaxScanAborted
                  : status < 0 ? static_cast<LONG>((static_cast<DWORD>(status) << 16) | 0xFFFD)
                               : 0;
  done(tag, reported, pages, file.c_str());
}

}  // namespace devwatch
