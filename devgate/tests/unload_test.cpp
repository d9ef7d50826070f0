// Unloading the library while its poll thread is inside a slow device-ID
// read: the thread comes back to a state of its own, and the process goes on.
#include <gtest/gtest.h>

#include "devgate/tests/connection_fixture.h"
#include "platform/device/sim_control.h"
#include "platform/testing/child_process.h"

namespace devgate::test {
namespace {

using UnloadTest = DevgateTest;

TEST_F(UnloadTest, UnloadingTheLibraryUnderItsPollThreadDoesNotCrash) {
  WriteProductIni(kProductIdentity);
  InstallModel();
  ASSERT_TRUE(lumaro::SetRootClockScale(10));
  ASSERT_TRUE(lumaro::device::SimControl("delay id 1900").ok);
  lumaro::test::ChildProcess probe(DEVGATE_UNLOAD_PROBE, {});
  std::optional<lumaro::test::ChildResult> result = probe.Wait(60000);
  ASSERT_TRUE(result.has_value()) << "the probe ended";
  EXPECT_TRUE(result->exited) << "killed by signal " << result->signal << "\n" << result->err;
  EXPECT_EQ(result->exit_code, 0) << result->err;
  EXPECT_GE(lumaro::device::SimTranscriptLines("deviceid port=0").size(), 2u) << "the start's read and the thread's";
}

}  // namespace
}  // namespace devgate::test
