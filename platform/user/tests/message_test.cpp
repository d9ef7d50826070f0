/*
 * Exercises posted and sent messages: sends between threads, timed sends, bounded queues, peek
 * filters, the quit message, key translation and the loops that pump until a flag or condition
 * holds. Most cases post to windows of the test's own thread and pump them there; cases that need
 * a second thread start one, usually through WindowThread. TestProc computes its answers from its
 * parameters, so the number that comes back shows which message was handled and with what.
 * Handlers report through file-level variables, so a case resets those it reads before it posts,
 * and clears the pointer to its local vector before it returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/testing/test_root.h"
#include "platform/user/message.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window.h"

namespace {

constexpr UINT kAsk = WM_USER + 10;       // answers wParam + 1, after asking the window in lParam
constexpr UINT kAnswer = WM_USER + 11;    // answers wParam * 10
constexpr UINT kEndModal = WM_USER + 12;  // sets the modal flag
constexpr UINT kBusy = WM_USER + 13;      // sleeps wParam ms
constexpr UINT kRepost = WM_USER + 14;    // posts itself again, so the queue never empties

// RunModalLoop gets the address of this flag and a handler dispatched inside that loop sets it;
// volatile makes each test of it a fresh read.
volatile bool modal_done = false;
// Atomic because the worker's handler sets it while the test thread spins on it.
std::atomic<bool> busy_started{false};
// Points to a vector local to the running case; null turns recording off. It has no lock, so it is
// set only in cases whose windows belong to the test thread.
std::vector<UINT>* seen = nullptr;

LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Messages below WM_USER, such as those of creating a window, stay out of the recorded order.
  if (seen && msg >= WM_USER) seen->push_back(msg);
  switch (msg) {
    case kAsk: {
      // The handle travels in lParam as its 32-bit value. The nested send asks for 4 * 10, so kAsk
      // with wParam 1 answers 1 + 1 + 40 = 42, or 2 when lParam is 0 and nothing is sent.
      LRESULT inner = lparam ? SendMessage(HWND::FromValue(static_cast<std::uint32_t>(lparam)), kAnswer, 4, 0) : 0;
      return static_cast<LRESULT>(wparam) + 1 + inner;
    }
    case kAnswer:
      return static_cast<LRESULT>(wparam * 10);
    case kEndModal:
      modal_done = true;
      return 0;
    case kRepost:
      PostMessage(hwnd, kRepost, wparam + 1, 0);
      return 0;
    case kBusy:
      // Set before the sleep, so whoever waits for it knows the thread is occupied from here on.
      busy_started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(wparam));
      return 1;
    case WM_COPYDATA: {
      auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lparam);
      return static_cast<LRESULT>(cds->cbData) + (cds->lpData ? static_cast<unsigned char*>(cds->lpData)[0] : 0);
    }
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

// What a post to a window from its own WM_DESTROY answered, and its last error.
BOOL posted_while_destroyed = TRUE;
DWORD error_while_destroyed = 0;

// DestroyWindow runs this handler before it returns, so a case can read both results right after
// it. The error is cleared before the post and read straight after it, so that it belongs to this
// post alone.
LRESULT CALLBACK PostsToItselfAtItsEnd(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_DESTROY) {
    SetLastError(0);
    posted_while_destroyed = PostMessage(hwnd, kAnswer, 0, 0);
    error_while_destroyed = GetLastError();
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Lets WindowThread end: WM_CLOSE reaches DefWindowProc, which destroys the window, and the quit
// posted from WM_DESTROY makes GetMessage return 0.
LRESULT CALLBACK ThreadProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return TestProc(hwnd, msg, wparam, lparam);
}

class Messages : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = TestProc;
    wc.lpszClassName = "MessageTest";
    RegisterClass(&wc);
    wc.lpfnWndProc = ThreadProc;
    wc.lpszClassName = "ThreadWindow";
    RegisterClass(&wc);
    wc.lpfnWndProc = PostsToItselfAtItsEnd;
    wc.lpszClassName = "PostsAtItsEnd";
    RegisterClass(&wc);
  }
  // Whatever a case leaves in this thread's queue must not reach the next
  // case when they run in one process.
  void TearDown() override {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  static HWND Make(const char* title, const char* cls = "MessageTest") {
    return CreateWindow(cls, title, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
};

// A window on a thread of its own, running a message loop until it is closed.
class WindowThread {
 public:
  explicit WindowThread(std::size_t queue_limit = 10000) {
    // Started in the body, not in an initializer, because the lambda uses ready_, start_ and
    // hwnd_, which are declared after thread_ and must be initialized first.
    thread_ = std::thread([this, queue_limit] {
      lumaro::user::SetMessageQueueLimit(queue_limit);
      hwnd_ = CreateWindow("ThreadWindow", "worker", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
      // Set after hwnd_ is written; the constructor waits for it, so hwnd() is valid on the test
      // thread without a lock.
      ready_ = true;
      while (!start_) std::this_thread::yield();
      MSG msg;
      while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
    });
    while (!ready_) std::this_thread::yield();
  }
  // Needed before a plain SendMessage to the window: until then the worker reads no messages and
  // the sender would wait.
  void Start() { start_ = true; }
  ~WindowThread() {
    // A worker that was never started would not read WM_CLOSE, and the join would never return.
    Start();
    while (!PostMessage(hwnd_, WM_CLOSE, 0, 0)) std::this_thread::yield();  // its queue may be full
    thread_.join();
    lumaro::user::SetMessageQueueLimit(10000);
  }
  HWND hwnd() const { return hwnd_; }

 private:
  std::thread thread_;
  std::atomic<bool> ready_{false};
  std::atomic<bool> start_{false};
  HWND hwnd_;
};

// Our thread is blocked in SendMessage when the worker asks our window for its answer. Unless that
// wait also runs kAnswer here, the two threads would wait for each other.
TEST_F(Messages, SendToAnotherThreadServesTheSendsMadeBackMeanwhile) {
  HWND mine = Make("main");
  WindowThread worker;
  worker.Start();
  // The worker's handler sends to our window while we wait for its answer.
  EXPECT_EQ(SendMessage(worker.hwnd(), kAsk, 1, static_cast<LPARAM>(mine.Value())), 1 + 1 + 40);
  EXPECT_EQ(SendMessage(mine, kAnswer, 3, 0), 30);  // to our own thread: a plain call
}

TEST_F(Messages, SendTimeoutGivesUpOnABusyThread) {
  WindowThread worker;
  worker.Start();
  // Reset before the post, then waited for: otherwise the first send might be answered before the
  // worker takes up kBusy. That send gives up after 50 of the 300 ms; the second outlasts the
  // sleep and gets 2 * 10.
  busy_started = false;
  PostMessage(worker.hwnd(), kBusy, 300, 0);
  while (!busy_started) std::this_thread::yield();
  DWORD_PTR result = 99;
  EXPECT_EQ(SendMessageTimeout(worker.hwnd(), kAnswer, 1, 0, SMTO_NORMAL, 50, &result), 0);
  EXPECT_EQ(SendMessageTimeout(worker.hwnd(), kAnswer, 2, 0, SMTO_NORMAL, 5000, &result), 1);
  EXPECT_EQ(result, 20u);
}

TEST_F(Messages, CopyDataIsSentAsACopyAndNeverPosted) {
  WindowThread worker;
  worker.Start();
  std::vector<unsigned char> bytes(904, 7);
  // TestProc answers the size plus the first byte, 904 + 7 = 911; the first field plays no part in
  // it.
  COPYDATASTRUCT cds{0xFFF00000u, static_cast<DWORD>(bytes.size()), bytes.data()};
  EXPECT_FALSE(PostMessage(worker.hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
  EXPECT_EQ(SendMessage(worker.hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 904 + 7);
}

// The worker starts only in its destructor, so nothing leaves the queue meanwhile: wParam 0 to 4
// fill the limit of 5 and the sixth post is refused.
TEST_F(Messages, FullQueueRefusesPosts) {
  WindowThread worker(5);  // not reading its queue until started
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(PostMessage(worker.hwnd(), kAnswer, i, 0)) << i;
  SetLastError(0);
  EXPECT_FALSE(PostMessage(worker.hwnd(), kAnswer, 5, 0));
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_QUOTA);

  // A post without a window goes to the caller's own queue, bounded alike.
  DWORD own_error = 0;
  // A new thread begins with an empty queue, so exactly two posts fit. The last error is kept per
  // thread, so it is read here and carried out in own_error.
  std::thread([&] {
    lumaro::user::SetMessageQueueLimit(2);
    EXPECT_TRUE(PostMessage(nullptr, kAnswer, 0, 0));
    EXPECT_TRUE(PostMessage(nullptr, kAnswer, 1, 0));
    EXPECT_FALSE(PostMessage(nullptr, kAnswer, 2, 0));
    own_error = GetLastError();
    lumaro::user::SetMessageQueueLimit(10000);
  }).join();
  EXPECT_EQ(own_error, ERROR_NOT_ENOUGH_QUOTA);
}

// A full queue may take the message later; a window that is gone or being
// destroyed never will, and says so apart.
TEST_F(Messages, APostToAWindowThatIsGoneOrBeingDestroyedFailsWithAnInvalidHandle) {
  HWND gone = Make("gone");
  ASSERT_TRUE(DestroyWindow(gone));
  SetLastError(0);
  EXPECT_FALSE(PostMessage(gone, kAnswer, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);

  // Both start at values the case rejects, so it also fails if the WM_DESTROY handler never runs.
  posted_while_destroyed = TRUE;
  error_while_destroyed = 0;
  ASSERT_TRUE(DestroyWindow(Make("closing", "PostsAtItsEnd")));
  EXPECT_FALSE(posted_while_destroyed);
  EXPECT_EQ(error_while_destroyed, ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(lumaro::user::PendingMessageCount(), 0u);
}

TEST_F(Messages, PeekFiltersByWindowAndRangeAndCanLeaveMessages) {
  HWND a = Make("a");
  HWND b = Make("b");
  PostMessage(a, WM_USER + 1, 1, 0);
  PostMessage(b, WM_USER + 2, 2, 0);
  PostMessage(a, WM_USER + 3, 3, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.wParam, 2u);
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u);
  // Window a has only WM_USER + 1 left, and WM_USER + 2 belongs to b, so window and range together
  // match nothing.
  EXPECT_FALSE(PeekMessage(&m, a, WM_USER + 2, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(lumaro::user::PendingMessageCount(), 2u);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, a);
  EXPECT_EQ(m.wParam, 1u);
}

TEST_F(Messages, QuitComesAfterPostedMessagesAndCarriesItsCode) {
  HWND a = Make("a");
  PostMessage(a, WM_USER + 1, 0, 0);
  PostQuitMessage(7);
  MSG m;
  EXPECT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_USER + 1);
  EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 7u);
  // The quit is handed out once; GetMessage has already taken it.
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, TranslateTurnsKeysIntoCharacters) {
  HWND a = Make("a");
  MSG key{a, WM_KEYDOWN, 'Q', 0, 0, {0, 0}};
  // The character is posted as a separate WM_CHAR, hence the peek below. 'Q' is the key's code;
  // without Shift it gives 'q'.
  EXPECT_TRUE(TranslateMessage(&key));
  MSG other{a, WM_KEYDOWN, 0x70, 0, 0, {0, 0}};  // a function key has no character
  EXPECT_FALSE(TranslateMessage(&other));
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_CHAR);
  EXPECT_EQ(m.wParam, static_cast<WPARAM>('q'));
}

TEST_F(Messages, ModalLoopEndsOnItsFlagAndPassesQuitOn) {
  HWND a = Make("a");
  std::vector<UINT> order;
  seen = &order;
  modal_done = false;
  PostMessage(a, WM_USER + 1, 0, 0);
  PostMessage(a, kEndModal, 0, 0);
  PostMessage(a, WM_USER + 2, 0, 0);
  // The flag is set while the second message is handled, so the loop returns with the third still
  // queued.
  EXPECT_TRUE(lumaro::user::RunModalLoop(&modal_done));
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, kEndModal}));
  EXPECT_EQ(lumaro::user::PendingMessageCount(), 1u);

  modal_done = false;
  PostQuitMessage(2);
  EXPECT_FALSE(lumaro::user::RunModalLoop(&modal_done));
  EXPECT_EQ(order.back(), WM_USER + 2);  // posted before the quit, so served first
  MSG m;
  EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));  // the quit, posted again for the outer loop
  EXPECT_EQ(m.wParam, 2u);
  seen = nullptr;
}

TEST_F(Messages, PumpUntilIsBounded) {
  HWND a = Make("a");
  bool got = false;
  EXPECT_FALSE(lumaro::user::PumpMessagesUntil([&] { return got; }, 30));
  std::vector<UINT> order;
  seen = &order;
  PostMessage(a, WM_USER + 5, 0, 0);
  EXPECT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !order.empty(); }, 5000));
  seen = nullptr;
}

TEST_F(Messages, PumpUntilKeepsItsLimitWhileAHandlerKeepsPosting) {
  HWND a = Make("a");
  PostMessage(a, kRepost, 0, 0);
  // A pump that checked its time only once the queue ran empty would never return here.
  EXPECT_FALSE(lumaro::user::PumpMessagesUntil([] { return false; }, 30)) << "returned at its limit";
  DestroyWindow(a);
}

}  // namespace

namespace {

TEST_F(Messages, TheWindowsOfAThreadThatEndsAreGone) {
  HWND left_behind;
  // The thread ends without destroying its window; the handle is carried out to show that it no
  // longer names one.
  std::thread([&] { left_behind = Make("orphan"); }).join();
  EXPECT_FALSE(IsWindow(left_behind));
  EXPECT_FALSE(PostMessage(left_behind, WM_USER, 0, 0));
}

}  // namespace
