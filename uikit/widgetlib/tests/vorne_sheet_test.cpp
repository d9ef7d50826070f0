// The suite's property sheet and page bases: the caption from the string
// module, pages' texts expanded, the Help button following the active page,
// help through the page, and OK applying the pages.
#include "uikit/widgetlib/tests/link_service_fixture.h"

namespace {

constexpr DWORD kDevice = 7;

class CCountingPage : public CVornePropertyPage {
 public:
  CCountingPage(UINT id, DWORD link, const tagNEBROLinkMapEntry* map)
      : CVornePropertyPage(id, kDevice, link, map, nullptr, TRUE) {}
  BOOL OnApply() override {
    ++applied;
    return CVornePropertyPage::OnApply();
  }
  BOOL OnKillActive() override { return refuse_leaving ? FALSE : CVornePropertyPage::OnKillActive(); }
  int applied = 0;
  bool refuse_leaving = false;
};

class VorneSheetTest : public widgetlib::test::LinkServiceTest {
 protected:
  void SetUp() override {
    LinkServiceTest::SetUp();
    RegisterLinkService(1);
  }
};

TEST_F(VorneSheetTest, PagesHelpAndApply) {
  static const tagNEBROLinkMapEntry map[] = {{421, 88}, {0, 0}};
  CCountingPage general(410, 0, nullptr);
  CCountingPage device(420, 66, map);
  CVornePropertySheet sheet(500, kDevice, 0, 0, nullptr, nullptr, FALSE);
  sheet.AddPage(&general);
  sheet.AddPage(&device);
  EXPECT_STREQ(sheet.m_strCaption, "Lumaro Properties");
  bool checked = false;
  lumaro::dialog::SetModalResponder([&](HWND hwnd) {
    EXPECT_EQ(TextOf(hwnd), "Lumaro Properties");
    HWND help = GetDlgItem(hwnd, kHelpButtonID);
    EXPECT_FALSE(IsWindowVisible(help));  // the first page has no help link
    EXPECT_TRUE(ChildWithText(general.m_hWnd, "QX Lumaro page"));
    // A page that refuses to be left stays.
    general.refuse_leaving = true;
    EXPECT_FALSE(sheet.SetActivePage(1));
    general.refuse_leaving = false;
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_TRUE(IsWindowVisible(help));
    EXPECT_FALSE(IsWindowVisible(general.m_hWnd));
    EXPECT_EQ(GetFocus(), GetDlgItem(device.m_hWnd, 421));
    lumaro::dialog::ClickDlgItem(hwnd, kHelpButtonID);
    lumaro::dialog::ContextHelp(GetDlgItem(device.m_hWnd, 421));
    // Enter in the page's edit (not on the Help button, which has the focus) is OK.
    lumaro::dialog::Click(GetDlgItem(device.m_hWnd, 421));
    lumaro::dialog::PressKey(VK_RETURN);
    checked = true;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(checked);
  EXPECT_EQ(general.applied, 1);
  EXPECT_EQ(device.applied, 1);
  const std::string log = Log();
  EXPECT_NE(log.find("link 66 device 7"), std::string::npos) << log;
  EXPECT_NE(log.find("link 88 device 7"), std::string::npos) << log;
}

// A sheet that normalises a bold font scales and moves its own children,
// the pages among them; each page's controls must move with their page.
// Once they stayed where the page had been.
TEST_F(VorneSheetTest, NormalisingABoldFontKeepsEachControlAtItsPlaceInItsPage) {
  CVornePropertyPage options(430, kDevice, 0, nullptr, nullptr, TRUE);
  CVornePropertyPage status(440, kDevice, 0, nullptr, nullptr, TRUE);
  CVornePropertySheet sheet(500, kDevice, 0, 0, nullptr, nullptr, TRUE);
  sheet.AddPage(&options);
  sheet.AddPage(&status);
  ASSERT_TRUE(sheet.Create());
  ASSERT_TRUE(sheet.m_hNormalFont);  // the bold font was normalised
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(sheet.m_hWnd, ::testing::TempDir() + "/sheet_bold_options.png"));
  ASSERT_TRUE(sheet.SetActivePage(1));
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(sheet.m_hWnd, ::testing::TempDir() + "/sheet_bold_status.png"));
  struct Case {
    const char* what;
    CPropertyPage* page;
    int id;
    RECT at;  // in the page's dialog units, from its template
  };
  const Case cases[] = {
      {"radio button of the page made with the sheet", &options, 431, {14, 19, 74, 29}},
      {"edit of the page made with the sheet", &options, 432, {95, 20, 173, 32}},
      {"button of the page made with the sheet", &options, 433, {123, 58, 173, 72}},
      {"edit of the page made later", &status, 441, {50, 7, 110, 19}},
  };
  for (const auto& c : cases) {
    RECT want = c.at;
    ASSERT_TRUE(MapDialogRect(c.page->m_hWnd, &want)) << c.what;
    RECT got{};
    ASSERT_TRUE(GetWindowRect(GetDlgItem(c.page->m_hWnd, c.id), &got)) << c.what;
    POINT top_left{got.left, got.top};
    ScreenToClient(c.page->m_hWnd, &top_left);
    EXPECT_EQ(top_left.x, want.left) << c.what;
    EXPECT_EQ(top_left.y, want.top) << c.what;
    EXPECT_EQ(got.right - got.left, want.right - want.left) << c.what;
  }
  sheet.DestroyWindow();
}

TEST_F(VorneSheetTest, DynamicCreationGivesEmptyBases) {
  std::unique_ptr<CObject> page(RUNTIME_CLASS(CVornePropertyPage)->CreateObject());
  auto* p = DYNAMIC_DOWNCAST(CVornePropertyPage, page.get());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->m_dwHelpLinkID, 0u);
  EXPECT_FALSE(p->m_psp.dwFlags & PSP_HASHELP);
  std::unique_ptr<CObject> dialog(RUNTIME_CLASS(CVorneDialog)->CreateObject());
  auto* d = DYNAMIC_DOWNCAST(CVorneDialog, dialog.get());
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->m_bNormalizeFont);
  EXPECT_TRUE(d->m_bReserved);
  EXPECT_FALSE(d->m_pLinkMap);
}

}  // namespace
