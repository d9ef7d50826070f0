// Windows and messages between real processes: the peer program of
// user_test_peer.cpp runs the other side.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/paint/paint.h"
#include "platform/testing/child_process.h"
#include "platform/testing/descriptor_exhaustion.h"
#include "platform/testing/test_root.h"
#include "platform/kernel/event.h"
#include "platform/kernel/process_open.h"
#include "platform/user/input.h"
#include "platform/user/input_idle.h"
#include "platform/user/modal_loop.h"
#include "platform/user/tests/peer_protocol.h"
#include "platform/user/window.h"
#include "platform/user/window_search.h"
#include "platform/user/window_table.h"

namespace {

using lumaro::test::ChildProcess;

std::map<int, long>* received = nullptr;  // stress: next number per sender, -1 once out of order
std::vector<std::string> arrivals;         // timers: what came, in order
std::vector<WPARAM> greetings;             // what a greeting peer posted
struct PostResult {
  bool done = false;
  BOOL posted = TRUE;
  DWORD error = 0;
};
PostResult post_to_closing;                 // a post to a peer's window from its WM_DESTROY

LRESULT CALLBACK HomeProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case peer::kDouble:
      return static_cast<LRESULT>(wparam * 2);
    case WM_TIMER:
      KillTimer(hwnd, wparam);
      arrivals.push_back("own timer");
      return 0;
    case peer::kClosing:
      SetLastError(0);
      post_to_closing.posted = PostMessage(HWND::FromValue(static_cast<std::uint32_t>(wparam)), peer::kNumbered, 0, 0);
      post_to_closing.error = GetLastError();
      post_to_closing.done = true;
      return 0;
    case peer::kNumbered:
      if (wparam == 99) arrivals.push_back("peer timer");
      if (wparam == 7 || wparam == 8) greetings.push_back(wparam);
      if (received) {
        long& next = (*received)[static_cast<int>(wparam)];
        next = (next == lparam) ? next + 1 : -1000000;
      }
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

class CrossProcess : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = HomeProc;
    wc.lpszClassName = peer::kTestClass;
    RegisterClass(&wc);
  }

  std::unique_ptr<ChildProcess> StartPeer(const std::vector<std::string>& args) {
    return std::make_unique<ChildProcess>(USER_TEST_PEER, args);
  }

  static HWND WaitForWindow(const char* cls, const char* title) {
    HWND found = nullptr;
    lumaro::user::PumpMessagesUntil([&] { return (found = FindWindow(cls, title)) != nullptr; }, 20000);
    return found;
  }

  // A send is served before the posts waiting in the same queue: ask until
  // the posts have been seen.
  static LRESULT ReportOnceServed(HWND peer_window, LRESULT want) {
    LRESULT got = -2;
    lumaro::user::PumpMessagesUntil([&] { return (got = SendMessage(peer_window, peer::kReport, 0, 0)) == want; },
                                    10000);
    return got;
  }

  HWND Home(const char* title) {
    return CreateWindow(peer::kTestClass, title, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
};

TEST_F(CrossProcess, AThousandPostsArriveInOrderAndTheWindowIsSeenFromHere) {
  auto child = StartPeer({"serve", "one"});
  HWND peer_window = WaitForWindow(peer::kClass, "one");
  ASSERT_TRUE(peer_window);
  char text[32];
  EXPECT_EQ(GetClassName(peer_window, text, sizeof text), 12);
  EXPECT_STREQ(text, peer::kClass);
  GetWindowText(peer_window, text, sizeof text);
  EXPECT_STREQ(text, "one");
  EXPECT_FALSE(GetParent(peer_window));
  DWORD pid = 0;
  GetWindowThreadProcessId(peer_window, &pid);
  EXPECT_EQ(pid, static_cast<DWORD>(child->pid()));

  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(PostMessage(peer_window, peer::kNumbered, 0, i)) << i;
  EXPECT_EQ(ReportOnceServed(peer_window, 1000), 1000);

  PostMessage(peer_window, peer::kQuit, 0, 0);
  auto result = child->Wait(10000);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exit_code, 3);
  EXPECT_FALSE(IsWindow(peer_window));
}

