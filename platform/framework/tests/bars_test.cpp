// The main frame's bars: their places, the toolbar's buttons greyed and
// checked at idle, the status bar's panes and indicators, a progress bar in
// a pane, the fly-by prompt, a dialog bar's command, and bars that cannot be made.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog/bars.h"
#include "platform/framework/tests/doc_program_fixture.h"
#include "platform/user/input.h"

namespace docprog {
namespace {

class BarsTest : public DocProgramTest {
 protected:
  void Idle() {
    // Waiting input is delivered first, so that the idle pass sees its effects.
    lumaro::dialog::PumpInput();
    app_->OnIdle(0);
  }
  // A window's rectangle in the main frame's client coordinates. Only the corner is converted and
  // the size is added back: a window from (110, 140) to (210, 166) on screen, with the client
  // origin at (100, 100), gives {10, 40, 110, 66}.
  RECT PlaceInFrame(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    POINT o{r.left, r.top};
    ScreenToClient(Main(), &o);
    return RECT{o.x, o.y, o.x + r.right - r.left, o.y + r.bottom - r.top};
  }
};

TEST_F(BarsTest, BarsLieAlongTheirSidesAndTheClientTakesTheRest) {
  ASSERT_TRUE(Start());
  RECT frame{};
  GetClientRect(Main(), &frame);
  RECT top = PlaceInFrame(Frame()->m_wndToolBar.m_hWnd);
  RECT dialog = PlaceInFrame(Frame()->m_wndDialogBar.m_hWnd);
  RECT left = PlaceInFrame(Frame()->m_wndLeftBar.m_hWnd);
  RECT status = PlaceInFrame(Frame()->m_wndStatusBar.m_hWnd);
  RECT client = PlaceInFrame(Frame()->m_hWndMDIClient);
  EXPECT_EQ(top.top, 0);
  EXPECT_EQ(top.right, frame.right);
  // The height is 22 + 2 * 2, the margin counting above and below.
  EXPECT_EQ(top.bottom - top.top, 26) << "22-pixel buttons and a margin of 2";
  EXPECT_EQ(dialog.top, top.bottom) << "the dialog bar below the toolbar";
  EXPECT_EQ(status.bottom, frame.bottom);
  EXPECT_EQ(status.bottom - status.top, kStatusBarHeight);
  EXPECT_EQ(left.left, 0);
  EXPECT_EQ(left.right - left.left, 28);
  // The left bar fits between the bars above and the status bar, which keep the full width of the
  // frame.
  EXPECT_EQ(left.top, dialog.bottom);
  EXPECT_EQ(left.bottom, status.top);
  EXPECT_EQ(client.left, left.right);
  EXPECT_EQ(client.top, dialog.bottom);
  EXPECT_EQ(client.right, frame.right);
  EXPECT_EQ(client.bottom, status.top);
}

TEST_F(BarsTest, UpdateHandlersGreyAndCheckButtonsAtIdle) {
  ASSERT_TRUE(Start());
  HWND bar = Frame()->m_wndToolBar.m_hWnd;
  auto state = [&](UINT id) { return static_cast<int>(SendMessage(bar, TB_GETSTATE, id, 0)); };
  // Pins the state before the first idle pass, so that the greying below can only come from the
  // update handlers.
  EXPECT_TRUE(state(kGreyedByView) & TBSTATE_ENABLED) << "nothing has run at idle yet";
  Idle();
  EXPECT_FALSE(state(kGreyedByView) & TBSTATE_ENABLED);
  EXPECT_TRUE(state(kCheckedByDocument) & TBSTATE_CHECKED);
  EXPECT_TRUE(state(kCheckedByDocument) & TBSTATE_ENABLED);
  EXPECT_TRUE(state(ID_FILE_NEW) & TBSTATE_ENABLED);

  // The greyed button's image is embossed: its dark square in the shadow colour, lit below and right.
  lumaro::dialog::RenderWindow(Main());
  RECT r{};
  Frame()->m_wndToolBar.GetItemRect(2, &r);
  HDC dc = GetDC(bar);
  // The image of 16 by 15 is centred in its button, and the probes below count from its corner. In
  // a 24 by 22 button at the origin it starts at (4, 3).
  int x = r.left + (r.right - r.left - 16) / 2, y = r.top + (r.bottom - r.top - 15) / 2;
  EXPECT_EQ(GetPixel(dc, x + 3, y + 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dc, x + 13, y + 12), GetSysColor(COLOR_BTNHIGHLIGHT));
  RECT enabled{};
  Frame()->m_wndToolBar.GetItemRect(0, &enabled);
  int ex = enabled.left + (enabled.right - enabled.left - 16) / 2, ey = enabled.top + (enabled.bottom - enabled.top - 15) / 2;
  EXPECT_EQ(GetPixel(dc, ex + 6, ey + 6), RGB(255, 0, 0)) << "an enabled image keeps its colours";
  ReleaseDC(bar, dc);

  // A click on the greyed button does nothing; on the application's, the command runs.
  Handled().clear();
  lumaro::dialog::Click(bar, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  // The list outlives a single command, so it is emptied before the click to show that nothing was
  // added.
  EXPECT_TRUE(Handled().empty());
  RECT app_button{};
  Frame()->m_wndToolBar.GetItemRect(4, &app_button);
  lumaro::dialog::Click(bar, POINT{(app_button.left + app_button.right) / 2, (app_button.top + app_button.bottom) / 2});
  // Exactly one entry: no object earlier on the command's route handled it as well.
  ASSERT_EQ(Handled().size(), 1u);
  EXPECT_EQ(Handled()[0], "app 40005");
}

TEST_F(BarsTest, StatusPanesIndicatorsAndAProgressBar) {
  ASSERT_TRUE(Start());
  CStatusBar& status = Frame()->m_wndStatusBar;
  ASSERT_EQ(status.GetCount(), 4);
  // The widths follow the rule in SetIndicators: "Pane" and "SCRL" give 4 * 7 + 6 = 34, "NUM"
  // gives 27, and the stretching prompt has a stored width of 0.
  struct Pane {
    const char* what;
    UINT id;
    int width;
  } panes[] = {{"the prompt", ID_SEPARATOR, 0}, {"the command's pane", kStatusPane, 34},
               {"NUM", ID_INDICATOR_NUM, 27}, {"SCRL", ID_INDICATOR_SCRL, 34}};
  for (int i = 0; i < 4; ++i) {
    UINT id = 0, style = 0;
    int width = 0;
    status.GetPaneInfo(i, id, style, width);
    EXPECT_EQ(id, panes[i].id) << panes[i].what;
    EXPECT_EQ(width, panes[i].width) << panes[i].what;
  }
  // Only ID, style and width are replaced; the text stays, which the check for "Pane" further down
  // relies on.
  status.SetPaneInfo(1, kStatusPane, SBPS_NORMAL, 120);
  RECT pane1{};
  status.GetItemRect(1, &pane1);
  // The part itself is 122 wide, as ApplyPanes adds 2 to each fixed pane; the rectangle answers
  // the width without them.
  EXPECT_EQ(pane1.right - pane1.left, 120) << "the width asked for";
  RECT whole{};
  status.GetClientRect(&whole);
  RECT last{};
  status.GetItemRect(3, &last);
  EXPECT_EQ(last.right, whole.right) << "the prompt pane stretches, the fixed ones end at the right";

  // Indicators follow their keys at idle.
  Idle();
  // The handler has disabled the pane, and GetPaneText answers an empty text for a disabled one
  // although "NUM" is still stored.
  EXPECT_EQ(status.GetPaneText(2), "") << "Num Lock is off";
  // A press and a release together switch the lock on; the indicator follows the lock, not the key
  // being held.
  lumaro::user::SetKeyDown(VK_NUMLOCK, true);
  lumaro::user::SetKeyDown(VK_NUMLOCK, false);
  Idle();
  EXPECT_EQ(status.GetPaneText(2), "NUM");
  EXPECT_EQ(status.GetPaneText(1), "Pane") << "no handler: the pane keeps its text";

  // A progress bar over pane 1 at 40 %: the first 40 % of its well is filled.
  CProgressCtrl progress;
  // The bar is a child of the status bar, so the pane's rectangle already is in the right
  // coordinates.
  ASSERT_TRUE(progress.Create(WS_VISIBLE, pane1, &status, 1));
  progress.SetRange(0, 100);
  progress.SetPos(40);
  EXPECT_EQ(progress.GetPos(), 40);
  lumaro::dialog::RenderWindow(Main());
  HDC dc = GetDC(progress.m_hWnd);
  RECT pr{};
  progress.GetClientRect(&pr);
  // The well leaves out 2 pixels at either end: a client 120 wide has a well of 116, of which 40 %
  // is 46.
  int well = pr.right - 4;
  int filled = 0;
  // The well starts at x = 2, so a last highlighted pixel at x means x - 1 filled ones: 47 means
  // 46.
  for (int x = 2; x < pr.right - 2; ++x)
    if (GetPixel(dc, x, pr.bottom / 2) == GetSysColor(COLOR_HIGHLIGHT)) filled = x - 1;
  ReleaseDC(progress.m_hWnd, dc);
  EXPECT_NEAR(filled, well * 40 / 100, 2);
  // The window goes while its local object and the status bar both still exist.
  progress.DestroyWindow();
}

TEST_F(BarsTest, HoveredButtonShowsItsPromptAndTipAndADialogBarButtonReachesTheFrame) {
  ASSERT_TRUE(Start());
  RECT r{};
  Frame()->m_wndToolBar.GetItemRect(0, &r);
  // The point lies 4 pixels inside the first button; x travels in the low word and y in the high
  // word.
  SendMessage(Frame()->m_wndToolBar.m_hWnd, WM_MOUSEMOVE, 0, MAKELONG(static_cast<WORD>(r.left + 4), static_cast<WORD>(r.top + 4)));
  EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(0), "Create a new document");
  HWND tip = Frame()->m_wndToolBar.GetTipWindow();
  ASSERT_TRUE(tip) << "the tip shows with the prompt";
  EXPECT_TRUE(IsWindowVisible(tip));
  EXPECT_EQ(Title(tip), "New") << "the command's string after the line break";
  // Still on the toolbar but past its last button, which brings the idle prompt back.
  SendMessage(Frame()->m_wndToolBar.m_hWnd, WM_MOUSEMOVE, 0, MAKELONG(600, 4));
  EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(0), "Ready");
  EXPECT_FALSE(IsWindowVisible(tip)) << "off the buttons the tip goes";

