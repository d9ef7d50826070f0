// CDialog from a template of the program's resources: data exchange both
// ways, a failed check keeping the dialog open, and modeless dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxwin.h"
#include "platform/framework/dialog.h"
#include "platform/kernel/message_box.h"
#include "platform/testing/test_root.h"

namespace {

constexpr UINT kSettings = 300;

class CSettingsDialog : public CDialog {
 public:
  CSettingsDialog() : CDialog(kSettings) {}
  CString m_name = "first";
  int m_count = 3;
  int m_loud = 1;
  int init_calls = 0;
  BOOL OnInitDialog() override {
    ++init_calls;
    return CDialog::OnInitDialog();
  }
  // Runs in both directions: members to controls when the dialog opens, controls to members on OK.
  // Each check follows the exchange of its own field, as it applies to the control exchanged last.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, 301, m_name);
    DDV_MaxChars(dx, m_name, 8);
    DDX_Text(dx, 302, m_count);
    DDV_MinMaxInt(dx, m_count, 1, 99);
    DDX_Check(dx, 303, m_loud);
  }
};

class DialogFramework : public lumaro::test::RootedTest {
 protected:
  void TearDown() override { lumaro::dialog::ClearModalResponder(); }
};

TEST_F(DialogFramework, DoModalExchangesData) {
  CSettingsDialog dlg;
  std::string shown;
  std::vector<std::string> complaints;
  // Answers the message box of a failed check at once, so the test does not wait, and keeps its
  // text.
  lumaro::SetMessageBoxResponder([&](const std::string&, const std::string& text, UINT) {
    complaints.push_back(text);
    return IDOK;
  });
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    char text[32];
    GetDlgItemText(dialog, 301, text, sizeof(text));
    shown = text;
    EXPECT_EQ(IsDlgButtonChecked(dialog, 303), 1u);
    // Filling the dialog also passes through DDV_MaxChars, which sets the edit's limit.
    EXPECT_EQ(SendDlgItemMessage(dialog, 301, EM_GETLIMITTEXT, 0, 0), 8);
    // Selects the whole name, so that typing replaces "first".
    SendDlgItemMessage(dialog, 301, EM_SETSEL, 0, -1);
    lumaro::dialog::TypeText("Ada");
    // Tab selects the text of the next field, so "0" replaces the 3; added to it, it could have
    // made a valid 30.
    lumaro::dialog::PressKey(VK_TAB);
    lumaro::dialog::TypeText("0");
    lumaro::dialog::PressKey(VK_RETURN);  // 0 is out of range: the dialog stays
    EXPECT_TRUE(IsWindowVisible(dialog));
    // The failed check puts the focus back on the field at fault, so the next typing goes there.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 302));
    lumaro::dialog::TypeText("12");
    lumaro::dialog::ClickDlgItem(dialog, 303);
    lumaro::dialog::PressKey(VK_RETURN);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(shown, "first");
  EXPECT_EQ(dlg.init_calls, 1);
  EXPECT_STREQ(dlg.m_name, "Ada");
  EXPECT_EQ(dlg.m_count, 12);
  EXPECT_EQ(dlg.m_loud, 0);
  EXPECT_FALSE(dlg.m_hWnd);
  // The responder refers to the local list, so it is removed before the list goes.
  lumaro::SetMessageBoxResponder(nullptr);
  // One complaint only: the second Return passed the checks.
  EXPECT_EQ(complaints, std::vector<std::string>{"Please enter an integer between 1 and 99."});
}

TEST_F(DialogFramework, CancelKeepsMembersAndModelessStays) {
  CSettingsDialog dlg;
  lumaro::dialog::SetModalResponder([](HWND) {
    lumaro::dialog::TypeText("zzz");
    // Escape closes without an exchange back to the members, so "zzz" is dropped.
    lumaro::dialog::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_STREQ(dlg.m_name, "first");

  CSettingsDialog modeless;
  ASSERT_TRUE(modeless.Create(kSettings));
  EXPECT_TRUE(IsWindow(modeless.m_hWnd));
  // The members are already shown when Create returns: the count 3 is one character long.
  EXPECT_EQ(modeless.GetDlgItem(302)->GetWindowTextLength(), 1);
  modeless.GotoDlgCtrl(modeless.GetDlgItem(302));
  EXPECT_EQ(GetFocus(), modeless.GetDlgItem(302)->m_hWnd);
  // A missing template makes nothing.
  CDialog missing(999);
  // A dialog that cannot be made answers -1, distinct from IDCANCEL.
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_FALSE(missing.Create(999));
}

}  // namespace
