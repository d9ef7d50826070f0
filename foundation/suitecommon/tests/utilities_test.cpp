/*
 * Runs the message pump, the version strings and the directory helpers in a rooted test
 * environment. The checks look at what a call leaves behind as well as at its result: messages
 * still queued, a quit put back, the working directory and the error mode.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/suitecommon/suitecommon.h"
#include "platform/testing/test_root.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

using Utilities = lumaro::test::RootedTest;

int dispatched = 0;
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Only WM_USER counts, so the messages that creating the window sends do not disturb the totals.
  if (msg == WM_USER) ++dispatched;
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

TEST_F(Utilities, PumpMessagesDispatchesAtMostAHundredAndKeepsTheQuit) {
  WNDCLASS wc{};
  wc.lpfnWndProc = CountingProc;
  wc.lpszClassName = "PumpTest";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("PumpTest", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  for (int i = 0; i < 150; ++i) ASSERT_TRUE(PostMessage(hwnd, WM_USER, i, 0));
  EXPECT_EQ(PumpMessages(), 0);
  // One call stops after 100 messages, leaving 50 of the 150 for the second call.
  EXPECT_EQ(dispatched, 100);
  EXPECT_EQ(lumaro::user::PendingMessageCount(), 50u);
  PumpMessages();
  EXPECT_EQ(dispatched, 150);

  PostQuitMessage(4);
  PumpMessages();
  MSG msg;
  // GetMessage returns 0 for WM_QUIT, so false here means the pump posted the quit again, with its
  // exit code 4 in wParam.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));  // still there for the thread's own loop
  EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(Utilities, VersionStringsComeFromTheFirstTranslation) {
  HGLOBAL info = LoadFileVersionInfo("C:\\Program Files\\Lumaro\\ktestmod.dll");
  ASSERT_TRUE(info);
  char text[32];
  EXPECT_GT(GetFileVersionString(info, "FileVersion", text, sizeof text), 0);
  EXPECT_STREQ(text, "4.3.2.1");
  char small[4];
  GetFileVersionString(info, "CompanyName", small, sizeof small);
  // Four bytes hold three characters and the null.
  EXPECT_STREQ(small, "Cor");
  EXPECT_EQ(GetFileVersionString(info, "Missing", text, sizeof text), 0);
  FreeFileVersionInfo(info);
  FreeFileVersionInfo(nullptr);
  EXPECT_FALSE(LoadFileVersionInfo("C:\\Program Files\\Lumaro\\none.dll"));
}

TEST_F(Utilities, LoadLibraryInDirRestoresTheDirectoryAndErrorMode) {
  ASSERT_EQ(GetSetCurrentDir(1, const_cast<char*>("C:\\WINDOWS"), 0), 0);
  UINT mode = SetErrorMode(0x0004);
  HMODULE m = LoadLibraryInDir("C:\\Program Files\\Lumaro\\ktestmod.dll");
  EXPECT_TRUE(m);
  // SetErrorMode returns the mode it replaces, so this one call reads what the load left behind
  // and also puts back the mode from before the test.
  EXPECT_EQ(SetErrorMode(mode), 0x0004u);
  char dir[MAX_PATH];
  ASSERT_EQ(GetSetCurrentDir(0, dir, sizeof dir), 0);
  EXPECT_STREQ(dir, "C:\\WINDOWS");
  if (m) FreeLibrary(m);
  // A failed load must restore the directory too, which the next two lines check.
  EXPECT_FALSE(LoadLibraryInDir("C:\\Program Files\\Lumaro\\missing.dll"));
  GetSetCurrentDir(0, dir, sizeof dir);
  EXPECT_STREQ(dir, "C:\\WINDOWS");
}

TEST_F(Utilities, SettingADirectoryOnAnotherDriveChangesTheDrive) {
  // The directory behind D:\data must exist before it can be made current.
  std::filesystem::create_directories(root_.path() + "/d/data");
  ASSERT_EQ(GetSetCurrentDir(1, const_cast<char*>("D:\\data"), 0), 0);
  char dir[MAX_PATH];
  ASSERT_EQ(GetSetCurrentDir(0, dir, sizeof dir), 0);
  EXPECT_STREQ(dir, "D:\\data");
  // _getdrive counts from 1 for A, so D is 4.
  EXPECT_EQ(_getdrive(), 4);
  EXPECT_EQ(GetSetCurrentDir(1, const_cast<char*>("C:\\no such dir"), 0), 1);
  char tiny[3];
  // "D:\data" needs eight bytes with its null; a buffer of three makes the read report failure.
  EXPECT_EQ(GetSetCurrentDir(0, tiny, sizeof tiny), 1);
}

}  // namespace
