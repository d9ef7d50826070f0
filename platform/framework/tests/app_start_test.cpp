// The program start of an application object: InitInstance, the message
// loop of Run until WM_QUIT, and ExitInstance's answer as the exit code;
// the hidden frame window a program carries its messages on.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/afxwin.h"
#include "platform/testing/test_root.h"

namespace {

constexpr UINT kQuitLater = WM_USER + 5;

class CQuitFrame : public CFrameWnd {
 public:
  LRESULT OnQuitLater(WPARAM code, LPARAM) {
    PostQuitMessage(static_cast<int>(code));
    return 0;
  }

 protected:
  // The test's application object deletes its frame after the window.
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CQuitFrame, CFrameWnd)
  ON_MESSAGE(kQuitLater, OnQuitLater)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
 public:
  explicit CTestApp(BOOL start) : start_(start) {}
  BOOL InitInstance() override {
    BeginWaitCursor();
    depth_while_starting = WaitCursorDepth();
    EndWaitCursor();
    Enable3dControls();
    frame_ = new CQuitFrame;
    m_pMainWnd = frame_;
    RECT r{200, 200, 400, 400};
    created = frame_->Create(nullptr, "Hidden Main Window", WS_POPUP | WS_CAPTION | WS_SYSMENU, r);
    frame_->PostMessage(kQuitLater, 42);
    return start_;
  }
  int ExitInstance() override {
    ++exits;
    visible = frame_->m_hWnd && IsWindowVisible(frame_->m_hWnd);
    found = FindWindow(nullptr, "Hidden Main Window") == frame_->m_hWnd;
    // Past the message loop: no longer the main window, so its going posts no quit.
    m_pMainWnd = nullptr;
    if (frame_->m_hWnd) frame_->DestroyWindow();
    delete frame_;
    return CWinApp::ExitInstance() + 1;
  }
  BOOL created = FALSE;
  BOOL visible = TRUE;
  bool found = false;
  int exits = 0;
  int depth_while_starting = 0;

 private:
  BOOL start_;
  CQuitFrame* frame_ = nullptr;
};

class AppStartTest : public lumaro::test::RootedTest {};

TEST_F(AppStartTest, RunPumpsUntilQuitAndTheExitCodeFollowsTheQuitCode) {
  CTestApp app(TRUE);
  EXPECT_EQ(AfxWinMain(), 43) << "the quit code through ExitInstance";
  EXPECT_TRUE(app.created);
  EXPECT_FALSE(app.visible) << "a frame made without WS_VISIBLE stays hidden through the run";
  EXPECT_TRUE(app.found);
  EXPECT_EQ(app.exits, 1);
  EXPECT_EQ(app.depth_while_starting, 1);
  EXPECT_EQ(app.WaitCursorDepth(), 0);
}

TEST_F(AppStartTest, AStartThatAnswersFalseEndsAtOnceThroughExitInstance) {
  CTestApp app(FALSE);
  EXPECT_EQ(AfxWinMain(), 1) << "no message loop ran: quit code 0";
  EXPECT_EQ(app.exits, 1);
  MSG m;
  while (PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace
