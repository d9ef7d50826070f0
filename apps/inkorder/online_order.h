// The online order: the supplies page opened in the default web browser or
// in the online service's client, a failure told in a plain box.
#pragma once

#include <string>

#include "platform/windows.h"

namespace inkorder {

// Opens `address` with the shell's "Open" verb; false when the shell
// answers 32 or less (its error codes).
bool OpenInBrowser(HWND owner, const std::string& address);
// Starts "<folder>\aol.exe" with "-u<address>" in `folder`, the program's
// path quoted so that a folder with blanks starts it whole.
bool OpenInOnlineService(const std::string& folder, const std::string& address);
// The plain box of a failed way: an empty text under the title string
// `title_id` of `module` with the address in place of its "%s".
void ShowOrderFailure(HWND owner, HINSTANCE module, int title_id, const std::string& address);

}  // namespace inkorder
