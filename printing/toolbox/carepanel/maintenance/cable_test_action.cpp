// The cable test action: the confirmation, the test with retry, the stored
// outcome, and the communication test after a pass.
#include <cstdint>

#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/toolbox/carepanel/maintenance/cable_test.h"
#include "printing/toolbox/carepanel/maintenance/maintenance_procedures.h"
#include "printing/toolbox/carepanel/printer_status_record.h"
#include "printing/toolbox/carepanel/service_requests.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/toolbox_messages.h"

namespace carepanel {

ProcedureOutcome RunCableTestAction(const ProcedureContext& context) {
  PrinterStatusRecord& record = *context.record;
  const bool statusLevel2 = record.deviceState.statusLevel == 2;
  if (RunStepDialog(context, kCableStartDialog, kCableStartBitmap) != kAnswerOk) return ProcedureOutcome::kRefused;
  ServiceWait(record, kServiceCableTest);
  std::int32_t error = 0;
  CSPerPrinter printer(&error, record.portName, record.friendlyName);
  bool passed = false;
  for (;;) {
    const std::int32_t result = RunCableTest(context.parent, &record, &printer);
    if (result == 0) {
      RunStepDialog(context, kCablePassedDialog, kCablePassedBitmap);
      StoreCableTestResult(kCablePassed, &printer);
      passed = true;
      break;
    }
    CCableTestResultDialog failed(kCableFailedDialog, kCableFailedBitmap, &record);
    const INT_PTR answer = failed.Run(context.parent);
    if (answer == kAnswerRetry && !Closing(context)) continue;
    // A test that never ran says nothing of the cable: storing "failed"
    // would turn bidirectional status off for every local printer.
    if (answer == kAnswerOk && result != kCableTestNotRun) StoreCableTestResult(kCableFailedAccepted, &printer);
    break;
  }
  if (record.server != nullptr) record.server->ResetServiceState();
  if (context.parent != nullptr) PostMessage(context.parent, kMsgRefresh, 0, 0);
  if (!statusLevel2 && passed && record.server != nullptr) record.server->CommunicationTest();
  return ProcedureOutcome::kRan;
}

}  // namespace carepanel
