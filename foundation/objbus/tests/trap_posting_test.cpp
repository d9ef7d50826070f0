// Posting a trap's message: a window that can never take it ends the post at
// once, without dispatching the caller's messages, while a full queue is
// waited for, dispatching them until the message goes in.
#include <gtest/gtest.h>

#include <thread>

#include "foundation/objbus/objbus.h"
#include "foundation/objbus/tests/trap_recorder.h"
#include "platform/testing/test_root.h"
#include "platform/user/modal_loop.h"

namespace {

using objbus_test::Traps;

constexpr UINT kTrapMessage = 2026;
constexpr UINT kMarker = 2100;  // queued for a bystander: dispatched only by a pump
constexpr std::size_t kQueueLimit = 3;

// The trap a closing window sets at its end, on an object trapped to itself.
ObjRegistration closing_registration = 0;

LRESULT CALLBACK SetsItsObjectAtItsEnd(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_DESTROY) {
    EXPECT_EQ(ObjSetValueInt(closing_registration, 7, nullptr), 0);
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

HWND MakeClosingWindow() {
  WNDCLASS wc{};
  wc.lpfnWndProc = SetsItsObjectAtItsEnd;
  wc.lpszClassName = "ObjbusClosing";
  RegisterClass(&wc);
  return CreateWindow("ObjbusClosing", "closing", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

class TrapPosting : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { Traps().clear(); }
  void TearDown() override { closing_registration = 0; }
  static void Pump() { lumaro::user::PumpMessagesUntil([] { return false; }, 20); }
};

TEST_F(TrapPosting, AWindowThatCannotTakeThePostEndsItWithoutPumping) {
  struct Case {
    const char* what;
    bool set_while_closing;  // else the value is set after the window is gone
  } cases[] = {
      {"a window being destroyed", true},
      {"a window already gone", false},
  };
  for (const Case& c : cases) {
    Traps().clear();
    HWND bystander = objbus_test::MakeRecorder("bystander");
    HWND target = c.set_while_closing ? MakeClosingWindow() : objbus_test::MakeRecorder("gone");
    ObjRegistration registration = ObjRegisterObject("ActiveUI", 0);
    ASSERT_EQ(ObjSetTrapEventMsg(registration, OBJ_EVENT_SET, target, kTrapMessage, 0), 0) << c.what;
    closing_registration = registration;
    if (!c.set_while_closing) DestroyWindow(target);
    ASSERT_TRUE(PostMessage(bystander, kMarker, 0, 0));

    if (c.set_while_closing) {
      DestroyWindow(target);
    } else {
      EXPECT_EQ(ObjSetValueInt(registration, 7, nullptr), 0) << c.what;
    }
    EXPECT_TRUE(Traps().empty()) << c.what << ": the post dispatched the caller's messages";
    EXPECT_EQ(lumaro::user::PendingMessageCount(), 1u) << c.what << ": the marker waits for its own pump";

    Pump();
    ASSERT_EQ(Traps().size(), 1u) << c.what;
    EXPECT_EQ(Traps()[0].msg, kMarker) << c.what << ": nothing reached the closed window";
    ObjUnregisterObject(registration);
    DestroyWindow(bystander);
  }
}

TEST_F(TrapPosting, AFullQueueIsWaitedForWhileTheCallerDispatchesItsMessages) {
  lumaro::user::SetMessageQueueLimit(kQueueLimit);  // for the queue of the thread below
  std::thread owner([] {
    HWND target = objbus_test::MakeRecorder("full");
    for (UINT i = 0; i < kQueueLimit; ++i) ASSERT_TRUE(PostMessage(target, kMarker + i, 0, 0));
    ASSERT_FALSE(PostMessage(target, kMarker, 0, 0)) << "the queue is full";
    ObjRegistration registration = ObjRegisterObject("ADFState", 0);
    ASSERT_EQ(ObjSetTrapEventMsg(registration, OBJ_EVENT_SET, target, kTrapMessage, 0), 0);

    EXPECT_EQ(ObjSetValueInt(registration, 9, nullptr), 0);
    ASSERT_EQ(Traps().size(), kQueueLimit) << "the retry dispatched what filled the queue";
    EXPECT_EQ(lumaro::user::PendingMessageCount(), 1u) << "then the trap went in";

    Pump();
    ASSERT_EQ(Traps().size(), kQueueLimit + 1);
    EXPECT_EQ(Traps().back().msg, kTrapMessage);
    EXPECT_EQ(Traps().back().wparam, static_cast<WPARAM>(registration));
    EXPECT_EQ(Traps().back().lparam, 9);
    ObjUnregisterObject(registration);
    DestroyWindow(target);
  });
  owner.join();
  lumaro::user::SetMessageQueueLimit(10000);
}

}  // namespace