  lumaro::dialog::ClickDlgItem(Frame()->m_wndDialogBar.m_hWnd, static_cast<int>(kDialogBarButton));
  // The button sits in the dialog bar, yet its command is counted by the frame, and just once.
  EXPECT_EQ(Frame()->dialog_bar_clicks, 1);
}

TEST_F(BarsTest, BarsThatCannotBeMadeFailTheirCreation) {
  ASSERT_TRUE(Start());
  CStatusBar status;
  ASSERT_TRUE(status.Create(Frame()));
  // One pane above the limit is refused and the limit itself accepted, so both sides of the
  // boundary are held.
  std::vector<UINT> many(257, ID_SEPARATOR);
  EXPECT_FALSE(status.SetIndicators(many.data(), 257));
  EXPECT_TRUE(status.SetIndicators(many.data(), 256));

  CToolBar narrow;
  ASSERT_TRUE(narrow.Create(Frame()));
  HBITMAP two = MakeButtonImages(2);
  ASSERT_TRUE(narrow.SetBitmap(two));
  static const UINT three[] = {ID_FILE_NEW, kRouteApp, kRouteMain};
  // SetButtons relies on the bitmap set before it, which must hold an image for each button.
  EXPECT_FALSE(narrow.SetButtons(three, 3)) << "two images for three buttons";

  CDialogBar missing;
  // No dialog template has this ID, so there is nothing to build the bar from.
  EXPECT_FALSE(missing.Create(Frame(), 999, CBRS_TOP, AFX_IDW_DIALOGBAR + 1));
  narrow.DestroyWindow();
  status.DestroyWindow();
  // The test made the bitmap and deletes it, after the toolbar's window is gone.
  DeleteObject(two);
}

}  // namespace
}  // namespace docprog