// A window was once visible to other processes before its own process knew
// it: a post in that moment was refused, a send answered 0 and a broadcast
// lost. The hook holds the creating thread in that moment until the peer has
// had its go.
lumaro::test::ChildProcess* greeter = nullptr;

TEST_F(CrossProcess, AWindowIsReachableFromItsFirstMomentInOtherProcesses) {
  std::string marker = root_.path() + "/greeter-ready";
  auto child = StartPeer({"greet", "newborn", marker});
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return access(marker.c_str(), F_OK) == 0; }, 20000));
  greeter = child.get();
  greetings.clear();
  lumaro::user::SetWindowRecordHook([](HWND) { greeter->Wait(300); });
  HWND home = Home("newborn");
  lumaro::user::SetWindowRecordHook(nullptr);
  ASSERT_TRUE(home);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return child->Wait(0).has_value(); }, 20000));
  auto result = child->Wait(0);
  ASSERT_TRUE(result && result->exited);
  EXPECT_EQ(result->exit_code, 0);
  lumaro::user::PumpMessagesUntil([] { return greetings.size() >= 2; }, 10000);
  EXPECT_EQ(greetings, (std::vector<WPARAM>{7, 8}));
}

// The window table keeps screen rectangles: a move here must shift the
// windows inside that other processes own, in the table they read.
TEST_F(CrossProcess, AChildOfAnotherProcessMovesWithItsParentHere) {
  HWND home = Home("family");
  ASSERT_TRUE(home);
  auto child = StartPeer({"child", "family"});
  HWND inner = nullptr;
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return (inner = GetWindow(home, GW_CHILD)) != nullptr; }, 20000));
  DWORD pid = 0;
  GetWindowThreadProcessId(inner, &pid);
  EXPECT_EQ(pid, static_cast<DWORD>(child->pid()));
  ASSERT_TRUE(MoveWindow(home, 40, 50, 100, 100, TRUE));
  RECT r{};
  ASSERT_TRUE(GetWindowRect(inner, &r));
  EXPECT_EQ(r.left, 43);
  EXPECT_EQ(r.top, 54);
  EXPECT_EQ(r.right, 53);
  EXPECT_EQ(r.bottom, 64);
  PostMessage(inner, peer::kQuit, 0, 0);
  auto result = child->Wait(10000);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exit_code, 3);
}

// This process keeps what it read of its own windows until the table
// changes: a move of one of them by another process is seen here at once,
// by the window's rectangle and by where its DC paints.
TEST_F(CrossProcess, AWindowOfThisProcessMovedByAnotherIsSeenAtItsNewPlace) {
  HWND home = CreateWindow(peer::kTestClass, "moved", WS_POPUP | WS_VISIBLE, 0, 0, 120, 90, nullptr, nullptr,
                           nullptr, nullptr);
  HWND inner = CreateWindow(peer::kTestClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 30, 20, home, nullptr, nullptr,
                            nullptr);
  ASSERT_TRUE(home && inner);
  RECT r{};
  ASSERT_TRUE(GetWindowRect(inner, &r));
  EXPECT_EQ(r.left, 10);
  HDC dc = GetDC(inner);
  ReleaseDC(inner, dc);
  auto mover = StartPeer({"movechild", "moved", "50", "40"});
  auto result = mover->Wait(20000);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->exit_code, 0);
  ASSERT_TRUE(GetWindowRect(inner, &r));
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 40);
  dc = GetDC(inner);
  RECT all{0, 0, 30, 20};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, red);
  ReleaseDC(inner, dc);
  DeleteObject(red);
  HDC whole = GetDC(home);
  EXPECT_EQ(GetPixel(whole, 55, 45), RGB(255, 0, 0)) << "painted at the new place";
  EXPECT_NE(GetPixel(whole, 15, 15), RGB(255, 0, 0)) << "not at the old one";
  ReleaseDC(home, whole);
  DestroyWindow(home);
}

