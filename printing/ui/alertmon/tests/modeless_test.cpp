// Modeless alerts: the hidden host window of class "QXMonitor" inside the
// notify window, alertbox's status dialog in it, and the user's answer that
// comes back to the notify window as 1074.
#include "printing/ui/alertmon/tests/alertmon_fixture.h"

namespace alertmon_test {
namespace {

class ModelessTest : public AlertmonTest {
 protected:
  void SetUp() override {
    AlertmonTest::SetUp();
    notify_ = MakeNotifyWindow();
    handle_ = MonUseMonitor(u"Toolbox");
    ASSERT_NE(handle_, nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(MonFreeMonitor(handle_), 0);
    DestroyWindow(notify_);
  }
  std::vector<MSG> MessagesOf(UINT message) {
    std::vector<MSG> found;
    for (const MSG& m : NotifyMessages())
      if (m.message == message) found.push_back(m);
    return found;
  }
  HWND notify_;
  MonHandle* handle_ = nullptr;
};

TEST_F(ModelessTest, TheHostIsAHiddenChildOfTheNotifyWindowAndTheAnswerComesBack) {
  EXPECT_EQ(MonDoError(handle_, 0x00002242, 3, 22, notify_, u"status.cpp", 0), 255);
  auto hosts = WindowsOfClass("QXMonitor");
  ASSERT_EQ(hosts.size(), 1u);
  HWND host = hosts[0];
  char title[64] = {};
  GetWindowText(host, title, sizeof title);
  EXPECT_STREQ(title, "Mon Dialog Window");
  EXPECT_EQ(GetParent(host), notify_);
  EXPECT_FALSE(IsWindowVisible(host));
  EXPECT_TRUE(GetWindowLong(host, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(MonDialogActive(handle_), 1);
  auto started = MessagesOf(kMonStartedMessage);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].wParam, static_cast<WPARAM>(host.Value()));
  // The status dialog is alertbox's, owned by the host, with message 1074.
  auto calls = FakeAlertboxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].call, "VorneStatusDialog");
  EXPECT_EQ(calls[0].owner, host.Value());

  // A press in the status dialog reaches the notify window with lParam 0.
  HWND dialog = HWND::FromValue(calls[0].dialog);
  ASSERT_TRUE(dialog);
  SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(PumpUntil([&] { return !MessagesOf(kMonAnswerMessage).empty(); }));
  auto answers = MessagesOf(kMonAnswerMessage);
  EXPECT_EQ(answers[0].wParam, static_cast<WPARAM>(IDCANCEL));
  EXPECT_EQ(answers[0].lParam, 0);

  // The caller ends the alert; the status dialog goes with its host.
  MonRemoveDialog(handle_);
  EXPECT_FALSE(IsWindow(host));
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(MonDialogActive(handle_), 0);
}

TEST_F(ModelessTest, TheSameCodeAgainIsIgnoredAndAWarningWaitsForTheShowingAlert) {
  EXPECT_EQ(MonDoError(handle_, 0x00000042, 3, 22, notify_, nullptr, 0), 255);
  EXPECT_EQ(MonDoError(handle_, 0x00000042, 3, 22, notify_, nullptr, 0), 255);
  EXPECT_EQ(WindowsOfClass("QXMonitor").size(), 1u);
  EXPECT_EQ(FakeAlertboxCalls().size(), 1u);
  EXPECT_EQ(MonDoWarning(handle_, 0x00000043, 22, notify_, 0), 0);
  // Another error replaces the alert showing.
  EXPECT_EQ(MonDoError(handle_, 0x00000043, 3, 22, notify_, nullptr, 0), 255);
  EXPECT_EQ(WindowsOfClass("QXMonitor").size(), 1u);
  EXPECT_EQ(FakeAlertboxCalls().size(), 2u);
  // Code 0 clears an error's alert.
  EXPECT_EQ(MonDoError(handle_, 0, 0, 22, notify_, nullptr, 0), 1);
  EXPECT_TRUE(WindowsOfClass("QXMonitor").empty());
}

TEST_F(ModelessTest, CodeZeroLeavesAWarningOpenAndMonRemoveDialogClosesIt) {
  EXPECT_EQ(MonDoWarning(handle_, 0x00000044, 22, notify_, 0), 255);
  EXPECT_EQ(MonDoError(handle_, 0, 0, 22, notify_, nullptr, 0), 1);
  EXPECT_EQ(MonDialogActive(handle_), 1);
  MonRemoveDialog(handle_);
  EXPECT_EQ(MonDialogActive(handle_), 0);
  EXPECT_TRUE(WindowsOfClass("QXMonitor").empty());
  // With the warning gone, a new warning shows.
  EXPECT_EQ(MonDoWarning(handle_, 0x00000042, 22, notify_, 0), 255);
  EXPECT_EQ(MonDialogActive(handle_), 1);
}

TEST_F(ModelessTest, WithoutAStatusDialogNoHostWindowIsLeftAndTheSameCodeShowsLater) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"alertbox missing", [&] { RemoveAlertbox(root_); }},
      {"no status dialog", [&] { SetFakeAlertbox("FailDialog", 1); }},
  };
  for (const Case& c : cases) {
    c.arrange();
    EXPECT_EQ(MonDoError(handle_, 0x00000041, 3, 22, notify_, nullptr, 0), 0) << c.what;
    EXPECT_TRUE(WindowsOfClass("QXMonitor").empty()) << c.what;
    EXPECT_EQ(MonDialogActive(handle_), 0) << c.what;
    EXPECT_TRUE(MessagesOf(kMonStartedMessage).empty()) << c.what;
    // Once alertbox can show it, the same code is shown.
    ASSERT_TRUE(UseFakeAlertbox(root_));
    SetFakeAlertbox("FailDialog", 0);
    EXPECT_EQ(MonDoError(handle_, 0x00000041, 3, 22, notify_, nullptr, 0), 255) << c.what;
    EXPECT_EQ(MonDialogActive(handle_), 1) << c.what;
    MonRemoveDialog(handle_);
    EXPECT_EQ(MonDoError(handle_, 0, 0, 22, notify_, nullptr, 0), 1);
    NotifyMessages().clear();
  }
  // Without any notify window there is nowhere to put the host window.
  EXPECT_EQ(MonDoError(handle_, 0x00000042, 3, 22, HWND(), nullptr, 0), 0);
  EXPECT_TRUE(WindowsOfClass("QXMonitor").empty());
}

TEST_F(ModelessTest, TheLastReleaseClosesTheAlertEvenWhenTheErrorDialogHasTakenTheHandle) {
  EXPECT_EQ(MonDoError(handle_, 0x00000042, 3, 22, notify_, nullptr, 0), 255);
  HWND host = WindowsOfClass("QXMonitor").at(0);
  HMODULE resources = GetModuleHandle("alertres.dll");
  HWND dialog = CreateDialogParam(resources, MAKEINTRESOURCE(2000), HWND(), ErrorDlgProc,
                                  reinterpret_cast<LPARAM>(handle_));
  ASSERT_TRUE(dialog);
  MonHandle* second = MonUseMonitor(u"Toolbox");
  EXPECT_EQ(MonFreeMonitor(second), 1);
  EXPECT_EQ(MonFreeMonitor(handle_), 0);
  handle_ = MonUseMonitor(u"Toolbox");  // for TearDown
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(IsWindow(host));
}

}  // namespace
}  // namespace alertmon_test
