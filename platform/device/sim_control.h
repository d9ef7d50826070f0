// The control side of the root's simulated device, for tests and scripts:
// one command at a time (the device's scripting commands, README.md), the
// transcript of what the PC did, and stopping the device. Starts the device
// when it does not run.
#pragma once

#include <string>
#include <vector>

namespace lumaro::device {

struct ControlReply {
  bool ok = false;    // the device ran the command
  std::string text;   // its answer, or why it refused the command
};

ControlReply SimControl(const std::string& command);

// The transcript's lines so far (read from its file; the device need not run).
std::vector<std::string> SimTranscript();
// The lines that contain `part`.
std::vector<std::string> SimTranscriptLines(const std::string& part);

// Asks the device to end (it keeps its state) and waits until it has.
void StopSimDevice();

}  // namespace lumaro::device
