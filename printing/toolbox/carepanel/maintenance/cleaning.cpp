// The cleaning procedures: the raw cleaning command of records A, B, C and
// E, and record D's device cleaning levels with their follow-up dialogs.
#include "printing/toolbox/carepanel/maintenance/maintenance_procedures.h"

#include "platform/windows.h"
#include "printing/toolbox/carepanel/maintenance/link_end_dialog.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_status_record.h"
#include "printing/toolbox/carepanel/service_requests.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/toolbox_messages.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"

namespace carepanel {
namespace {

constexpr FailureReport kCleaningFailure = {221, 0, true};
constexpr FailureReport kLevelsFailure = {985, 1, false};
constexpr DWORD kShortPumpMs = 1000, kLongPumpMs = 12000;
constexpr WPARAM kCleanAgainMode = 51;

bool PhotoPen(const ProcedureContext& context) {
  StatusServer* server = context.record->server;
  return server != nullptr && server->Link() != nullptr && server->Link()->PhotoPen() != 0;
}

bool Cancelled(const ProcedureContext& context) {
  StatusServer* server = context.record->server;
  return (server != nullptr && server->CancelFlag()) || Closing(context);
}

// 109, a service wait for cleaning, the level's request, 111.
std::int32_t CleaningLevel(const ProcedureContext& context, std::int32_t level) {
  std::int32_t r = Request(context, kBeginService);
  if (r != 0) return r;
  ServiceWait(*context.record, kServiceCleaning);
  r = Request(context, level);
  if (r != 0) return r;
  return Request(context, kEndService);
}

// A further level, unless a cancel came: its dialog, and on `answer` the
// level and the pump. False when the dialog was refused or the level failed
// (reported); the procedure ends then.
bool FurtherLevel(const ProcedureContext& context, std::uint32_t dialog, INT_PTR answer, std::int32_t level,
                  DWORD pumpMs) {
  if (Cancelled(context)) return true;
  if (RunStepDialog(context, dialog, Field(context, kFieldCleaningFollowUpPicture)) != answer) return false;
  const std::int32_t r = CleaningLevel(context, level);
  if (r != 0) {
    EndWithFailure(context, r, kLevelsFailure);
    return false;
  }
  DispatchMessagesFor(pumpMs);
  return true;
}

}  // namespace

ProcedureOutcome RunCleaning(const ProcedureContext& context) {
  if (RunStepDialog(context, kCleaningDialog, Field(context, kFieldCleaningStartPicture)) != kAnswerStart)
    return ProcedureOutcome::kRefused;
  context.record->eventsPending = 0;
  std::int32_t r = Request(context, kBeginService);
  if (r == 0) {
    BeginAndCount(context, kServiceCleaning);
    const std::uint32_t command = Field(context, kFieldCleaning) + (PhotoPen(context) ? 1 : 0);
    r = RequestWithWaitCursor(context, kSendCommand, static_cast<std::int32_t>(command));
  }
  if (r == 0) r = Request(context, kEndService);
  if (r != 0) EndWithFailure(context, r, kCleaningFailure);
  return ProcedureOutcome::kRan;
}

ProcedureOutcome RunCleaningWithLevels(const ProcedureContext& context) {
  if (RunStepDialog(context, kLevelsStartDialog, Field(context, kFieldCleaningStartPicture)) != kAnswerStart)
    return ProcedureOutcome::kRefused;
  context.record->eventsPending = 0;
  const std::int32_t r = CleaningLevel(context, kCleanLevel1);
  if (r != 0) {
    EndWithFailure(context, r, kLevelsFailure);
    return ProcedureOutcome::kRan;
  }
  DispatchMessagesFor(kShortPumpMs);
  if (!FurtherLevel(context, kLevelsSecondDialog, kAnswerNext, kCleanLevel2, kShortPumpMs) ||
      !FurtherLevel(context, kLevelsThirdDialog, kAnswerMore, kCleanLevel3, kLongPumpMs))
    return ProcedureOutcome::kRan;
  if (!Cancelled(context)) {
    // The closing dialog's answers all end the steps: one of them cleans again.
    CLinkEndDialog closing(kLevelsClosingDialog, Field(context, kFieldCleaningFollowUpPicture), context.record);
    if (closing.Run(context.parent) == kAnswerMore && context.mainWindow != nullptr)
      PostMessage(context.mainWindow, kMsgStartPage, kCleanAgainMode, kRequestFromLink);
  }
  ServiceWait(*context.record, kServiceIdle);
  return ProcedureOutcome::kRan;
}

}  // namespace carepanel
