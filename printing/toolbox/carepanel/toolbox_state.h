// What one toolbox process shares between its application, sheet and pages:
// the settings block, the status monitor handle, the instance table, the
// printer list and the status monitor's alert host. It lives as long as the
// process.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/handles.h"

class TboxInstTable;
struct MonHandle;

namespace carepanel {

class PrinterList;
struct ModelResourceRecord;

enum StartedMinimized : std::uint16_t { kShownNormal = 0, kShownMinimized = 1, kShownHidden = 2 };

struct ToolboxSettings {
  std::uint16_t startedMinimized = kShownNormal;
  std::uint32_t defaultStart = 0;
  std::uint16_t model = 0;  // the printer model of every alert
  std::uint16_t actvonpage = 1;
  std::uint16_t trapfailok = 1;
  std::uint16_t tracelevel = 0;
  const ModelResourceRecord* modelRecord = nullptr;
};

struct ToolboxState {
  ToolboxSettings settings;
  MonHandle* monitor = nullptr;
  std::unique_ptr<TboxInstTable> instances;
  std::unique_ptr<PrinterList> printers;
  HWND alertHost;
};

// The process's one state.
ToolboxState& Toolbox();
// Clears the state (the table and list deleted, the monitor handle released).
void ResetToolbox();

}  // namespace carepanel
