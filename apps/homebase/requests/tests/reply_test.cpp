// The answer to a start request reaches a live requester as a posted
// message and nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "apps/homebase/requests/reply.h"
#include "platform/testing/test_root.h"

namespace {

// Sends replies to a real window and checks what its procedure hears. The procedure adds each
// reply to a list shared by the whole program, so a test posts, pumps, and only then reads the
// list. SetUp empties the list, which keeps one test's replies out of the next.
constexpr UINT kReplyMessage = WM_USER + 700;

struct Heard {
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
  bool sent;
};
std::vector<Heard> heard;

LRESULT CALLBACK RequesterProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kReplyMessage) heard.push_back({msg, wparam, lparam, InSendMessage() != FALSE});
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

class ReplyTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    heard.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = RequesterProc;
    wc.lpszClassName = "reply test requester";
    RegisterClass(&wc);
  }
  static HWND MakeRequester() {
    return CreateWindow("reply test requester", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  // Empties the thread's queue without waiting and returns once nothing is left.
  static void Pump() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
};

TEST_F(ReplyTest, ALiveRequesterGetsItsMessageWithTheOutcomeAndLparamZeroWhenItPumps) {
  HWND requester = MakeRequester();
  homebase::PostStartReply(requester, kReplyMessage, homebase::kRequestDone);
  homebase::PostStartReply(requester, kReplyMessage, homebase::kRequestRefused);
  // A direct send to a window of this same thread would have run its procedure inside the call and
  // filled the list already.
  EXPECT_TRUE(heard.empty()) << "posted, not sent: nothing runs before the requester pumps";
  Pump();
  ASSERT_EQ(heard.size(), 2u);
  // Posted messages keep their order, so the first entry is the first outcome posted.
  EXPECT_EQ(heard[0].wparam, 1u);
  EXPECT_EQ(heard[1].wparam, 0u);
  for (const Heard& h : heard) {
    EXPECT_EQ(h.lparam, 0);
    EXPECT_FALSE(h.sent);
  }
  DestroyWindow(requester);
}

TEST_F(ReplyTest, NoWindowGetsNothingAndNothingFails) {
  HWND gone = MakeRequester();
  // The handle keeps its nonzero value after this, so a null check alone would not stop the reply.
  DestroyWindow(gone);
  struct Case {
    const char* what;
    HWND requester;
  } cases[] = {
      {"a requester that closed its window", gone},
      {"no window", HWND()},
      {"a number that was never a window", HWND::FromValue(0x7FFF1234u)},
  };
  for (const Case& c : cases) {
    homebase::PostStartReply(c.requester, kReplyMessage, homebase::kRequestDone);
    // Pumping before the check gives a wrongly queued message its chance to be heard.
    Pump();
    EXPECT_TRUE(heard.empty()) << c.what;
  }
}

}  // namespace
