// The working record of one printer inside the toolbox: names, service state,
// counters, the device state and the printer's handles. It never leaves the
// process, so it is a native record, value-initialised (never memset: it
// holds pointers).
#pragma once

#include <cstdint>

#include "printing/printcore/page_types.h"

struct MonHandle;

namespace carepanel {

class StatusServer;

enum ServiceState : std::uint32_t {
  kServiceIdle = 0,
  kServiceJob = 1,
  kServiceCleaning = 2,
  kServiceTestPage = 3,
  kServiceCableTest = 4,
  kServiceAlignment = 5,
};

struct PrinterStatusRecord {
  char16_t friendlyName[257]{};
  char16_t modelName[64]{};
  char16_t portName[128]{};
  std::uint32_t serviceState = kServiceIdle;
  std::uint32_t eventsPending = 0;
  std::uint32_t jobWatch = 0;
  std::uint32_t jobsWatched = 0;
  std::uint8_t pagesExpected = 0;
  std::uint8_t pageCounter = 0;
  DEVSTATE deviceState{};
  std::int32_t alignZ[4]{};
  std::int32_t alignX[4]{};
  std::int32_t alignY[4]{};
  StatusServer* server = nullptr;
  MonHandle* monHandle = nullptr;
  // objbus registrations, 0 when not registered.
  std::uintptr_t activeTask = 0;
  std::uintptr_t activePrintPage = 0;
  std::uintptr_t cancelActiveTasks = 0;
  void* objRegisterObject = nullptr;
  void* objUnregisterObject = nullptr;
  void* objGetValue = nullptr;
  void* objSetValueInt = nullptr;
  void* objSetTrapEventMsg = nullptr;
  void* objClearTrapEvent = nullptr;
};

// States 2 to 5 are service procedures, during which monitoring never stops.
inline bool InServiceProcedure(const PrinterStatusRecord& record) {
  return record.serviceState >= kServiceCleaning && record.serviceState <= kServiceAlignment;
}

// A printer whose alert string index (low byte) is 0x21 to 0x23 cannot be reached.
inline bool Unreachable(std::uint32_t alertCode) {
  std::uint32_t index = alertCode & 0xFF;
  return index >= 0x21 && index <= 0x23;
}

}  // namespace carepanel
