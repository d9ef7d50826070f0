// The modeless status dialog: its texts and gauge driven by its window
// handle, a press told to the notify window, and the results of its calls.
#include "uikit/alertbox/tests/fixture.h"

namespace alertbox::test {
namespace {

// Drives modeless status dialogs through their window handles and watches what they tell other
// windows. A press posts the notify message to a window of the class StatusOwner, whose procedure
// records it through this pointer into the running test's vector. Because the message is posted, a
// test has to pump input between the press and its look at the vector. The pointer is set while a
// test runs and null otherwise.
std::vector<MSG>* posted = nullptr;

// A window procedure is a plain function without access to the fixture, hence the global pointer.
// Messages below WM_USER are the system's own and are left out, so the tests can count exactly.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (posted && msg >= WM_USER) posted->push_back(MSG{hwnd, msg, wparam, lparam, 0, {}});
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Owns the owner window and the recorded messages for one test; the vector must outlive any
// recording through the global pointer.
class StatusDialogTest : public AlertboxTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "StatusOwner";
    RegisterClass(&wc);
    owner_ = CreateWindowEx(0, "StatusOwner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
    posted = &messages_;
  }
  void TearDown() override {
    // Cleared before the window goes, so nothing is recorded during the teardown.
    posted = nullptr;
    DestroyWindow(owner_);
    AlertboxTest::TearDown();
  }
  HWND owner_;
  std::vector<MSG> messages_;
};

// Has to be WM_USER or above, or OwnerProc would not record it.
constexpr UINT kNotify = WM_USER + 77;

TEST_F(StatusDialogTest, APressIsPostedToTheOwnerAndTheDialogStays) {
  HWND dialog = VorneStatusDialog(owner_, 0, 0, 0, HMODULE(), "Sending", "Fax", 1, kNotify);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(IsWindowVisible(dialog));
  lumaro::dialog::ClickDlgItem(dialog, 1506);
  lumaro::dialog::PumpInput();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].message, kNotify);
  EXPECT_EQ(messages_[0].wParam, static_cast<WPARAM>(IDOK));
  // The dialog's handle comes along in lParam, so one notify window can tell several dialogs
  // apart.
  EXPECT_EQ(messages_[0].lParam, static_cast<LPARAM>(dialog.Value()));
  EXPECT_TRUE(IsWindow(dialog));
  // A press disables all the buttons, which keeps a second press from being posted before the
  // owner has dealt with the first. The owner enables them again when it is ready.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1506)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1507)));
  EXPECT_EQ(VorneStatusDialogEnableButtons(dialog, TRUE), 0);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1507)));
  // Escape answers Cancel the same way.
  SetFocus(GetDlgItem(dialog, 1507));
  lumaro::dialog::PressKey(VK_ESCAPE);
  lumaro::dialog::PumpInput();
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[1].wParam, static_cast<WPARAM>(IDCANCEL));
  EXPECT_EQ(VorneStatusDialogDestroy(dialog), 0);
  EXPECT_FALSE(IsWindow(dialog));
  // After the destruction the calls report an error for the stale handle, and a second destroy
  // does the same.
  EXPECT_EQ(VorneStatusDialogSetMessage(dialog, "late"), kStatusErrorNoWindow);
  EXPECT_EQ(VorneStatusDialogDestroy(dialog), kStatusErrorNoWindow);
}

