// Starting the device manager program at a registration: its command line,
// the wait for it (on a clock run fast), and the failures.
#include <gtest/gtest.h>

#include <string>

#include "devgate/tests/devgate_fixture.h"
#include "platform/testing/recorder.h"

namespace devgate::test {
namespace {

constexpr char kStandIn[] = "C:\\Program Files\\Lumaro\\Tools Dir\\fakewatch.exe";
constexpr DWORD kPort3 = 3 << 16;

// The recording program stands for a manager program that never calls
// vdiInitialize, so every registration waits its full time.
class ManagerStartTest : public DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, kStandIn));
    vdiGetDebugWnd();  // the library attaches to this root before any time is taken
    lumaro::SetRootClockScale(400);
  }
  void UseManager(const std::string& program, const std::string& debug = "") {
    WriteProductIni("[Module File Names]\nHiddenExe=" + program + ",,C:\\Program Files\\Lumaro\n[Debug]\n" + debug);
  }
  // Registers (and unregisters) one client; the root-clock milliseconds it took.
  std::uint64_t TimedRegistration(VdiClient* out = nullptr) {
    std::uint64_t start = lumaro::RootClockMilliseconds();
    VdiClient client = vdiRegisterClient("waits", kPort3);
    std::uint64_t took = lumaro::RootClockMilliseconds() - start;
    EXPECT_NE(client, 0u) << "a failed start does not stop the registration";
    if (out) {
      *out = client;
    } else {
      vdiUnregisterClient(client);
    }
    return took;
  }
  std::string LastBox() {
    auto boxes = lumaro::MessageBoxRecord();
    return boxes.empty() ? std::string() : boxes.back().second;
  }
};

const char kQuotedLine[] = "\"C:\\Program Files\\Lumaro\\Tools Dir\\fakewatch.exe\" /H /P3";

TEST_F(ManagerStartTest, TheProgramStartsHiddenWithItsPathQuotedAndIsWaitedForAtLeastAMinute) {
  UseManager("Tools Dir\\fakewatch.exe", "SpawnTimeOut=10\n");
  std::uint64_t took = TimedRegistration();
  auto runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].command_line, kQuotedLine);
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{kStandIn, "/H", "/P3"}));
  EXPECT_GE(took, 60000u) << "SpawnTimeOut 10 waits 60 s";
  EXPECT_LT(took, 120000u);
  EXPECT_EQ(LastBox(), std::string("Could not load ") + kQuotedLine +
                           ", \nSoftware Error\n(timeout while trying to initialize VDI)");
  EXPECT_EQ(GlobalBlockView()->Word(kStartFlagAt), 0u) << "a start that timed out may be tried again";
}

TEST_F(ManagerStartTest, AManagerWindowWithoutItsLibraryWaitsFiveTimesAsLong) {
  UseManager("Tools Dir\\fakewatch.exe");
  FakeManager found;
  std::uint64_t took = TimedRegistration();
  EXPECT_GE(took, 300000u);
  EXPECT_LT(took, 360000u);
  EXPECT_EQ(HWND::FromValue(GlobalBlockView()->Word(kManagerWindowAt)), found.hwnd())
      << "the window found by its class is kept";
}

TEST_F(ManagerStartTest, AProgramThatCannotStartIsReportedAndNotWaitedFor) {
  WriteRootFile("C:\\Program Files\\Lumaro\\Tools Dir\\text.exe", "no program");
  UseManager("Tools Dir\\text.exe");
  std::uint64_t took = TimedRegistration();
  EXPECT_LT(took, 60000u);
  EXPECT_EQ(LastBox(), "Could not load \"C:\\Program Files\\Lumaro\\Tools Dir\\text.exe\" /H /P3, \n"
                       "Software Error\n(unable to load QXLvdx02.EXE)");
  EXPECT_EQ(GlobalBlockView()->Word(kStartFlagAt), 0u);
  // A program that is not there is not started at all.
  UseManager("Tools Dir\\missing.exe");
  std::size_t boxes = lumaro::MessageBoxRecord().size();
  EXPECT_LT(TimedRegistration(), 60000u);
  EXPECT_EQ(lumaro::MessageBoxRecord().size(), boxes);
}

TEST_F(ManagerStartTest, NoManagerProgramIsStartedWithoutItsKey) {
  VdiClient client = 0;
  std::uint64_t took = TimedRegistration(&client);
  EXPECT_LT(took, 60000u);
  EXPECT_TRUE(lumaro::test::RecordedRuns().empty());
  EXPECT_TRUE(lumaro::MessageBoxRecord().empty());
  vdiUnregisterClient(client);
}

TEST_F(ManagerStartTest, AManagerWhoseWindowIsGoneIsStartedAgain) {
  UseManager("Tools Dir\\fakewatch.exe");
  // What a manager program that was killed leaves in the block.
  vdiGetDebugWnd();
  auto block = GlobalBlockView();
  HWND gone;
  {
    FakeManager killed;
    gone = killed.hwnd();
  }
  lumaro::StoreLE32(block->bytes() + kManagerWindowAt, gone.Value());
  lumaro::StoreLE32(block->bytes() + kCallerIdAt, 0x777);
  lumaro::StoreLE32(block->bytes() + kStartFlagAt, 1);
  TimedRegistration();
  EXPECT_EQ(lumaro::test::WaitForRecordedRuns(1).size(), 1u);
}

}  // namespace
}  // namespace devgate::test