TEST_F(CrossProcess, CopiedDataReachesTheReceiverAndTheAnswerComesBack) {
  auto child = StartPeer({"serve", "copy"});
  HWND peer_window = WaitForWindow(peer::kClass, "copy");
  ASSERT_TRUE(peer_window);
  std::vector<unsigned char> record(904);
  unsigned long sum = 0;
  for (std::size_t i = 0; i < record.size(); ++i) {
    record[i] = static_cast<unsigned char>(i * 31 + 5);
    sum += record[i] * (i % 7 + 1);
  }
  COPYDATASTRUCT cds{0xFFF00000u, static_cast<DWORD>(record.size()), record.data()};
  LRESULT want = static_cast<LRESULT>(0xFFF00000u ^ (sum << 16) ^ 904);
  EXPECT_EQ(SendMessage(peer_window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), want);

  EXPECT_EQ(SendMessage(peer_window, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl")), 4);
  EXPECT_EQ(SendMessage(peer_window, WM_WININICHANGE, 0, 0), -1);
}

TEST_F(CrossProcess, AnotherProcessesWindowIsInvalidatedAndPaintedByItsOwner) {
  auto child = StartPeer({"serve", "paint"});
  HWND peer_window = WaitForWindow(peer::kClass, "paint");
  ASSERT_TRUE(peer_window);
  SendMessage(peer_window, peer::kShowForPaint, 0, 0);
  RECT part{1, 2, 5, 6};
  EXPECT_TRUE(InvalidateRect(peer_window, &part, TRUE));
  EXPECT_FALSE(GetUpdateRect(peer_window, nullptr, FALSE)) << "the region is kept by the owner, not here";
  EXPECT_TRUE(UpdateWindow(peer_window));
  // A send is served after the requests sent before it.
  EXPECT_EQ(SendMessage(peer_window, peer::kPaints, 0, 0), 1);
  EXPECT_EQ(SendMessage(peer_window, peer::kLastPaint, 0, 0), 1 | 2 << 8 | 5 << 16 | 6 << 24);
  EXPECT_TRUE(UpdateWindow(peer_window));
  EXPECT_EQ(SendMessage(peer_window, peer::kPaints, 0, 0), 1) << "nothing was left to paint";
  EXPECT_TRUE(InvalidateRect(peer_window, nullptr, FALSE));
  EXPECT_TRUE(UpdateWindow(peer_window));
  EXPECT_EQ(SendMessage(peer_window, peer::kPaints, 0, 0), 2);
  EXPECT_EQ(SendMessage(peer_window, peer::kLastPaint, 0, 0), 10 << 16 | 10 << 24) << "the whole client area";
}

TEST_F(CrossProcess, TextSetInAnotherProcessesWindowReachesItAndTheTable) {
  auto child = StartPeer({"serve", "before"});
  HWND peer_window = WaitForWindow(peer::kClass, "before");
  ASSERT_TRUE(peer_window);
  const std::string path = "C:\\Documents\\a long name of a picture to attach.jpg";
  EXPECT_EQ(SendMessage(peer_window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str())), TRUE);
  char text[300] = "";
  EXPECT_EQ(GetWindowText(peer_window, text, sizeof text), static_cast<int>(path.size()));
  EXPECT_EQ(std::string(text), path);
  EXPECT_EQ(FindWindow(peer::kClass, path.c_str()), peer_window);
  EXPECT_EQ(FindWindow(peer::kClass, "before"), HWND());
}

TEST_F(CrossProcess, WaitForInputIdleEndsOnceTheProgramWaitsForMessages) {
  const std::string go = root_.path() + "/go", marker = root_.path() + "/looping";
  auto child = StartPeer({"lateloop", "busy", go, marker});
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, static_cast<DWORD>(child->pid()));
  ASSERT_TRUE(process);
  EXPECT_EQ(GetProcessId(process), static_cast<DWORD>(child->pid()));
  ASSERT_TRUE(WaitForWindow(peer::kClass, "busy"));
  EXPECT_EQ(WaitForInputIdle(process, 200), WAIT_TIMEOUT) << "windows made, no message loop yet";
  std::FILE* f = std::fopen(go.c_str(), "w");
  std::fclose(f);
  EXPECT_EQ(WaitForInputIdle(process, 60000), 0u);
  EXPECT_TRUE(std::filesystem::exists(marker)) << "idle only once its loop waits";
  EXPECT_EQ(WaitForInputIdle(process, 0), 0u) << "once idle, at once";
  child->Kill();
  child->Wait(20000);
  CloseHandle(process);

  auto ended = StartPeer({"lateloop", "never", root_.path() + "/never-go", marker});
  HANDLE gone = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, static_cast<DWORD>(ended->pid()));
  ASSERT_TRUE(gone);
  ended->Kill();
  ended->Wait(20000);
  EXPECT_EQ(WaitForInputIdle(gone, INFINITE), WAIT_FAILED) << "ended without being idle";
  CloseHandle(gone);

  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(GetProcessId(event), 0u);
  EXPECT_EQ(WaitForInputIdle(event, 0), WAIT_FAILED) << "no process";
  CloseHandle(event);
}

