// The status bar after a file is opened: the progress bar that the kit's
// status calls bring up while the page loads and paints ends with the load,
// so the pane beside it shows the selected area's size as soon as one is
// dragged (before any image operation has run), and an image operation's
// own bar still comes and goes.
#include "platform/kernel/codepage.h"
#include "platform/paint/child_windows.h"
#include "viewer/docscope/tests/edit_fixture.h"
#include "viewer/docscope/viewer_ids.h"

namespace docscope_test {
namespace {

// The visible progress bars of the status bar, as a person would see them.
int ProgressBarsShown(CMainFrame* frame) {
  int shown = 0;
  for (HWND child = GetWindow(frame->m_wndStatusBar.m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[32] = {};
    GetClassName(child, name, sizeof name);
    shown += std::string(name) == "msctls_progress32" && IsWindowVisible(child);
  }
  return shown;
}

TEST_F(ViewEditTest, TheProgressBarEndsWithTheLoad) {
  struct Case {
    const char* what;
    const char* draw;
  } cases[] = {
      {"a 1-bit fax page", "-size 600x400 xc:white -monochrome -compress Group4 -density 300 -units PixelsPerInch"},
      {"a 24-bit colour page", "-size 600x400 plasma:fractal -seed 2 -depth 8 -type TrueColor -density 300 -units PixelsPerInch"},
  };
  ASSERT_TRUE(lumaro::SetRootMeasure(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (app_) Stop();
    OpenPage("LOADED.TIF", c.draw);
    EXPECT_EQ(ProgressBarsShown(Frame()), 0) << "no bar once the page is shown";
    DragArea(POINT{20, 20}, POINT{320, 170});
    Settle();
    CStatusBar& bar = Frame()->m_wndStatusBar;
    EXPECT_EQ(std::string(bar.GetPaneText(bar.CommandToIndex(docscope::kIdsStatusPane))), "1.00 W , 0.50 H  (in.)");
    EXPECT_EQ(ProgressBarsShown(Frame()), 0) << "the size text is not covered";
    // An operation shows its bar while it runs and ends it.
    int seen = -1;
    KitSetStatusCallback(
        [](int percent, void* seen_bars) {
          *static_cast<int*>(seen_bars) = ProgressBarsShown(CMainFrame::Get());
          return CMainFrame::Get()->KitStatusCallback(percent);
        },
        &seen);
    lumaro::dialog::SetModalResponder([](HWND d) { lumaro::dialog::ClickDlgItem(d, IDOK); });
    Command(36180);  // Median at the dialog's first size
    lumaro::dialog::ClearModalResponder();
    KitSetStatusCallback(&CMainFrame::KitStatusThunk, Frame());
    EXPECT_EQ(seen, 1) << "the bar shows while the median runs";
    EXPECT_EQ(ProgressBarsShown(Frame()), 0);
  }
}

}  // namespace
}  // namespace docscope_test
