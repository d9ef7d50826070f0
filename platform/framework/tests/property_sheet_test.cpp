// The property sheet's tabs: one per page, titled from the page's caption or
// its own title, switching pages when clicked or by Ctrl+Tab, with the page
// inside the tab control's display area; a page that refuses to be left
// keeps its tab.
#include <gtest/gtest.h>

#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxwin.h"
#include "platform/framework/property_sheet.h"
#include "platform/testing/test_root.h"

namespace {

// Drives property sheets with scripted clicks and keys and checks that the selected tab, the
// active page and the visible windows agree. Pages are added before the sheet is created, and the
// tab control is then read through its own messages. A test page can be told to refuse to lose
// activation, which shows whether a click on another tab is undone. The later tests build their
// own sheets, one run modally to watch the order of creation and one modeless to measure its
// buttons.
class CTestPage : public CPropertyPage {
 public:
  explicit CTestPage(UINT id, UINT caption = 0) : CPropertyPage(id, caption) {}
  // A refusing page answers without calling the base; otherwise the base class decides.
  BOOL OnKillActive() override { return refuse_leaving ? FALSE : CPropertyPage::OnKillActive(); }
  bool refuse_leaving = false;
};

class PropertySheetTabs : public lumaro::test::RootedTest {
 protected:
  HWND Tabs() const { return sheet_.GetTabControlWindow(); }
  int Selected() const { return static_cast<int>(SendMessage(Tabs(), TCM_GETCURSEL, 0, 0)); }
  std::string Title(int index) const {
    // The text starts empty, so a message that fails gives an empty title and not stray bytes.
    char text[32] = "";
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(Tabs(), TCM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
  }
  void ClickTab(int index) {
    RECT r{};
    SendMessage(Tabs(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    // The item's rectangle is in the tab control's own coordinates, so its middle can be clicked
    // on that window directly.
    lumaro::dialog::Click(Tabs(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }

  // Members are destroyed in reverse order, so with the pages declared first the sheet that points
  // to them goes before they do.
  CTestPage general_{310};
  CTestPage device_{320};
  // Uses the same dialog as the device page with a caption of its own, so a different title can
  // only come from that caption.
  CTestPage port_{320, 330};
  CPropertySheet sheet_{"Settings"};
};

TEST_F(PropertySheetTabs, TabsSwitchPagesAndAPageCanRefuseToBeLeft) {
  sheet_.AddPage(&general_);
  sheet_.AddPage(&device_);
  sheet_.AddPage(&port_);
  ASSERT_TRUE(sheet_.Create());
  ASSERT_TRUE(Tabs());
  EXPECT_EQ(SendMessage(Tabs(), TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(Title(0), "General");
  EXPECT_EQ(Title(1), "Device");
  EXPECT_EQ(Title(2), "Port settings");  // PSP_USETITLE
  EXPECT_EQ(Selected(), 0);

  ClickTab(1);
  EXPECT_EQ(sheet_.GetActiveIndex(), 1);
  EXPECT_TRUE(IsWindowVisible(device_.m_hWnd));
  EXPECT_FALSE(IsWindowVisible(general_.m_hWnd));
  // The page's edit has the focus after the switch, and the keys pressed further down start from
  // there.
  EXPECT_EQ(GetFocus(), GetDlgItem(device_.m_hWnd, 321));
  // The page lies inside the tab control's display area.
  RECT tabs{}, page{}, area{};
  GetWindowRect(Tabs(), &tabs);
  GetWindowRect(device_.m_hWnd, &page);
  // The message changes the rectangle in place, from the control's window to its display area, so
  // it is given a copy.
  area = tabs;
  SendMessage(Tabs(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(page.left, area.left);
  EXPECT_EQ(page.top, area.top);
  EXPECT_LE(page.right, area.right);
  EXPECT_LE(page.bottom, area.bottom);
  // Its controls moved with it.
  RECT edit{};
  GetWindowRect(GetDlgItem(device_.m_hWnd, 321), &edit);
  EXPECT_GT(edit.left, page.left);
  EXPECT_GT(edit.top, page.top);

  // Ctrl+Tab from the page's edit goes on, Ctrl+Page Up back.
  lumaro::dialog::PressKey(VK_TAB, {VK_CONTROL});
  EXPECT_EQ(sheet_.GetActiveIndex(), 2);
  EXPECT_EQ(Selected(), 2);
  lumaro::dialog::PressKey(VK_PRIOR, {VK_CONTROL});
  EXPECT_EQ(sheet_.GetActiveIndex(), 1);

  // A page that refuses to be left keeps its tab.
  device_.refuse_leaving = true;
  ClickTab(0);
  EXPECT_EQ(sheet_.GetActiveIndex(), 1);
  // The index and the tab are checked apart, because the click could move the tab's selection
  // while the page stays.
  EXPECT_EQ(Selected(), 1);
  // Leaving must be allowed again, since the next call also has to leave this page.
  device_.refuse_leaving = false;
  // SetActivePage moves the tab along.
  ASSERT_TRUE(sheet_.SetActivePage(0));
  EXPECT_EQ(Selected(), 0);
  sheet_.DestroyWindow();
}

// A sheet's own map sees its creation before any page is made, and a
// creation it refuses ends the modal run as failed.
class CCreatingSheet : public CPropertySheet {
 public:
  explicit CCreatingSheet(int answer) : CPropertySheet("Settings"), answer_(answer) {}
  // Returning 0 lets the creation go on and -1 makes it fail.
  int OnCreate(CREATESTRUCT* cs) {
    created = true;
    pages_made_at_create = GetPage(0) && GetPage(0)->m_hWnd;
    extended_style_given = cs && (cs->dwExStyle == GetExStyle());
    // Changing the style here shows that it lasts into the running sheet, where the modal
    // responder reads it back.
    ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    return answer_;
  }
  // Each flag starts at the value the test rejects, so a handler that never ran cannot pass.
  bool created = false, pages_made_at_create = true, extended_style_given = false;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  int answer_;
};

BEGIN_MESSAGE_MAP(CCreatingSheet, CPropertySheet)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(PropertySheetTabs, TheSheetSeesItsCreationBeforeItsPages) {
  struct Case {
    const char* what;
    int answer;
    INT_PTR run;
  } cases[] = {{"accepted", 0, IDOK}, {"refused", -1, -1}};
  for (const Case& c : cases) {
    CTestPage page(310);
    CCreatingSheet sheet(c.answer);
    sheet.AddPage(&page);
    // Stays 0 when the creation is refused and the responder never sees a window, so the style is
    // checked for the accepted case only.
    DWORD ex_style = 0;
    lumaro::dialog::SetModalResponder([&](HWND hwnd) {
      ex_style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
      // Pressing OK ends the modal run, which makes DoModal return IDOK.
      lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), c.run) << c.what;
    lumaro::dialog::ClearModalResponder();
    EXPECT_TRUE(sheet.created) << c.what;
    EXPECT_FALSE(sheet.pages_made_at_create) << c.what;
    EXPECT_TRUE(sheet.extended_style_given) << c.what;
    if (c.answer == 0) {
      EXPECT_TRUE(ex_style & WS_EX_CONTEXTHELP) << c.what;
    }
  }
}

TEST_F(PropertySheetTabs, WithoutApplyNowTheOtherButtonsCloseUpToTheRight) {
  struct Case {
    const char* what;
    DWORD flags;
    bool apply;
  } cases[] = {{"the usual four", 0, true}, {"no Apply", PSH_NOAPPLYNOW, false}};
  for (const Case& c : cases) {
    CTestPage page(310);
    CPropertySheet sheet("Service");
    // The flag is added to the sheet's defaults and must be set before Create, which makes the
    // buttons.
    sheet.m_psh.dwFlags |= c.flags;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create()) << c.what;
    EXPECT_EQ(GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW) != HWND(), c.apply) << c.what;
    RECT help{}, cancel{}, client{};
    GetWindowRect(GetDlgItem(sheet.m_hWnd, IDHELP), &help);
    GetWindowRect(GetDlgItem(sheet.m_hWnd, IDCANCEL), &cancel);
    // This is the whole window's rectangle in screen coordinates, like those of the buttons, so
    // the edges can be compared.
    GetWindowRect(sheet.m_hWnd, &client);
    EXPECT_GT(help.left, cancel.right) << c.what;
    EXPECT_LT(client.right - help.right, 20) << c.what << ": Help at the right edge";
    // With Apply present the space between Cancel and Help is its place, so only the other case is
    // measured.
    if (!c.apply) {
      EXPECT_LT(help.left - cancel.right, 20) << c.what << ": no gap where Apply was";
    }
    sheet.DestroyWindow();
  }
}

}  // namespace
