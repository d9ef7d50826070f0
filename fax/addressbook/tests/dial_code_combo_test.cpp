// The speed-dial number box on range 01-99: what its items and field show,
// typed and pasted numbers, the in-use marks on each drop-down, and enabling.
#include <memory>

#include "fax/addressbook/dial_code_combo.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "platform/dialog/scripted_input.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace dialcard::test {
namespace {

constexpr UINT kHost = 910;
constexpr UINT kBox = 920;

// Records the text of each item drawn.
class CRecordingDialCodeBox : public DialCodeComboBox {
 public:
  CRecordingDialCodeBox() : DialCodeComboBox(1, kSystemColor, kSystemColor, TRUE) {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    drawn.push_back({static_cast<int>(draw->itemID), (draw->itemState & ODS_COMBOBOXEDIT) != 0,
                     ItemText(static_cast<int>(draw->itemID), (draw->itemState & ODS_COMBOBOXEDIT) != 0)});
    DialCodeComboBox::DrawItem(draw);
  }
  struct Drawn {
    int item;
    bool edit;
    std::string text;
  };
  std::vector<Drawn> drawn;
  std::string DrawnText(int item) const {
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
      if (it->item == item && !it->edit) return it->text;
    return "(not drawn)";
  }
};

class DialCodeBoxTest : public StoreTest {
 protected:
  void SetUp() override {
    InitQxlMfcDll(GetModuleHandle(nullptr));
    ASSERT_TRUE(host_.Create(kHost));
    RECT r{70, 12, 150, 160};
    ASSERT_TRUE(box_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, r, &host_, kBox));
    box_.SetRange(1, 99);
  }
  void TearDown() override { host_.DestroyWindow(); }
  void Paint() {
    box_.Invalidate();
    box_.UpdateWindow();
  }
  CDialog host_;
  CRecordingDialCodeBox box_;
};

TEST_F(DialCodeBoxTest, AHeldSlotIsMarkedInTheListAndShownPlainInTheField) {
  PersonEntry holder("", "Ada", "Lovelace", "555", "", "");
  holder.SetSlot(12);
  EXPECT_EQ(box_.GetCount(), 100);
  box_.ShowDropDown(TRUE);
  Paint();
  EXPECT_EQ(box_.DrawnText(0), "none");
  EXPECT_EQ(box_.DrawnText(7), "07");
  box_.ShowDropDown(FALSE);
  box_.SetCurSel(14);  // rows 12 to 14 in view
  box_.ShowDropDown(TRUE);
  Paint();
  EXPECT_EQ(box_.DrawnText(12), "12 in use");
  EXPECT_EQ(box_.DrawnText(13), "13");
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(host_.m_hWnd, "DIALCODE.PNG"));
  box_.SelectSlot(12);
  box_.ShowDropDown(FALSE);
  CString field;
  box_.GetWindowText(field);
  EXPECT_STREQ(field, "12");
  EXPECT_EQ(box_.ItemText(12, true), "12");
  EXPECT_EQ(box_.SelectedSlot(), 12);
  EXPECT_EQ(static_cast<DWORD>(box_.GetItemData(12)), (1u << 16) | 12u) << "(in use << 16) | slot";

  // The marks follow the table on the next drop-down.
  holder.SetSlot(kNoSlot);
  box_.drawn.clear();
  box_.ShowDropDown(TRUE);
  Paint();
  EXPECT_EQ(box_.DrawnText(12), "12");
  box_.ShowDropDown(FALSE);
}

TEST_F(DialCodeBoxTest, TypedAndPastedNumbersAreCheckedAgainstTheRange) {
  struct Case {
    const char* what;
    const char* text;
    int slot;
    bool message;
  };
  const Case cases[] = {
      {"a number in range", "7", 7, false},
      {"the last slot", "99", 99, false},
      {"zero is outside 01-99", "0", -2, true},
      {"an empty field is none", "", -1, false},
      {"digits and a letter", "12a", -2, true},
      {"an exponent", "1e3", -2, true},
      {"a blank and a letter", " 7x", -2, true},
      {"too many digits to be a slot", "99999999999", -2, true},
  };
  for (const Case& c : cases) {
    RecordedMessages().clear();
    box_.SetWindowText(c.text);  // as pasted
    EXPECT_EQ(box_.SelectedSlot(), c.slot) << c.what;
    ASSERT_EQ(RecordedMessages().size(), c.message ? 1u : 0u) << c.what;
    if (c.message) {
      EXPECT_EQ(RecordedMessages()[0].caption, "Invalid Speed Dial Number") << c.what;
      EXPECT_EQ(RecordedMessages()[0].text, std::string("A value of ") + c.text +
                                                " is outside the valid range of 01 through 99.\n\nPlease enter a "
                                                "different value.")
          << c.what;
      EXPECT_EQ(RecordedMessages()[0].style, kStyleSlotRange) << c.what;
    }
  }
  // Typed as a person types it into the field, the "Edit" child the
  // window's children show, then the focus leaves.
  HWND field{};
  ::EnumChildWindows(
      host_.m_hWnd,
      [](HWND w, LPARAM out) -> BOOL {
        char cls[16] = "";
        ::GetClassName(w, cls, sizeof cls);
        if (std::string(cls) == "Edit" && ::GetDlgCtrlID(w) == kComboFieldId) *reinterpret_cast<HWND*>(out) = w;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&field));
  ASSERT_TRUE(field);
  EXPECT_EQ(::GetParent(field), box_.m_hWnd);
  box_.SetWindowText("");
  ::SetFocus(box_.m_hWnd);
  EXPECT_EQ(::GetFocus(), field);
  lumaro::dialog::TypeText("42");
  ::SetFocus(::GetDlgItem(host_.m_hWnd, IDOK));
  EXPECT_EQ(box_.GetCurSel(), 42);
  EXPECT_EQ(box_.SelectedSlot(), 42);
}

TEST_F(DialCodeBoxTest, EnablingFollowsTheAllowedState) {
  struct Step {
    const char* what;
    void (DialCodeComboBox::*call)(BOOL);
    BOOL value;
    BOOL enabled_after;
  };
  const Step steps[] = {
      {"disallow", &DialCodeComboBox::Allow, FALSE, FALSE},
      {"enable while disallowed is only remembered", &DialCodeComboBox::Enable, TRUE, FALSE},
      {"allow restores the remembered state", &DialCodeComboBox::Allow, TRUE, TRUE},
      {"disable", &DialCodeComboBox::Enable, FALSE, FALSE},
      {"disallow a disabled box", &DialCodeComboBox::Allow, FALSE, FALSE},
      {"allow it again: still disabled", &DialCodeComboBox::Allow, TRUE, FALSE},
      {"enable", &DialCodeComboBox::Enable, TRUE, TRUE},
  };
  for (const Step& s : steps) {
    (box_.*s.call)(s.value);
    EXPECT_EQ(box_.IsWindowEnabled(), s.enabled_after) << s.what;
  }
}

}  // namespace
}  // namespace dialcard::test
