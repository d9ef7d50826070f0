// The main frame: its place by screen height, the imaging kit's status
// callback against a scripted queue, the Enter key in a multi-line edit, and
// the tools a one-bit page turns off.
#include <gtest/gtest.h>

#include "platform/windows.h"
#include "viewer/docscope/frames/frame_geometry.h"
#include "viewer/docscope/tests/viewer_fixture.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/viewer_ids.h"

namespace docscope_test {
namespace {

TEST(FrameGeometry, ByScreenHeight) {
  struct Case {
    const char* what;
    int screen;
    CRect expected;
  };
  const Case cases[] = {
      {"600 high", 600, CRect(54, 18, 54 + 680, 18 + 570)},
      {"768 high", 768, CRect(90, 30, 90 + 805, 30 + 691)},
      {"480 high", 480, CRect(42, 14, 42 + 592, 14 + 456)},
      {"1024 high", 1024, CRect(120, 40, 120 + 993, 40 + 921)},
  };
  for (const Case& c : cases) {
    const CRect r = docscope::MainFrameGeometry(c.screen);
    EXPECT_EQ(r.left, c.expected.left) << c.what;
    EXPECT_EQ(r.top, c.expected.top) << c.what;
    EXPECT_EQ(r.Width(), c.expected.Width()) << c.what;
    EXPECT_EQ(r.Height(), c.expected.Height()) << c.what;
  }
  EXPECT_EQ(docscope::ScanWindowSize(768), CSize(296, 384));
}

// Records what an update handler did.
class RecordingCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    enabled = on;
    CCmdUI::Enable(on);
  }
  int enabled = -1;
};

class FrameTest : public ViewerTest {};

TEST_F(FrameTest, KitStatusCallbackAgainstAScriptedQueue) {
  ASSERT_TRUE(Start(""));
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);

  // A quit in the queue stops the kit and is posted again with its code.
  PostQuitMessage(5);
  EXPECT_EQ(frame->KitStatusCallback(40), kKitStopped);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 5u);

  // The progress bar follows the percent below 99 and is empty from 99 on.
  EXPECT_EQ(frame->KitStatusCallback(40), 1);
  ASSERT_NE(frame->m_pProgress, nullptr);
  EXPECT_EQ(frame->m_pProgress->GetPos(), 40);
  EXPECT_EQ(frame->KitStatusCallback(99), 1);
  EXPECT_EQ(frame->m_pProgress->GetPos(), 0);

  // The view's cancel: the bar goes, the flag clears, the window is enabled again.
  frame->EnableWindow(FALSE);
  frame->m_bKitCancel = TRUE;
  EXPECT_EQ(frame->KitStatusCallback(60), kKitStopped);
  EXPECT_EQ(frame->m_pProgress, nullptr);
  EXPECT_FALSE(frame->m_bKitCancel);
  EXPECT_TRUE(IsWindowEnabled(frame->m_hWnd));

  // With the pump flag clear nothing is taken from the queue.
  frame->m_bPumpMessages = FALSE;
  frame->PostMessage(WM_USER + 77);
  EXPECT_EQ(frame->KitStatusCallback(10), 1);
  EXPECT_TRUE(PeekMessage(&msg, frame->m_hWnd, WM_USER + 77, WM_USER + 77, PM_NOREMOVE));
  EXPECT_EQ(frame->m_pProgress, nullptr);
}

// How often the idle work updated the frame's windows: a child of the frame
// counts the idle update messages it is sent.
int& IdleUpdates() {
  static int count = 0;
  return count;
}

TEST_F(FrameTest, KitStatusCallbackRunsTheIdleWorkOnceAnOperationAndThenByTheClock) {
  ASSERT_TRUE(Start(""));
  CMainFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (msg == WM_IDLEUPDATECMDUI) ++IdleUpdates();
    return DefWindowProc(hwnd, msg, wparam, lparam);
  };
  wc.lpszClassName = "idle counter";
  RegisterClass(&wc);
  HWND counter = CreateWindow("idle counter", "", WS_CHILD, 0, 0, 4, 4, frame->m_hWnd, nullptr, nullptr, nullptr);
  ASSERT_TRUE(counter);
  // The clock all but stands, and moves only when the test moves it.
  ASSERT_TRUE(lumaro::SetRootClockScale(1e-6));
  IdleUpdates() = 0;

  // An operation's first call runs the idle work; the next percents within
  // the interval only pump the queue and move the bar.
  EXPECT_EQ(frame->KitStatusCallback(1), 1);
  EXPECT_EQ(IdleUpdates(), 1);
  frame->PostMessage(WM_USER + 78);
  EXPECT_EQ(frame->KitStatusCallback(2), 1);
  EXPECT_EQ(frame->KitStatusCallback(3), 1);
  EXPECT_EQ(IdleUpdates(), 1);
  MSG msg{};
  EXPECT_FALSE(PeekMessage(&msg, frame->m_hWnd, WM_USER + 78, WM_USER + 78, PM_NOREMOVE));
  EXPECT_EQ(frame->m_pProgress->GetPos(), 3);

  // A tenth of a second later it runs again.
  ASSERT_TRUE(lumaro::AdvanceRootClock(99));
  EXPECT_EQ(frame->KitStatusCallback(4), 1);
  EXPECT_EQ(IdleUpdates(), 1);
  ASSERT_TRUE(lumaro::AdvanceRootClock(1));
  EXPECT_EQ(frame->KitStatusCallback(5), 1);
  EXPECT_EQ(IdleUpdates(), 2);
  EXPECT_EQ(frame->KitStatusCallback(6), 1);
  EXPECT_EQ(IdleUpdates(), 2);

  // The next operation starts its percents again: its first call runs it.
  EXPECT_EQ(frame->KitStatusCallback(0), 1);
  EXPECT_EQ(IdleUpdates(), 3);
  lumaro::SetRootClockScale(1);
  DestroyWindow(counter);
}

TEST_F(FrameTest, EnterReachesAMultiLineEditThatWantsIt) {
  ASSERT_TRUE(Start(""));
  CMainFrame* frame = Frame();
  // Enter is an accelerator of the frame here, as an editing window might make it.
  ACCEL enter{FVIRTKEY, VK_RETURN, static_cast<WORD>(docscope::kCmdAnnotationToolbar)};
  frame->m_hAccelTable = CreateAcceleratorTable(&enter, 1);
  struct Case {
    const char* what;
    DWORD style;
    bool reaches_edit;
  };
  const Case cases[] = {
      {"multi-line with ES_WANTRETURN", ES_MULTILINE | ES_WANTRETURN, true},
      {"multi-line without it", ES_MULTILINE, false},
  };
  for (const Case& c : cases) {
    HWND edit = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 100, 60, frame->m_hWnd,
                               HMENU(), HINSTANCE(), nullptr);
    ASSERT_TRUE(edit);
    SetFocus(edit);
    MSG msg{};
    msg.hwnd = edit;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_EQ(frame->PreTranslateMessage(&msg) == FALSE, c.reaches_edit) << c.what;
    DestroyWindow(edit);
  }
}

TEST_F(FrameTest, AOneBitPageTurnsOffTheColourTools) {
  CreateDirectory("C:\\FAX", nullptr);
  MakeImage("C:\\FAX\\G4.TIF", 1, "-compress Group4 -monochrome");
  MakeImage("C:\\FAX\\COLOUR.BMP", 1, "-type TrueColor");
  struct Case {
    const char* what;
    const char* file;
    int enabled;
  };
  const Case cases[] = {{"one-bit", "C:\\FAX\\G4.TIF", 0}, {"24-bit", "C:\\FAX\\COLOUR.BMP", 1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Start(c.file)) << c.what;
    for (UINT id : {docscope::adjust::kCmdAdjustColor, docscope::adjust::kCmdAdjustBrightness, docscope::adjust::kCmdAdjustSharpness}) {
      RecordingCmdUI ui;
      ui.m_nID = id;
      ui.DoUpdate(Frame(), FALSE);
      EXPECT_EQ(ui.enabled, c.enabled) << c.what << " " << id;
    }
    RecordingCmdUI rotate;
    rotate.m_nID = docscope::adjust::kCmdRotate;
    rotate.DoUpdate(Frame(), FALSE);
    EXPECT_EQ(rotate.enabled, 1) << c.what;
    Stop();
  }
}

}  // namespace
}  // namespace docscope_test
