// Service requests and the procedure frame.
#include "printing/toolbox/carepanel/service_requests.h"

#include "platform/windows.h"
#include "printing/toolbox/carepanel/printer_status_record.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"
#include "printing/ui/alertmon/alertmon.h"

namespace carepanel {

// Sends control codes to a printer through the status server found in its record, and frames
// maintenance requests with a begin and an end. RunServiceProcedure stops at the first request
// that fails, while ServiceWait marks the record with the service state, which the status server
// consults when it handles page events and stop requests.
std::int32_t ControlRequest(PrinterStatusRecord& record, std::int32_t code, std::int32_t* values,
                            std::int32_t count) {
  StatusServer* server = record.server;
  if (server == nullptr || server->Link() == nullptr || !server->Link()->Ready() || !server->Link()->TrapsEnabled())
    return kRequestNoPrinter;
  return server->ControlRequest(code, values, count);
}

void BeginService(PrinterStatusRecord& record, std::uint32_t state) {
  record.serviceState = state;
  record.deviceState.inJob = 1;
}

void ServiceWait(PrinterStatusRecord& record, std::uint32_t state) {
  BeginService(record, state);
  ++record.eventsPending;
  if (record.server != nullptr) record.server->PublishServiceState();
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

std::int32_t RunServiceProcedure(PrinterStatusRecord& record, std::uint32_t state,
                                 const std::vector<ServiceRequest>& requests, std::uint32_t failureAlert,
                                 std::uint16_t model, const char16_t* sourceFile, std::uint16_t line,
                                 std::uint16_t keepCancel) {
  record.eventsPending = 0;
  // Sent before the state is set, so a refused begin leaves the record's service state as it was.
  std::int32_t r = ControlRequest(record, kBeginService, nullptr, 0);
  if (r == 0) {
    ServiceWait(record, state);
    for (const ServiceRequest& request : requests) {
      // A copy, because ControlRequest takes a pointer to mutable values and the caller's requests
      // are const.
      std::vector<std::int32_t> values = request.values;
      r = ControlRequest(record, request.code, values.empty() ? nullptr : values.data(),
                         static_cast<std::int32_t>(values.size()));
      if (r != 0) break;
    }
  }
  if (r == 0) r = ControlRequest(record, kEndService, nullptr, 0);
  if (r == 0) return 0;
  // The answer is dropped on purpose of the result: `r` still holds the failure that led here,
  // which the alert test and the return value use.
  ControlRequest(record, kEndService, nullptr, 0);
  record.eventsPending = 0;
  if (r != kRequestCancelled && record.deviceState.statusLevel != 2 && record.monHandle != nullptr) {
    HWND window = record.server != nullptr ? record.server->Window() : HWND();
    MonDoError(record.monHandle, failureAlert, line, model, window, sourceFile, keepCancel);
  }
  return r;
}

}  // namespace carepanel
