// The clipboard's delayed rendering: a promised format rendered by its owner
// when any process asks, the owner told when another empties the clipboard,
// and a gone owner's promises read as no data. The peer program of
// clipboard_peer.cpp plays the other process.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/global_memory.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/modal_loop.h"
#include "platform/user/tests/clipboard_peer_protocol.h"
#include "platform/user/window.h"

namespace {

using lumaro::test::ChildProcess;

const std::vector<char> kPeerDib(std::begin(clipboard_peer::kDib), std::end(clipboard_peer::kDib));

// What this process's owner window heard, and what it renders.
struct OwnerLog {
  int render_requests = 0;
  int destroyed = 0;
  std::string rendered;  // CF_TEXT given on WM_RENDERFORMAT; empty: render nothing
};
// Shared by OwnerProc and the test bodies. SetUp puts it back to its defaults, since a global
// would otherwise carry counts from one test into the next.
OwnerLog owner_log;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_RENDERFORMAT: {
      // Counted before the check for empty text, so an owner that declines to render still shows
      // that it was asked.
      ++owner_log.render_requests;
      if (owner_log.rendered.empty()) return 0;
      const std::string& text = owner_log.rendered;
      // Exactly the text's bytes, with no terminating zero added. Readers of CF_TEXT nevertheless
      // expect one: "abc" goes in as 3 bytes and InOneProcess reads back 4.
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, text.size());
      std::memcpy(GlobalLock(block), text.data(), text.size());
      GlobalUnlock(block);
      // On success the system owns the block, so it is freed here only when refused.
      if (!SetClipboardData(static_cast<UINT>(wparam), block)) GlobalFree(block);
      return 0;
    }
    case WM_DESTROYCLIPBOARD:
      ++owner_log.destroyed;
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

// A null handle gives an empty vector, so a test can compare "no data" with {} directly.
std::vector<char> DataOf(HANDLE block) {
  if (!block) return {};
  const char* p = static_cast<const char*>(GlobalLock(block));
  std::vector<char> bytes(p, p + GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DelayedClipboard : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    owner_log = OwnerLog{};
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "ClipboardHome";
    RegisterClass(&wc);
  }

  static HWND MakeOwner() {
    return CreateWindow("ClipboardHome", "home", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }

  // Emptying while the clipboard is open for `owner` is what makes that window the owner; only
  // then does the null handle stand for data to be rendered later. Returns void because
  // ASSERT_TRUE needs it.
  static void Promise(HWND owner, UINT format) {
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_TRUE(EmptyClipboard());
    SetClipboardData(format, HANDLE());
    CloseClipboard();
  }

  static std::unique_ptr<ChildProcess> StartPeer(const std::vector<std::string>& args) {
    return std::make_unique<ChildProcess>(CLIPBOARD_PEER, args);
  }

  // Waits, serving this thread's messages, until the peer ends.
  static std::optional<lumaro::test::ChildResult> PumpUntilEnded(ChildProcess& peer) {
    // The peer may be waiting for this thread to answer WM_RENDERFORMAT, so blocking in Wait would
    // hold both up. Wait(0) only polls; if 20 seconds pass first, the result is empty and the
    // caller's ASSERT_TRUE(ended) fails.
    lumaro::user::PumpMessagesUntil([&] { return peer.Wait(0).has_value(); }, 20000);
    return peer.Wait(0);
  }

  // Waits for the window and the format together, because the peer's window exists before its
  // promise does.
  static HWND WaitForPeerPromise() {
    HWND found = nullptr;
    lumaro::user::PumpMessagesUntil(
        [&] { return (found = FindWindow(clipboard_peer::kClass, nullptr)) && IsClipboardFormatAvailable(CF_DIB); },
        20000);
    return found;
  }

  std::string OutPath() const { return root_.path() + "/got.dib"; }
};

TEST_F(DelayedClipboard, APromiseOfAnotherProcessIsRenderedWhenAskedAndItsOwnerHearsOfTheEmptying) {
  auto peer = StartPeer({"own", "owner"});
  HWND peer_window = WaitForPeerPromise();
  ASSERT_TRUE(peer_window);
  EXPECT_EQ(GetClipboardOwner(), peer_window);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP)) << "made from the promised DIB";
  // Only CF_DIB was promised; the second format is the CF_BITMAP derived from it.
  EXPECT_EQ(CountClipboardFormats(), 2);

  ASSERT_TRUE(OpenClipboard(HWND()));
  EXPECT_EQ(DataOf(GetClipboardData(CF_DIB)), kPeerDib);
  HANDLE bitmap = GetClipboardData(CF_BITMAP);
  EXPECT_TRUE(bitmap) << "the rendered DIB stays on the clipboard";
  CloseClipboard();

  HWND home = MakeOwner();
  // Opening with `home` and emptying takes the ownership from the peer, which reports the loss by
  // printing "destroyed" and ending with code 0.
  ASSERT_TRUE(OpenClipboard(home));
  EXPECT_TRUE(EmptyClipboard());
  CloseClipboard();
  auto ended = peer->Wait(20000);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->exit_code, 0);
  EXPECT_EQ(ended->out, "destroyed\n");
  EXPECT_EQ(GetClipboardOwner(), home);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}

