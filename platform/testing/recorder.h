// The recording program: the harness's helper staged in every test root's
// program directory as "lumrec.exe" (and wherever a test stages it again),
// which records how it was started (its argv, raw command line and working
// directory) and ends at once. The shell's default address and help-file
// programs are this program, so tests see what was opened.
#pragma once

#include <string>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/kernel/launch_log.h"

namespace lumaro::test {

class TestRoot;

// Host path of the recorder log of the current root.
inline std::string RecorderLogPath() { return SystemRootDirectory() + "/recorder-log"; }
// The runs recorded so far, oldest first: call "Recorded", program as argv[0],
// arguments the whole argv, directory and command line as the program saw them.
std::vector<LaunchRecord> RecordedRuns();
// Waits (at most timeout_ms of real time) until `count` runs are recorded,
// for programs started without waiting; answers what is there by then.
std::vector<LaunchRecord> WaitForRecordedRuns(std::size_t count, int timeout_ms = 10000);
// Puts the recording program at a Windows path of the root as well.
bool StageRecorder(const TestRoot& root, const std::string& windows_path);

}  // namespace lumaro::test
