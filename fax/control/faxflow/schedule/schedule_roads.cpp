// The scheduling exports: a fax of the document tray or a quick note, the
// start and finish of a printed fax, the close of a preview and the end of
// a tray scan, each ending in one queued task per recipient.
#include <cstring>

#include "devgate/devgate_utils.h"
#include "fax/control/faxflow/faxflow.h"
#include "fax/control/faxflow/faxflow_module.h"
#include "fax/control/faxflow/resource_ids.h"
#include "fax/control/faxflow/schedule/fax_job.h"
#include "fax/control/faxflow/schedule/job_directory.h"
#include "fax/control/faxflow/schedule/send_fax_session.h"

namespace faxflow {
namespace {

constexpr LONG kPreviewType = 3;
constexpr LONG kPrintCancelled = -2;
constexpr LONG kScanJammed = -267;
constexpr UINT kMsgStartWindowFailure = 3040;
constexpr int kTrayPageClass = 3;
constexpr int kPrintPageClass = 2;

enum class Started { kNothing, kTrayScan, kPreview };

struct Outcome {
  LONG result = 0;
  Started started = Started::kNothing;
  int submitted = 0;
};

// A failed road discards its job, except the pages of tasks already queued,
// which the queue still names: then only the saved state goes.
LONG FailRoad(const FaxJob& job, const Outcome& o) {
  SetTrayScanBit(false);
  if (o.submitted > 0)
    DeleteFile(job.StatePath().c_str());
  else
    DiscardJob(job);
  return -1;
}

void ShowTrayScanFailure() {
  char text[512] = {};
  LoadString(FaxflowInstance(), kStrTrayScanFailed, text, sizeof text);
  MessageBox(nullptr, text, nullptr, MB_OK);
}

// The dialog's answers taken to the end of a road: the tasks queued, or the
// cover page of recipient 1 made and the preview started.
Outcome SubmitOrPreview(SendFaxSession& dialog, const FaxJob& job) {
  Outcome o;
  if (dialog.Type() != kPreviewType) {
    o.result = SubmitTasks(dialog, job, o.submitted);
    return o;
  }
  if (dialog.HasCoverPage(1)) {
    int pages = CountPageFiles(job.path.c_str(), 0) - CountPageFiles(job.path.c_str(), 1) + 1;
    o.result = CreateCoverPage(dialog, job, 1, pages);
  }
  if (o.result == 0 && !dialog.SaveState(job.StatePath())) o.result = -1;
  if (o.result == 0) o.result = LaunchPreview(job);
  if (o.result == 0) o.started = Started::kPreview;
  return o;
}

LONG ScheduleFromTray(HWND parent, bool quick_note) {
  SendFaxSession dialog;
  if (!dialog.Open(parent, TrayOrNoteOptions(!quick_note, quick_note), nullptr)) return -1;
  if (dialog.Display() != 0) return -1;
  FaxJob job;
  job.number = MakeJobDirectory('S', job.path);
  if (job.number < 0) {
    SetTrayScanBit(false);
    return -1;
  }
  Outcome o;
  if (dialog.HasPaperDocument()) {
    o.result = StartTrayScan(job, dialog.Resolution(), dialog.Colour());
    if (o.result == 0) o.started = Started::kTrayScan;
    if (o.result == 0 && !dialog.SaveState(job.StatePath())) o.result = -1;
  } else {
    SetTrayScanBit(false);
    o = SubmitOrPreview(dialog, job);
  }
  dialog.Close();
  if (o.result != 0) return FailRoad(job, o);
  return 0;
}

struct FinishRoad {
  bool after_preview = false;
  bool start_main_program = false;
  bool after_tray_scan = false;
};

LONG FinishJob(const FaxJob& job, LONG result, FinishRoad road) {
  if (result != 0) {
    SetTrayScanBit(false);
    DiscardJob(job);
    return result == kPrintCancelled ? kPrintCancelled : -1;
  }
  int tray_pages = CountPageFiles(job.path.c_str(), kTrayPageClass);
  DeletePageFiles(job.path.c_str(), 1);
  // Without the saved state there is no dialog to send with.
  if (GetFileAttributes(job.StatePath().c_str()) == INVALID_FILE_ATTRIBUTES) {
    SetTrayScanBit(false);
    DiscardJob(job);
    return -1;
  }
  SendFaxSession dialog;
  auto options = RebuildOptions(tray_pages > 0 || road.after_tray_scan, road.after_preview,
                                CountPageFiles(job.path.c_str(), kPrintPageClass));
  Outcome o;
  if (!dialog.Open(nullptr, options, job.StatePath().c_str()) ||
      (road.after_preview && dialog.Display() != 0)) {
    o.result = -1;
  } else if (tray_pages == 0 && dialog.HasPaperDocument()) {
    // A scan that brought no page would be asked again for as long as the
    // device answers that way: once a tray scan has ended, the job goes.
    if (road.after_tray_scan) {
      ShowTrayScanFailure();
      o.result = -1;
    } else {
      o.result = StartTrayScan(job, dialog.Resolution(), dialog.Colour());
      if (o.result == 0) o.started = Started::kTrayScan;
    }
  } else {
    o = SubmitOrPreview(dialog, job);
  }
  dialog.Close();
  if (o.result != 0) return FailRoad(job, o);
  if (road.start_main_program) WinExecByKey("homebase", "", 0);
  if (o.started != Started::kTrayScan) SetTrayScanBit(false);
  if (o.started == Started::kNothing) DeleteFile(job.StatePath().c_str());
  return 0;
}

}  // namespace
}  // namespace faxflow

