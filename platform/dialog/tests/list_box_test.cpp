// The list box: sorted inserts, selection by clicks and keys in each
// selection style with the parent's notifications, the selected rows, data,
// and texts at tab stops in dialog units.
#include <gtest/gtest.h>

#include "platform/dialog/tests/dialog_fixture.h"
#include "platform/dialog/scripted_input.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog::test {
namespace {

// Exercises a list box in a real dialog, in a new dialog for each style. Open builds the dialog
// and stores its handles, Add fills the list, and ClickRow and PressKey act as the person, while
// Texts and Selected read the result back through messages. Notifications to the parent are
// counted in the fixture's recorder, which must be set before a dialog opens and stay set until it
// is destroyed.
constexpr int kList = 130;

class ListBoxTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { recorder = &rec_; }
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    // Cleared only after the dialog is gone, since destroying it may still send messages to
    // RecordingProc.
    recorder = nullptr;
  }
  HWND Open(DWORD style) {
    DialogTemplate t = TestTemplate();
    DialogItemTemplate item;
    item.class_name = "ListBox";
    item.id = kList;
    item.style = style | WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;
    t.cy = 160;
    item.x = 7;
    item.y = 98;
    item.cx = 150;
    item.cy = 56;
    t.items.insert(t.items.begin(), item);
    dialog_ = CreateDialogIndirectParam(HINSTANCE(), &t, HWND(), RecordingProc, 0);
    list_ = GetDlgItem(dialog_, kList);
    return list_;
  }
  void Add(std::initializer_list<const char*> texts) {
    for (const char* t : texts) SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    int n = static_cast<int>(SendMessage(list_, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // LB_GETTEXT takes no buffer size, so texts in these tests must stay under 64 characters.
      char text[64] = "";
      SendMessage(list_, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out.push_back(text);
    }
    return out;
  }
  std::vector<int> Selected() {
    int items[16];
    int n = static_cast<int>(SendMessage(list_, LB_GETSELITEMS, 16, reinterpret_cast<LPARAM>(items)));
    // A single-selection box answers LB_ERR, which is -1; the max turns that into an empty vector
    // instead of a backwards range.
    return std::vector<int>(items, items + std::max(n, 0));
  }
  void ClickRow(int row, std::initializer_list<int> held = {}) {
    TEXTMETRICA tm{};
    HDC dc = GetDC(list_);
    // A new DC has the system font selected. The row height comes from the list's own font, so
    // that one has to be measured.
    SelectObject(dc, HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(list_, WM_GETFONT, 0, 0))));
    GetTextMetrics(dc, &tm);
    ReleaseDC(list_, dc);
    // Aims at the middle of the row: with a height of 13, row 2 is clicked at 2 * 13 + 6 = 32.
    // This holds only while the list is not scrolled.
    Click(list_, POINT{10, row * tm.tmHeight + tm.tmHeight / 2}, held);
  }
  Recorder rec_;
  HWND dialog_;
  HWND list_;
};

TEST_F(ListBoxTest, SortedBoxesInsertInOrderAndOthersWhereTold) {
  struct Case {
    const char* what;
    DWORD style;
    std::vector<std::string> expected;
  };
  // "Banana" tells the two orders apart, for by character code its capital B would come before
  // "apple".
  for (const Case& c : {Case{"sorted, without case", LBS_SORT, {"apple", "Banana", "cherry"}},
                        Case{"unsorted, in order added", 0, {"cherry", "apple", "Banana"}}}) {
    Open(c.style);
    Add({"cherry", "apple", "Banana"});
    EXPECT_EQ(Texts(), c.expected) << c.what;
    DestroyWindow(dialog_);
    // Emptied so that TearDown does not destroy the same window again.
    dialog_ = HWND();
  }
  Open(0);
  Add({"a", "c"});
  EXPECT_EQ(SendMessage(list_, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("b")), 1);
  // The value needs more than 32 bits, so a list that kept only a DWORD would return something
  // else.
  SendMessage(list_, LB_SETITEMDATA, 1, static_cast<LPARAM>(0x123456789ABCLL));
  EXPECT_EQ(SendMessage(list_, LB_GETITEMDATA, 1, 0), 0x123456789ABCLL) << "item data is pointer-wide";
  // Starting at -1 searches from the first row, and "C" finds "c" because an exact match still
  // ignores case.
  EXPECT_EQ(SendMessage(list_, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("C")), 2);
  EXPECT_EQ(SendMessage(list_, LB_DELETESTRING, 0, 0), 2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"b", "c"}));
  DestroyWindow(dialog_);
  dialog_ = HWND();
  Open(LBS_SORT);
  Add({"b"});
  EXPECT_EQ(SendMessage(list_, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("z")), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"z", "b"})) << "an insert keeps its place in a sorted list";
}

