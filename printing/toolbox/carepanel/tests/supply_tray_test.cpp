// The task-tray program, another process, hears whether a pen is low.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/testing/child_process.h"
#include "printing/toolbox/carepanel/supply_alert_state.h"
#include "printing/toolbox/carepanel/tests/status_server_fixture.h"

namespace carepanel {
namespace {

DEVSTATE Levels(std::uint8_t cyan) {
  DEVSTATE state{};
  state.inkLevel[0] = state.inkLevel[2] = state.inkLevel[3] = 100;
  state.inkLevel[1] = cyan;
  return state;
}

TEST_F(StatusServerTest, TheTrayWindowOfAnotherProcessHearsLowThenNotLowWithTheModel) {
  MakeServer();
  ASSERT_TRUE(server_->StartMonitoring(page_, kBase));
  Pump();
  SupplyAlertState* low = server_->Alert(0);
  ASSERT_NE(low, nullptr);
  const std::string marker = root_.path() + "/tray";
  lumaro::test::ChildProcess tray(TOOLBOX_PEER, {"tray", marker, "2"});
  for (int i = 0; i < 2000 && access(marker.c_str(), F_OK) != 0; ++i) usleep(10000);
  low->Check(Levels(25), false);
  low->Check(Levels(90), false);
  auto result = tray.Wait(30000);
  ASSERT_TRUE(result && result->exited);
  EXPECT_EQ(result->exit_code, 0);
  EXPECT_EQ(result->out, "1046 37\n1047 37\n");
}

}  // namespace
}  // namespace carepanel
