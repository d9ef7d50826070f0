// The device manager window in this process: texts the library sends reach
// the log window and the status line, and the window keeps the library
// started for its process.
#include <gtest/gtest.h>

#include <string>

#include "apps/devwatch/tests/manager_window_fixture.h"

namespace {

using devwatch::test::ManagerWindowTest;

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
  // Ctrl+T, through the program's accelerators, trims the log.
  lumaro::user::SetKeyDown(VK_CONTROL, true);
  MSG key{window_->hwnd(), WM_KEYDOWN, 'T', 0, 0, {}};
  EXPECT_TRUE(TranslateAccelerator(window_->hwnd(), window_->accelerators(), &key));
  lumaro::user::SetKeyDown(VK_CONTROL, false);
  EXPECT_EQ(LogText(), "WM_LOCK_MSG: wParam: 0x00000012, lParam: 0x000000AB\r\n");
  EXPECT_EQ(SendText(devwatch::kCopyCommand, 0, "x"), 1) << "a command request is taken at once";
  Pump();
  EXPECT_NE(LogText().find("Command request 0: -266"), std::string::npos) << "and refused when it runs";
}

}  // namespace
