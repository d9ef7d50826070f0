// The send machine's states: one function each, handed the event; the
// notifications of its transfer and its traps turned into events.
#include <cstring>
#include <vector>

#include "devgate/devgate.h"
#include "fax/control/faxflow/machines/machine_events.h"
#include "fax/control/faxflow/machines/machine_objects.h"
#include "fax/control/faxflow/machines/send_machine.h"
#include "fax/control/faxflow/machines/send_steps.h"
#include "fax/control/faxflow/machines/send_traps.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"

namespace faxflow {
namespace {

// Runs the send machine by handing each event to the function of the current state, which is kept
// in the section Fctl returns. Transfer notes and traps are first turned into events and then take
// the same path. A state function either sets the next state itself or leaves that to the shared
// steps, such as Finish, Undo and Reset. SendMachineStart must come first, since Off ignores
// events; SendMachineStop sends the shutdown event before it releases the client.
constexpr char kClientName[] = "QX Lumaro fax high level state machine";
constexpr DWORD kClientFlags = 4;
constexpr DWORD kProgressDone = 3;
constexpr int kRetryBusy = 1, kRetryNoAnswer = 2;
constexpr LPARAM kRegistrationEnded = 1;
constexpr DWORD kTrapValueSize = 4;

void Ignore() {}
void Beep() { MessageBeep(MB_OK); }

// The task is ended first, so the machine is Ready again by the time the progress window hears of
// it. Reset leaves the progress window and message in place, so the post still works.
void FinishWithTime() {
  Finish(kResultCompleted, true, After::kReady);
  PostSendProgress(kProgressDone);
}

// The events Waiting, Dialing and Active answer alike.
bool CommonEnd(int event) {
  // True means the event was dealt with; on false the calling state beeps.
  switch (event) {
    case kEvSent: FinishWithTime(); return true;
    case kEvLineError: Finish(kResultCommError, false, After::kReady); return true;
    case kEvBusy: Retry(kRetryBusy); return true;
    case kEvNoAnswer: Retry(kRetryNoAnswer); return true;
    case kEvNoDialTone: Finish(kResultNoDialTone, false, After::kReady); return true;
    case kEvAbort: Finish(kResultCancelled, false, After::kReady); return true;
    case kEvNoDocument: Finish(kResultNoDocument, false, After::kReady); return true;
    case kEvColourRefused: ColourFallback(); return true;
    default: return false;
  }
}

// No task is held in this state and the handle is -1, so shutdown goes to Reset; Undo would pass
// that handle to the queue.
void Ready(int event) {
  switch (event) {
    case kEvPoll: return Poll();
    case 0: case 2: return Ignore();
    case kEvShutdown: case kEvTransferLost: return Reset(After::kOff);
    default: return Beep();
  }
}

void BlockedPrompt(int event) {
  switch (event) {
    case 0: case kEvTransferLost: return Ignore();
    case kEvPoll:
      // The poll event doubles as the clock for the dialog's time limit.
      if (Send().blocked_dialog) CheckBlockedDialogLimit(HWND::FromValue(Send().blocked_dialog));
      return;
    case kEvShutdown: return Undo(After::kOff);
    case kEvAbort: return Finish(kResultCancelled, false, After::kReady);
    case kEvBlockedCancel: return Finish(kResultBlocked, false, After::kReady);
    case kEvBlockedContinue:
      // Written before DelayOrStart, which may trigger the transfer at once.
      WriteObject(Send().client, kObjSendAnyway, 1, kPmlEnum, 1);
      return DelayOrStart();
    default: return Beep();
  }
}

void Waiting(int event) {
  switch (event) {
    case 0: case kEvPoll: case kEvReceiveStarted: return Ignore();
    case kEvShutdown: case kEvTransferLost: return Undo(After::kOff);
    // SendMachineTransferNote has stored the job number by now, so later traps can be matched
    // against it.
    case kEvJobNumber: Send().state = SendState::kDialing; return;
    case kEvOtherStatus: return Finish(kResultError, false, After::kReady);
    case kEvDeviceBusy: return Undo(After::kReady);
    default:
      if (!CommonEnd(event)) Beep();
  }
}

void Dialing(int event) {
  switch (event) {
    case 0: case kEvPoll: case kEvStage1: return Ignore();
    case kEvShutdown: case kEvTransferLost: return Undo(After::kOff);
    case kEvOtherStatus: return Finish(kResultError, false, After::kReady);
    case kEvDeviceBusy: return Undo(After::kReady);
    // Stage events are numbered from kEvStage1, so kEvStage1 + 3 is stage 4. A page or stage 4
    // activates at once; stages 2 and 3 only report the dialing and leave Activate to stage 4,
    // which then arrives in Active.
    case kEvPage: case kEvStage1 + 3:
      Send_Dialed(static_cast<DWORD>(Send().handle));
      Activate();
      Send().state = SendState::kActive;
      return;
    case kEvStage1 + 1: case kEvStage1 + 2:
      Send_Dialed(static_cast<DWORD>(Send().handle));
      Send().state = SendState::kActive;
      return;
    default:
      if (!CommonEnd(event)) Beep();
  }
}

void Active(int event) {
  SendMachineState& s = Send();
  switch (event) {
    case 0: case kEvPoll: case kEvStage1 + 2: return Ignore();
    // From here on the task ends with a result, where Waiting and Dialing give it back with Undo
    // on shutdown, a lost transfer or a busy device.
    case kEvShutdown: return Finish(kResultCancelled, false, After::kOff);
    case kEvTransferLost: return Finish(kResultCommError, false, After::kOff);
    case kEvOtherStatus: case kEvDeviceBusy: return Finish(kResultError, false, After::kReady);
    case kEvPage: Send_Active(static_cast<DWORD>(s.handle), s.page, 0, s.station); return;
    case kEvStage1 + 3: return Activate();
    default:
      if (!CommonEnd(event)) Beep();
  }
}

}  // namespace

// Send() does not test Fctl() for null, so the state functions rely on the test made here.
void SendMachineEvent(int event) {
  FctlSection* f = Fctl();
  // While the colour prompt is open the machine takes no events: they are dropped.
  if (!f || f->send.prompt_open) return;
  switch (f->send.state) {
    case SendState::kOff: return;
    case SendState::kReady: return Ready(event);
    case SendState::kBlockedPrompt: return BlockedPrompt(event);
    case SendState::kWaiting: return Waiting(event);
    case SendState::kDialing: return Dialing(event);
    case SendState::kActive: return Active(event);
  }
}

void SendMachineTransferNote(WPARAM kind, LPARAM value) {
  FctlSection* f = Fctl();
  if (!f || f->send.prompt_open) return;
  switch (kind) {
    case kNoteEnded: return SendMachineEvent(kEvTransferLost);
    case kNoteStatus: return SendMachineEvent(SendStatusEvent(static_cast<LONG>(value)));
    case kNoteJobNumber:
      // Stored before the event is raised, because the state that follows compares the device's
      // job with it.
      f->send.job = static_cast<DWORD>(value);
      return SendMachineEvent(kEvJobNumber);
    default: return;
  }
}

void SendMachineTraps(LPARAM info) {
  FctlSection* f = Fctl();
  if (!f || f->send.prompt_open) return;
  SendMachineState& s = f->send;
  // Only the low word holds the code. The registration and trap flags are cleared before the
  // event, so that the Reset it leads to does not disable or unregister a second time.
  if ((info & 0xFFFF) == kRegistrationEnded) {
    if (s.registration) vdiPMLUnRegister(s.client);
    s.registration = 0;
    s.traps_enabled = 0;
    return SendMachineEvent(kEvTransferLost);
  }
  std::vector<SendTrap> traps;
  for (;;) {
    WORD tag = 0;
    // Zeroed on each pass, so bytes the read does not fill count as zero in v.
    BYTE value[kTrapValueSize] = {}, type = 0;
    DWORD length = 0;
    if (vdiPMLReadTrap(s.client, &tag, value, sizeof value, &length, &type) <= 0) break;
    DWORD v = 0;
    std::memcpy(&v, value, sizeof v);
    traps.push_back({tag, v});
  }
  // Passed as functions so that the device is asked only when a trap needs the answer; the send
  // result, for one, is read only on stage 5.
  TrapReads reads{[&](int argument) { return JobIsOurs(s.client, kObjSendJob, s.job, argument == 0); },
                  [&] {
                    DWORD result = 0;
                    ReadObject(s.client, kObjSendResult, &result);
                    return result;
                  }};
  TrapProgress progress{s.previous_stage, s.stage, s.page};
  TrapBatch batch = ReadTrapBatch(traps, reads, progress);
  // Progress goes back before the events run: Active reports s.page, and an event that ends in
  // Reset must have the last word on these fields. With page traps 1 and 2 in one batch, both page
  // events report page 2.
  s.previous_stage = progress.previous_stage;
  s.stage = progress.stage;
  s.page = progress.page;
  for (int i = 0; i < batch.beeps; ++i) Beep();
  // Each event meets the state the one before it left. In Dialing, stages 2 and 4 in one batch
  // first move to Active, then activate there.
  for (int event : batch.events) SendMachineEvent(event);
}

void SendMachineStart(HWND window, HWND progress_window, UINT progress_message) {
  FctlSection* f = Fctl();
  if (!f) return;
  SendMachineState& s = f->send;
  // Wipes handles without releasing them, so a running machine has to be stopped before it is
  // started again.
  s = SendMachineState{};
  s.window = window.Value();
  s.transfer_message = kMsgSendTransfer;
  s.trap_message = kMsgSendTraps;
  s.progress_window = progress_window.Value();
  s.progress_message = progress_message;
  // -1 means no task; 0 is a valid handle.
  s.handle = -1;
  s.previous_stage = s.stage = 1;
  s.client = vdiRegisterClient(kClientName, kClientFlags);
  s.state = s.client ? SendState::kReady : SendState::kOff;
}

void SendMachineStop() {
  FctlSection* f = Fctl();
  if (!f) return;
  // Cleared first, or SendMachineEvent would drop the shutdown event.
  f->send.prompt_open = 0;
  SendMachineEvent(kEvShutdown);
  SendMachineState& s = f->send;
  // Needed when the machine was already Off and ignored the event; otherwise Reset has normally
  // done this. The registration goes before the client it belongs to.
  if (s.registration) vdiPMLUnRegister(s.client);
  s.registration = 0;
  if (s.client) vdiUnregisterClient(s.client);
  s.client = 0;
  s.state = SendState::kOff;
}

SendState CurrentSendState() {
  FctlSection* f = Fctl();
  return f ? f->send.state : SendState::kOff;
}

bool SendEventCurrent() {
  FctlSection* f = Fctl();
  return f && f->send.handle >= 0;
}

}  // namespace faxflow