TEST_F(DelayedClipboard, ThisProcessRendersWhatAnotherAsksForWhileItServesItsMessages) {
  HWND home = MakeOwner();
  // Built from iterators, so zero bytes inside the DIB do not cut the string short.
  owner_log.rendered = std::string(kPeerDib.begin(), kPeerDib.end());
  Promise(home, CF_DIB);
  EXPECT_EQ(owner_log.render_requests, 0) << "nothing rendered before it is asked for";

  auto peer = StartPeer({"get", OutPath()});
  auto ended = PumpUntilEnded(*peer);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->exit_code, 0) << ended->err;
  EXPECT_EQ(FileBytes(OutPath()), kPeerDib);
  EXPECT_EQ(owner_log.render_requests, 1);

  // The first request made OwnerProc store real data in place of the promise, so this second peer
  // is served without another WM_RENDERFORMAT and the count stays at 1.
  auto again = StartPeer({"get", OutPath()});
  ended = PumpUntilEnded(*again);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->exit_code, 0);
  EXPECT_EQ(owner_log.render_requests, 1) << "rendered once, then kept";

  auto emptier = StartPeer({"empty"});
  ended = PumpUntilEnded(*emptier);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->exit_code, 0);
  // The emptying peer can end before this thread has taken WM_DESTROYCLIPBOARD, so messages are
  // served for up to 5 seconds more.
  lumaro::user::PumpMessagesUntil([] { return owner_log.destroyed > 0; }, 5000);
  EXPECT_EQ(owner_log.destroyed, 1);
}

TEST_F(DelayedClipboard, AKilledOwnersPromiseReadsAsNoData) {
  auto peer = StartPeer({"own", "doomed"});
  ASSERT_TRUE(WaitForPeerPromise());
  // A killed peer cannot withdraw its promise, so the checks below depend on the clipboard
  // noticing that the owner is gone. CF_BITMAP has to vanish too, as it could only be made from
  // the promised DIB.
  peer->Kill();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_EQ(CountClipboardFormats(), 0);
  EXPECT_EQ(EnumClipboardFormats(0), 0u);
  ASSERT_TRUE(OpenClipboard(HWND()));
  EXPECT_FALSE(GetClipboardData(CF_DIB));
  EXPECT_FALSE(GetClipboardData(CF_BITMAP));
  CloseClipboard();
}

TEST_F(DelayedClipboard, AnOwnerThatNeverAnswersIsWaitedForOnlyAWhile) {
  ASSERT_TRUE(lumaro::SetRootClockScale(1000));
  auto peer = StartPeer({"ownstall", "stuck"});
  ASSERT_TRUE(WaitForPeerPromise());
  ASSERT_TRUE(OpenClipboard(HWND()));
  EXPECT_FALSE(GetClipboardData(CF_DIB)) << "given up after the render wait";
  CloseClipboard();
}