TEST_F(ListBoxTest, SelectionFollowsEachStylesRules) {
  Open(LBS_NOTIFY | LBS_EXTENDEDSEL);
  Add({"0", "1", "2", "3", "4"});
  ClickRow(1);
  ClickRow(3, {VK_SHIFT});
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3})) << "Shift extends from the anchor";
  ClickRow(0, {VK_CONTROL});
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3})) << "Ctrl adds";
  ClickRow(2, {VK_CONTROL});
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 3})) << "Ctrl takes away";
  EXPECT_EQ(SendMessage(list_, LB_GETSELCOUNT, 0, 0), 3);
  // One notification for each of the four clicks, including the one that takes a row away.
  EXPECT_EQ(rec_.Count(kList, LBN_SELCHANGE), 4);
  DestroyWindow(dialog_);

  Open(LBS_NOTIFY | LBS_MULTIPLESEL);
  Add({"0", "1", "2"});
  ClickRow(0);
  ClickRow(2);
  // The second click on row 0 undoes the first but leaves the focus there, which the keys below
  // start from.
  ClickRow(0);
  EXPECT_EQ(Selected(), std::vector<int>{2}) << "clicks toggle";
  SetFocus(list_);
  PressKey(VK_DOWN);  // the focus from row 0, the last clicked, to row 1
  PressKey(VK_SPACE);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2})) << "Space toggles the focus row";
  DestroyWindow(dialog_);

  Open(LBS_NOTIFY);
  Add({"0", "1", "2"});
  ClickRow(1);
  EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 1);
  SetFocus(list_);
  PressKey(VK_DOWN);
  EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 2);
  // The message fails by style, before the null buffer matters.
  EXPECT_EQ(SendMessage(list_, LB_GETSELITEMS, 4, 0), LB_ERR) << "no selected items of a single-selection box";
  EXPECT_GE(rec_.Count(kList, LBN_SETFOCUS), 1);
  SetFocus(GetDlgItem(dialog_, IDOK));
  EXPECT_GE(rec_.Count(kList, LBN_KILLFOCUS), 1);
}

TEST_F(ListBoxTest, TabStopsAreInDialogUnits) {
  Open(LBS_USETABSTOPS);
  Add({"01\tAda Lovelace", "12\tCharles Babbage"});
  int stops[] = {40};
  EXPECT_TRUE(SendMessage(list_, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
  EXPECT_TRUE(WriteWindowImage(dialog_, "LISTBOX_TABS.PNG"));
  // The second column starts 40 dialog units in: 10 average characters.
  HDC dc = GetDC(list_);
  SelectObject(dc, HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(list_, WM_GETFONT, 0, 0))));
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  // A horizontal dialog unit is a quarter of the average character width. With an average of 5
  // pixels, 40 units are 40 * 5 / 4 = 50 pixels.
  int tabs[] = {40 * tm.tmAveCharWidth / 4};
  LONG extent = TabbedTextOutA(dc, 0, 0, "01\tAda", 6, 1, tabs, 0);
  SIZE ada{};
  GetTextExtentPoint32A(dc, "Ada", 3, &ada);
  ReleaseDC(list_, dc);
  // The low word is the width. Text after the tab starts at the stop however wide "01" is, so the
  // total is the stop plus "Ada".
  EXPECT_EQ(LOWORD(static_cast<DWORD>(extent)), tabs[0] + ada.cx);
}

}  // namespace
}  // namespace lumaro::dialog::test
