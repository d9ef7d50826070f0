// The uninstall log, S\qxuninstal05.txt: every step is a line of it, and it
// is all the library reports.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace cleanaway {

// S + "\qxuninstal05.txt".
std::string LogPath();
// Appends the text and "\r\n"; a line that cannot be written is dropped.
void WriteUninstLog(const std::string& text);
// "<text> - (0x%02x)" with the Windows error code.
void WriteUninstError(const std::string& text, DWORD error);
// printf into a string, for the log's formats.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace cleanaway
