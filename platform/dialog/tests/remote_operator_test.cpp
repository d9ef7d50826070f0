// Operating a modal dialog of another process as a person would, with the
// peer program of remote_operator_peer.cpp on the other side.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog/scripted_input.h"
#include "platform/dialog/tests/remote_operator_peer.h"
#include "platform/kernel/clock.h"
#include "platform/testing/child_process.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"
#include "platform/dialog/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_search.h"

namespace {

using lumaro::test::ChildProcess;
namespace dlg = lumaro::dialog;

// Waits are generous: the peer may start slowly on a loaded machine.
constexpr DWORD kWindowWait = 60000;

class RemoteOperator : public lumaro::test::RootedTest {
 protected:
  std::unique_ptr<ChildProcess> StartPeer() { return std::make_unique<ChildProcess>(REMOTE_OPERATOR_PEER, std::vector<std::string>{}); }
  static HWND Dialog() { return dlg::WaitForTopLevelWindow(nullptr, remote_peer::kDialogTitle, kWindowWait); }
  static std::string Text(HWND window) {
    char text[256] = "";
    GetWindowText(window, text, sizeof text);
    return text;
  }
};

TEST_F(RemoteOperator, TypesClicksAndPicturesAModalDialogOfAnotherProcess) {
  auto peer = StartPeer();
  HWND dialog = Dialog();
  ASSERT_TRUE(dialog);
  // Served once the peer's thread waits in the dialog's loop: the dialog is
  // complete by then, though it was found as soon as it was made.
  std::string png = root_.path() + "/operated.png";
  ASSERT_TRUE(dlg::RemoteWriteImage(dialog, png));
  RECT r{};
  GetWindowRect(dialog, &r);
  EXPECT_EQ(lumaro::test::ShellOutput("identify -format '%w %h' '" + png + "'"),
            std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top));

  HWND host = FindWindow(remote_peer::kHostClass, remote_peer::kHostTitle);
  ASSERT_TRUE(host);
  EXPECT_FALSE(IsWindowEnabled(host)) << "the modal dialog disables its owner";
  HWND edit = FindWindowEx(dialog, nullptr, "Edit", nullptr);
  ASSERT_TRUE(edit);

  EXPECT_TRUE(dlg::RemoteTypeText(edit, "hello 1"));
  EXPECT_TRUE(dlg::RemotePressKey(edit, 'X', {VK_SHIFT}));
  EXPECT_EQ(Text(edit), "hello 1X") << "the table shows the edit's text once it is handled";

  EXPECT_FALSE(dlg::RemoteClickDlgItem(dialog, remote_peer::kDisabled)) << "a disabled button takes no click";
  EXPECT_FALSE(dlg::RemoteClickDlgItem(dialog, 999)) << "no such item";

