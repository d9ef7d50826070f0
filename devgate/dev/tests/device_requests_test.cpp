// The device's own requests through the device window: a report that object
// 167 became 2 reaches the main program as a scan to the viewer, and the
// device gets 3 back.
#include <gtest/gtest.h>

#include "devgate/tests/connection_fixture.h"
#include "devgate/tests/start_window_standin.h"
#include "platform/testing/child_process.h"

namespace devgate::test {
namespace {

// Object 167, the device's request for a scan to the viewer.
constexpr const char* kViewerScanOid = "1.2.2.1.33";
constexpr BYTE kViewerScanIdentifier[] = {1, 2, 2, 1, 33};

class DeviceRequestsTest : public ConnectionTest {};

TEST_F(DeviceRequestsTest, TheDevicesViewerScanRequestReachesTheMainProgramAndIsAnswered) {
  lumaro::test::ChildProcess standin(DEVGATE_START_WINDOW_STANDIN, {});
  ASSERT_TRUE(PumpUntil([] { return FindWindow(kStartWindowClass, kStartWindowTitle) != nullptr; }));
  ASSERT_TRUE(PumpUntil([] { return DeviceWindow() != nullptr; }));
  DWORD registration = ConnectWithRegistration();
  // The initialization may have asked for its reports already.
  PMLEnableNotification(registration, kViewerScanIdentifier, sizeof kViewerScanIdentifier, 167);
  Script(std::string("set ") + kViewerScanOid + " 2");
  ASSERT_TRUE(PumpUntil([] { return !StartWindowMessages().empty(); })) << "the main program was told";
  EXPECT_EQ(StartWindowMessages()[0].msg, 3037u);
  ASSERT_TRUE(PumpUntil([] { return Script(std::string("get ") + kViewerScanOid) == "3"; }))
      << "the device hears the request was taken";
}

}  // namespace
}  // namespace devgate::test
