// The suite dialog base: macro-expanded texts, the Help button and context
// help through a stand-in link service, and the normal-weight font.
#include "uikit/widgetlib/tests/link_service_fixture.h"

namespace {

constexpr UINT kAbout = 400;
constexpr int kNameEdit = 401;
constexpr int kCombo = 402;
constexpr DWORD kDevice = 7;

// Registers a ComboBox class that has nothing but the default window procedure, which keeps the
// text the template gives the control, so the expansion test can read the combo's text back.
class VorneDialogTest : public widgetlib::test::LinkServiceTest {
 protected:
  void SetUp() override {
    LinkServiceTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ComboBox";
    RegisterClass(&wc);
  }
  static HWND Label(CWnd& dialog, const char* text) { return ChildWithText(dialog.m_hWnd, text); }
};

TEST_F(VorneDialogTest, TextsAreExpandedButEditsAndCombosAreNot) {
  // Link 0 ends ValidateHelpButtonLink before the pre-test and a null map adds no context help, so
  // this test needs no registered link service.
  CVorneDialog dialog(kAbout, kDevice, 0, 0, nullptr, nullptr, FALSE, TRUE);
  ASSERT_TRUE(dialog.Create(kAbout));
  EXPECT_EQ(TextOf(dialog.m_hWnd), "About Lumaro");
  EXPECT_TRUE(Label(dialog, "QX Lumaro Series 5000"));
  EXPECT_EQ(TextOf(::GetDlgItem(dialog.m_hWnd, kNameEdit)), "$ProdName$");
  EXPECT_EQ(TextOf(::GetDlgItem(dialog.m_hWnd, kCombo)), "$ProdName$");
}

TEST_F(VorneDialogTest, ContextHelpTakesTheNextIdButTheLabelsWindow) {
  RegisterLinkService(1);
  static const tagNEBROLinkMapEntry map[] = {{kNameEdit, 55}, {IDOK, 0}, {0, 0}};
  CVorneDialog dialog(kAbout, kDevice, 0, 0, map, nullptr, FALSE, TRUE);
  ASSERT_TRUE(dialog.Create(kAbout));
  EXPECT_TRUE(GetWindowLong(dialog.m_hWnd, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
  HWND label = Label(dialog, "Name:");
  ASSERT_TRUE(label);
  // Link 55 belongs to the edit 401, whose ID follows the label's, while the window logged is the
  // label on which help was asked.
  lumaro::dialog::ContextHelp(label);
  EXPECT_EQ(Log(), "link 55 device 7 window " + std::to_string(label.Value()) + "\n");
  // A control with link 0, or one the map lacks: nothing, but handled.
  HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, IDOK, HANDLE::FromValue(::GetDlgItem(dialog.m_hWnd, IDOK).Value()), 0, {}};
  // OnHelpInfo answers TRUE whatever the launch returns, so only the unchanged log below proves
  // that no link was opened.
  EXPECT_EQ(dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), TRUE);
  info.iCtrlId = kCombo;
  EXPECT_EQ(dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), TRUE);
  EXPECT_EQ(Log(), "link 55 device 7 window " + std::to_string(label.Value()) + "\n");
}

TEST_F(VorneDialogTest, HelpButtonFollowsThePreTest) {
  struct Case {
    bool service;
    int answer;
    BOOL enabled;
  };
  for (Case c : {Case{true, 0, FALSE}, Case{true, 1, TRUE}, Case{false, 1, FALSE}}) {
    // Drops the registration of the case before; the third case would otherwise still find the
    // service of the second and see the button enabled.
    std::remove(root_.HostPath("C:\\Program Files\\Lumaro\\prodinfo.ini").c_str());
    if (c.service) RegisterLinkService(c.answer);
    CVorneDialog dialog(kAbout, kDevice, 77, 0, nullptr, nullptr, FALSE, TRUE);
    ASSERT_TRUE(dialog.Create(kAbout));
    // The state was set during Create, where OnInitDialog runs the pre-test for link 77; a link of
    // 0 would skip it and leave the button as the template made it.
    EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, kHelpButtonID)), c.enabled) << c.service << c.answer;
  }
  RegisterLinkService(1);
  // The whole log is compared below, so the pre-test lines of the cases above have to go first.
  std::remove(root_.HostPath("C:\\nebro.log").c_str());
  CVorneDialog dialog(kAbout, kDevice, 77, 0, nullptr, nullptr, FALSE, TRUE);
  ASSERT_TRUE(dialog.Create(kAbout));
  lumaro::dialog::ClickDlgItem(dialog.m_hWnd, kHelpButtonID);
  EXPECT_EQ(Log(), "pretest 77 device 7\nlink 77 device 7 window " + std::to_string(dialog.m_hWnd.Value()) + "\n");
}