  // The click opens a second modal dialog: the answer comes once it waits for input.
  ASSERT_TRUE(dlg::RemoteClickDlgItem(dialog, remote_peer::kOpenSecond));
  HWND second = dlg::WaitForTopLevelWindow(nullptr, remote_peer::kSecondTitle, kWindowWait);
  ASSERT_TRUE(second);
  EXPECT_FALSE(IsWindowEnabled(dialog)) << "the second dialog disables the first";
  ASSERT_TRUE(dlg::RemoteWriteImage(second, root_.path() + "/second.png"));
  HWND second_ok = FindWindowEx(second, nullptr, "Button", "OK");
  ASSERT_TRUE(second_ok);
  RECT ok{};
  GetClientRect(second_ok, &ok);
  ASSERT_TRUE(dlg::RemoteClick(second_ok, POINT{ok.right / 2, ok.bottom / 2}));
  EXPECT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !IsWindow(second); }, 60000));
  EXPECT_TRUE(IsWindowEnabled(dialog));

  // Enter in the edit presses the default button, OK.
  ASSERT_TRUE(dlg::RemotePressKey(edit, VK_RETURN));
  // The dialog's own loop ends it after the key has been handled.
  EXPECT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !IsWindow(dialog); }, 60000));
  EXPECT_TRUE(IsWindowEnabled(host)) << "the owner is enabled again";
  EXPECT_FALSE(dlg::RemoteClickDlgItem(dialog, IDOK)) << "the dialog is gone, its process lives";
  EXPECT_TRUE(dlg::RemoteWriteImage(host, root_.path() + "/host.png"));

  PostMessage(host, WM_CLOSE, 0, 0);
  auto result = peer->Wait(60000);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exit_code, 0);
  EXPECT_EQ(result->out, "second=1\ntext=hello 1X\nresult=1\n");
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// The owner's style bits live in the window table, so a dialog of another
// process disables this process's window while it runs, Cancel included.
TEST_F(RemoteOperator, ADialogOfAnotherProcessDisablesItsOwnerHereUntilItEnds) {
  WNDCLASS wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = "RemoteOperatorOwner";
  RegisterClass(&wc);
  HWND owner = CreateWindow("RemoteOperatorOwner", "owner here", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                            nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(owner);
  auto peer = std::make_unique<ChildProcess>(REMOTE_OPERATOR_PEER, std::vector<std::string>{"owned", "owner here"});
  HWND dialog = Dialog();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dlg::RemoteWriteImage(dialog, root_.path() + "/owned.png"));
  EXPECT_EQ(GetParent(dialog), owner) << "an owned pop-up records its owner";
  EXPECT_FALSE(IsWindowEnabled(owner));
  ASSERT_TRUE(dlg::RemoteClickDlgItem(dialog, IDCANCEL));
  // Enabling the owner again sends it WM_ENABLE: this thread serves it meanwhile.
  EXPECT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !IsWindow(dialog); }, 60000));
  auto result = peer->Wait(60000);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->out, "text=\nresult=2\n");
  EXPECT_TRUE(IsWindowEnabled(owner)) << "enabled again after Cancel";
  DestroyWindow(owner);
}

TEST_F(RemoteOperator, ARequestWhoseProcessEndsMeanwhileFails) {
  auto peer = StartPeer();
  HWND dialog = Dialog();
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dlg::RemoteClickDlgItem(dialog, remote_peer::kVanish));
  auto result = peer->Wait(60000);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exit_code, remote_peer::kVanishCode);
}

TEST_F(RemoteOperator, EveryRequestToAWindowThatIsGoneFails) {
  auto peer = StartPeer();
  HWND dialog = Dialog();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dlg::RemoteWriteImage(dialog, root_.path() + "/before.png"));
  HWND edit = FindWindowEx(dialog, nullptr, "Edit", nullptr);
  ASSERT_TRUE(edit);
  peer->Kill();
  ASSERT_TRUE(peer->Wait(60000));

  struct Case {
    const char* what;
    std::function<bool(HWND)> operate;
  };
  const std::vector<Case> cases = {
      {"write image", [&](HWND h) { return dlg::RemoteWriteImage(h, root_.path() + "/gone.png"); }},
      {"click item", [](HWND h) { return dlg::RemoteClickDlgItem(h, IDOK); }},
      {"click", [](HWND h) { return dlg::RemoteClick(h, POINT{2, 2}); }},
      {"press key", [](HWND h) { return dlg::RemotePressKey(h, VK_RETURN); }},
      {"type text", [](HWND h) { return dlg::RemoteTypeText(h, "x"); }},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.operate(dialog)) << c.what << ", a window of an ended process";
    EXPECT_FALSE(c.operate(edit)) << c.what << ", a control of an ended process";
    EXPECT_FALSE(c.operate(HWND::FromValue(0x7FFF0001u))) << c.what << ", a handle that never was";
  }
}

TEST_F(RemoteOperator, AWindowThatNeverComesIsNotFoundAfterItsWaitOnTheRootClock) {
  lumaro::SetRootClockScale(200);
  EXPECT_FALSE(dlg::WaitForTopLevelWindow("NoSuchClass", nullptr, 10000));
}

}  // namespace
