// The simulated device between real processes: one device per root, started
// on demand; processes share its channels and registrations; unplugging it,
// killing it and killing a client of it.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/sim_link.h"
#include "platform/device/tests/device_fixture.h"

namespace lumaro::device::test {
namespace {

using DeviceProcessTest = DeviceTest;

const BYTE kCountry[] = {1, 3, 7, 1, 9};

// Returns the number after "pid=" in the status text, or 0 when the text has none. A caller must
// rule out 0 before signalling, because kill with pid 0 reaches the whole process group of the
// test.
pid_t DevicePid() {
  std::string status = SimControl("status").text;
  std::size_t at = status.find("pid=");
  return at == std::string::npos ? 0 : static_cast<pid_t>(std::atoi(status.c_str() + at + 4));
}

TEST_F(DeviceProcessTest, ProcessesStartingAtOnceShareOneDevice) {
  std::vector<std::unique_ptr<Peer>> peers;
  for (int i = 0; i < 3; ++i) peers.push_back(std::make_unique<Peer>("peer" + std::to_string(i)));
  std::vector<std::thread> starters;
  // Sized before the threads start, so each thread writes an element of its own and the vector
  // never moves under them. The elements are read only after the joins.
  std::vector<LRESULT> registrations(peers.size());
  for (std::size_t i = 0; i < peers.size(); ++i)
    starters.emplace_back([&, i] { registrations[i] = peers[i]->Run("register"); });
  // This thread pumps: the peers' sends wait on it.
  user::PumpMessagesUntil([&] { return false; }, 200);
  for (std::thread& t : starters) t.join();
  for (LRESULT r : registrations) EXPECT_GT(r, 0);
  EXPECT_EQ(SimTranscriptLines(" start port=").size(), 1u) << "one device for the root";
  // A registration is a number of the device, good in every process.
  DWORD theirs = static_cast<DWORD>(registrations[0]);
  BYTE value[4] = {};
  EXPECT_EQ(PMLGetObjectValue(theirs, kCountry, sizeof kCountry, value, 4, nullptr, nullptr), 4);
  DWORD mine = Register();
  // The other direction: a peer reads through a registration made here. The peer answers the
  // number itself, or a negative code, so 15 shows both that the call worked and what the object
  // holds.
  EXPECT_EQ(peers[1]->Run("get " + std::to_string(mine) + " 1.3.7.1.9"), 15);
}

TEST_F(DeviceProcessTest, UnpluggingTellsEveryRegistrationAndEveryWatchedChannel) {
  Peer peer("watcher");
  Recorder recorder;
  ASSERT_GT(peer.Run("register"), 0);
  ASSERT_GT(peer.Run("open 6"), 0);
  DWORD reg = Register(recorder.hwnd());
  DWORD watched = Open(9, recorder.hwnd());
  // Opened without a window on purpose: its loss must post nothing, which keeps the count of
  // kMlcClosed at 1 below.
  DWORD quiet = Open(6);
  Script("unplug");
  EXPECT_TRUE(recorder.WaitFor(kObjectMessage, kPmlLinkLost));
  EXPECT_TRUE(recorder.WaitFor(kChannelMessage, kMlcClosed));
  EXPECT_TRUE(peer.WaitFor(kObjectMessage, kPmlLinkLost));
  EXPECT_TRUE(peer.WaitFor(kChannelMessage, kMlcClosed));
  EXPECT_EQ(recorder.Count(kChannelMessage, kMlcClosed), 1) << "only the channel opened with a window";
  BYTE value[4];
  EXPECT_EQ(PMLGetObjectValue(reg, kCountry, sizeof kCountry, value, 4, nullptr, nullptr), kPmlLinkDisconnect);
  // The handle outlives the link. A write on it reports the link failure rather than a bad handle,
  // and closing a channel still succeeds while the device is unplugged.
  EXPECT_EQ(MLCWrite(quiet, "x", 1, 1, 100), kMlcLinkFailure);
  EXPECT_EQ(MLCCloseChannel(watched), 0);
  Script("plug");
  EXPECT_GT(Register(), 0u) << "a new registration after the device came back";
}

TEST_F(DeviceProcessTest, AKilledDeviceIsMournedInEveryProcessAndStartsAgainWithItsState) {
  Peer peer("mourner");
  Recorder recorder;
  ASSERT_GT(peer.Run("register"), 0);
  ASSERT_GT(peer.Run("open 6"), 0);
  Register(recorder.hwnd());
  Open(6, recorder.hwnd());
  Script("put 1.3.7.1.9 42");
  // Taken before the kill, both as the target and to compare with the pid of the device that
  // starts later.
  pid_t device = DevicePid();
  ASSERT_GT(device, 0);
  // SIGKILL cannot be caught, so the device has no chance to announce its end; the messages
  // awaited below must come about without its help.
  ASSERT_EQ(kill(device, SIGKILL), 0);
  EXPECT_TRUE(recorder.WaitFor(kObjectMessage, kPmlLinkLost));
  EXPECT_TRUE(recorder.WaitFor(kChannelMessage, kMlcClosed));
  EXPECT_TRUE(peer.WaitFor(kObjectMessage, kPmlLinkLost));
  EXPECT_TRUE(peer.WaitFor(kChannelMessage, kMlcClosed));
  // The next call starts the device again, with what it held.
  DWORD reg = Register();
  ASSERT_NE(reg, 0u);
  EXPECT_NE(DevicePid(), device);
  BYTE value[4] = {};
  EXPECT_EQ(PMLGetObjectValue(reg, kCountry, sizeof kCountry, value, 4, nullptr, nullptr), 4);
  EXPECT_EQ(value[0], 42);
}

TEST_F(DeviceProcessTest, AKilledClientLeavesNothingOpen) {
  auto peer = std::make_unique<Peer>("doomed");
  // Both numbers are kept here because they are tried again from this process once their owner is
  // dead.
  LRESULT handle = peer->Run("open 6");
  LRESULT reg = peer->Run("register");
  ASSERT_GT(handle, 0);
  ASSERT_GT(reg, 0);
  peer->child().Kill();
  peer.reset();
  // The cleanup runs in the device, some time after the peer dies. Waiting for its transcript line
  // keeps the checks below from running ahead of it.
  ASSERT_TRUE(user::PumpMessagesUntil(
      [&] { return !SimTranscriptLines("registration=" + std::to_string(reg) + " (its process ended)").empty(); },
      20000));
  EXPECT_EQ(MLCWrite(static_cast<DWORD>(handle), "x", 1, 0, 0), kMlcBadHandle);
  BYTE value[4];
  EXPECT_EQ(PMLGetObjectValue(static_cast<DWORD>(reg), kCountry, sizeof kCountry, value, 4, nullptr, nullptr),
            kPmlBadArguments);
}

TEST_F(DeviceProcessTest, AJobWhoseChannelClosedWithItsProcessIsGivenUp) {
  static constexpr BYTE kScanStart[] = {1, 2, 2, 1, 12};
  // Reads the low 16 bits, low byte first. The result of the call is not checked, but the buffer
  // starts zeroed, so a read that stores nothing gives 0, which matches neither state expected
  // below (3 or 1).
  auto number = [](DWORD reg) {
    BYTE value[4] = {};
    PMLGetObjectValue(reg, kScanStart, sizeof kScanStart, value, 4, nullptr, nullptr);
    return value[0] | (value[1] << 8);
  };
  DWORD reg = Register();
  BYTE type = 0, value[4] = {};
  // This first read also fetches the object's type, which both sets below pass back.
  ASSERT_EQ(PMLGetObjectValue(reg, kScanStart, sizeof kScanStart, value, 4, &type, nullptr), 4);
  Script("job pages 2");
  // The value 2, low byte first. The object does not keep it: once the job has started it reads 3.
  const BYTE start[4] = {2, 0, 0, 0};
  DWORD reply_length = 0;
  ASSERT_GE(PMLSetObjectValue(reg, kScanStart, sizeof kScanStart, start, type, 4, nullptr, 0, &reply_length), 0);
  EXPECT_EQ(number(reg), 3) << "data may flow";
  // Only the channel belongs to the peer; the registration that started the job stays in this
  // process. The job is therefore given up because its channel closed, not because a registration
  // ended.
  auto peer = std::make_unique<Peer>("scanner");
  ASSERT_GT(peer->Run("open 4"), 0) << "the job's channel, in the scanning process";
  peer->child().Kill();
  peer.reset();
  ASSERT_TRUE(user::PumpMessagesUntil([] { return !SimTranscriptLines("job abandoned").empty(); }, 20000));
  EXPECT_EQ(number(reg), 1) << "the device is idle again";
  ASSERT_GE(PMLSetObjectValue(reg, kScanStart, sizeof kScanStart, start, type, 4, nullptr, 0, &reply_length), 0);
  EXPECT_EQ(number(reg), 3) << "the next start begins a job of its own";
  PMLUnRegister(reg);
}

TEST_F(DeviceProcessTest, TheDeviceKeepsItsStateUntilReset) {
  Script("put 1.3.7.1.9 77");
  Script("param 12 34");
  Script("fault write 6 -7 always");
  // The next Script call finds no device running and starts one, so the value, the parameter and
  // the write fault seen below have all survived the stop.
  StopSimDevice();
  EXPECT_EQ(Script("get 1.3.7.1.9"), "77");
  EXPECT_EQ(Script("param 12"), "34");
  DWORD h = Open(6);
  EXPECT_EQ(MLCWrite(h, "x", 1, 1, 100), -7);
  // The configuration is what a reset brings back.
  {
    // The inner block closes the stream, which writes the file out before the reset reads it.
    std::ofstream config(DeviceDirectory() + "/config.txt");
    config << "# a device that answers on the second port\nport 1\nput 1.3.7.1.9 44\n";
  }
  Script("reset");
  EXPECT_EQ(Script("get 1.3.7.1.9"), "44");
  // The configuration names no parameter 12, so the 34 stored earlier is gone, while object
  // 1.3.7.1.9 takes the configured 44.
  EXPECT_EQ(Script("param 12"), "0");
  char id[256];
  // "port 1" in the configuration moved the device: port 0 now yields an empty identification and
  // port 1 a real one.
  EXPECT_EQ(MLCGetDeviceId(0, id, sizeof id), 0);
  EXPECT_GT(MLCGetDeviceId(1, id, sizeof id), 0);
}

}  // namespace
}  // namespace lumaro::device::test
