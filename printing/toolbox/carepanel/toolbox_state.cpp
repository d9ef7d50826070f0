// The toolbox process's shared state.
#include "printing/toolbox/carepanel/toolbox_state.h"

#include "printing/printcore/tbox_inst_table.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/ui/alertmon/alertmon.h"

namespace carepanel {

ToolboxState& Toolbox() {
  static ToolboxState state;  // lives as long as the process
  return state;
}

void ResetToolbox() {
  ToolboxState& state = Toolbox();
  state.printers.reset();
  state.instances.reset();
  if (state.monitor != nullptr) MonFreeMonitor(state.monitor);
  state.monitor = nullptr;
  state.settings = ToolboxSettings{};
  state.alertHost = HWND();
}

}  // namespace carepanel