using namespace faxflow;

LONG QXFCScheduleADFFax(HWND parent) { return ScheduleFromTray(parent, false); }
LONG QXFCScheduleQuickNoteFax(HWND parent) { return ScheduleFromTray(parent, true); }

LONG QXFCStartFaxSchedule(DWORD* job_number, WORD* resolution, LPSTR path, int size) {
  if (job_number) *job_number = 0;
  if (path && size > 0) path[0] = 0;
  FaxJob job;
  job.number = MakeJobDirectory('S', job.path);
  if (job.number < 0) return -1;
  // A path cut to the caller's buffer would name another directory.
  if (!path || size <= 0 || job.path.size() + 1 > static_cast<std::size_t>(size)) {
    RemoveDirectory(job.path.c_str());
    return -1;
  }
  SendFaxSession dialog;
  if (!dialog.Open(nullptr, PrintStartOptions(), nullptr)) {
    DropUnstartedJob(job);
    return -1;
  }
  LONG shown = dialog.Display();
  SetTrayScanBit(false);
  LONG chosen = shown == 0 ? dialog.Resolution() : 0;
  bool saved = shown == 0 && dialog.SaveState(job.StatePath());
  dialog.Close();
  if (!saved) {
    DropUnstartedJob(job);
    return -1;
  }
  // The black-and-white dialog has no resolution to give (-2): standard.
  if (resolution) *resolution = static_cast<WORD>(chosen < 0 ? 0 : chosen);
  if (job_number) *job_number = static_cast<DWORD>(job.number);
  std::memcpy(path, job.path.c_str(), job.path.size() + 1);
  return 0;
}

LONG QXFCFinishFaxSchedule(DWORD job_number, LONG result, DWORD) {
  FaxJob job;
  if (!FindJob(job_number, job)) return -1;
  return FinishJob(job, result, {.start_main_program = true});
}

LONG QXFCFaxPreviewDone(DWORD job_number, LONG result, DWORD, DWORD) {
  FaxJob job;
  if (!FindJob(job_number, job)) return -1;
  return FinishJob(job, result, {.after_preview = true});
}

LONG QXFCFaxADFScanDone(DWORD job_number, LONG status, int, LPCSTR) {
  FaxJob job;
  if (!FindJob(job_number, job)) return -1;
  if (status != 0) {
    if (static_cast<SHORT>(static_cast<DWORD>(status) >> 16) == kScanJammed) {
      HWND start = FindWindowByClass("QXLStartClass05");
      if (start) PostMessage(start, kMsgStartWindowFailure, 0, kScanJammed);
    }
    SetTrayScanBit(false);
    FinishJob(job, status, {});
    return -1;
  }
  DWORD done = 0;
  if (!ReadDeviceObject26(done) || (done & 0x10)) {
    SetTrayScanBit(false);
    return FinishJob(job, 0, {.after_tray_scan = true});
  }
  SendFaxSession dialog;
  if (dialog.Open(nullptr, RebuildOptions(true, false, CountPageFiles(job.path.c_str(), kPrintPageClass)),
                  job.StatePath().c_str()) &&
      StartTrayScan(job, dialog.Resolution(), dialog.Colour()) == 0)
    return 0;
  dialog.Close();
  SetTrayScanBit(false);
  return FinishJob(job, 0, {.after_tray_scan = true});
}
