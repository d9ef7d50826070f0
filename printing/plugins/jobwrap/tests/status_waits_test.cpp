// The waits of a page start, for pages in flight and for an event's answer,
// happen only when a status window reads events back: with none, nothing
// would ever end them but their time bound.
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/kernel/clock.h"
#include "printing/plugins/jobwrap/tests/encapsulator_fixture.h"

namespace jobwrap_test {
namespace {

// A page start that must not wait is timed on a clock running at real
// speed: a loaded machine may stretch its work to tens of milliseconds, never
// to the second that the shortest of these waits takes. Only the wait that
// must run to its whole bound runs the clock fast, and only while it runs.
constexpr std::uint64_t kNoWaitMs = 1000;

class StatusWaits : public EncapsulatorTest {
 protected:
  void SetUp() override { ASSERT_TRUE(lumaro::SetRootClockScale(1)); }

  // Runs one page of a job; the root-clock milliseconds its start took.
  std::uint64_t PageStart(bool firstOfJob) {
    if (firstOfJob) {
      EXPECT_EQ(encapsulator_->OpenJob(&dc_, 0, 0), 0);
    }
    const std::uint64_t before = lumaro::RootClockMilliseconds();
    EXPECT_EQ(encapsulator_->StartPage(&page_, 1, &dc_), 0);
    EXPECT_EQ(encapsulator_->StartRasterPage(600, 600, 600), 0);
    const std::uint64_t took = lumaro::RootClockMilliseconds() - before;
    EXPECT_EQ(encapsulator_->EndRasterPage(), 0);
    EXPECT_EQ(encapsulator_->EndPage(), 0);
    return took;
  }

  HWND StatusWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "JobwrapStatus";
    RegisterClass(&wc);
    return CreateWindowEx(0, "JobwrapStatus", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
};

// A printer that asks for the pen before a job's first page waited there for
// every page of the jobs before it, which no status window would ever read.
TEST_F(StatusWaits, LaterJobsStartWithoutWaitingWhenNoStatusWindowReads) {
  PrinterSetup setup;
  setup.basic = "penCheckKind = 2\n";
  Open(setup);
  // A wait here would take the pages-in-flight wait's whole 20 s: the first
  // one ends the test.
  for (int job = 0; job < 3; ++job) {
    ASSERT_LT(PageStart(true), kNoWaitMs) << "job " << job;
    ASSERT_LT(PageStart(false), kNoWaitMs) << "job " << job;
    ASSERT_EQ(encapsulator_->CloseJob(0), 0);
  }
}

// Media that pause between pages wait for the status window's answer from
// the second page on; with no status window there is nobody to answer.
TEST_F(StatusWaits, PauseBetweenPagesWaitsOnlyForAStatusWindow) {
  PrinterSetup setup;
  setup.media = "flags = 0x02\n";
  setup.extra = "[event 5]\npriority = 10\npersistence = 2\n";  // page printed: read once
  Open(setup);
  for (int page = 0; page < 3; ++page) ASSERT_LT(PageStart(page == 0), kNoWaitMs) << "page " << page;
  ASSERT_EQ(encapsulator_->CloseJob(0), 0);

  HWND window = StatusWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(encapsulator_->RegisterEventMessage(0, window, 0x0400 + 30), 0);
  EXPECT_LT(PageStart(true), kNoWaitMs);  // the first page never pauses
  ASSERT_TRUE(lumaro::SetRootClockScale(100));
  EXPECT_GE(PageStart(false), 30000u);  // unanswered: the wait's whole bound
  ASSERT_TRUE(lumaro::SetRootClockScale(1));
  // The status side reads the events and answers the pause it is shown.
  std::atomic<bool> done{false};
  std::thread status([&] {
    while (!done) {
      DEVSTATE state{};
      encapsulator_->FindState(&state, window, 2);
      if (state.eventCode == 49) {
        DEVSTATE answer{};
        encapsulator_->FindState(&answer, window, 8);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const std::uint64_t paused = PageStart(false);
  done = true;
  status.join();
  EXPECT_LT(paused, 30000u);  // ended by the answer
  ASSERT_EQ(encapsulator_->CloseJob(0), 0);
  DestroyWindow(window);
}

}  // namespace
}  // namespace jobwrap_test
