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

class StatusWaits : public EncapsulatorTest {
 protected:
  void SetUp() override {
    // A wait that should not happen then passes in a few real milliseconds,
    // and still shows as seconds of the root clock.
    ASSERT_TRUE(lumaro::SetRootClockScale(100));
  }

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
  for (int job = 0; job < 3; ++job) {
    EXPECT_LT(PageStart(true), 1000u) << "job " << job;
    EXPECT_LT(PageStart(false), 1000u) << "job " << job;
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
  for (int page = 0; page < 3; ++page) EXPECT_LT(PageStart(page == 0), 1000u) << "page " << page;
  ASSERT_EQ(encapsulator_->CloseJob(0), 0);

  HWND window = StatusWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(encapsulator_->RegisterEventMessage(0, window, 0x0400 + 30), 0);
  EXPECT_LT(PageStart(true), 1000u);  // the first page never pauses
  EXPECT_GE(PageStart(false), 30000u);  // unanswered: the wait's whole bound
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
