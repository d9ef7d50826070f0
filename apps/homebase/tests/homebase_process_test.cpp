// homebase as a process among processes under one root: one instance,
// its switches, the bounded shutdown wait, the setup wizard at first start
// and the quiet ends of its initialisation.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>

#include "apps/homebase/tests/homebase_fixture.h"
#include "devgate/tests/client_peer.h"
#include "fax/control/faxflow/control/control_window.h"
#include "platform/kernel/debug_output.h"

namespace homebase::test {
namespace {

// Fax control counts as running while a top-level window with its class and title exists. The
// lookup works across processes, so the tests can ask this without a handle to homebase.
bool FaxControlRuns() { return FindWindow(faxflow::kControlClass, faxflow::kControlTitle) != nullptr; }

using ProcessTest = HomebaseTest;

TEST_F(ProcessTest, TwoPlainStartsLeaveOneWindowAndTheSecondPostsNothing) {
  auto& first = StartInitialised();
  HWND window = StartWindow();
  ASSERT_TRUE(window);
  EXPECT_FALSE(IsWindowVisible(window)) << "never shown";
  EXPECT_EQ(ProcessOf(window), static_cast<DWORD>(first.pid()));
  // The count takes in each line with this prefix in the root's one debug log, whichever process
  // wrote it. For the totals to match later, neither the second start nor the first may add a
  // line.
  int before = DebugLines("homebase: ");
  auto second = Start().Wait(60000);
  ASSERT_TRUE(second) << "the second start ends at once";
  EXPECT_TRUE(second->exited);
  EXPECT_EQ(second->exit_code, 0);
  EXPECT_EQ(StartWindow(), window);
  // A message that was posted would be handled some time after the second process ended, so its
  // absence is checked only after a pause.
  Pass(2);
  EXPECT_EQ(DebugLines("homebase: "), before) << "the running one was not contacted";
  EXPECT_FALSE(first.Wait(0)) << "the first still runs";
}

TEST_F(ProcessTest, TheSwitchesAreWholeArguments) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int expected_2033;
  } cases[] = {
      {"-a posts one 2033", {"-a"}, 1},
      {"in any case", {"-A"}, 1},
      {"-a -x is a plain start", {"-a", "-x"}, 0},
      {"-x2 is a plain start", {"-x2"}, 0},
  };
  // One running instance serves all the cases, so the 2033 lines add up over the loop: the
  // expected total goes 1, 2, 2, 2.
  StartInitialised();
  int expected = 0;
  for (const Case& c : cases) {
    auto ended = Start(c.args).Wait(60000);
    ASSERT_TRUE(ended) << c.what;
    EXPECT_EQ(ended->exit_code, 0) << c.what;
    expected += c.expected_2033;
    // A case that adds nothing meets this condition at once, as the total is already 2. A 2033
    // that arrives late is caught by the pause and the exact count after the loop.
    EXPECT_TRUE(Until([&] { return DebugLines("homebase: 2033 ") == expected; }, 5000)) << c.what;
  }
  Pass(2);
  EXPECT_EQ(DebugLines("homebase: 2033 "), 2) << "exactly one 2033 a start with -a";
  EXPECT_TRUE(StartWindow()) << "no switch shut it down";
}

TEST_F(ProcessTest, ShutdownWithNoneRunningEndsAtOnce) {
  auto ended = Start({"-x"}).Wait(30000);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->exited);
  EXPECT_EQ(ended->exit_code, 0);
  EXPECT_FALSE(StartWindow()) << "it never makes a window";
}

