// What the service program's windows share: the module their strings and
// dialogs come from, texts with the product's $macros$ expanded, and the
// one device connection of the run.
#pragma once

#include <string>

#include "platform/windows.h"
#include "props/deviceio/device_io.h"

namespace maintpanel {

HMODULE ResourceModule();
void SetResourceModule(HMODULE module);
// String `id` of the resource module, its $macros$ expanded.
std::string LoadText(UINT id);
// The texts of a dialog's labels and buttons, and its title, expanded.
void ExpandDialogTexts(HWND dialog);

// The run's device connection (none before the start made it).
CDeviceIO* DeviceIO();
void SetDeviceIO(CDeviceIO* device);

}  // namespace maintpanel