TEST_F(StatusDialogTest, WithoutANotifyMessageAPressEndsIt) {
  // The final 0 is the notify message. With none to post, a press destroys the dialog directly and
  // the owner hears nothing.
  HWND dialog = VorneStatusDialog(owner_, 0, 0, 0, HMODULE(), "Done", "Copy", 0, 0);
  ASSERT_TRUE(dialog);
  lumaro::dialog::ClickDlgItem(dialog, 1506);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(StatusDialogTest, ANotifyWindowOfItsOwnIsTold) {
  HWND other = CreateWindowEx(0, "StatusOwner", "other", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
  VORNEMSGBOXPARAMS p{};
  p.cbSize = kVorneMsgBoxParamsSize;
  p.hwndOwner = owner_;
  // A notify window in the record takes precedence over the owner, which stays the dialog's parent
  // in ownership alone.
  p.hwndNotify = other;
  p.uNotifyMsg = kNotify;
  p.dwType = 14;
  p.lpszButton[0] = "Stop";
  HWND dialog = VorneStatusDialogIndirect(&p);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(ItemText(dialog, 1506), "Stop");
  lumaro::dialog::ClickDlgItem(dialog, 1506);
  lumaro::dialog::PumpInput();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].hwnd, other);
  // The first labelled button answers 11, as in the modal box.
  EXPECT_EQ(messages_[0].wParam, 11u);
  VorneStatusDialogDestroy(dialog);
  DestroyWindow(other);
}

TEST_F(StatusDialogTest, TextsAndTheGaugeFollowItsCalls) {
  VORNEMSGBOXPARAMS p{};
  p.cbSize = kVorneMsgBoxParamsSize;
  p.hwndOwner = owner_;
  p.dwOptions = kMsgOptionGauge;
  // Type 11 has no buttons, so this dialog is closed by its creator's call.
  p.dwType = 11;
  p.hModule = GetModuleHandle(nullptr);
  p.lpszHeadline = "Uploading pages";
  p.lpszText = "Page 1";
  HWND dialog = VorneStatusDialogIndirect(&p);
  ASSERT_TRUE(dialog);
  HWND gauge = GetDlgItem(dialog, 1515);
  ASSERT_TRUE(gauge);
  EXPECT_EQ(SendMessage(gauge, kGaugeGetRange, 0, 0), 100);
  // Added texts are expanded as dialog texts are: leading blanks go.
  EXPECT_EQ(VorneStatusDialogAddString(dialog, "  \nof $ProdShortName$"), 0);
  EXPECT_EQ(ItemText(dialog, 1503), "Page 1\nof QX Lumaro");
  // A string ID works here too, looked up in the module given at creation. No separator is added,
  // so the two texts run together.
  EXPECT_EQ(VorneStatusDialogAddString(dialog, MAKEINTRESOURCE(101)), 0);
  EXPECT_EQ(ItemText(dialog, 1503), "Page 1\nof QX LumaroThe page is stuck.");
  EXPECT_EQ(VorneStatusDialogSetMessage(dialog, "Page 2"), 0);
  EXPECT_EQ(ItemText(dialog, 1503), "Page 2");
  EXPECT_EQ(VorneStatusDialogSetProgressMeter(dialog, 40), 0);
  // The increment is added to the current position: 40 + 25 = 65, within the gauge's range of 100.
  EXPECT_EQ(VorneStatusDialogIncrementProgressMeter(dialog, 25), 0);
  EXPECT_EQ(SendMessage(gauge, kGaugeGetPosition, 0, 0), 65);
  Picture(dialog, "status_dialog");
  EXPECT_EQ(VorneStatusDialogResetContent(dialog), 0);
  EXPECT_EQ(ItemText(dialog, 1503), "");
  // A window that is no status dialog of alertbox's.
  EXPECT_EQ(VorneStatusDialogSetMessage(owner_, "x"), kStatusErrorNoObject);
  EXPECT_EQ(VorneStatusDialogDestroy(owner_), kStatusErrorNoObject);
  EXPECT_EQ(VorneStatusDialogDestroy(dialog), 0);
}

TEST_F(StatusDialogTest, NotActivatedItStaysHiddenAndLeavesTheFocus) {
  // The focus is placed first so that the test can see it was not taken.
  SetFocus(owner_);
  VORNEMSGBOXPARAMS p{};
  p.cbSize = kVorneMsgBoxParamsSize;
  p.dwOptions = kMsgOptionNoActivate;
  HWND dialog = VorneStatusDialogIndirect(&p);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_EQ(GetFocus(), owner_);
  EXPECT_FALSE(GetDlgItem(dialog, 1515));  // no gauge asked for
  VorneStatusDialogDestroy(dialog);
}

}  // namespace
}  // namespace alertbox::test
