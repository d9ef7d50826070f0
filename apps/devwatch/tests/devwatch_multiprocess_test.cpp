// The device manager program between real processes: started hidden by the
// first registration, ended after the last client or by the suite's
// shutdown, replaced after it was killed, and serving the scheduler.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "devgate/tests/client_peer.h"
#include "devgate/tests/devgate_fixture.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/byte_order.h"
#include "platform/testing/child_process.h"
#include "platform/user/modal_loop.h"

namespace {

using devgate::test::ClientPeer;
using devgate::test::GlobalBlockView;
using devgate::test::kCallerIdAt;
using devgate::test::kClientCountAt;
using devgate::test::kManagerWindowAt;

constexpr char kManagerLine[] = "\"C:\\Program Files\\Lumaro\\devwatch.exe\" /H /P0";

class DevwatchTest : public devgate::test::DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    WriteProductIni("[Module File Names]\nHiddenExe=devwatch.exe,,C:\\Program Files\\Lumaro\n"
                    "[VDI Settings]\nTimeQuantum=1\n");
    lumaro::SetRootClockScale(20);
  }
  static HWND Manager() { return FindWindow("devwatch", nullptr); }
  static DWORD ProcessOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
  }
  static bool Until(const std::function<bool()>& done) { return lumaro::user::PumpMessagesUntil(done, 30000); }
  // Lets `seconds` of the root clock pass while this process serves its messages.
  static void Pass(int seconds) {
    std::uint64_t end = lumaro::RootClockMilliseconds() + static_cast<std::uint64_t>(seconds) * 1000;
    lumaro::user::PumpMessagesUntil([&] { return lumaro::RootClockMilliseconds() >= end; }, 30000);
  }
  static int ManagerStarts() {
    int n = 0;
    for (const auto& r : lumaro::LaunchLog())
      if (r.call == "WinExec" && r.command_line == kManagerLine) ++n;
    return n;
  }
};

TEST_F(DevwatchTest, TheFirstRegistrationStartsTheManagerWhichEndsAfterTheLastClient) {
  VdiClient client = vdiRegisterClient("first", 0);
  ASSERT_NE(client, 0u);
  HWND manager = Manager();
  ASSERT_TRUE(manager) << "the registration returns once the manager has initialised the library";
  auto block = GlobalBlockView();
  EXPECT_EQ(HWND::FromValue(block->Word(kManagerWindowAt)), manager);
  EXPECT_NE(block->Word(kCallerIdAt), 0u);
  EXPECT_EQ(block->Word(kClientCountAt), 1u);
  EXPECT_EQ(ManagerStarts(), 1);
  EXPECT_FALSE(IsWindowVisible(manager)) << "started hidden";
  char title[64];
  GetWindowText(manager, title, sizeof title);
  EXPECT_STREQ(title, "devwatch - (untitled)");

  DWORD pid = ProcessOf(manager);
  EXPECT_EQ(vdiUnregisterClient(client), 0);
  EXPECT_TRUE(Until([&] { return !IsWindow(manager); })) << "one tick of the shutdown delay after the last client";
  EXPECT_TRUE(Until([&] { return kill(static_cast<pid_t>(pid), 0) != 0; })) << "and the program ends";
  EXPECT_EQ(block->Word(kCallerIdAt), 0u) << "it terminated the library";
  EXPECT_EQ(block->Word(kManagerWindowAt), 0u);
}

TEST_F(DevwatchTest, ClientsOfTwoProcessesKeepTheManagerUntilBothHaveLeft) {
  VdiClient mine = vdiRegisterClient("mine", 0);
  HWND manager = Manager();
  ASSERT_TRUE(manager);
  ClientPeer peer("peer");
  auto theirs = static_cast<VdiClient>(peer.Run("reg theirs 0"));
  ASSERT_NE(theirs, 0u);
  auto block = GlobalBlockView();
  EXPECT_EQ(block->Word(kClientCountAt), 2u);
  EXPECT_EQ(ManagerStarts(), 1) << "the second registration found the manager running";
  EXPECT_EQ(peer.Run("unreg " + std::to_string(theirs)), 0);
  Pass(5);
  EXPECT_TRUE(IsWindow(manager)) << "one client is left";
  vdiUnregisterClient(mine);
  EXPECT_TRUE(Until([&] { return !IsWindow(manager); }));
}

TEST_F(DevwatchTest, AKilledManagerIsReplacedAtTheNextRegistration) {
  VdiClient still_running = vdiRegisterClient("stays", 0);
  HWND killed = Manager();
  ASSERT_TRUE(killed);
  kill(static_cast<pid_t>(ProcessOf(killed)), SIGKILL);
  ASSERT_TRUE(Until([&] { return !IsWindow(killed); }));
  auto block = GlobalBlockView();
  EXPECT_NE(block->Word(kCallerIdAt), 0u) << "a killed manager leaves its traces in the block";

  ClientPeer peer("after the kill");
  auto theirs = static_cast<VdiClient>(peer.Run("reg after 0"));
  ASSERT_NE(theirs, 0u);
  HWND replacement = Manager();
  ASSERT_TRUE(replacement);
  EXPECT_NE(replacement, killed);
  EXPECT_EQ(HWND::FromValue(block->Word(kManagerWindowAt)), replacement);
  EXPECT_EQ(ManagerStarts(), 2);
  peer.Run("unreg " + std::to_string(theirs));
  vdiUnregisterClient(still_running);
  EXPECT_TRUE(Until([&] { return !IsWindow(replacement); }));
}

