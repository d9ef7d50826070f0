// The alerts as alertbox itself draws them, written as pictures to look at:
// the message box and the modeless status dialog.
#include "platform/dialog/scripted_input.h"
#include "printing/ui/alertmon/tests/alertmon_fixture.h"

namespace alertmon_test {
namespace {

// Lets the staged alertbox draw the alerts, then reads its controls and presses its button as a
// user would. The modal box holds MonDoError until it is answered, so a responder set beforehand
// does the reading and clicking; the modeless dialog is found through the focus, and its answer is
// awaited at the notify window. TearDown clears the responder because its lambda refers to locals
// of the test body, which are gone by then.
class RealAlertboxTest : public lumaro::test::RootedTest {
 protected:
  void TearDown() override { lumaro::dialog::ClearModalResponder(); }
  static std::string Text(HWND dialog, int id) {
    char text[300] = {};
    GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
    return text;
  }
};

TEST_F(RealAlertboxTest, TheMessageBoxShowsTheAlertsTexts) {
  MonHandle* handle = MonUseMonitor(u"BRMERROR-LPT1:");
  ASSERT_NE(handle, nullptr);
  std::string headline, message;
  // The texts are copied inside the responder because the box no longer exists once MonDoError
  // returns.
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    headline = Text(dialog, 1501);
    message = Text(dialog, 1503);
    lumaro::dialog::WriteWindowImage(dialog, std::string(::testing::TempDir()) + "/alert_message_box.png");
    lumaro::dialog::ClickDlgItem(dialog, 1506);
  });
  EXPECT_EQ(MonDoError(handle, 0x10002342, 1, 22, HWND(), nullptr, 0), IDOK);
  EXPECT_EQ(headline, "Printer Not Responding");
  EXPECT_EQ(message, "The document could not be sent to the printer port. Check the cable and the printer, then print again.");
  EXPECT_EQ(MonFreeMonitor(handle), 0);
}

TEST_F(RealAlertboxTest, TheStatusDialogShowsInsideTheHostAndItsButtonAnswers) {
  WNDCLASS wc{};
  wc.lpfnWndProc = NotifyProc;
  wc.lpszClassName = "AmNotify";
  RegisterClass(&wc);
  HWND notify = CreateWindowEx(0, "AmNotify", "notify", WS_POPUP, 0, 0, 100, 100, HWND(), HMENU(), HINSTANCE(), nullptr);
  MonHandle* handle = MonUseMonitor(u"PhotoPen");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(MonDoWarning(handle, 0x03033276, 22, notify, 0), 255);
  auto hosts = WindowsOfClass("QXMonitor");
  ASSERT_EQ(hosts.size(), 1u);
  // The host gives its status dialog (its owned window) the focus.
  HWND dialog = GetFocus();
  while (dialog && GetParent(dialog) && GetParent(dialog) != hosts[0]) dialog = GetParent(dialog);
  // The loop climbs from the focused control until the parent is the host, or until a window has
  // no parent.
  ASSERT_TRUE(dialog);
  EXPECT_EQ(Text(dialog, 1501), "Photo Pen Installed");
  lumaro::dialog::WriteWindowImage(dialog, std::string(::testing::TempDir()) + "/alert_status_dialog.png");
  // Emptied first so that the answer found below must come from this click.
  NotifyMessages().clear();
  lumaro::dialog::ClickDlgItem(dialog, 1506);
  ASSERT_TRUE(PumpUntil([] {
    for (const MSG& m : NotifyMessages())
      if (m.message == kMonAnswerMessage) return true;
    return false;
  }));
  // The answer does not end the alert; removing it destroys the host and the status dialog with
  // it.
  MonRemoveDialog(handle);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(MonFreeMonitor(handle), 0);
  DestroyWindow(notify);
}

}  // namespace
}  // namespace alertmon_test
