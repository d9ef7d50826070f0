// What goes into the Copy To list: the program behind a window, the
// programs the settings name, and the short form every listed path takes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace docscope {

// Whether the system can name the program behind a window: on Windows 9x
// and NT 5 or later when the kernel offers the Toolhelp functions, always
// on NT before 5 (through the process status library), never elsewhere.
bool CanIdentifyWindowPrograms();

// The program file (short form) of the process that owns `window`; empty
// when it cannot be found.
std::string ProgramOfWindow(HWND window);
std::string ProgramOfProcess(DWORD process_id);

// The short (8.3) form of a path, or the path itself when it has none.
std::string ShortFormOf(const std::string& path);

// A [COPYTO.Include] value as a program file: ".EXE" appended to a value
// without a ".", then the file itself or else the default value of its App
// Paths key, when either names an existing file. A value with no room for
// ".EXE" in a 260-byte path (256 characters or more) finds nothing.
std::optional<std::string> ResolveIncludedProgram(const std::string& value);

// The values of [COPYTO.Include] in the INI's order, as far as the key
// names fit in 256 bytes, each read to at most 259 characters.
std::vector<std::string> IncludedProgramValues(const std::string& ini);

// The visible top-level windows without a parent that have a title (up to
// 127 characters), in the system's order.
struct TitledWindow {
  HWND window;
  std::string title;
};
std::vector<TitledWindow> ListedTopLevelWindows();
// The title of one such window; empty when it is hidden, has a parent or
// has no title.
std::string ListedWindowTitle(HWND window);

}  // namespace docscope