TEST_F(CrossProcess, TwoProcessesSendingToEachOtherBothGetTheirAnswers) {
  HWND home = Home("home");
  auto child = StartPeer({"serve", "pair"});
  HWND peer_window = WaitForWindow(peer::kClass, "pair");
  ASSERT_TRUE(peer_window);
  for (int round = 1; round <= 20; ++round) {
    // The peer sends to us while we send to it.
    ASSERT_TRUE(PostMessage(peer_window, peer::kSendBack, home.Value(), round));
    EXPECT_EQ(SendMessage(peer_window, peer::kDouble, round, 0), 2 * round);
    LRESULT back = -1;
    lumaro::user::PumpMessagesUntil(
        [&] { return (back = SendMessage(peer_window, peer::kSentBackAnswer, 0, 0)) == 2 * round; }, 10000);
    EXPECT_EQ(back, 2 * round);
  }
}

TEST_F(CrossProcess, ASendFailsAtOnceWhenTheReceiverIsKilledAndItsWindowIsGone) {
  auto child = StartPeer({"serve", "victim"});
  HWND peer_window = WaitForWindow(peer::kClass, "victim");
  ASSERT_TRUE(peer_window);
  pid_t pid = child->pid();
  std::thread killer([pid] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, SIGKILL);
  });
  DWORD_PTR result = 5;
  EXPECT_EQ(SendMessageTimeout(peer_window, peer::kHang, 0, 0, SMTO_NORMAL, 60000, &result), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);  // failed when the receiver ended, not timed out
  killer.join();
  child->Wait(5000);

  EXPECT_FALSE(IsWindow(peer_window));
  SetLastError(0);
  EXPECT_FALSE(PostMessage(peer_window, peer::kNumbered, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_FALSE(FindWindow(peer::kClass, "victim"));
  EXPECT_EQ(SendMessage(peer_window, peer::kDouble, 1, 0), 0);
}

TEST_F(CrossProcess, APostToAFullQueueFailsAndATimedSendGivesUp) {
  auto child = StartPeer({"serve", "stalled", "20", "stall"});
  HWND peer_window = WaitForWindow(peer::kClass, "stalled");
  ASSERT_TRUE(peer_window);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(PostMessage(peer_window, peer::kNumbered, 0, i)) << i;
  SetLastError(0);
  EXPECT_FALSE(PostMessage(peer_window, peer::kNumbered, 0, 20));
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_QUOTA);  // the peer's port says why
  DWORD_PTR result = 0;
  EXPECT_EQ(SendMessageTimeout(peer_window, peer::kDouble, 1, 0, SMTO_NORMAL, 100, &result), 0);
}

// The peer's window, in its WM_DESTROY, still stands in the table and its
// process still reads its port: the refusal comes back over the port.
TEST_F(CrossProcess, APostToAWindowBeingDestroyedInAnotherProcessFailsWithAnInvalidHandle) {
  HWND home = Home("told");
  ASSERT_TRUE(home);
  auto child = StartPeer({"serve", "closing"});
  HWND peer_window = WaitForWindow(peer::kClass, "closing");
  ASSERT_TRUE(peer_window);
  post_to_closing = {};
  ASSERT_TRUE(PostMessage(peer_window, peer::kCloseTelling, static_cast<WPARAM>(home.Value()), 0));
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return post_to_closing.done; }, 20000));
  EXPECT_FALSE(post_to_closing.posted);
  EXPECT_EQ(post_to_closing.error, ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !IsWindow(peer_window); }, 5000));
}

