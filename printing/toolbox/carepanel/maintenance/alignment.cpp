// The alignments: the printed pattern with the user's choice (records A, B,
// C and E), the device's own alignment (record D) and the automatic one.
#include "platform/windows.h"
#include "printing/toolbox/carepanel/maintenance/maintenance_procedures.h"
#include "printing/toolbox/carepanel/maintenance/pattern_choice_dialog.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_status_record.h"
#include "printing/toolbox/carepanel/service_requests.h"

namespace carepanel {
namespace {

// Runs the three alignments as chains of service requests on one ProcedureContext. Each clears
// eventsPending before its first request, opens the service with kBeginService, sends its commands
// and ends with kEndService, going on only while the checked results are 0. The first non-zero one
// goes to EndWithFailure with the report of that procedure. The pattern alignment also carries
// data through the status record, whose alignX and alignY are read after the choice dialog has run
// on it. An outcome of kRan means the procedure began, even when it failed later.
constexpr FailureReport kPatternFailure = {1432, 0, true};
constexpr FailureReport kDeviceFailure = {2164, 1, false};
constexpr FailureReport kAutomaticFailure = {151, 0, true};
constexpr DWORD kDeviceAlignPumpMs = 1000;
constexpr std::int32_t kDeviceAlign = kCleanLevel4;  // the device alignment object (level 400)

// The first page: the alignment values cleared (their results do not
// count) and the pattern printed.
std::int32_t PrintPattern(const ProcedureContext& context) {
  context.record->eventsPending = 0;
  std::int32_t r = Request(context, kBeginService);
  if (r != 0) return r;
  BeginAndCount(context, kServiceAlignment);
  Request(context, kAlignX, 0, 0, 2);
  Request(context, kAlignY, 0, 0, 2);
  r = RequestWithWaitCursor(context, kSendCommand, static_cast<std::int32_t>(Field(context, kFieldAlignPage)));
  // A failed send leaves before kEndService; the caller passes the code to EndWithFailure instead.
  if (r != 0) return r;
  return Request(context, kEndService);
}

// The chosen values sent, and the second page printed with them.
std::int32_t SendChoice(const ProcedureContext& context) {
  const PrinterStatusRecord& record = *context.record;
  // Here the values go out before kBeginService, while PrintPattern clears them inside the
  // service. A failed X request keeps the Y values and the page from being sent.
  std::int32_t r = Request(context, kAlignX, record.alignX[0], record.alignX[1], 2);
  if (r == 0) r = Request(context, kAlignY, record.alignY[0], record.alignY[1], 2);
  if (r == 0) r = Request(context, kBeginService);
  if (r != 0) return r;
  BeginAndCount(context, kServiceAlignment);
  r = RequestWithWaitCursor(context, kSendCommand, static_cast<std::int32_t>(Field(context, kFieldAlignPage2)));
  if (r != 0) return r;
  return Request(context, kEndService);
}

}  // namespace

// Loops until the user stops: kAnswerAlign in the result dialog starts again from the start dialog
// and prints a new first page. The outcome turns to kRan at the first accepted start and stays so;
// accepting round one and declining the start dialog of round two still returns kRan.
ProcedureOutcome RunPatternAlignment(const ProcedureContext& context) {
  ProcedureOutcome outcome = ProcedureOutcome::kRefused;
  for (;;) {
    if (Closing(context)) return outcome;
    if (RunStepDialog(context, kAlignStartDialog, Field(context, kFieldAlignStartPicture)) != kAnswerAlign)
      return outcome;
    outcome = ProcedureOutcome::kRan;
    std::int32_t r = PrintPattern(context);
    if (r != 0) {
      EndWithFailure(context, r, kPatternFailure);
      return outcome;
    }
    CPatternChoiceDialog choice(context.record, context.model);
    // Leaving the choice with another answer is no failure: the first page's service has already
    // ended, so nothing is reported.
    if (choice.Run(context.parent) != kAnswerPatternOk) return outcome;
    if ((r = SendChoice(context)) != 0) {
      EndWithFailure(context, r, kPatternFailure);
      return outcome;
    }
    if (RunStepDialog(context, kAlignResultDialog, Field(context, kFieldAlignResultPicture)) != kAnswerAlign)
      return outcome;
  }
}

ProcedureOutcome RunDeviceAlignment(const ProcedureContext& context) {
  if (RunStepDialog(context, kAlignStartDialog, Field(context, kFieldAlignStartPicture)) != kAnswerAlign)
    return ProcedureOutcome::kRefused;
  context.record->eventsPending = 0;
  std::int32_t r = Request(context, kBeginService);
  if (r == 0) {
    ServiceWait(*context.record, kServiceAlignment);
    r = Request(context, kDeviceAlign);
  }
  if (r == 0) {
    // Messages are dispatched for 1000 ms between the alignment request and the end of the
    // service. After a failed request this whole block is skipped, the idle state included.
    DispatchMessagesFor(kDeviceAlignPumpMs);
    ServiceWait(*context.record, kServiceIdle);
    r = Request(context, kEndService);
  }
  if (r != 0) EndWithFailure(context, r, kDeviceFailure);
  return ProcedureOutcome::kRan;
}

// Asks nothing, so it cannot return kRefused, and a failed request still gives kRan.
ProcedureOutcome RunAutomaticAlignment(const ProcedureContext& context) {
  context.record->eventsPending = 0;
  const auto first = static_cast<std::int32_t>(Field(context, kFieldAutoAlign));
  std::int32_t r = Request(context, kBeginService);
  if (r == 0) {
    BeginAndCount(context, kServiceAlignment);
    r = Request1(context, kSendCommand, first);
  }
  // The model record holds just the first of two consecutive commands: a field of 40 would send
  // 40, then 41. The second is sent only if the first succeeded.
  if (r == 0) r = Request1(context, kSendCommand, first + 1);
  if (r == 0) r = Request(context, kEndService);
  if (r != 0) EndWithFailure(context, r, kAutomaticFailure);
  return ProcedureOutcome::kRan;
}

}  // namespace carepanel
