// What the cable test's tests share: a root of the test's own with its
// simulated device (started on the first call), its scripting commands and
// transcript.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/sim_control.h"
#include "platform/dialog/dialog.h"
#include "platform/testing/test_root.h"

namespace cablecheck::test {

class CableTestBase : public lumaro::test::RootedTest {
 protected:
  void TearDown() override { lumaro::dialog::ClearModalResponder(); }
  static std::string Script(const std::string& command) {
    lumaro::device::ControlReply reply = lumaro::device::SimControl(command);
    EXPECT_TRUE(reply.ok) << command << ": " << reply.text;
    return reply.text;
  }
  // The transcript's loopback "write" or "read" lines, each from its verb on.
  static std::vector<std::string> Moves(const std::string& verb) {
    std::vector<std::string> out;
    for (const std::string& line : lumaro::device::SimTranscriptLines(" " + verb + " handle=")) {
      std::size_t at = line.find(" " + verb + " handle=");
      if (line.find(" channel=6") != std::string::npos) out.push_back(line.substr(at + 1));
    }
    return out;
  }
};

}  // namespace cablecheck::test
