// The tab control: its tabs and selection, the notifications of a selection
// the user makes (clicks, arrows, and Ctrl+Tab or Ctrl+Page Down from
// anywhere in its dialog), the display area, and the selected tab joined to
// the panel.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog/tests/dialog_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog::test {
namespace {

constexpr int kTabs = 301, kEdit = 302;

struct Notifications {
  std::vector<UINT> codes;
  bool refuse = false;
};
Notifications* heard = nullptr;

INT_PTR CALLBACK TabDialogProc(HWND dialog, UINT msg, WPARAM, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_NOTIFY && heard) {
    auto* n = reinterpret_cast<const NMHDR*>(lparam);
    if (n->code == TCN_KEYDOWN) return FALSE;
    heard->codes.push_back(n->code);
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, n->code == TCN_SELCHANGING && heard->refuse);
    return TRUE;
  }
  return FALSE;
}

class TabControlTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    heard = &heard_;
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
    t.cx = 200;
    t.cy = 120;
    t.face = "MS Sans Serif";
    t.point_size = 8;
    AddDialogItem(t, WC_TABCONTROL, "", kTabs, WS_TABSTOP, 7, 7, 186, 90);
    AddDialogItem(t, "Edit", "", kEdit, WS_TABSTOP, 20, 40, 80, 12);
    dialog_ = CreateDialogIndirectParam(nullptr, &t, nullptr, TabDialogProc, 0);
    ASSERT_TRUE(dialog_);
    tabs_ = GetDlgItem(dialog_, kTabs);
    for (const char* title : {"General", "Fax", "Scan"}) Insert(Count(), title);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    heard = nullptr;
  }
  int Insert(int at, const char* title) {
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(title);
    return static_cast<int>(SendMessage(tabs_, TCM_INSERTITEM, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item)));
  }
  int Count() const { return static_cast<int>(SendMessage(tabs_, TCM_GETITEMCOUNT, 0, 0)); }
  int Selected() const { return static_cast<int>(SendMessage(tabs_, TCM_GETCURSEL, 0, 0)); }
  RECT TabRect(int index) const {
    RECT r{};
    SendMessage(tabs_, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  void ClickTab(int index) {
    RECT r = TabRect(index);
    Click(tabs_, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }

  Notifications heard_;
  HWND dialog_, tabs_;
};

TEST_F(TabControlTest, TabsTheirTextsAndTheSelection) {
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(Selected(), 0);  // the first tab inserted is selected
  char text[16] = "";
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  ASSERT_TRUE(SendMessage(tabs_, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, "Fax");
  // Tabs lie side by side, each wider than its title.
  EXPECT_EQ(TabRect(0).right, TabRect(1).left);
  EXPECT_GT(TabRect(1).right - TabRect(1).left, 20);
  // TCM_SETCURSEL answers the old selection and tells no one.
  EXPECT_EQ(SendMessage(tabs_, TCM_SETCURSEL, 2, 0), 0);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(SendMessage(tabs_, TCM_SETCURSEL, 7, 0), -1);
  EXPECT_TRUE(heard_.codes.empty());
  // A tab inserted before the selection moves it on; deleting moves it back.
  EXPECT_EQ(Insert(0, "Copy"), 0);
  EXPECT_EQ(Selected(), 3);
  ASSERT_TRUE(SendMessage(tabs_, TCM_DELETEITEM, 0, 0));
  EXPECT_EQ(Selected(), 2);
  // The display area and back.
  RECT r{0, 0, 300, 200};
  SendMessage(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  EXPECT_GT(r.left, 0);
  EXPECT_GT(r.top, TabRect(0).bottom);
  EXPECT_LT(r.right, 300);
  SendMessage(tabs_, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 200);
  TCHITTESTINFO hit{};
  hit.pt = POINT{TabRect(1).left + 3, TabRect(1).top + 3};
  EXPECT_EQ(SendMessage(tabs_, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
  EXPECT_EQ(hit.flags, TCHT_ONITEM);
}

TEST_F(TabControlTest, TheUsersSelectionIsAnnouncedAndCanBeRefused) {
  ClickTab(2);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(heard_.codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  EXPECT_EQ(GetFocus(), tabs_);
  // With the focus on the tabs the arrows step, without wrapping.
  heard_.codes.clear();
  PressKey(VK_RIGHT);
  EXPECT_EQ(Selected(), 2);
  PressKey(VK_LEFT);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(heard_.codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  heard_.refuse = true;
  heard_.codes.clear();
  ClickTab(0);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(heard_.codes, (std::vector<UINT>{TCN_SELCHANGING}));
}

TEST_F(TabControlTest, CtrlTabAndCtrlPageKeysStepFromAnywhereInTheDialog) {
  SetFocus(GetDlgItem(dialog_, kEdit));
  struct Case {
    const char* what;
    int key;
    std::initializer_list<int> held;
    int expected;
  } cases[] = {
      {"Ctrl+Tab", VK_TAB, {VK_CONTROL}, 1},
      {"Ctrl+Page Down", VK_NEXT, {VK_CONTROL}, 2},
      {"Ctrl+Tab past the last wraps", VK_TAB, {VK_CONTROL}, 0},
      {"Ctrl+Shift+Tab before the first wraps", VK_TAB, {VK_CONTROL, VK_SHIFT}, 2},
      {"Ctrl+Page Up", VK_PRIOR, {VK_CONTROL}, 1},
  };
  for (const auto& c : cases) {
    heard_.codes.clear();
    PressKey(c.key, c.held);
    EXPECT_EQ(Selected(), c.expected) << c.what;
    EXPECT_EQ(heard_.codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE})) << c.what;
  }
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kEdit));
  // Tab alone still moves the focus.
  PressKey(VK_TAB);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(GetFocus(), tabs_);
}

TEST_F(TabControlTest, TheSelectedTabStandsOutAndJoinsThePanel) {
  SendMessage(tabs_, TCM_SETCURSEL, 1, 0);
  RenderWindow(dialog_);
  HDC dc = GetDC(tabs_);
  RECT selected = TabRect(1), other = TabRect(2);
  int panel_top = selected.bottom;  // the panel's lit top edge
  EXPECT_EQ(GetPixel(dc, (other.left + other.right) / 2, panel_top), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(GetPixel(dc, (selected.left + selected.right) / 2, panel_top), GetSysColor(COLOR_BTNFACE));
  // The selected tab rises above the others' tops.
  EXPECT_EQ(GetPixel(dc, (selected.left + selected.right) / 2, selected.top - 2), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(GetPixel(dc, (other.left + other.right) / 2, other.top), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(GetPixel(dc, (other.left + other.right) / 2, other.top - 2), GetSysColor(COLOR_BTNFACE));
  ReleaseDC(tabs_, dc);
}

}  // namespace
}  // namespace lumaro::dialog::test
