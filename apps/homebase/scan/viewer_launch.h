// Starting the viewer through the device manager program's launch command:
// "open" the product INI's [Winexec] "docscope" with " -s" (or " -e")
// " -h <this window> -m <message>", shown without activation, four attempts.
#pragma once

#include <string>

#include "platform/windows.h"

namespace homebase {

enum class ViewerMode { kScan, kEmail };

// The viewer's program, read with macro expansion; empty when there is
// none or when it is longer than the launch record's 280 characters (a cut
// path would name another program).
std::string ViewerProgram();

// True when the device manager program took the launch; the viewer
// reports its window to `self` with `ready_message`.
bool LaunchViewer(HWND self, ViewerMode mode, UINT ready_message);

}  // namespace homebase
