// Control requests to a printer through its status server, and the frame in
// which a maintenance procedure sends them.
#pragma once

#include <cstdint>
#include <vector>

namespace carepanel {

struct PrinterStatusRecord;

inline constexpr std::int32_t kRequestNoPrinter = -1;
inline constexpr std::int32_t kRequestCancelled = -6;

enum ControlCode : std::int32_t {
  kBeginService = 109,
  kEndService = 111,
  kSendCommand = 106,
  kOtherTestPage = 114,
  kCleanLevel1 = 110,
  kCleanLevel2 = 101,
  kCleanLevel3 = 102,
  kCleanLevel4 = 122,
  kAlignX = 103,
  kAlignY = 104,
  kAlignZ = 105,
};

// -1 when the printer has no usable virtual printer or its traps are off;
// else the status server's control request.
std::int32_t ControlRequest(PrinterStatusRecord& record, std::int32_t code, std::int32_t* values, std::int32_t count);
// Sets the service state and the device state's in-job flag.
void BeginService(PrinterStatusRecord& record, std::uint32_t state);
// Begins the service, counts one more pending event and dispatches the
// messages already queued for the thread, without waiting.
void ServiceWait(PrinterStatusRecord& record, std::uint32_t state);

struct ServiceRequest {
  std::int32_t code;
  std::vector<std::int32_t> values;
};

// A procedure's frame: 109, the service wait, the requests, 111. On a
// failure: 111 once more and the pending events cleared; unless cancelled or
// at status level 2 the model's field-17 alert goes to the printer's status
// monitor handle. The first failure, or 0.
std::int32_t RunServiceProcedure(PrinterStatusRecord& record, std::uint32_t state,
                                 const std::vector<ServiceRequest>& requests, std::uint32_t failureAlert,
                                 std::uint16_t model, const char16_t* sourceFile, std::uint16_t line,
                                 std::uint16_t keepCancel);

}  // namespace carepanel
