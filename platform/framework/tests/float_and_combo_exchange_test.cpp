// DDX_Text for decimal numbers with DDV_MinMaxFloat, and DDX_CBString, on
// a modeless dialog made in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog/combo_box.h"
#include "platform/framework/afxwin.h"
#include "platform/kernel/message_box.h"
#include "platform/testing/test_root.h"

namespace {

constexpr int kNumber = 401, kList = 402, kDropDown = 403;

class CExchangeDialog : public CDialog {
 public:
  float m_value = 1.5f;
  CString m_listed = "Green";
  CString m_typed = "14";
  // Runs in both directions: UpdateData(FALSE) fills the controls from the members and
  // UpdateData(TRUE) reads them back. The range check follows directly after the exchange of its
  // own field, because a failed check concerns the control exchanged last.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, kNumber, m_value);
    DDV_MinMaxFloat(dx, m_value, 0.01f, 4.99f);
    DDX_CBString(dx, kList, m_listed);
    DDX_CBString(dx, kDropDown, m_typed);
  }
};

lumaro::DialogTemplate Template() {
  lumaro::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  t.cx = 160;
  t.cy = 80;
  // Adds one control to the template; only class, ID, own style and vertical position differ
  // between them.
  auto add = [&](const char* cls, int id, DWORD style, int y) {
    lumaro::DialogItemTemplate item;
    item.class_name = cls;
    item.id = static_cast<std::uint16_t>(id);
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
    item.x = 7;
    item.y = static_cast<std::int16_t>(y);
    item.cx = 80;
    item.cy = 60;
    t.items.push_back(item);
  };
  add("Edit", kNumber, ES_AUTOHSCROLL, 7);
  // The two combo boxes differ in kind: this one allows only a choice from its list, while the
  // next also has a field that takes free text.
  add("ComboBox", kList, CBS_DROPDOWNLIST, 25);
  add("ComboBox", kDropDown, CBS_DROPDOWN, 45);
  return t;
}

class FloatAndComboExchange : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    // Set before the dialog is created, so that any message box from then on is recorded and
    // answered.
    lumaro::SetMessageBoxResponder([this](const std::string&, const std::string& text, UINT) {
      complaints_.push_back(text);
      return IDOK;
    });
    ASSERT_TRUE(dlg_.CreateIndirect(Template()));
    // The strings can go in only once the controls exist, so a transfer made during creation finds
    // empty lists. Tests that look at a selection call UpdateData(FALSE) again. Positions follow
    // the order of adding: Red 0, Green 1, Blue 2.
    for (const char* item : {"Red", "Green", "Blue"}) SendDlgItemMessage(dlg_.m_hWnd, kList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    for (const char* item : {"12", "14"}) SendDlgItemMessage(dlg_.m_hWnd, kDropDown, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  void TearDown() override {
    dlg_.DestroyWindow();
    lumaro::SetMessageBoxResponder(nullptr);
  }
  std::string Text(int id) const {
    char text[64] = {};
    GetDlgItemText(dlg_.m_hWnd, id, text, sizeof text);
    return text;
  }
  CExchangeDialog dlg_;
  std::vector<std::string> complaints_;
};

TEST_F(FloatAndComboExchange, DecimalTextIsANumberWithinTheRangeOrTheUserIsTold) {
  struct Case {
    const char* what;
    const char* typed;
    bool taken;
    // Compared only when the text is taken; the zeros in the refused cases mean nothing.
    float value;
    const char* complaint;
  };
  const Case cases[] = {
      {"a decimal", "2.25", true, 2.25f, nullptr},
      {"spaces after it", "0.5  ", true, 0.5f, nullptr},
      {"past the range", "5.5", false, 0, "Please enter a number between 0.01 and 4.99."},
      {"below it", "0", false, 0, "Please enter a number between 0.01 and 4.99."},
      {"letters after digits", "1.5x", false, 0, "Please enter a number."},
      {"empty", "", false, 0, "Please enter a number."},
      {"beyond a float", "1e999", false, 0, "Please enter a number."},
      {"not a number", "nan", false, 0, "Please enter a number."},
  };
  for (const Case& c : cases) {
    complaints_.clear();
    // Put back for each case, so that a value taken earlier cannot pass for the result of this
    // one.
    dlg_.m_value = 1.5f;
    SetDlgItemText(dlg_.m_hWnd, kNumber, c.typed);
    EXPECT_EQ(dlg_.UpdateData(TRUE), c.taken ? TRUE : FALSE) << c.what;
    if (c.taken) {
      // Exact comparison works because 2.25 and 0.5 have exact binary forms.
      EXPECT_EQ(dlg_.m_value, c.value) << c.what;
      EXPECT_TRUE(complaints_.empty()) << c.what;
    } else {
      // One complaint and no more: text that is no number ends the exchange before the range check
      // could add a second message.
      ASSERT_EQ(complaints_.size(), 1u) << c.what;
      EXPECT_EQ(complaints_[0], c.complaint) << c.what;
    }
  }
}

TEST_F(FloatAndComboExchange, ComboStringsSelectByTextAndReadTheSelectionOrTheField) {
  dlg_.m_listed = "Blue";
  dlg_.m_typed = "13";
  dlg_.UpdateData(FALSE);
  EXPECT_EQ(Text(kNumber), "1.5");
  EXPECT_EQ(SendDlgItemMessage(dlg_.m_hWnd, kList, CB_GETCURSEL, 0, 0), 2);
  // "13" is not among "12" and "14", so nothing is selected even though the field shows the text.
  EXPECT_EQ(SendDlgItemMessage(dlg_.m_hWnd, kDropDown, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(Text(kDropDown), "13") << "not in the list: the field shows it";
  dlg_.m_listed = "Purple";
  dlg_.m_typed = "14";
  dlg_.UpdateData(FALSE);
  EXPECT_EQ(SendDlgItemMessage(dlg_.m_hWnd, kDropDown, CB_GETCURSEL, 0, 0), 1);
  // Selects "Red" by position, which also settles the list after "Purple", a string it does not
  // hold.
  SendDlgItemMessage(dlg_.m_hWnd, kList, CB_SETCURSEL, 0, 0);
  // 1001 is the ID of the edit field inside the combo box. Writing there imitates typing, and "9"
  // is not in the list, so it can only be read from the field.
  SetDlgItemText(GetDlgItem(dlg_.m_hWnd, kDropDown), 1001, "9");
  ASSERT_TRUE(dlg_.UpdateData(TRUE));
  EXPECT_STREQ(dlg_.m_listed, "Red");
  EXPECT_STREQ(dlg_.m_typed, "9");
}

}  // namespace
