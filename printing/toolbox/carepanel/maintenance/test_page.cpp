// The test page: the model's test page command through request 106, or
// through request 114 for a record whose test-page field says so.
#include "printing/toolbox/carepanel/maintenance/maintenance_procedures.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_status_record.h"
#include "printing/toolbox/carepanel/service_requests.h"

namespace carepanel {
namespace {

constexpr FailureReport kTestPageFailure = {1062, 1, false};

}  // namespace

ProcedureOutcome RunTestPage(const ProcedureContext& context) {
  const bool byCommand = context.model == nullptr || context.model->testPageRequest == 1;
  const std::int32_t code = byCommand ? kSendCommand : kOtherTestPage;
  if (RunStepDialog(context, kTestPageDialog, kTestPageBitmap) != kAnswerOk) return ProcedureOutcome::kRefused;
  context.record->eventsPending = 0;
  std::int32_t r = Request(context, kBeginService);
  if (r == 0) {
    ServiceWait(*context.record, kServiceTestPage);
    r = RequestWithWaitCursor(context, code, static_cast<std::int32_t>(Field(context, kFieldTestPage)));
  }
  if (r == 0) r = Request(context, kEndService);
  if (r != 0) EndWithFailure(context, r, kTestPageFailure);
  return ProcedureOutcome::kRan;
}

}  // namespace carepanel