// A post once waited up to 10 s for a stopped receiver and then answered
// failure, although the receiver took the message when it ran again.
TEST_F(CrossProcess, APostToAStoppedReceiverStandsAndArrivesOnceWhenItRunsAgain) {
  auto child = StartPeer({"serve", "sleeper"});
  HWND peer_window = WaitForWindow(peer::kClass, "sleeper");
  ASSERT_TRUE(peer_window);
  ASSERT_EQ(kill(child->pid(), SIGSTOP), 0);
  EXPECT_TRUE(PostMessage(peer_window, peer::kNumbered, 0, 0));
  ASSERT_EQ(kill(child->pid(), SIGCONT), 0);
  EXPECT_EQ(ReportOnceServed(peer_window, 1), 1);
}

// A send still queued when its sender was killed was once answered on the
// descriptor number of the closed connection, by then another peer's, which
// dropped that connection as broken and lost the send in flight on it.
TEST_F(CrossProcess, TheAnswerToAKilledSenderGoesNowhere) {
  HWND home = Home("answering");
  ASSERT_TRUE(home);
  auto other = StartPeer({"serve", "bystander"});
  HWND bystander = WaitForWindow(peer::kClass, "bystander");
  ASSERT_TRUE(bystander);
  auto sender = StartPeer({"sendhang", "answering"});
  // Its send waits in our queue, unserved; then the sender is killed.
  auto queued = [] { return lumaro::user::PendingSendCount() == 1; };
  for (int i = 0; i < 20000 && !queued(); ++i) usleep(1000);
  ASSERT_TRUE(queued());
  sender->Kill();
  for (int i = 0; i < 20000 && lumaro::user::ServedConnectionCount() != 0; ++i) usleep(1000);
  ASSERT_EQ(lumaro::user::ServedConnectionCount(), 0u);
  // While we wait for the bystander, the dead sender's send is served.
  EXPECT_EQ(SendMessage(bystander, peer::kDoubleLater, 21, 0), 42);
  EXPECT_EQ(lumaro::user::PendingSendCount(), 0u);
  EXPECT_EQ(SendMessage(bystander, peer::kDouble, 4, 0), 8);
}

// The port once stopped accepting for good after one failed accept, so that
// every later post and send to the process failed or hung.
TEST_F(CrossProcess, APortOutOfDescriptorsAcceptsAgainOnceItHasRoom) {
  HWND home = Home("patient");
  ASSERT_TRUE(home);
  // One connection served before the limit: the sanitizers' first look at a
  // type takes a descriptor, which they would not get under it.
  std::string ready = root_.path() + "/ready";
  mkdir(ready.c_str(), 0700);
  auto early = StartPeer({"sendwhen", "patient", ready, root_.path() + "/early-sending"});
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return early->Wait(0).has_value(); }, 30000));
  EXPECT_EQ(early->Wait(0)->exit_code, 0);
  std::string go = root_.path() + "/go";
  auto first = StartPeer({"sendwhen", "patient", go, root_.path() + "/first-sending"});
  {
    // The accept already waiting holds a descriptor of its own and takes the
    // first connection; the next accept fails.
    lumaro::test::DescriptorExhaustion no_descriptors;
    if (no_descriptors.ok()) {
      mkdir(go.c_str(), 0700);
      while (access((root_.path() + "/first-sending").c_str(), F_OK) != 0) usleep(1000);
      usleep(200000);
    }
  }
  ASSERT_EQ(access(go.c_str(), F_OK), 0);
  auto second = StartPeer({"sendwhen", "patient", go, root_.path() + "/second-sending"});
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return first->Wait(0) && second->Wait(0); }, 30000));
  for (auto* child : {first.get(), second.get()}) {
    auto result = child->Wait(0);
    ASSERT_TRUE(result && result->exited);
    EXPECT_EQ(result->exit_code, 0);
  }
}

