// The device window on the root clock: a lost device, its return noticed by
// the reconnect timer and the poll thread, "ConnectType" 2 without polling,
// and the power events.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <thread>

#include "devgate/tests/connection_fixture.h"
#include "foundation/objbus/objbus.h"

namespace devgate::test {
namespace {

constexpr double kClockScale = 50;

class DeviceWindowTest : public ConnectionTest {
 protected:
  void SetUp() override {
    ConnectionTest::SetUp();
    ASSERT_TRUE(DeviceWindow());
    ASSERT_TRUE(lumaro::SetRootClockScale(kClockScale));
  }
  // Unplugs the device of a connected record and waits for the window to
  // take it off line.
  void Unplug() {
    ConnectWithRegistration();
    Script("unplug");
    ASSERT_TRUE(PumpUntil([] { return RecordWord(kRegistrationAt) == 0; }, 10000)) << "the link's loss disconnects";
    EXPECT_EQ(RecordWord(kConnectionStateAt), 0u);
    EXPECT_EQ(InitResult(), 0);
  }
  // Dispatches this thread's messages until the root clock passed `at`.
  static void PumpUntilClock(DWORD at) {
    PumpUntil([&] { return static_cast<LONG>(GetTickCount() - at) >= 0; }, 60000);
  }
};

TEST_F(DeviceWindowTest, ADeviceBackAfterSevenSecondsIsNoticedAtTheFirstOrSecondTick) {
  Unplug();
  const DWORD lost = GetTickCount();
  EXPECT_EQ(WindowState(), kRetrying) << "ConnectType 1: the reconnect timer runs";
  PumpUntilClock(lost + 7000);
  EXPECT_EQ(WindowState(), kRetrying);
  EXPECT_EQ(InitResult(), 0) << "nothing connected while the device is away";
  Script("plug");
  // The window's thread is busy in the initialization from the moment it
  // noticed the device; another thread watches the state meanwhile.
  std::atomic<DWORD> noticed_at{0};
  std::atomic<bool> watching{true};
  std::thread watcher([&] {
    while (watching && WindowState() == kRetrying) std::this_thread::sleep_for(std::chrono::microseconds(200));
    noticed_at = GetTickCount();
  });
  bool connected = PumpUntil([] { return InitResult() != 0; }, 30000);
  watching = false;
  watcher.join();
  ASSERT_TRUE(connected) << "the device is connected again";
  const DWORD noticed = noticed_at - lost;
  // Ticks at 6, 12 and 18 s; the thread started at 6 s checks at 7, 10, 13 s.
  EXPECT_GE(noticed, 7000u);
  EXPECT_LE(noticed, 18000u + 1000u) << "at the second tick after the return at the latest";
  EXPECT_EQ(InitResult(), 1);
  EXPECT_EQ(WindowState(), kConnected);
  EXPECT_EQ(vdiDevOnline(client_), 1);
}

TEST_F(DeviceWindowTest, TheWindowsEndLeavesNoWaitForTheDevicesReturn) {
  Unplug();
  EXPECT_EQ(WindowState(), kRetrying);
  vdiTerminate(kCallerId);
  EXPECT_FALSE(DeviceWindow());
  EXPECT_EQ(WindowState(), kOffline) << "a later connection is not refused as waiting";
}

// The modules answer the window's last disconnection by writing the shared
// objects; a reconnect timer or a reconnection reaching the window meanwhile
// would initialize the device again inside its end.
TEST_F(DeviceWindowTest, TheWindowsEndConnectsNothingWhileTheModulesAnswerTheLoss) {
  ConnectWithRegistration();
  ObjRegistration connect = ObjRegisterObject("DeviceConnect", 12345);
  ObjSetValueInt(connect, 1, HWND());
  const std::size_t reads = lumaro::device::SimTranscriptLines("deviceid").size();
  vdiTerminate(kCallerId);
  EXPECT_FALSE(DeviceWindow());
  EXPECT_EQ(RecordWord(kRegistrationAt), 0u) << "no initialization ran inside the window's end";
  EXPECT_EQ(lumaro::device::SimTranscriptLines("deviceid").size(), reads) << "the device was not looked for";
  EXPECT_EQ(WindowState(), kOffline);
  WORD type = 0;
  LONG value = 0;
  EXPECT_GE(ObjGetValue(connect, &type, &value, sizeof value), 0);
  EXPECT_EQ(value, 2) << "the UI manager's disconnection stands";
  ObjUnregisterObject(connect);
}

TEST_F(DeviceWindowTest, WithConnectTypeTwoALostDeviceIsNotPolledFor) {
  SetRecordWord(kConnectTypeAt, 2);
  Unplug();
  const DWORD lost = GetTickCount();
  EXPECT_EQ(WindowState(), kOffline);
  Script("plug");
  const std::size_t reads = lumaro::device::SimTranscriptLines("deviceid").size();
  PumpUntilClock(lost + 20000);
  EXPECT_EQ(WindowState(), kOffline);
  EXPECT_EQ(InitResult(), 0);
  EXPECT_EQ(lumaro::device::SimTranscriptLines("deviceid").size(), reads) << "no device-ID reads: no polling";
  EXPECT_NE(vdiDevReconnect(client_), kVdiOffline) << "until a client asks";
  EXPECT_NE(InitResult(), 0);
}

TEST_F(DeviceWindowTest, ASuspendDisconnectsAndAResumeReconnectsAtOnce) {
  ConnectWithRegistration();
  SendMessage(HWND_BROADCAST, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_EQ(WindowState(), kSuspended) << "a suspended device is not polled for";
  EXPECT_EQ(RecordWord(kRegistrationAt), 0u);
  EXPECT_EQ(InitResult(), 0);
  SendMessage(HWND_BROADCAST, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
  EXPECT_NE(InitResult(), 0) << "the resume connected the device before it returned";
  EXPECT_NE(WindowState(), kRetrying);
}

TEST_F(DeviceWindowTest, TheWindowIgnoresCloseAndTheChannelsOwnNotifications) {
  HWND window = DeviceWindow();
  SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window));
  ConnectWithRegistration();
  SendMessage(window, 1134, 0, 256);
  SendMessage(window, 1134, 0, 257);
  EXPECT_NE(RecordWord(kRegistrationAt), 0u);
  SendMessage(window, 1134, 0, 259);
  EXPECT_EQ(RecordWord(kRegistrationAt), 0u) << "259: the link is lost";
}

}  // namespace
}  // namespace devgate::test

namespace devgate::test {
namespace {

// The diagnostic view, shown as a developer opens it: its first lines carry
// ink on the button-face background.
TEST_F(ConnectionTest, TheDiagnosticViewDrawsItsLines) {
  HWND window = DeviceWindow();
  ASSERT_TRUE(window);
  SetRecordWord(454, 0x5);  // channels 0 and 2 in use
  ShowWindow(window, SW_SHOWNOACTIVATE);
  SendMessage(window, WM_RBUTTONDBLCLK, 0, 0);
  UpdateWindow(window);
  const std::string png = root_.HostPath("C:\\diagnostics.png");
  ASSERT_TRUE(lumaro::paint::WriteWindowPng(window, png));
  if (const char* keep = std::getenv("LUMARO_KEEP_PNG")) std::filesystem::copy_file(png, keep,
      std::filesystem::copy_options::overwrite_existing);
  HDC dc = GetDC(window);
  int inked = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 150; ++x)
      if (GetPixel(dc, x, y) == RGB(0, 0, 0)) ++inked;
  ReleaseDC(window, dc);
  EXPECT_GT(inked, 50) << "the first two lines are drawn";
  ShowWindow(window, SW_HIDE);
}

}  // namespace
}  // namespace devgate::test