TEST_F(DelayedClipboard, InOneProcess) {
  HWND home = MakeOwner();
  struct Case {
    const char* what;
    std::string rendered;
    bool destroy_owner;
    std::vector<char> want;
    int want_requests;
  };
  // In the second case the owner is asked once and gives nothing. In the third no window is left
  // to ask, so the count stays 0 although "abc" was ready.
  const Case cases[] = {
      {"rendered by the owner", "abc", false, {'a', 'b', 'c', '\0'}, 1},
      {"the owner renders nothing", "", false, {}, 1},
      {"the owner's window is gone", "abc", true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case that destroys its owner gets a window of its own, so `home` survives for the
    // others.
    HWND owner = c.destroy_owner ? MakeOwner() : home;
    // Cleared before Promise, so that render requests are counted from zero in each case. Promise
    // may add to `destroyed` by emptying the previous case's clipboard, but that count is not
    // compared here.
    owner_log = OwnerLog{};
    owner_log.rendered = c.rendered;
    Promise(owner, CF_TEXT);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    if (c.destroy_owner) DestroyWindow(owner);
    // Comparing with FALSE turns the BOOL into a bool, so any nonzero answer matches true.
    EXPECT_EQ(IsClipboardFormatAvailable(CF_TEXT) != FALSE, !c.destroy_owner);
    ASSERT_TRUE(OpenClipboard(HWND()));
    EXPECT_EQ(DataOf(GetClipboardData(CF_TEXT)), c.want);
    CloseClipboard();
    EXPECT_EQ(owner_log.render_requests, c.want_requests);
  }
}

TEST_F(DelayedClipboard, APromiseNeedsAnOpenClipboardWithAWindow) {
  SetLastError(0);
  SetClipboardData(CF_DIB, HANDLE());
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  // The clipboard is now open, but for no window, so emptying it leaves no owner that could be
  // sent WM_RENDERFORMAT.
  ASSERT_TRUE(OpenClipboard(HWND()));
  EmptyClipboard();
  SetClipboardData(CF_DIB, HANDLE());
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN) << "no window to render later";
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}

TEST_F(DelayedClipboard, ImmediateDataTakesThePromisesPlace) {
  HWND home = MakeOwner();
  owner_log.rendered = "late";
  Promise(home, CF_TEXT);
  // Reopened by the same owner without emptying, so the promise still stands when the real data
  // arrives.
  ASSERT_TRUE(OpenClipboard(home));
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(block), "now", 3);
  GlobalUnlock(block);
  // The clipboard takes the block over here, so it is not freed afterwards. The 3 bytes "now" read
  // back as 4, with a terminating zero.
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  EXPECT_EQ(DataOf(GetClipboardData(CF_TEXT)), (std::vector<char>{'n', 'o', 'w', '\0'}));
  CloseClipboard();
  EXPECT_EQ(lumaro::user::ClipboardText(), "now");
  // "late" was ready to be rendered, so a count of 0 proves that the promise was replaced and not
  // merely answered.
  EXPECT_EQ(owner_log.render_requests, 0);
}

TEST_F(DelayedClipboard, TheEditControlsCopyTellsTheOwnerAndAPromisedTextIsPasted) {
  HWND home = MakeOwner();
  owner_log.rendered = "pasted";
  Promise(home, CF_TEXT);
  EXPECT_EQ(lumaro::user::ClipboardText(), "pasted");
  lumaro::user::SetClipboardText("copied");
  // Promise emptied a clipboard that `home` did not yet own, so this single notice comes from
  // SetClipboardText.
  EXPECT_EQ(owner_log.destroyed, 1);
  EXPECT_EQ(lumaro::user::ClipboardText(), "copied");
  // SetClipboardText names no window, so the clipboard is left with data but no owner.
  EXPECT_FALSE(GetClipboardOwner());
}

}  // namespace