TEST_F(DevwatchTest, TheManagersTimerServesWorkAskedForByAnyProcess) {
  VdiClient client = vdiRegisterClient("work", 0);
  ASSERT_TRUE(Manager());
  auto table = devgate::test::DeviceTableView();
  lumaro::StoreLE32(table->bytes() + devgate::test::kPendingWorkAt, 0x10);
  EXPECT_TRUE(Until([&] { return table->Word(devgate::test::kPendingWorkAt) == 0; }));
  vdiUnregisterClient(client);
}

TEST_F(DevwatchTest, ASecondManagerEndsAtOnceAndWithoutAutoCloseTheFirstStays) {
  std::string program = root_.HostPath("C:\\Program Files\\Lumaro\\devwatch.exe");
  lumaro::test::ChildProcess first(program, {"/p0"});
  HWND manager = nullptr;
  ASSERT_TRUE(Until([&] { return (manager = Manager()) != nullptr && GlobalBlockView()->Word(kCallerIdAt) != 0; }));
  lumaro::test::ChildProcess second(program, {"/H", "/P0"});
  auto ended = second.Wait(30000);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->exited);
  EXPECT_EQ(ended->exit_code, 0);

  VdiClient client = vdiRegisterClient("no auto close", 0);
  EXPECT_EQ(ManagerStarts(), 0) << "the running manager serves the registration";
  vdiUnregisterClient(client);
  Pass(5);
  EXPECT_TRUE(IsWindow(manager)) << "started without /H, it does not end by itself";
  PostMessage(manager, WM_CLOSE, 1, 0);
  auto closed = first.Wait(30000);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->exit_code, 0);
}

TEST_F(DevwatchTest, TheSuitesShutdownRequestEndsTheManagerWithClientsLeft) {
  VdiClient client = vdiRegisterClient("shutdown", 0);
  HWND manager = Manager();
  ASSERT_TRUE(manager);
  Pass(2);  // the manager has registered its trap by now
  ObjRegistration shutdown = ObjRegisterObject("ShutdownRequest", static_cast<DWORD>(RegPortIDToDeviceID(0)));
  ASSERT_NE(shutdown, 0u);
  ObjSetValueInt(shutdown, 1, nullptr);
  EXPECT_TRUE(Until([&] { return !IsWindow(manager); })) << "ten ticks later, with one client left";
  ObjUnregisterObject(shutdown);
  vdiUnregisterClient(client);
}

// A window of this process that keeps what is posted to it: the window a
// program start's notification goes to.
class Requester {
 public:
  Requester() {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "requester";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("requester", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    got().clear();
  }
  ~Requester() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }
  static std::vector<std::pair<UINT, LPARAM>>& got() {
    static std::vector<std::pair<UINT, LPARAM>> list;
    return list;
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg >= WM_USER) got().push_back({msg, lparam});
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  HWND hwnd_;
};

// A launch record: verb, file, parameters, directory, show, no-parameters
// flag, attempts, notification window and message.
std::vector<std::uint8_t> LaunchRecord(const std::string& file, const std::string& parameters, WORD attempts,
                                       HWND notify, UINT message) {
  std::vector<std::uint8_t> r(904, 0);
  std::memcpy(&r[0], "open", 4);
  std::memcpy(&r[50], file.data(), file.size());
  std::memcpy(&r[330], parameters.data(), parameters.size());
  lumaro::StoreLE16(&r[890], SW_SHOWNORMAL);
  lumaro::StoreLE16(&r[894], attempts);
  lumaro::StoreLE32(&r[896], notify.Value());
  lumaro::StoreLE32(&r[900], message);
  return r;
}

int ShellStartsOf(const std::string& file) {
  int n = 0;
  for (const auto& r : lumaro::LaunchLog())
    if (r.call == "ShellExecute" && r.Context("file") == file) ++n;
  return n;
}

TEST_F(DevwatchTest, TheManagerTakesACommandRequestAtOnceAndStartsTheProgramItNames) {
  VdiClient client = vdiRegisterClient("requester", 0);
  ASSERT_TRUE(Manager());
  Requester requester;
  constexpr UINT kStarted = 0x6001, kMissing = 0x6002;
  const std::string program = "C:\\Program Files\\Lumaro\\lumrec.exe";
  std::vector<std::uint8_t> start = LaunchRecord(program, "one two", 3, requester.hwnd(), kStarted);
  EXPECT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdShellStart), start.data(), 904), 1) << "queued";
  const std::string absent = "C:\\Program Files\\Lumaro\\missing.exe";
  std::vector<std::uint8_t> missing = LaunchRecord(absent, "", 3, requester.hwnd(), kMissing);
  EXPECT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdShellStart), missing.data(), 904), 1);
  ASSERT_TRUE(Until([] { return Requester::got().size() >= 2; }));
  EXPECT_EQ(Requester::got()[0].first, kStarted);
  EXPECT_GT(Requester::got()[0].second, 32) << "started";
  EXPECT_EQ(Requester::got()[1].first, kMissing);
  EXPECT_EQ(Requester::got()[1].second, 2) << "the shell's error for a missing program";
  EXPECT_EQ(ShellStartsOf(absent), 1) << "an error value is not retried";
  for (const auto& r : lumaro::LaunchLog()) {
    if (r.call != "ShellExecute" || r.Context("file") != program) continue;
    EXPECT_EQ(r.Context("verb"), "open");
    EXPECT_EQ(r.Context("parameters"), "one two");
  }
  EXPECT_EQ(ShellStartsOf(program), 1);
  vdiUnregisterClient(client);
}

}  // namespace
