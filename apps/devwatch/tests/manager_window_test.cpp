// The device manager window in this process: texts the library sends reach
// the log window and the status line, and the window keeps the library
// started for its process.
#include <gtest/gtest.h>

#include <string>

#include "apps/devwatch/manager_window.h"
#include "devgate/tests/devgate_fixture.h"
#include "platform/user/modal_loop.h"

namespace {

class ManagerWindowTest : public devgate::test::DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    window_ = std::make_unique<devwatch::ManagerWindow>(GetModuleHandle(nullptr), devwatch::CommandOptions{});
    ASSERT_TRUE(window_->Create());
    // The library is started by the message the window posts to itself.
    ASSERT_TRUE(lumaro::user::PumpMessagesUntil(
        [] { return devgate::test::GlobalBlockView()->Word(devgate::test::kCallerIdAt) != 0; }, 10000));
  }
  void TearDown() override {
    if (IsWindow(window_->hwnd())) SendMessage(window_->hwnd(), WM_CLOSE, 1, 0);
    window_.reset();
  }
  LRESULT SendText(WORD kind, WORD flag, const std::string& text) {
    COPYDATASTRUCT cds{MAKELONG(flag, kind), static_cast<DWORD>(text.size() + 1), const_cast<char*>(text.c_str())};
    return SendMessage(window_->hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  }
  std::string LogText() {
    HWND edit = GetDlgItem(window_->hwnd(), devwatch::kLogEditId);
    int n = GetWindowTextLength(edit);
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    GetWindowText(edit, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(n));
    return s;
  }
  static void Pump() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
  std::unique_ptr<devwatch::ManagerWindow> window_;
};

TEST_F(ManagerWindowTest, TheWindowStartsTheLibraryForItsProcessHidden) {
  auto block = devgate::test::GlobalBlockView();
  EXPECT_EQ(HWND::FromValue(block->Word(devgate::test::kManagerWindowAt)), window_->hwnd());
  EXPECT_FALSE(IsWindowVisible(window_->hwnd()));
  EXPECT_TRUE(GetMenu(window_->hwnd())) << "the class's menu 4501";
  EXPECT_EQ(GetMenuItemID(GetSubMenu(GetMenu(window_->hwnd()), 1), 10), devwatch::kCmdTrim);
  SendMessage(window_->hwnd(), WM_CLOSE, 1, 0);
  EXPECT_EQ(block->Word(devgate::test::kCallerIdAt), 0u) << "closing terminates the library";
}

TEST_F(ManagerWindowTest, LibraryTextsReachTheLogAndTheStatusLine) {
  EXPECT_EQ(SendText(devwatch::kCopyLogText, 1, "first"), 1);
  EXPECT_EQ(SendText(devwatch::kCopyLogText, 0, "second "), 1);
  EXPECT_EQ(SendText(devwatch::kCopyLogText, 1, "end"), 1);
  EXPECT_EQ(LogText(), "") << "the texts wait for the flush the first one posted";
  Pump();
  EXPECT_EQ(LogText(), "first\r\nsecond end\r\n");
  PostMessage(window_->hwnd(), devwatch::WM_LOCK_MSG, 0x12, 0xAB);
  Pump();
  EXPECT_EQ(LogText(), "first\r\nsecond end\r\nWM_LOCK_MSG: wParam: 0x00000012, lParam: 0x000000AB\r\n");
  EXPECT_EQ(SendText(devwatch::kCopyCommand, 0, "x"), 0) << "command requests are not taken";
  // Ctrl+T, through the program's accelerators, trims the log.
  lumaro::user::SetKeyDown(VK_CONTROL, true);
  MSG key{window_->hwnd(), WM_KEYDOWN, 'T', 0, 0, {}};
  EXPECT_TRUE(TranslateAccelerator(window_->hwnd(), window_->accelerators(), &key));
  lumaro::user::SetKeyDown(VK_CONTROL, false);
  EXPECT_EQ(LogText(), "WM_LOCK_MSG: wParam: 0x00000012, lParam: 0x000000AB\r\n");
}

}  // namespace
