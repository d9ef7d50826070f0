// The first run's setup wizard: the program of a "Winexec" key of the
// product INI, started with no arguments and waited for.
#pragma once

namespace homebase {

// Starts the program and waits without a time limit until it ends; false
// when the key names no program or it could not be started.
bool RunProgramOfKeyAndWait(const char* key);

}  // namespace homebase