TEST_F(ProcessTest, ShutdownEndsTheRunningOneAndWaitsForTheLastHolder) {
  // Initialised before this test registers its own hold, because Device() must already give the ID
  // the objects are kept under.
  auto& running = StartInitialised();
  // This test holds "ShutdownRequest" too, as another program would.
  ObjRegistration mine = ObjRegisterObject("ShutdownRequest", Device());
  auto& shutdown = Start({"-x"});
  auto gone = running.Wait(60000);
  ASSERT_TRUE(gone) << "the running one ends at the request";
  EXPECT_EQ(gone->exit_code, 0);
  EXPECT_FALSE(StartWindow());
  // 5 s is well inside the 60 s bound of the shutdown wait, so the process must still be waiting
  // here.
  Pass(5);
  EXPECT_FALSE(shutdown.Wait(0)) << "another holder still keeps the object";
  ObjUnregisterObject(mine);
  auto ended = shutdown.Wait(60000);
  ASSERT_TRUE(ended) << "the last holder let go";
  EXPECT_EQ(ended->exit_code, 0);
  // Without this line in the log, the exit came from the release of the object and not from the
  // wait running out.
  EXPECT_EQ(DebugLines("ShutdownRequest still held"), 0);
}

TEST_F(ProcessTest, ShutdownGivesUpOnAHolderThatNeverLetsGoAfterItsBound) {
  // This test holds the object and never lets go, as a hung program would.
  // The first registration of a client installs the device named in the
  // registry, whose ID the objects are kept under.
  VdiClient client = vdiRegisterClient("hung", 0);
  ASSERT_NE(Device(), 0u);
  ObjRegistration hung = ObjRegisterObject("ShutdownRequest", Device());
  // Taken before the process starts, so the span includes its start-up and proves only the lower
  // limit of 60 s. The Wait below sets the upper one.
  std::uint64_t started = lumaro::RootClockMilliseconds();
  auto ended = Start({"-x"}).Wait(120000);
  ASSERT_TRUE(ended) << "the wait is bounded";
  EXPECT_EQ(ended->exit_code, 1) << "a shutdown that did not complete";
  EXPECT_GE(lumaro::RootClockMilliseconds() - started, 60000u) << "after 60 s of the root clock";
  // The 1 is this test's registration; the process that waits does not count its own.
  EXPECT_EQ(DebugLines("ShutdownRequest still held by 1"), 1);
  EXPECT_EQ(ObjGetRefs(hung), 1) << "it unregistered";
  ObjUnregisterObject(hung);
  vdiUnregisterClient(client);
}

TEST_F(ProcessTest, ShutdownDoesNotWaitForAKilledHolder) {
  // The peer registers the object and holds it through a long wait, killed
  // in it: the shared objects drop a dead process's registrations.
  VdiClient client = vdiRegisterClient("watching", 0);
  ASSERT_NE(Device(), 0u);
  devgate::test::ClientPeer peer("holder");
  peer.Run("lockset ShutdownRequest " + std::to_string(Device()) + " 0 600000000");
  // The kill must come after the peer has registered, or the test would pass without a dead holder
  // ever having existed. Holders leaves out its own look, so 1 means the peer.
  ASSERT_TRUE(Until([] { return Holders("ShutdownRequest") >= 1; }, 30000)) << "the peer holds the object";
  peer.child().Kill();
  auto ended = Start({"-x"}).Wait(60000);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->exit_code, 0);
  EXPECT_EQ(DebugLines("ShutdownRequest still held"), 0);
  vdiUnregisterClient(client);
}

TEST_F(ProcessTest, AShutdownUnderWayAtStartEndsQuietly) {
  // The device's objects start afresh with the device manager: set the
  // request once it runs, as a program ending the suite does.
  VdiClient client = vdiRegisterClient("shutting down", 0);
  ASSERT_NE(client, 0u);
  ObjRegistration mine = ObjRegisterObject("ShutdownRequest", Device());
  ObjSetValueInt(mine, 1, nullptr);
  // A baseline, so that registrations made before this start are not put down to it.
  int watchers = Holders("SoftwareEnable");
  auto ended = Start().Wait(60000);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->exit_code, 0);
  EXPECT_FALSE(FaxControlRuns());
  EXPECT_EQ(DebugLines("homebase: 2034"), 1) << "it initialised";
  EXPECT_EQ(Holders("SoftwareEnable"), watchers) << "and stopped before watching the device";
  ObjUnregisterObject(mine);
  vdiUnregisterClient(client);
}

