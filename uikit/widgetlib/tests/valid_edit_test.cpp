// Typed input into the validating edits: what each admits, the beeps for
// what it refuses, double-byte input and the Hebrew rule of the fax header.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"
#include "uikit/widgetlib/valid_edit.h"

namespace {

// Types characters into validating edits and compares the text they admit and the beeps they give
// for refusals. Open puts a single edit in a bare dialog, subclasses it with the class under test
// and gives it the focus, because scripted typing goes to the focused window. The beep count is
// shared state outside the fixture, so SetUp resets it. Code page and language are set on the test
// root before the edit is created.
constexpr int kEdit = 100;

// TRUE for WM_INITDIALOG lets the dialog manager set the initial focus; 0 for the rest leaves it
// to the default handling.
INT_PTR CALLBACK PlainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

class ValidEditTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { lumaro::user::ResetBeepCount(); }
  void TearDown() override {
    // The window may already be gone, as after the table test, which destroys its own dialogs.
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
  }
  // A dialog with one edit, subclassed by `edit`; the focus is in it.
  void Open(CValidEdit& edit) {
    lumaro::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.cx = 120;
    t.cy = 30;
    lumaro::DialogItemTemplate item;
    item.class_name = "Edit";
    item.id = kEdit;
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    item.x = 5;
    item.y = 5;
    item.cx = 100;
    item.cy = 12;
    t.items.push_back(item);
    dialog_ = CreateDialogIndirectParam(nullptr, &t, nullptr, PlainProc, 0);
    ASSERT_TRUE(edit.SubclassDlgItem(kEdit, CWnd::FromHandle(dialog_)));
    SetFocus(edit.m_hWnd);
  }
  std::string Text() {
    char buffer[256];
    GetDlgItemText(dialog_, kEdit, buffer, sizeof buffer);
    return buffer;
  }
  HWND dialog_;
};

// One row of the typing table. The edit comes from a factory because every row needs a fresh
// object, of differing classes and constructor arguments. Each refused character costs one beep:
// "9,W*#!%&QRwM" loses the small w and the M, hence 2.
struct Case {
  const char* name;
  std::function<std::unique_ptr<CValidEdit>()> make;
  std::string typed;
  std::string admitted;
  int beeps;
};

TEST_F(ValidEditTest, TypedCharactersAgainstTheKeyTables) {
  // The literal with \x18 is split before the 2 because a hex escape would take in that digit as
  // well. Copy, paste and cut arrive as the control characters 3, 0x16 and 0x18, and the number
  // edit refuses each of them, whereas backspace is let through and deletes.
  const Case cases[] = {
      {"number", [] { return std::make_unique<CNumberEdit>(); }, "12a", "12", 1},
      {"number, control keys", [] { return std::make_unique<CNumberEdit>(); }, "1\x03\x16\x18" "2", "12", 3},
      {"number, backspace", [] { return std::make_unique<CNumberEdit>(); }, "123\b", "12", 0},
      {"double", [] { return std::make_unique<CDoubleEdit>(); }, "-1.5e+", "-1.5", 2},
      {"tti", [] { return std::make_unique<CFaxTTIEdit>(); }, "+1 (555) 12-3#", "+1 (555) 12-3", 1},
      {"phone", [] { return std::make_unique<CPhoneNumberEdit>(); }, "9,W*#!%&QRwM", "9,W*#!%&QR", 2},
      {"phone with M", [] { return std::make_unique<CPhoneNumberEdit>(TRUE); }, "M1m", "M1", 1},
      {"fax header", [] { return std::make_unique<CFaxHeaderEdit>(); }, "Ab~ \x7f\xe9\x01", "Ab~ \x7f\xe9", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto edit = c.make();
    Open(*edit);
    // Counts afresh for each row, leaving out earlier rows and whatever Open caused.
    lumaro::user::ResetBeepCount();
    lumaro::dialog::TypeText(c.typed);
    EXPECT_EQ(Text(), c.admitted);
    EXPECT_EQ(lumaro::user::BeepCount(), c.beeps);
    // Closes the window while its edit object still exists; the object goes at the end of the
    // round.
    DestroyWindow(dialog_);
  }
}

TEST_F(ValidEditTest, PastedAndSetTextPassUnfiltered) {
  CNumberEdit edit;
  Open(edit);
  lumaro::user::SetClipboardText("ab");
  // Ctrl+V reaches the edit as a typed control character, so it is refused with a beep and nothing
  // is pasted.
  lumaro::dialog::PressKey('V', {VK_CONTROL});
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(lumaro::user::BeepCount(), 1);
  // The filter sits on typed characters, so text that arrives by Paste or SetWindowText is not
  // checked. Code reading a number edit cannot rely on finding digits.
  edit.Paste();  // as the Edit menu's Paste does
  EXPECT_EQ(Text(), "ab");
  edit.SetWindowText("x-y");
  EXPECT_EQ(Text(), "x-y");
}

TEST_F(ValidEditTest, MercuryKeyComesAndGoes) {
  CPhoneNumberEdit edit;
  Open(edit);
  EXPECT_FALSE(edit.IsValidKey('M'));
  edit.ConfigureMercury(TRUE);
  EXPECT_TRUE(edit.IsValidKey('M'));
  EXPECT_FALSE(edit.IsValidKey('m'));
  edit.ConfigureMercury(FALSE);
  EXPECT_FALSE(edit.IsValidKey('M'));
  // One past the highest byte value: a code outside the character range is refused.
  EXPECT_FALSE(edit.IsValidKey(256));
  EXPECT_TRUE(edit.IsValidKey('\t'));
  CFaxHeaderEdit header;
  EXPECT_FALSE(header.IsValidKey('\t'));
}

TEST_F(ValidEditTest, DoubleByteInputNeedsPermission) {
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  CNumberEdit edit;
  Open(edit);
  // In code page 932 the bytes 0x82 0xA0 form one character. Its refusal beeps once per byte,
  // hence 2.
  lumaro::dialog::TypeText("1\x82\xa0" "2");
  EXPECT_EQ(Text(), "12");
  EXPECT_EQ(lumaro::user::BeepCount(), 2);
  // The input method is shut out as well.
  EXPECT_EQ(edit.SendMessage(WM_IME_STARTCOMPOSITION), 1);
  edit.Allow2Byte(TRUE);
  lumaro::dialog::TypeText("\x82\xa0");
  EXPECT_EQ(Text(), "12\x82\xa0");
  // Still the 2 from before, as the count was not reset: the allowed character caused no beep.
  EXPECT_EQ(lumaro::user::BeepCount(), 2);
}

TEST_F(ValidEditTest, FaxHeaderRefusesUpperHalfInHebrew) {
  ASSERT_TRUE(lumaro::SetRootLanguage("HEB"));
  EXPECT_FALSE(CFaxHeaderEdit::IsValidExtCharSet());
  CFaxHeaderEdit edit;
  Open(edit);
  // 0xE9 lies in the upper half and is refused in Hebrew, though the table test admits it in this
  // same class; plain "a" passes.
  lumaro::dialog::TypeText("a\xe9");
  EXPECT_EQ(Text(), "a");
  EXPECT_EQ(lumaro::user::BeepCount(), 1);
  ASSERT_TRUE(lumaro::SetRootLanguage("ENU"));
  // The answer changes with the language in the same process, so it must be worked out on each
  // call and not kept from the first.
  EXPECT_TRUE(CFaxHeaderEdit::IsValidExtCharSet());
}

}  // namespace
