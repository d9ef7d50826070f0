// The send machine's common steps: Reset, Finish, Undo, Activate, Retry and
// the progress posts.
#include <cstring>

#include "devgate/devgate.h"
#include "fax/control/faxflow/machines/machine_events.h"
#include "fax/control/faxflow/machines/machine_objects.h"
#include "fax/control/faxflow/machines/send_steps.h"
#include "fax/control/faxflow/machines/send_traps.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"

namespace faxflow {
namespace {

// Carries out the transitions the states share, all on the state Send returns. Finish and Undo
// report the task to the queue and then call Reset, which lets go of what the task held; Retry
// either reschedules the task or passes it to Finish. The queue calls must come before Reset,
// because it clears the handle and job they use.
constexpr DWORD kProgressActive = 0;
constexpr DWORD kRetryBusy = 1;

HWND Window(DWORD id) { return HWND::FromValue(id); }

}  // namespace

// Requires the section to exist; there is no null test here.
SendMachineState& Send() { return Fctl()->send; }

void SetSendState(SendState state) { Send().state = state; }

void PostSendProgress(DWORD code) {
  SendMachineState& s = Send();
  s.last_progress = code;
  if (s.progress_window) PostMessage(Window(s.progress_window), s.progress_message, code, 0);
}

// Each resource is tested first, so this may run with nothing held. Window handles are zeroed
// before the windows are destroyed, so code run by the destruction no longer finds them.
void Reset(After after) {
  SendMachineState& s = Send();
  if (s.blocked_dialog) {
    HWND dialog = Window(s.blocked_dialog);
    s.blocked_dialog = 0;
    DestroyWindow(dialog);
  }
  if (s.traps_enabled) {
    vdiPMLDisableNotification(s.client, kObjPage);
    vdiPMLDisableNotification(s.client, kObjStage);
    s.traps_enabled = 0;
  }
  if (s.registration) {
    vdiPMLUnRegister(s.client);
    s.registration = 0;
  }
  if (s.transfer) {
    HWND transfer = Window(s.transfer);
    s.transfer = 0;
    vdiUpDnDestroy(transfer);
    DropTransferNotes(Window(s.window), s.transfer_message);
  }
  s.job = 0;
  s.page = 0;
  std::memset(s.station, 0, sizeof s.station);
  s.handle = -1;
  // Back to 1 for the next job: if stage stayed at 5, its first stage trap would count as
  // backwards and give kEvStageNotOurs.
  s.previous_stage = 1;
  s.stage = 1;
  s.state = after == After::kReady ? SendState::kReady : SendState::kOff;
}

void Finish(LONG result, bool with_time, After after) {
  SendMachineState& s = Send();
  DWORD connect = 0;
  // Read while the job is still held; a failed read, or an end without time, records 0.
  if (with_time && !ReadObject(s.client, kObjSendConnect, &connect)) connect = 0;
  Send_Finished(static_cast<DWORD>(s.handle), s.job, result, connect);
  Reset(after);
}

void Undo(After after) {
  Send_Undo(static_cast<DWORD>(Send().handle));
  Reset(after);
}

void Activate() {
  SendMachineState& s = Send();
  char station[kStationObjectSize] = "";
  // The station is taken only when the device's job is ours; otherwise it is reported empty.
  if (!JobIsOurs(s.client, kObjSendJob, s.job, true) ||
      !ReadObjectText(s.client, kObjStationId, station, sizeof station))
    station[0] = '\0';
  std::memset(s.station, 0, sizeof s.station);
  // Copies at most one byte less than the field, so the zeroed last byte ends the text.
  std::memcpy(s.station, station, strnlen(station, sizeof s.station - 1));
  Send_Active(static_cast<DWORD>(s.handle), s.page, 0, s.station);
  if (s.send_mode != kSendModeTrayOnly && s.transfer) ShowWindow(Window(s.transfer), SW_SHOW);
  PostSendProgress(kProgressActive);
}

void Retry(int kind) {
  SendMachineState& s = Send();
  ++s.dials;
  DWORD flags = 0, most = 0;
  ReadObject(s.client, kObjRedialFlags, &flags);
  bool enabled = (flags & (kind == kRetryBusy ? kRedialAfterBusy : kRedialAfterNoAnswer)) != 0;
  if (kind == kRetryBusy) {
    ReadObject(s.client, kObjBusyRedials, &most);
  } else {
    WORD parameter = 0;
    if (vdiParmGetInt(s.client, kParmNoAnswerRedials, &parameter) >= 0) most = parameter;
  }
  // The failed dial is already counted. With a limit of 2 and a count from 0, the first two
  // failures redial and the third (3 > 2) ends the task. A limit of 0 never redials.
  if (!enabled || s.dials > most) return Finish(kind == kRetryBusy ? kResultBusy : kResultNoAnswer, false, After::kReady);
  WriteObject(s.client, kObjDialCount, s.dials, kPmlInteger, 4);
  DWORD delay = 0;
  ReadObject(s.client, kObjRedialDelay, &delay);
  // A negative delay counts as none.
  if (static_cast<LONG>(delay) < 0) delay = 0;
  // Kept with the task because Reset drops it; Poll reads the count back through Send_GetNumDials
  // when the task is due again.
  Send_SetNumDials(static_cast<DWORD>(s.handle), s.dials);
  Send_When(static_cast<DWORD>(s.handle), 0, 0, delay);
  Reset(After::kReady);
}

}  // namespace faxflow
