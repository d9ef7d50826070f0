// UTF-16 text of the wide spooler calls and the 8-bit text of the registry.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace lumaro::print {

// Characters above 0xFF become '?' (the registry keeps the system code page).
std::string Narrow(LPCWSTR text);
std::u16string Widen(const std::string& text);

}  // namespace lumaro::print
