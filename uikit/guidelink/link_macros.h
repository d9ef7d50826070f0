// The link service's macros: the product's directories and language from
// the registry's environment values, the system's directories, the current
// device and link, today's date and time, the user, the processor and the
// memory; then the general ones (global strings, environment values).
#pragma once

#include <string>

#include "platform/windows.h"

namespace guidelink {

// The device and link of the process's last link call; every call
// overwrites them.
void SetCurrentLink(DWORD link_id, DWORD device_id);
DWORD CurrentLinkID();
DWORD CurrentDeviceID();

// A registry environment value of the product (section 17), its macros
// expanded when asked; empty when missing.
std::string EnvironmentValue(const char* name, bool expand_macros);

// A macro's value (names compared without regard to case); empty for none.
std::string LinkMacroValue(const std::string& name);

}  // namespace guidelink
