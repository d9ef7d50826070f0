// Moving a window by what it calls its caption: a drag there runs the
// default move loop, which tells the window before, at every step (with a
// rectangle it may change) and after, and moves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

std::vector<std::string>* seen = nullptr;
bool keep_on_top_edge = false;  // WM_MOVING puts the window against the top of the screen

LRESULT CALLBACK MovableProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_NCHITTEST: {
      // The upper half of the client area is the caption.
      POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      ScreenToClient(hwnd, &p);
      return p.y < 20 ? HTCAPTION : HTCLIENT;
    }
    case WM_ENTERSIZEMOVE:
      seen->push_back("enter");
      return 0;
    case WM_MOVING: {
      auto* r = reinterpret_cast<RECT*>(lparam);
      seen->push_back("moving " + std::to_string(r->left) + "," + std::to_string(r->top));
      if (keep_on_top_edge) OffsetRect(r, 0, -r->top);
      return TRUE;
    }
    case WM_EXITSIZEMOVE:
      seen->push_back("exit");
      return 0;
    case WM_LBUTTONDOWN:
      seen->push_back("client press");
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

class MoveLoop : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    seen = &seen_;
    keep_on_top_edge = false;
    WNDCLASS wc{};
    wc.lpfnWndProc = MovableProc;
    wc.lpszClassName = "Movable";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("Movable", "", WS_POPUP | WS_VISIBLE, 100, 100, 80, 40, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(hwnd_);
    UnregisterClass("Movable", nullptr);
    seen = nullptr;
  }
  RECT Rect() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r;
  }
  HWND hwnd_{};
  std::vector<std::string> seen_;
};

TEST_F(MoveLoop, ADragOnTheCaptionMovesTheWindow) {
  lumaro::dialog::Drag(hwnd_, POINT{10, 10}, POINT{60, 30}, 2);
  EXPECT_EQ(seen_, (std::vector<std::string>{"enter", "moving 125,110", "moving 150,120", "moving 150,120", "exit"}));
  EXPECT_EQ(Rect().left, 150);
  EXPECT_EQ(Rect().top, 120);
  EXPECT_EQ(Rect().right - Rect().left, 80) << "the size is kept";
  EXPECT_EQ(GetCapture(), HWND()) << "the capture is let go";
}

TEST_F(MoveLoop, TheWindowMayChangeTheRectangleItMovesTo) {
  keep_on_top_edge = true;
  lumaro::dialog::Drag(hwnd_, POINT{10, 10}, POINT{60, 30}, 1);
  EXPECT_EQ(Rect().left, 150);
  EXPECT_EQ(Rect().top, 0) << "where WM_MOVING put it";
}

TEST_F(MoveLoop, ADragOutsideTheCaptionIsAnOrdinaryDrag) {
  lumaro::dialog::Drag(hwnd_, POINT{10, 30}, POINT{60, 35}, 1);
  ASSERT_FALSE(seen_.empty());
  EXPECT_EQ(seen_.front(), "client press");
  EXPECT_EQ(Rect().left, 100) << "not moved";
}

TEST_F(MoveLoop, TheOperatorDragsAWindowOfItsOwnProcessToo) {
  ASSERT_TRUE(lumaro::dialog::RemoteDrag(hwnd_, POINT{10, 10}, POINT{30, 10}));
  EXPECT_EQ(Rect().left, 120);
  ASSERT_TRUE(lumaro::dialog::RemoteMouseMove(hwnd_, POINT{5, 30}));
}

}  // namespace
