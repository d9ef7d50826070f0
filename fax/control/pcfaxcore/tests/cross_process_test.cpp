// One queue for every process: submissions, picks and the queue mutex across
// real processes, including processes killed in the middle of their work.
#include <unistd.h>

#include <set>

#include "fax/control/pcfaxcore/tests/queue_fixture.h"
#include "platform/testing/child_process.h"

namespace pcfaxcore::test {
namespace {

using lumaro::test::ChildProcess;

// Runs the demo program as a second process on the same queue. Tests that need it in a certain
// state pass it a marker path and wait for that file, so they don't depend on how fast it starts.
class CrossProcessTest : public QueueTest {
 protected:
  void SetUp() override {
    QueueTest::SetUp();
    // Comes after the fixture's own set-up so that this scale is the one that holds.
    lumaro::SetRootClockScale(1);
  }
  // Folds output, exit code and failure into one string, so a single comparison checks them all:
  // "1\n" means that output and exit code 0.
  std::string Run(const std::vector<std::string>& args) {
    ChildProcess child(PCFAXCORE_DEMO, args);
    auto r = child.Wait(60000);
    if (!r || !r->exited) return "<failed>";
    return r->out + (r->exit_code ? "<exit " + std::to_string(r->exit_code) + ">" : "");
  }
  bool WaitFor(const std::string& marker) {
    // Gives up after 2000 sleeps of 5 ms, about 10 seconds.
    for (int i = 0; i < 2000; ++i) {
      if (std::filesystem::exists(marker)) return true;
      usleep(5000);
    }
    return false;
  }
  std::string Marker() const { return root_.path() + "/marker"; }
};

TEST_F(CrossProcessTest, AnotherProcessFindsAndPicksWhatThisOneSubmitted) {
  ASSERT_EQ(Load(), 0);
  LONG h = SubmitTask("5550100", Date(2001, 1, 1), Time(1, 0, 0));
  ASSERT_EQ(h, 1);
  EXPECT_EQ(Run({"pick"}), "1\n");
  // The picking process has already ended here, yet its event is still current for this one.
  WORD status = 0, current = 0;
  EXPECT_EQ(QXCASGetCurrentEventSendStatus(&status, &current), 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(current, 1);
}

TEST_F(CrossProcessTest, TwoProcessesSubmittingAtOnceGetDifferentHandles) {
  ASSERT_EQ(Load(), 0);
  ChildProcess a(PCFAXCORE_DEMO, {"submit", "200"});
  ChildProcess b(PCFAXCORE_DEMO, {"submit", "200"});
  auto ra = a.Wait(120000), rb = b.Wait(120000);
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->out, "200\n");
  EXPECT_EQ(rb->out, "200\n");
  auto handles = Handles(kCasTaskQueue);
  // The set drops duplicates, so 400 members mean no handle was given out twice. The file size, 4
  // + 18 * 400 = 7204 bytes, shows that neither process overwrote the other's entries.
  EXPECT_EQ(std::set<WORD>(handles.begin(), handles.end()).size(), 400u);
  EXPECT_EQ(ReadQueueFile("TASK.Q").size(), 4u + 18u * 400u);
}

// The holder stays alive throughout, so each call has to run out its wait. Each then fails in its
// own way: -512 for a submission, -1 for a pick, 0 for Receive_Start.
TEST_F(CrossProcessTest, AMutexHeldPastTheWaitFailsTheCallWithNothingChanged) {
  ASSERT_EQ(Load(), 0);
  ASSERT_EQ(SubmitTask("1", Date(2001, 1, 1), Time(1, 0, 0)), 1);
  Bytes before = ReadQueueFile("TASK.Q");
  lumaro::SetRootClockScale(50);  // the 5 s wait passes in a tenth of a second
  ChildProcess holder(PCFAXCORE_DEMO, {"hold", "60000", Marker()});
  ASSERT_TRUE(WaitFor(Marker()));
  EXPECT_EQ(SubmitTask("2", Date(2001, 1, 1), Time(1, 0, 0)), -512);
  EXPECT_EQ(Pick(), -1);
  EXPECT_EQ(Receive_Start(), 0);
  // Starting at 9 proves that the call writes zeros itself; its result is 0 even without the
  // mutex.
  WORD change = 9, count = 9, fresh = 9;
  EXPECT_EQ(QXCASGetQueueStatus(kCasTaskQueue, &change, &count, &fresh), 0);
  EXPECT_EQ(change + count + fresh, 0);
  holder.Kill();
  lumaro::SetRootClockScale(1);
  EXPECT_EQ(ReadQueueFile("TASK.Q"), before);
  EXPECT_EQ(Handles(kCasTaskQueue), (std::vector<WORD>{1}));
}

TEST_F(CrossProcessTest, AHolderKilledWithTheMutexMakesTheNextCallRebuildTheIndex) {
  ASSERT_EQ(Load(), 0);
  ASSERT_EQ(SubmitTask("1", Date(2001, 1, 1), Time(1, 0, 0)), 1);
  ASSERT_EQ(SubmitTask("2", Date(2001, 1, 1), Time(1, 0, 0)), 2);
  ChildProcess holder(PCFAXCORE_DEMO, {"die-holding", Marker()});
  ASSERT_TRUE(WaitFor(Marker()));
  // What a holder that died in the middle of a change leaves: the file one
  // way, the index another.
  holder.Kill();
  // The holder must be gone before the file is changed and the next call made, or that call could
  // still find the mutex held.
  ASSERT_TRUE(holder.Wait(10000));
  Bytes one_task = ReadQueueFile("TASK.Q");
  // Leaves the 4-byte head and the first 18-byte entry, with the count lowered to 1. The index
  // still lists two tasks, so finding only handle 1 shows that the file was read again.
  one_task.resize(4 + 18);
  one_task[0] = 1;
  WriteHost(QueueHost("TASK.Q"), one_task);
  EXPECT_EQ(Handles(kCasTaskQueue), (std::vector<WORD>{1}));
}

TEST_F(CrossProcessTest, ASenderKilledWithItsEventCurrentNoLongerBlocksPicks) {
  ASSERT_EQ(Load(), 0);
  ASSERT_EQ(SubmitTask("1", Date(2001, 1, 1), Time(1, 0, 0)), 1);
  ChildProcess sender(PCFAXCORE_DEMO, {"pick-and-wait", Marker()});
  ASSERT_TRUE(WaitFor(Marker()));
  // While the sender lives, its current event keeps every other process from picking. Once it is
  // dead the same task can be picked again under the same handle.
  EXPECT_EQ(Pick(), -1);  // the event is the sender's
  sender.Kill();
  ASSERT_TRUE(sender.Wait(10000));
  EXPECT_EQ(Pick(), 1);  // the task stayed queued
}

}  // namespace
}  // namespace pcfaxcore::test
