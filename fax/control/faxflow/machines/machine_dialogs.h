// What the machines' dialogs share: the module holding their templates and
// the expansion of the macros in their texts.
#pragma once

#include "fax/control/faxflow/resource_ids.h"
#include "platform/windows.h"

namespace faxflow {

inline constexpr int kIdContinue = kCtlContinue;
inline constexpr int kIdBlockedNumber = kCtlBlockedNumber;

// The module whose resources hold the templates (null: the program's).
void SetMachinesResourceModule(HMODULE module);
HMODULE MachinesResourceModule();
// Expands "$name$" in the dialog's texts through widgetlib's
// ExpandWindowTextMacros, bound by name in "widgetlib.dll" (the fax
// control library links no widgetlib); the texts stay as they are without it.
void ExpandDialogMacros(HWND dialog);

}  // namespace faxflow
