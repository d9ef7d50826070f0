// Starting the device manager program ("devwatch"): before every client
// registration the library makes sure one runs, starting it hidden with
// "<program> /H /P<port>" and waiting until it has called vdiInitialize.
#pragma once

#include <string>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr char kManagerClass[] = "devwatch";
inline constexpr char kManagerModuleKey[] = "HiddenExe";

// Starts the manager program of the product INI's key "HiddenExe" when none
// runs; a failure shows its message box and is not passed on.
void EnsureManagerRunning(DWORD port);

// VdiStartManager: 0 once the manager program has initialised the library;
// -263 when it cannot be started (-262 when memory is short), -264 when it
// did not initialise in time, each shown in a message box.
VdiError VdiStartManager(const std::string& program, const char* window_class, DWORD port);

// The manager program's command line: the program path quoted, so that a
// path with blanks names the program, then " /H /P" and the port.
std::string ManagerCommandLine(const std::string& program, DWORD port);

}  // namespace devgate
