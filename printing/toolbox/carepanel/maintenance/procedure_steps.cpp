// The steps the maintenance procedures share.
#include "printing/toolbox/carepanel/maintenance/procedure_steps.h"

#include "platform/framework/afxwin.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"
#include "printing/toolbox/carepanel/dialogs/toolbox_dialog.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_status_record.h"
#include "printing/toolbox/carepanel/service_requests.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/ui/alertmon/alertmon.h"

namespace carepanel {
namespace {

// A pump ends by the root clock; this much real time beyond it is the limit,
// should the clock stand still.
constexpr int kPumpSlackMs = 5000;

}  // namespace

INT_PTR RunStepDialog(const ProcedureContext& context, std::uint32_t templateId, std::uint32_t bitmapId) {
  CToolboxDialog dialog(templateId, bitmapId, context.record);
  return dialog.Run(context.parent);
}

std::int32_t Request(const ProcedureContext& context, std::int32_t code, std::int32_t v0, std::int32_t v1, int count) {
  std::int32_t values[4] = {v0, v1, 0, 0};
  return ControlRequest(*context.record, code, count > 0 ? values : nullptr, count);
}

std::int32_t RequestWithWaitCursor(const ProcedureContext& context, std::int32_t code, std::int32_t value) {
  CWaitCursor wait;
  return Request1(context, code, value);
}

void BeginAndCount(const ProcedureContext& context, std::uint32_t state) {
  BeginService(*context.record, state);
  ++context.record->eventsPending;
}

std::int32_t EndWithFailure(const ProcedureContext& context, std::int32_t failure, const FailureReport& report) {
  PrinterStatusRecord& record = *context.record;
  ControlRequest(record, kEndService, nullptr, 0);
  record.eventsPending = 0;
  const bool reported = report.everyFailure || (failure != kRequestCancelled && record.deviceState.statusLevel != 2);
  if (reported && record.monHandle != nullptr) {
    HWND window = record.server != nullptr ? record.server->Window() : HWND();
    MonDoError(record.monHandle, Field(context, kFieldServiceFailureAlert), report.line, context.modelNumber, window,
               kProcedureSource, report.keepCancel);
  }
  return failure;
}

void DispatchMessagesFor(DWORD ms) {
  const DWORD start = GetTickCount();
  lumaro::user::PumpMessagesUntil([&] { return GetTickCount() - start >= ms; },
                                  static_cast<int>(ms) + kPumpSlackMs);
}

std::uint32_t Field(const ProcedureContext& context, int field) {
  return context.model != nullptr ? context.model->fields[static_cast<std::size_t>(field)] : 0;
}

bool Closing(const ProcedureContext& context) { return context.closing && context.closing(); }

}  // namespace carepanel
