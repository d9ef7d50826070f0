// Unloading the library while its poll thread is inside a slow device-ID
// read: the thread comes back to a state of its own, and the process goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "devgate/tests/connection_fixture.h"
#include "platform/device/sim_control.h"
#include "platform/testing/child_process.h"

namespace devgate::test {
namespace {

using UnloadTest = DevgateTest;

TEST_F(UnloadTest, UnloadingTheLibraryUnderItsPollThreadDoesNotCrash) {
  WriteProductIni(kProductIdentity);
  InstallModel();
  // The initialization's data files: without them it stops at a box, which
  // no one in the probe answers.
  WriteConnectionDataFiles([this](const std::string& path, const std::string& text) { WriteRootFile(path, text); });
  // Fast enough to keep the test short, slow enough that a loaded machine
  // stretching the library's leaving still shows it inside the stop's bound.
  ASSERT_TRUE(lumaro::SetRootClockScale(4));
  ASSERT_TRUE(lumaro::device::SimControl("delay id 1900").ok);
  lumaro::test::ChildProcess probe(DEVGATE_UNLOAD_PROBE, {});
  // The library leaves once the thread's read has reached the device (the
  // start's read is the first), however long the thread took to get there.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (lumaro::device::SimTranscriptLines("deviceid port=0").size() < 2 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  WriteRootFile("C:\\unload.now", "");
  std::optional<lumaro::test::ChildResult> result = probe.Wait(60000);
  ASSERT_TRUE(result.has_value()) << "the probe ended";
  EXPECT_TRUE(result->exited) << "killed by signal " << result->signal << "\n" << result->err;
  EXPECT_EQ(result->exit_code, 0) << result->err;
  EXPECT_GE(lumaro::device::SimTranscriptLines("deviceid port=0").size(), 2u) << "the start's read and the thread's";
}

}  // namespace
}  // namespace devgate::test
