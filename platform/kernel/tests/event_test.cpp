// Events: reset kinds, and named events across the processes of a root.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "platform/kernel/tests/test_child.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using lumaro::test::ChildProcess;
using lumaro::test::KernelChild;
using lumaro::test::WaitForMarker;

class EventTest : public lumaro::test::RootedTest {
 protected:
  // Children create these files to report how far they have got; the test waits for them.
  std::string Marker(const char* name) { return root_.path() + "/" + name; }
};

TEST_F(EventTest, ResetKindsDecideHowManyWaitsASetLetsThrough) {
  struct Case {
    const char* what;
    BOOL manual;
    BOOL initial;
    // The answers of two waits in a row: the first shows the initial state, the second whether the
    // first wait used it up.
    DWORD first, second;
  } cases[] = {
      {"auto reset, set: one wait passes, the event resets", FALSE, TRUE, WAIT_OBJECT_0, WAIT_TIMEOUT},
      {"manual reset, set: it stays set", TRUE, TRUE, WAIT_OBJECT_0, WAIT_OBJECT_0},
      {"created unsignalled", TRUE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
  };
  for (const Case& c : cases) {
    // The description doubles as the event's name, so each case gets an event of its own.
    HANDLE e = CreateEvent(nullptr, c.manual, c.initial, c.what);
    ASSERT_TRUE(e) << c.what;
    // Success here means the event was newly made; opening a live one leaves ERROR_ALREADY_EXISTS.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << c.what;
    EXPECT_EQ(WaitForSingleObject(e, 0), c.first) << c.what;
    EXPECT_EQ(WaitForSingleObject(e, 20), c.second) << c.what;
    EXPECT_TRUE(ResetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT) << c.what;
    CloseHandle(e);
  }
  EXPECT_FALSE(SetEvent(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(EventTest, ASecondCreateOpensTheLiveEventAndKeepsItsKind) {
  HANDLE a = CreateEvent(nullptr, FALSE, FALSE, "VPDestrConstrEvent");
  ASSERT_TRUE(a);
  // Asks for a manual-reset event already set, the opposite of the first call in both respects, so
  // the checks below can tell whose choice counts.
  HANDLE b = CreateEvent(nullptr, TRUE, TRUE, "VPDestrConstrEvent");
  ASSERT_TRUE(b);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_TIMEOUT) << "the first creator's state holds";
  EXPECT_TRUE(SetEvent(b));
  // Set through one handle and seen through the other: both stand for the same event.
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_TIMEOUT) << "auto reset, as first made";
  CloseHandle(a);
  CloseHandle(b);
  // Both handles had to be closed first, as either would have kept the name alive.
  EXPECT_FALSE(OpenEvent(EVENT_MODIFY_STATE, FALSE, "VPDestrConstrEvent")) << "no handle holds it any more";
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(EventTest, AnotherProcessSetsAWaitingEvent) {
  HANDLE e = CreateEvent(nullptr, FALSE, FALSE, "CancelJob QX 2040 7");
  ASSERT_TRUE(e);
  // A thread waits while the other process sets it: the wait ends with it.
  DWORD answer = WAIT_FAILED;
  // This wait allows longer than the 30 seconds given to the child, so a slow start of the child
  // does not end it early.
  std::thread waiter([&] { answer = WaitForSingleObject(e, 60000); });
  ChildProcess setter(KernelChild(), {"event-set", "CancelJob QX 2040 7"});
  auto result = setter.Wait(30000);
  // The join comes before the first ASSERT, because leaving the test with the thread unjoined
  // would end the program. It also makes `answer` ready to read.
  waiter.join();
  ASSERT_TRUE(result && result->exited);
  EXPECT_EQ(result->exit_code, 0);
  EXPECT_EQ(answer, WAIT_OBJECT_0);
  CloseHandle(e);
}

TEST_F(EventTest, ASetWakesOneWaitingProcessOfAnAutoResetEventAndEveryOneOfAManualOne) {
  struct Case {
    const char* what;
    BOOL manual;
    int woken;
  } cases[] = {{"auto reset", FALSE, 1}, {"manual reset", TRUE, 2}};
  for (const Case& c : cases) {
    const std::string name = std::string("QXLPasteEvent ") + c.what;
    HANDLE e = CreateEvent(nullptr, c.manual, FALSE, name.c_str());
    ASSERT_TRUE(e) << c.what;
    ChildProcess first(KernelChild(), {"event-wait", name, Marker("first"), "3000"});
    ChildProcess second(KernelChild(), {"event-wait", name, Marker("second"), "3000"});
    // The set has to come after both children have reported; otherwise a late one could miss it or
    // find the event already used.
    ASSERT_TRUE(WaitForMarker(Marker("first")) && WaitForMarker(Marker("second"))) << c.what;
    EXPECT_TRUE(SetEvent(e));
    int woken = 0;
    for (ChildProcess* waiter : {&first, &second}) {
      auto result = waiter->Wait(30000);
      ASSERT_TRUE(result && result->exited) << c.what;
      // A child prints the answer of its wait. One that was not woken must report a timeout, and
      // any other answer fails.
      if (result->out == std::to_string(WAIT_OBJECT_0) + "\n") {
        ++woken;
      } else {
        EXPECT_EQ(result->out, std::to_string(WAIT_TIMEOUT) + "\n") << c.what;
      }
    }
    EXPECT_EQ(woken, c.woken) << c.what;
    EXPECT_EQ(WaitForSingleObject(e, 0), c.manual ? WAIT_OBJECT_0 : WAIT_TIMEOUT)
        << c.what << ": an auto-reset event is reset by the wait it let through";
    CloseHandle(e);
    // Left in place, the markers would let the next case pass its wait before its own children are
    // ready.
    std::remove(Marker("first").c_str());
    std::remove(Marker("second").c_str());
  }
}

TEST_F(EventTest, AnEventOfAKilledProcessIsGoneAndStartsAfresh) {
  ChildProcess holder(KernelChild(), {"event-hold", "FREE_QX", Marker("held")});
  ASSERT_TRUE(WaitForMarker(Marker("held")));
  HANDLE open = OpenEvent(EVENT_MODIFY_STATE, FALSE, "FREE_QX");
  ASSERT_TRUE(open) << "live while its creator holds it";
  // The event is left set on purpose, so that state carried over to the fresh event would be
  // noticed.
  EXPECT_TRUE(SetEvent(open));
  // This handle must go before the kill, or the test itself would keep the event alive.
  CloseHandle(open);
  holder.Kill();
  // Waits until the process has ended, since its hold on the event lasts until then.
  holder.Wait(10000);
  EXPECT_FALSE(OpenEvent(EVENT_MODIFY_STATE, FALSE, "FREE_QX"));
  HANDLE fresh = CreateEvent(nullptr, TRUE, FALSE, "FREE_QX");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(WaitForSingleObject(fresh, 0), WAIT_TIMEOUT) << "not the set state of the ended process";
  CloseHandle(fresh);
}

}  // namespace