TEST_F(ProcessTest, FaxControlFollowsTheDeviceOnlyWhileTheQueueIsLoaded) {
  StartInitialised();
  ASSERT_TRUE(Until(FaxControlRuns)) << "started with the queue";
  ObjRegistration connect = ObjRegisterObject("DeviceConnect", Device());
  ObjSetValueInt(connect, 2, nullptr);
  EXPECT_TRUE(Until([] { return !FaxControlRuns(); })) << "2 stops it";
  // Set only once the window has gone; otherwise the next wait could be met by the old window.
  ObjSetValueInt(connect, 1, nullptr);
  EXPECT_TRUE(Until(FaxControlRuns)) << "1 starts it again";
  ObjUnregisterObject(connect);
  EXPECT_TRUE(std::filesystem::is_directory(root_.HostPath("C:\\HBIMAGES"))) << "ImageDir is made";
}

TEST_F(ProcessTest, AQueueThatCannotLoadNeverStartsFaxControl) {
  // A queue directory below a file cannot be made.
  WriteRootFile("C:\\HBFILE", "a file");
  // Replaces the fixture's C:\HBQ, and has to be in the registry before homebase starts and loads
  // its queue.
  SetRegString(kRegModelEnv, 0, "FaxQueueDir", "C:\\HBFILE\\Q");
  StartInitialised();
  Pass(3);
  EXPECT_FALSE(FaxControlRuns());
  ObjRegistration connect = ObjRegisterObject("DeviceConnect", Device());
  // 2 goes first so that the 1 after it is a change of value, the same sequence that restarts fax
  // control when the queue is loaded.
  ObjSetValueInt(connect, 2, nullptr);
  ObjSetValueInt(connect, 1, nullptr);
  Pass(3);
  EXPECT_FALSE(FaxControlRuns()) << "not even at DeviceConnect 1";
  ObjUnregisterObject(connect);
}

TEST_F(ProcessTest, TheSetupWizardRunsFirstAndNothingIsAnsweredUntilItEnds) {
  SetRegString(kRegInstall, 0, "RunSetupWizard", "1");
  // Plain Start, because StartInitialised waits for the ready line, which is logged only after the
  // wizard has ended.
  Start();
  ASSERT_TRUE(Until([] { return HasLine("faxprimer", "started"); })) << "the wizard's program started";
  ASSERT_TRUE(Until([] { return StartWindow() != nullptr; }));
  // The requester gives up if it finds no start window, hence the wait before it. It names no
  // reply message, so an answer would arrive as the default 4000.
  Request("probe", {"3030"});
  Pass(4);
  // Shows that the wizard was still running after the pause, without which the missing answer
  // would prove nothing.
  EXPECT_FALSE(HasLine("faxprimer", "ended"));
  EXPECT_EQ(CountLines("probe", "got 4000"), 0) << "no request is answered while the wizard runs";
  ASSERT_TRUE(Until([] { return HasLine("faxprimer", "ended"); }));
  EXPECT_TRUE(Until([] { return DebugLines("homebase: ready") == 1; })) << "initialisation goes on after it";
}

TEST_F(ProcessTest, AWizardKeyThatNamesNoProgramStartsNothing) {
  SetRegString(kRegInstall, 0, "RunSetupWizard", "1");
  // Leaves out the [Winexec] section, whose faxprimer entry names the wizard's program, while
  // RunSetupWizard stays 1.
  WriteProductIni("[Module File Names]\nHiddenExe=devwatch.exe,,C:\\Program Files\\Lumaro\n"
                  "[VDI Settings]\nTimeQuantum=1\n");
  // Returns at the ready line, which comes after the wizard's turn, so the log can be judged
  // straight away.
  StartInitialised();
  EXPECT_TRUE(TestLogLines("faxprimer").empty());
}

}  // namespace
}  // namespace homebase::test
