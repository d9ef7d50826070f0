// Starting a program that a picture is to be handed to: the program started
// from its path, given time to get ready for input, and its main window
// found. The online-service mail client is started the same way.
#pragma once

#include <string>

#include "platform/windows.h"

namespace docscope {

// A program's key in the "COPYTO." sections: its file name without the
// folder and without the extension (from the last "."), blanks turned "_".
std::string CopyToProgramKey(const std::string& program_path);

// Starts `program_path` as a command line, waits until the program is idle
// for input (at most "AppLaunchWaitTime" seconds of [COPYTO.WaitTime] in
// `ini`, default 20), pauses "AppLaunchAddTime" and then the program key's
// milliseconds, and answers the first visible top-level window of the
// thread the start reported; nullptr when the start failed or there is none.
HWND StartProgramWindow(const std::string& program_path, const std::string& ini);

}  // namespace docscope