TEST_F(CrossProcess, BroadcastReachesTheTopLevelWindowsOfEveryProcess) {
  auto a = StartPeer({"serve", "a"});
  auto b = StartPeer({"serve", "b"});
  HWND wa = WaitForWindow(peer::kClass, "a");
  HWND wb = WaitForWindow(peer::kClass, "b");
  ASSERT_TRUE(wa && wb);
  EXPECT_TRUE(PostMessage(HWND_BROADCAST, peer::kNumbered, 0, 0));
  EXPECT_EQ(ReportOnceServed(wa, 1), 1);
  EXPECT_EQ(ReportOnceServed(wb, 1), 1);
  SendMessage(HWND_BROADCAST, peer::kQuit, 0, 0);
  EXPECT_TRUE(a->Wait(10000));
  EXPECT_TRUE(b->Wait(10000));
}

// A connection of its own to the peer's message socket; -1 when it has none.
int ConnectToPort(const std::string& root, pid_t pid) {
  for (const auto& entry : std::filesystem::directory_iterator(root + "/user/ports")) {
    std::string name = entry.path().filename().string();
    if (name.rfind(std::to_string(pid) + "-", 0) != 0) continue;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", entry.path().c_str());
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
    close(fd);
    return -1;
  }
  return -1;
}

// Writes `bytes` to the peer's message socket on a connection of its own.
void WriteToPort(const std::string& root, pid_t pid, const std::vector<unsigned char>& bytes) {
  int fd = ConnectToPort(root, pid);
  ASSERT_GE(fd, 0) << "no port of process " << pid;
  ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  close(fd);
}

TEST_F(CrossProcess, BrokenFramesOnTheSocketCloseThatConnectionOnly) {
  auto child = StartPeer({"serve", "sturdy"});
  HWND peer_window = WaitForWindow(peer::kClass, "sturdy");
  ASSERT_TRUE(peer_window);
  WriteToPort(root_.path(), child->pid(), {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});  // a lying length
  WriteToPort(root_.path(), child->pid(), {3, 0, 0, 0, 1, 2, 3});              // too short for a header
  std::vector<unsigned char> unknown(48, 0);
  unknown[0] = 44;
  unknown[4] = 9;  // no such kind
  WriteToPort(root_.path(), child->pid(), unknown);
  EXPECT_EQ(SendMessage(peer_window, peer::kDouble, 21, 0), 42);
  EXPECT_TRUE(IsWindow(peer_window));
}

