// The program's texts, with their macros expanded, from the resource
// module in force, and the suite message box it shows them in.
#pragma once

#include <string>

#include "platform/windows.h"

namespace faxjournal {

std::string LoadText(UINT id);
// A one-button suite message box of code `code` (severity, help link) with
// text `text_id` and caption `caption_id`; the button pressed.
int ShowLogBox(HWND owner, DWORD code, DWORD device, UINT text_id, UINT caption_id);

}  // namespace faxjournal
