// Words of a window's extra bytes, frames around client rectangles and the
// foreground window.
#include <gtest/gtest.h>

#include "platform/testing/test_root.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "platform/user/window_frame.h"
#include "platform/user/window_words.h"

namespace {

class WindowWordsTest : public lumaro::test::RootedTest {
 protected:
  // The number of extra bytes belongs to the class, not the window, so the class is registered
  // here with the size the test asks for.
  HWND MakeWindow(int extra, DWORD style = WS_POPUP) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.cbWndExtra = extra;
    wc.lpszClassName = "WordsTest";
    RegisterClass(&wc);
    return CreateWindowEx(0, "WordsTest", "", style, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
  }
};

TEST_F(WindowWordsTest, WordsAtAnyOffsetThatFits) {
  // With 18 bytes the last word that fits starts at 16 and takes bytes 16 and 17.
  HWND hwnd = MakeWindow(18);
  ASSERT_TRUE(hwnd);
  EXPECT_EQ(SetWindowWord(hwnd, 16, 0xBEEF), 0);
  // 0xBEEF left EF in byte 16 and BE in byte 17. The word at 15 is therefore 00 EF, read as
  // 0xEF00; writing 0x1234 there puts 12 into byte 16, and the word at 16 becomes 0xBE12.
  EXPECT_EQ(SetWindowWord(hwnd, 15, 0x1234), 0xEF00);  // overlaps the word at 16, little-endian
  EXPECT_EQ(GetWindowWord(hwnd, 16), 0xBE12);
  EXPECT_EQ(SetWindowLong(hwnd, 2, 0x11223344), 0);
  EXPECT_EQ(GetWindowWord(hwnd, 2), 0x3344);
  EXPECT_EQ(GetWindowWord(hwnd, 4), 0x1122);
  // Past the extra bytes, or before them: nothing is read or written.
  EXPECT_EQ(SetWindowWord(hwnd, 17, 1), 0);
  EXPECT_EQ(GetWindowWord(hwnd, 17), 0);
  EXPECT_EQ(GetWindowWord(hwnd, -2), 0);
  EXPECT_EQ(GetWindowWord(HWND::FromValue(0x7FFF0001u), 0), 0);
}

TEST_F(WindowWordsTest, FramesAddTheBorderCaptionAndMenu) {
  // Each wanted rectangle is the client rectangle grown by its frame. The captioned pop-up has 3
  // pixels of frame and 19 of caption, so its top is 20 - 3 - 19 = -2. The overlapped window has 4
  // of frame, 19 of caption and 19 of menu: 20 - 4 - 19 - 19 = -22.
  struct Case {
    DWORD style;
    BOOL menu;
    RECT want;
  } cases[] = {
      {WS_CHILD, FALSE, {10, 20, 110, 70}},
      {WS_POPUP | WS_BORDER, FALSE, {9, 19, 111, 71}},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, {7, -2, 113, 73}},  // a caption brings its dialog frame
      {WS_POPUP | WS_DLGFRAME, FALSE, {7, 17, 113, 73}},
      {WS_OVERLAPPEDWINDOW, TRUE, {6, -22, 114, 74}},
  };
  for (const auto& c : cases) {
    // Adjusted in place, so each case needs a fresh copy.
    RECT r{10, 20, 110, 70};
    ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, c.menu, 0));
    EXPECT_EQ(r.left, c.want.left) << std::hex << c.style;
    EXPECT_EQ(r.top, c.want.top) << std::hex << c.style;
    EXPECT_EQ(r.right, c.want.right) << std::hex << c.style;
    EXPECT_EQ(r.bottom, c.want.bottom) << std::hex << c.style;
  }
}

TEST_F(WindowWordsTest, TheForegroundWindowIsTheActiveOne) {
  HWND hwnd = MakeWindow(0, WS_POPUP);
  // One call makes the window both foreground and active; a handle that names no window is
  // refused.
  EXPECT_TRUE(SetForegroundWindow(hwnd));
  EXPECT_EQ(GetForegroundWindow(), hwnd);
  EXPECT_EQ(GetActiveWindow(), hwnd);
  EXPECT_FALSE(SetForegroundWindow(HWND::FromValue(0x7FFF0001u)));
}

}  // namespace