// The acknowledgements of posts, byte for byte: the ok flag for a queued post,
// else the reason in the result field (1816 a full queue, 1400 no window).
TEST_F(CrossProcess, APostsAcknowledgementCarriesWhyItWasRefused) {
  auto child = StartPeer({"serve", "one-place", "1", "stall"});
  HWND peer_window = WaitForWindow(peer::kClass, "one-place");
  ASSERT_TRUE(peer_window);
  int fd = ConnectToPort(root_.path(), child->pid());
  ASSERT_GE(fd, 0);
  struct Case {
    const char* what;
    std::uint32_t window;
    std::vector<unsigned char> ack;
  } cases[] = {
      {"queued", peer_window.Value(),
       {44, 0, 0, 0, 3, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"full queue", peer_window.Value(),
       {44, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x18, 0x07, 0, 0, 0, 0, 0, 0}},
      {"no such window", 0x7FFF0001u,
       {44, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x78, 0x05, 0, 0, 0, 0, 0, 0}},
  };
  std::uint64_t id = 0;
  for (const Case& c : cases) {
    std::vector<unsigned char> post(48, 0);
    post[0] = 44;                          // the length of the rest
    post[4] = 1;                           // a post
    post[8] = static_cast<unsigned char>(++id);
    std::memcpy(&post[16], &c.window, 4);  // little-endian, as the host
    std::uint32_t msg = peer::kNumbered;
    std::memcpy(&post[20], &msg, 4);
    ASSERT_EQ(send(fd, post.data(), post.size(), MSG_NOSIGNAL), 48) << c.what;
    std::vector<unsigned char> ack(48, 0);
    ASSERT_EQ(recv(fd, ack.data(), ack.size(), MSG_WAITALL), 48) << c.what;
    EXPECT_EQ(ack, c.ack) << c.what;
  }
  close(fd);
}

// As another user (root's tests only): connects to the peer's port, posts
// kNumbered to `target` in a frame of its own and reads the answer. Exit
// code 0: the connection was closed unanswered; 1: an acknowledgement came.
int PostAsAnotherUser(const std::string& socket_path, std::uint32_t target) {
  std::vector<unsigned char> frame(48, 0);
  frame[0] = 44;                                   // the length of the rest
  frame[4] = 1;                                    // a post
  std::memcpy(&frame[16], &target, 4);             // the window
  std::uint32_t msg = peer::kNumbered;
  std::memcpy(&frame[20], &msg, 4);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socket_path.c_str());
  pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(20);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(21);
    if (send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) _exit(0);
    unsigned char answer[48];
    _exit(read(fd, answer, sizeof answer) > 0 ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(CrossProcess, OnlyProcessesOfTheSameUserReachAPort) {
  auto child = StartPeer({"serve", "guarded"});
  HWND peer_window = WaitForWindow(peer::kClass, "guarded");
  ASSERT_TRUE(peer_window);
  std::string ports = root_.path() + "/user/ports";
  struct stat st {};
  ASSERT_EQ(stat(ports.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "the port directory is its user's alone";
  EXPECT_EQ(st.st_uid, geteuid());
  if (geteuid() != 0) GTEST_SKIP() << "another user's process needs root to start";
  // Open the way to the socket, as a careless mode would: the peer's own
  // check must still refuse the other user.
  std::string socket_path;
  for (const auto& entry : std::filesystem::directory_iterator(ports))
    if (entry.path().filename().string().rfind(std::to_string(child->pid()) + "-", 0) == 0)
      socket_path = entry.path().string();
  ASSERT_FALSE(socket_path.empty());
  for (std::filesystem::path p = ports; p.string().size() >= root_.path().size(); p = p.parent_path())
    chmod(p.c_str(), 0777);
  chmod(socket_path.c_str(), 0777);
  EXPECT_EQ(PostAsAnotherUser(socket_path, peer_window.Value()), 0) << "closed without an answer";
  EXPECT_EQ(ReportOnceServed(peer_window, 0), 0) << "nothing arrived";
  EXPECT_EQ(SendMessage(peer_window, peer::kDouble, 21, 0), 42) << "this user's messages still do";
  SendMessage(peer_window, peer::kQuit, 0, 0);
  EXPECT_TRUE(child->Wait(10000));
}

TEST_F(CrossProcess, TimersOfTwoProcessesFireInTheOrderOfTheSharedRootClock) {
  HWND home = Home("timers");
  auto child = StartPeer({"serve", "timer"});
  HWND peer_window = WaitForWindow(peer::kClass, "timer");
  ASSERT_TRUE(peer_window);
  ASSERT_TRUE(lumaro::SetRootClockScale(20.0));
  arrivals.clear();
  DWORD start = GetTickCount();
  ASSERT_NE(SendMessage(peer_window, peer::kStartTimer, 6000, static_cast<LPARAM>(home.Value())), 0);
  SetTimer(home, 5, 5000, nullptr);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return arrivals.size() >= 2; }, 20000));
  EXPECT_EQ(arrivals, (std::vector<std::string>{"own timer", "peer timer"}));
  EXPECT_GE(GetTickCount() - start, 6000u);
}

TEST_F(CrossProcess, SeveralProcessesPostingAndSendingLoseAndDuplicateNothing) {
  constexpr int kPeers = 4;
  constexpr int kCount = 1500;
  std::map<int, long> next;
  received = &next;
  lumaro::user::SetMessageQueueLimit(200);  // full queues happen, and are retried
  HWND home = Home("stress");
  ASSERT_TRUE(home);
  std::vector<std::unique_ptr<ChildProcess>> peers;
  for (int i = 1; i <= kPeers; ++i) peers.push_back(StartPeer({"stress", "stress", std::to_string(i), std::to_string(kCount)}));
  bool done = lumaro::user::PumpMessagesUntil(
      [&] {
        for (int i = 1; i <= kPeers; ++i) {
          if (next[i] != kCount) return false;
        }
        return true;
      },
      60000);
  EXPECT_TRUE(done);
  for (int i = 1; i <= kPeers; ++i) EXPECT_EQ(next[i], kCount) << "sender " << i;
  for (auto& p : peers) {
    auto r = p->Wait(20000);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->exit_code, 0);
  }
  received = nullptr;
}

}  // namespace
