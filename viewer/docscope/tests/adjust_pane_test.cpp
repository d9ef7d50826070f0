// The edit pane as a person sees it: the buttons of each start mode, their
// enabling as the document changes, a dialog opened over the pane and
// closed again, the pane's mouse handling and its background.
#include "platform/dialog/scripted_input.h"
#include "platform/framework/mouse_entries.h"
#include "platform/shell/drop_files.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/adjust/pane_button.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/tests/adjust_test_support.h"
#include "viewer/docscope/tests/view_test_support.h"
#include "viewer/docscope/views/viewr_view.h"

namespace docscope_test {
namespace {

using namespace docscope::adjust;

// Runs the viewer on image files made for the test and reads the edit pane back from its windows:
// which commands its buttons carry, where they stand and whether they are enabled or visible. The
// fixture's helpers turn window state into plain values, and the tests drive the pane by commands,
// clicks or direct calls. Opening a dialog changes the pane, the application's flag and the main
// frame together, so several tests check all three after it closes.
class AdjustPaneTest : public AdjustTest {
 protected:
  std::vector<UINT> Commands() const {
    std::vector<UINT> out;
    for (CPaneButton* b : Pane()->m_buttons) out.push_back(b->m_nCommandID);
    return out;
  }
  // The button's rectangle in the pane's client coordinates: only the top-left corner is
  // converted, and the size is added to it. The index must be below m_buttons.size().
  RECT ButtonRect(size_t index) const {
    RECT r{};
    HWND b = Pane()->m_buttons[index]->m_hWnd;
    ::GetWindowRect(b, &r);
    POINT p{r.left, r.top};
    ::ScreenToClient(Pane()->m_hWnd, &p);
    return RECT{p.x, p.y, p.x + (r.right - r.left), p.y + (r.bottom - r.top)};
  }
  CSplitterFrame* Splitter() const { return dynamic_cast<CSplitterFrame*>(Frame()->MDIGetActive()); }
  int PaneWindowBottom() const {
    RECT r{};
    ::GetClientRect(Pane()->m_hWnd, &r);
    return r.bottom;
  }
  // The pane's column: the width of its window.
  int PaneWidth() const {
    RECT r{};
    ::GetWindowRect(Pane()->m_hWnd, &r);
    return r.right - r.left;
  }
};

// The tops show the grouping: 30 from button to button within a group, 40 between groups. Two
// pages put Next and Previous at 240 and 270 after Zoom out and move Undo from 240 to 310.
TEST_F(AdjustPaneTest, EachStartModeShowsItsButtons) {
  struct Case {
    const char* what;
    std::string arguments;
    int pages;
    std::vector<UINT> commands;
    std::vector<int> tops;  // from the first button's
  } cases[] = {
      {"normal, one page", "", 1,
       {kCmdCopyTo, kCmdSendMail, kCmdSendFax, kCmdSave, kCmdPrint, kCmdZoomIn, kCmdZoomOut, kCmdUndo},
       {0, 30, 60, 100, 130, 170, 200, 240}},
      {"normal, two pages", "", 2,
       {kCmdCopyTo, kCmdSendMail, kCmdSendFax, kCmdSave, kCmdPrint, kCmdZoomIn, kCmdZoomOut, kCmdNextPage,
        kCmdPreviousPage, kCmdUndo},
       {0, 30, 60, 100, 130, 170, 200, 240, 270, 310}},
      {"-r shows Save As", "-r", 1,
       {kCmdCopyTo, kCmdSendMail, kCmdSendFax, kCmdSaveAs, kCmdPrint, kCmdZoomIn, kCmdZoomOut, kCmdUndo},
       {0, 30, 60, 100, 130, 170, 200, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = std::string(kImageDir) + "\\PAGES.TIF";
    MakeImage(path, c.pages);
    ASSERT_TRUE(Start(c.arguments + (c.arguments.empty() ? "" : " ") + "\"" + path + "\""));
    ASSERT_NE(Pane(), nullptr);
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(Pane()->m_bMultiPage, c.pages >= 2);
    BITMAP size{};
    HBITMAP sample = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(kIdbButtonSize));
    GetObject(sample, sizeof size, &size);
    DeleteObject(sample);
    // Bounded by both lists, so a pane with too few buttons fails the comparison above instead of
    // being indexed past its end.
    for (size_t i = 0; i < c.commands.size() && i < Pane()->m_buttons.size(); ++i) {
      const RECT r = ButtonRect(i);
      EXPECT_EQ(r.left, 20) << i;
      // The first button stands at 14; the fourth, which opens the second group, is therefore
      // expected at 14 + 100 = 114.
      EXPECT_EQ(r.top, 14 + c.tops[i]) << i;
      EXPECT_EQ(r.right - r.left, size.bmWidth) << i;
      EXPECT_EQ(r.bottom - r.top, size.bmHeight) << i;
      // Control ids count positions from 500, not commands: Undo is 507 with one page and 509 with
      // two.
      EXPECT_EQ(::GetDlgCtrlID(Pane()->m_buttons[i]->m_hWnd), static_cast<int>(500 + i)) << i;
    }
    Stop();
  }
}

// The mode and page count are written straight into the running program, then OnInitialUpdate
// builds the pane again from them; both must be set before that call. The file keeps its two
// pages, so the E case's three exist only as a count, enough to show that e-mail mode has no page
// buttons.
TEST_F(AdjustPaneTest, FaxPreviewAndEmailSetsFromTheirModes) {
  // The table's other modes, by the start mode the command line gave.
  struct Case {
    const char* what;
    int mode;
    int pages;
    std::vector<UINT> commands;
  } cases[] = {
      {"V, one page", docscope::kStartFaxPreview, 1, {kCmdClosePreview, kCmdZoomIn, kCmdZoomOut}},
      {"V, two pages", docscope::kStartFaxPreview, 2,
       {kCmdClosePreview, kCmdZoomIn, kCmdZoomOut, kCmdNextPage, kCmdPreviousPage}},
      {"E", docscope::kStartEmailScan, 3, {kCmdZoomIn, kCmdZoomOut}},
      {"C", docscope::kStartCoverEditor, 2, {kCmdSave, kCmdPrint, kCmdZoomIn, kCmdZoomOut, kCmdUndo}},
  };
  const std::string path = std::string(kImageDir) + "\\PAGES.TIF";
  MakeImage(path, 2);
  ASSERT_TRUE(Start("\"" + path + "\""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().m_nStartMode = c.mode;
    ActiveDoc()->m_nPageCount = static_cast<std::int16_t>(c.pages);
    Pane()->OnInitialUpdate();
    EXPECT_EQ(Commands(), c.commands);
    if (c.mode == docscope::kStartFaxPreview && c.pages == 2) {
      // Button 3 is Next page here: it starts a new group, 40 below Zoom out.
      EXPECT_EQ(ButtonRect(3).top - ButtonRect(2).top, 40) << "Zoom out keeps 40 below it";
    }
    if (c.mode == docscope::kStartCoverEditor) {
      EXPECT_EQ(ButtonRect(1).top - ButtonRect(0).top, 30);
      EXPECT_EQ(ButtonRect(2).top - ButtonRect(1).top, 40) << "Print";
      EXPECT_EQ(ButtonRect(4).top - ButtonRect(3).top, 40) << "Zoom out";
    }
  }
}

TEST_F(AdjustPaneTest, ButtonsFollowTheDocumentAtIdle) {
  const std::string path = std::string(kImageDir) + "\\PAGES.TIF";
  MakeImage(path, 2);
  ASSERT_TRUE(Start("\"" + path + "\""));
  CViewrDoc* doc = ActiveDoc();
  Settle();
  EXPECT_TRUE(::IsWindowEnabled(Pane()->m_pNextPage->m_hWnd)) << "page 1 of 2";
  EXPECT_FALSE(::IsWindowEnabled(Pane()->m_pPrevPage->m_hWnd));
  EXPECT_FALSE(::IsWindowEnabled(Pane()->m_pUndo->m_hWnd)) << "nothing to undo";
  EXPECT_FALSE(::IsWindowEnabled(Pane()->m_pSave->m_hWnd)) << "unmodified";
  Command(kCmdNextPage);
  EXPECT_FALSE(::IsWindowEnabled(Pane()->m_pNextPage->m_hWnd));
  EXPECT_TRUE(::IsWindowEnabled(Pane()->m_pPrevPage->m_hWnd));
  doc->SetModified(TRUE);
  Settle();
  EXPECT_TRUE(::IsWindowEnabled(Pane()->m_pSave->m_hWnd));
  // The document is still modified here: m_bNoSavePrompt alone disables Save.
  doc->m_bNoSavePrompt = TRUE;
  Settle();
  EXPECT_FALSE(::IsWindowEnabled(Pane()->m_pSave->m_hWnd)) << "saving blocked";
  doc->m_bNoSavePrompt = FALSE;
  // A turn saves an undo copy; Undo follows it.
  Command(36337);
  ASSERT_NE(Dialog(), nullptr);
  ClickItem(kIdRotateRight);
  // Save's state is taken after the turn, then the document is made unmodified, which would
  // normally disable Save; the unchanged state shows that the updating rests while a dialog is
  // open.
  const BOOL save_before = ::IsWindowEnabled(Pane()->m_pSave->m_hWnd);
  doc->SetModified(FALSE);
  Settle();
  EXPECT_EQ(::IsWindowEnabled(Pane()->m_pSave->m_hWnd), save_before) << "nothing changes while a dialog is open";
  ClickItem(IDOK);
  EXPECT_TRUE(::IsWindowEnabled(Pane()->m_pUndo->m_hWnd));
  // The document was set unmodified above, so Save being enabled shows that OK marked it modified
  // again.
  EXPECT_TRUE(::IsWindowEnabled(Pane()->m_pSave->m_hWnd));
}

TEST_F(AdjustPaneTest, ADialogOpensOverThePaneAndClosesBackTo125) {
  OpenColourPage();
  ASSERT_TRUE(WriteWindowPng("C:\\PANE_BUTTONS.PNG"));
  // Counted before the dialog exists, so an equal count after OK shows that the object was freed.
  const int live = CAdjustDlg::LiveCount();
  Command(kCmdAdjustBrightness);
  CAdjustDlg* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(App().m_bAdjustDialogOpen);
  EXPECT_FALSE(Frame()->m_bPumpMessages);
  EXPECT_EQ(Frame()->m_pAdjustDialog, dialog);
  EXPECT_FALSE(::GetWindowLong(Frame()->m_hWnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  for (CPaneButton* b : Pane()->m_buttons) EXPECT_FALSE(::IsWindowVisible(b->m_hWnd));
  RECT r{}, client{};
  ::GetWindowRect(dialog->m_hWnd, &r);
  POINT at{r.left, r.top};
  ::ScreenToClient(Pane()->m_hWnd, &at);
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 0);
  dialog->GetClientRect(&client);
  EXPECT_EQ(PaneWidth(), client.right) << "the column is the dialog's width";
  EXPECT_GT(PaneWidth(), kPaneWidth);
  Command(kCmdRotate);
  EXPECT_EQ(Dialog(), dialog) << "a second command does nothing";
  ASSERT_TRUE(WriteWindowPng("C:\\PANE_BRIGHTNESS_OPEN.PNG"));
  // The button face fills the pane under the dialog.
  lumaro::dialog::RenderWindow(Frame()->m_hWnd);
  EXPECT_EQ(ClientPixel(Pane()->m_hWnd, 1, PaneWindowBottom() - 2), GetSysColor(COLOR_BTNFACE));
  ClickItem(IDOK);
  // From here `dialog` points to a deleted object; only Dialog() may be asked.
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(CAdjustDlg::LiveCount(), live) << "the dialog deleted itself";
  EXPECT_EQ(PaneWidth(), kPaneWidth);
  EXPECT_FALSE(App().m_bAdjustDialogOpen);
  EXPECT_TRUE(Frame()->m_bPumpMessages);
  EXPECT_EQ(Frame()->m_pAdjustDialog, nullptr);
  EXPECT_TRUE(::GetWindowLong(Frame()->m_hWnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  for (CPaneButton* b : Pane()->m_buttons) EXPECT_TRUE(::IsWindowVisible(b->m_hWnd));
  EXPECT_EQ(Splitter()->GetActiveView(), Splitter()->GetImagePane());
}

TEST_F(AdjustPaneTest, OkAndCancelPostTheCloseNoticeAndTheObjectGoes) {
  OpenColourPage();
  struct Case {
    const char* what;
    int button;
    WPARAM expected;
  } cases[] = {{"OK", IDOK, 1}, {"Cancel", IDCANCEL, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int live = CAdjustDlg::LiveCount();
    Command(kCmdAdjustColor);
    ASSERT_NE(Dialog(), nullptr);
    // The handle is kept because the object is gone after the click, when IsWindow still needs it.
    HWND window = Dialog()->m_hWnd;
    // Widened first: from 200, ending at 125 proves that the close sets the width rather than
    // leaving it.
    Splitter()->SetPaneWidth(0, 200);
    // The notice is posted: seen in the pane's queue before it is handled.
    SendMessage(Item(c.button), BM_CLICK, 0, 0);
    MSG msg{};
    // PM_NOREMOVE leaves the notice queued, so the pane still handles it in Settle; the window and
    // the object are already gone before that.
    ASSERT_TRUE(PeekMessage(&msg, Pane()->m_hWnd, kMsgAdjustDone, kMsgAdjustDone, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, c.expected);
    EXPECT_EQ(msg.lParam, 0);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(CAdjustDlg::LiveCount(), live);
    Settle();
    EXPECT_EQ(PaneWidth(), kPaneWidth) << "exactly 125 from 200";
  }
}

TEST_F(AdjustPaneTest, ADialogThatCannotBeMadeLeavesThePaneAsItWas) {
  OpenColourPage();
  const int live = CAdjustDlg::LiveCount();
  // A dialog whose template the program does not hold.
  struct Missing : CAdjustDlg {
    explicit Missing(CWnd* owner) : CAdjustDlg(9999, owner, 0, nullptr) {}
  };
  // The pane owns the object from this call on, even when its window cannot be created, so the
  // test never deletes it.
  Pane()->OpenAdjustDialog(new Missing(Pane()));
  Settle();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(CAdjustDlg::LiveCount(), live) << "the object was deleted";
  EXPECT_FALSE(App().m_bAdjustDialogOpen);
  EXPECT_TRUE(Frame()->m_bPumpMessages);
  EXPECT_EQ(Frame()->m_pAdjustDialog, nullptr);
  EXPECT_TRUE(::GetWindowLong(Frame()->m_hWnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  for (CPaneButton* b : Pane()->m_buttons) EXPECT_TRUE(::IsWindowVisible(b->m_hWnd));
  Command(kCmdRotate);
  EXPECT_NE(Dialog(), nullptr) << "the pane opens the next one";
}

TEST_F(AdjustPaneTest, TheWindowClosedWithADialogOpenGivesTheViewerBack) {
  OpenColourPage();
  const int live = CAdjustDlg::LiveCount();
  Command(kCmdRotate);
  ASSERT_NE(Dialog(), nullptr);
  // Neither OK nor Cancel is pressed: closing the document must itself free the dialog and reset
  // the flags. Pane() is not asked afterwards, since its window closes with the document.
  ActiveDoc()->OnCloseDocument();
  Settle();
  EXPECT_EQ(CAdjustDlg::LiveCount(), live);
  EXPECT_FALSE(App().m_bAdjustDialogOpen);
  EXPECT_EQ(Frame()->m_pAdjustDialog, nullptr);
  EXPECT_TRUE(Frame()->m_bPumpMessages);
}

TEST_F(AdjustPaneTest, ButtonsSendTheirCommandAndGiveTheImageTheKeyboard) {
  OpenColourPage();
  CViewrView* image = ActiveDoc()->GetViewrView();
  const int zoom = image->m_nZoom;
  // The pane is made the active view before each of the three clicks, so each result comes from
  // its own click and not from the one before.
  Splitter()->SetActiveView(Pane(), TRUE);
  CPaneButton* zoom_in = nullptr;
  for (CPaneButton* b : Pane()->m_buttons)
    if (b->m_nCommandID == kCmdZoomIn) zoom_in = b;
  ASSERT_NE(zoom_in, nullptr);
  lumaro::dialog::Click(zoom_in->m_hWnd);
  Settle();
  EXPECT_GT(image->m_nZoom, zoom) << "Zoom in reached the main window";
  EXPECT_EQ(Splitter()->GetActiveView(), image);
  // A right button released on a button gives the image the keyboard too.
  Splitter()->SetActiveView(Pane(), TRUE);
  lumaro::dialog::RightClick(zoom_in->m_hWnd, POINT{5, 5});
  Settle();
  EXPECT_EQ(Splitter()->GetActiveView(), image);
  // A click on the pane's own ground makes the image view active too.
  Splitter()->SetActiveView(Pane(), TRUE);
  // x 5 lies left of the buttons, which start at 20, so the click meets the pane's ground.
  lumaro::dialog::Click(Pane()->m_hWnd, POINT{5, PaneWindowBottom() - 5});
  Settle();
  EXPECT_EQ(Splitter()->GetActiveView(), image);
  ::SetFocus(image->m_hWnd);
  // The message stands for a left press in the client area (hit-test code 1); MA_NOACTIVATE means
  // the press itself does not activate the window.
  EXPECT_EQ(SendMessage(Pane()->m_hWnd, WM_MOUSEACTIVATE, 0, MAKELONG(1, WM_LBUTTONDOWN)), MA_NOACTIVATE);
}

TEST_F(AdjustPaneTest, ButtonsDrawTheirStatesAndThePaneTilesItsGround) {
  OpenColourPage();
  // The probe: the plate's colour at (40, 3) of a button, painted now.
  auto plate = [&](CPaneButton* b) {
    ::InvalidateRect(b->m_hWnd, nullptr, TRUE);
    ::UpdateWindow(b->m_hWnd);
    // UpdateWindow paints at once, so the pixel shows the button's present state and not an
    // earlier paint.
    return ClientPixel(b->m_hWnd, 40, 3);
  };
  CPaneButton* copy_to = Pane()->m_buttons.front();
  ASSERT_EQ(copy_to->m_nCommandID, kCmdCopyTo);
  EXPECT_EQ(plate(copy_to), RGB(0, 96, 160)) << "normal: bitmap 1";
  // BM_SETSTATE only changes the pressed look; no click follows, so Copy to is not carried out.
  SendMessage(copy_to->m_hWnd, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(plate(copy_to), RGB(0, 72, 120)) << "pressed: bitmap 2";
  SendMessage(copy_to->m_hWnd, BM_SETSTATE, FALSE, 0);
  ASSERT_FALSE(::IsWindowEnabled(Pane()->m_pUndo->m_hWnd));
  EXPECT_EQ(plate(Pane()->m_pUndo), RGB(160, 160, 160)) << "disabled: bitmap 3";
  // The ground below the last button is the tile bitmap 3517.
  lumaro::dialog::RenderWindow(Frame()->m_hWnd);
  RECT last{};
  ::GetWindowRect(Pane()->m_buttons.back()->m_hWnd, &last);
  // Six pixels under the last button; the sample is taken at x 3, left of the button column, so
  // only ground is hit.
  POINT below{last.left, last.bottom + 6};
  ::ScreenToClient(Pane()->m_hWnd, &below);
  EXPECT_EQ(ClientPixel(Pane()->m_hWnd, 3, below.y), RGB(128, 128, 136));
}

}  // namespace
}  // namespace docscope_test
