// The list box: lines added, deleted, counted and read back, one selection
// kept in range, and a click on a row selecting it.
#include <gtest/gtest.h>

#include "platform/dialog/scripted_input.h"
#include "platform/dialog/tests/dialog_fixture.h"

namespace lumaro::dialog::test {
namespace {

// Opens the fixture's test dialog with a list box added and drives it by messages, then by one
// scripted click. Open has to come first in a test, since it creates the dialog that TearDown
// destroys. The test is one running sequence, so each expected index depends on the deletions
// before it.
constexpr int kList = 130;

class ListBoxLinesTest : public lumaro::test::RootedTest {
 protected:
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
  }
  HWND Open() {
    DialogTemplate t = TestTemplate();
    DialogItemTemplate item;
    item.class_name = "ListBox";
    item.id = kList;
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    item.x = 7;
    item.y = 98;
    item.cx = 90;
    item.cy = 40;
    t.cy = 160;
    // Inserted at the front, so the list box is created before the template's other controls and
    // comes first in tab order.
    t.items.insert(t.items.begin(), item);
    dialog_ = CreateDialogIndirectParam(HINSTANCE(), &t, HWND(), RecordingProc, 0);
    return GetDlgItem(dialog_, kList);
  }
  static std::string Line(HWND list, int i) {
    // LB_GETTEXT is not told the buffer's size, so lines read here must stay under 64 characters.
    char text[64] = {};
    return SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text)) == LB_ERR ? "<err>"
                                                                                                             : text;
  }
  HWND dialog_;
};

TEST_F(ListBoxLinesTest, LinesAndTheSelection) {
  HWND list = Open();
  ASSERT_TRUE(list);
  for (const char* s : {"Plain", "Photo", "Banner"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(Line(list, 1), "Photo");
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 2, 0), 6);
  EXPECT_EQ(Line(list, 3), "<err>") << "past the end";
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
  // The answer is the number of lines left. Deleting row 0 of three gives 2, and the selection
  // moves from 2 to 1.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1) << "the selected line stays selected one row up";
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 5, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 9, 0), LB_ERR);
  // A click on the first row selects it.
  Click(list, POINT{10, 6});
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

}  // namespace
}  // namespace lumaro::dialog::test
