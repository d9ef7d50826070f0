// What every maintenance procedure works with (the printer's record, its
// model's resource record, the windows it reports to) and the steps they
// share: a step dialog, a request, the service marks, a failure's end and
// dispatching messages for a time.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

namespace carepanel {

struct ModelResourceRecord;
struct PrinterStatusRecord;

struct ProcedureContext {
  PrinterStatusRecord* record = nullptr;
  const ModelResourceRecord* model = nullptr;
  std::uint16_t modelNumber = 0;
  HWND mainWindow;  // takes 1040 to clean again
  HWND parent;      // owns the dialogs; the status page in the toolbox
  // True once the toolbox is to close: the procedure ends at its next step.
  std::function<bool()> closing;
};

// How a procedure's failure is reported.
struct FailureReport {
  std::uint16_t line;
  std::uint16_t keepCancel;
  bool everyFailure;  // also after a cancellation and at status level 2
};

inline constexpr const char16_t* kProcedureSource = u"stsfunc";

// Runs the toolbox dialog of the template and picture on the record, owned
// by the parent: the identifier that ended it, -2 when it could not run.
INT_PTR RunStepDialog(const ProcedureContext& context, std::uint32_t templateId, std::uint32_t bitmapId);
// A control request with up to four values.
std::int32_t Request(const ProcedureContext& context, std::int32_t code, std::int32_t v0 = 0, std::int32_t v1 = 0,
                     int count = 0);
inline std::int32_t Request1(const ProcedureContext& context, std::int32_t code, std::int32_t value) {
  return Request(context, code, value, 0, 1);
}
// One value, with the wait cursor shown during the call.
std::int32_t RequestWithWaitCursor(const ProcedureContext& context, std::int32_t code, std::int32_t value);
// The service state begun and one more pending event, without dispatching.
void BeginAndCount(const ProcedureContext& context, std::uint32_t state);
// A failed request: 111 once more, the pending events cleared and, as the
// report says, the model's field-17 alert raised. Returns the failure.
std::int32_t EndWithFailure(const ProcedureContext& context, std::int32_t failure, const FailureReport& report);
// Dispatches the thread's messages until `ms` of the root clock passed,
// waiting for messages in between rather than spinning.
void DispatchMessagesFor(DWORD ms);
// The model record's field.
std::uint32_t Field(const ProcedureContext& context, int field);
// The toolbox is closing.
bool Closing(const ProcedureContext& context);

}  // namespace carepanel