TEST_F(VorneDialogTest, TheLinkServiceIsLoadedInItsOwnDirectoryWithoutErrorBoxes) {
  RegisterLinkService(1);
  // Starts away from the service's directory, so that both the change during the load and the
  // return afterwards are visible.
  ASSERT_TRUE(SetCurrentDirectory("C:\\"));
  CVorneDialog dialog(kAbout, kDevice, 77, 0, nullptr, nullptr, FALSE, TRUE);
  ASSERT_TRUE(dialog.Create(kAbout));
  lumaro::dialog::ClickDlgItem(dialog.m_hWnd, kHelpButtonID);
  std::ifstream loaded(root_.HostPath("C:\\nebro_loaded.txt"));
  std::string dir;
  UINT mode = 0;
  ASSERT_TRUE(std::getline(loaded, dir));
  loaded >> mode;
  EXPECT_EQ(dir, "C:\\Program Files\\Lumaro");
  EXPECT_EQ(mode, SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // Both are back as they were.
  char now[MAX_PATH] = "";
  GetCurrentDirectory(sizeof now, now);
  EXPECT_STREQ(now, "C:\\");
  // SetErrorMode returns the mode it replaces, so this call reads the current one.
  EXPECT_EQ(SetErrorMode(0), 0u);
}

TEST_F(VorneDialogTest, BoldFontIsNormalisedAndWidthsScaled) {
  // Both dialogs come from one template; the one that keeps its font gives the positions the other
  // is measured against.
  CVorneDialog bold(kAbout, kDevice, 0, 0, nullptr, nullptr, FALSE, TRUE);
  ASSERT_TRUE(bold.Create(kAbout));
  CVorneDialog normal(kAbout, kDevice, 0, 0, nullptr, nullptr, TRUE, TRUE);
  ASSERT_TRUE(normal.Create(kAbout));

  auto font_of = [](HWND hwnd) { return HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(hwnd, WM_GETFONT, 0, 0))); };
  LOGFONTA lf{};
  ASSERT_TRUE(GetObjectA(font_of(bold.m_hWnd), sizeof lf, &lf));
  EXPECT_EQ(lf.lfWeight, 700);
  ASSERT_TRUE(GetObjectA(font_of(::GetDlgItem(normal.m_hWnd, IDOK)), sizeof lf, &lf));
  EXPECT_EQ(lf.lfWeight, 400);
  auto width_of = [](HFONT font) {
    HDC dc = GetDC(HWND());
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(HWND(), dc);
    return tm.tmAveCharWidth;
  };
  int old_width = width_of(font_of(bold.m_hWnd));
  int new_width = width_of(normal.m_hNormalFont);
  // With equal widths the scaled positions below would equal the old ones and prove nothing.
  ASSERT_LT(new_width, old_width);
  auto client_rect = [](HWND dialog, int id) {
    RECT r{};
    GetWindowRect(::GetDlgItem(dialog, id), &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(dialog, &a);
    ScreenToClient(dialog, &b);
    return RECT{a.x, a.y, b.x, b.y};
  };
  RECT before = client_rect(bold.m_hWnd, IDOK), after = client_rect(normal.m_hWnd, IDOK);
  EXPECT_EQ(after.left, new_width * before.left / old_width);
  // Each edge is scaled and truncated on its own, and the width is their difference. With average
  // widths 7 and 6, edges 10 and 20 become 8 and 17, a width of 9, where scaling the width 10
  // would give 8.
  EXPECT_EQ(after.right - after.left, new_width * before.right / old_width - after.left);
  EXPECT_EQ(after.top, before.top);
  RECT wb{}, wa{};
  GetWindowRect(bold.m_hWnd, &wb);
  GetWindowRect(normal.m_hWnd, &wa);
  EXPECT_EQ(wa.left, wb.left);
  EXPECT_EQ(wa.right - wa.left, new_width * wb.right / old_width - new_width * wb.left / old_width);
  lumaro::dialog::WriteWindowImage(normal.m_hWnd, std::string(::testing::TempDir()) + "/vorne_dialog.png");
}

TEST_F(VorneDialogTest, NormalWeightFontIsLeftAlone) {
  constexpr UINT kPlain = 650;  // a template with a font of weight 400
  CDialog plain(kPlain);
  ASSERT_TRUE(plain.Create(kPlain));
  CVorneDialog normalised(kPlain, kDevice, 0, 0, nullptr, nullptr, TRUE, TRUE);
  ASSERT_TRUE(normalised.Create(kPlain));
  // With weight 400 no font is made, so the handle stays null and the size matches that of the
  // plain CDialog.
  EXPECT_FALSE(normalised.m_hNormalFont);
  RECT a{}, b{};
  GetWindowRect(plain.m_hWnd, &a);
  GetWindowRect(normalised.m_hWnd, &b);
  EXPECT_EQ(a.right - a.left, b.right - b.left);
}

}  // namespace
