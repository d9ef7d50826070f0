// Starting a program that a picture is to be handed to: the program started
// from its path, given time to get ready for input, its main window found
// (through a launcher it starts, past a start-up dialog, after a splash
// window), and the "COPYTO.Browse" rules that say what to wait for. The
// online-service mail client is started the same way.
#pragma once

#include <string>

#include "platform/windows.h"

namespace docscope {

// A program's key in the "COPYTO." sections: its file name without the
// folder and without the extension (from the last "."), blanks turned "_".
std::string CopyToProgramKey(const std::string& program_path);

// Starts `command_line` (no handles inherited, default start-up
// information); false when it did not start.
bool StartCommandLine(const std::string& command_line, PROCESS_INFORMATION& started);

// Starts `program_path` as a command line and answers its main window, or
// nullptr. With `ini`'s [COPYTO.WaitTime] and [COPYTO.Browse]:
//  - waits until the program is idle for input (at most "AppLaunchWaitTime"
//    seconds, default 20), pauses "AppLaunchAddTime" and then the program
//    key's milliseconds;
//  - none when the system cannot name the program behind a window;
//  - the first visible top-level window of the thread the start reported,
//    else (where the kernel offers Toolhelp) of the first process the new
//    one started, a launcher's real program, once that is idle;
//  - a disabled window (a start-up dialog is up) gets Esc through keyhook;
//    still disabled, none;
//  - the program key's "COPYTO.Browse" rule is waited out.
HWND StartProgramWindow(const std::string& program_path, const std::string& ini);

// A "COPYTO.Browse" value: "class,kind,visible,appear,tries". Missing
// fields read 0; the class is cut at 79 characters and the other four at
// 3 (so at most 999 tries); a field that is not a number reads 0.
struct BrowseRule {
  std::string window_class;
  int kind = 0;          // 0 top-level, 1 direct child of the main window, else anywhere below it
  bool visible_only = false;
  bool wait_appear = false;  // else wait until it is gone
  int tries = 0;             // of 100 ms each
};
BrowseRule ParseBrowseRule(const std::string& value);

// Waits by `rule` after `main_window` started: until the window appears or
// goes, at most `tries` pauses of 100 ms with the pending messages
// dispatched, or until WM_QUIT came (posted again for the outer loop).
void WaitByBrowseRule(const BrowseRule& rule, HWND main_window);

// Dispatches every pending message; false when WM_QUIT came, which is posted
// again so that the outer loop ends too.
bool DispatchPendingMessages();

}  // namespace docscope
