// The Z order of sibling windows: as they are made, unless SetWindowPos
// moves one (first, last, after a sibling); topmost is a style that
// HWND_TOPMOST sets and HWND_NOTOPMOST clears. GetWindow follows the order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_root.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "platform/user/window_frame.h"

namespace {

// The children are made in a fixed order, so kids_[0] is titled "a" and kids_[3] "d"; the tests
// pick windows by that index.
class WindowOrder : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "OrderClass";
    RegisterClass(&wc);
    parent_ = CreateWindow("OrderClass", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    for (const char* name : {"a", "b", "c", "d"})
      kids_.push_back(CreateWindow("OrderClass", name, WS_CHILD, 0, 0, 10, 10, parent_, nullptr, nullptr, nullptr));
  }
  void TearDown() override { DestroyWindow(parent_); }
  // Walks from the first child to the last and joins their titles, so "adbc" means a is in front
  // and c at the back. Titles here are one letter long; the buffer would cut one longer than
  // seven.
  std::string Order() const {
    std::string s;
    for (HWND c = GetWindow(parent_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char name[8] = "";
      GetWindowText(c, name, sizeof name);
      s += name;
    }
    return s;
  }
  HWND parent_{};
  std::vector<HWND> kids_;
};

// The steps share the same windows, and each starts from the order the one before it left, so
// moving a row changes the strings expected after it.
TEST_F(WindowOrder, SetWindowPosMovesAChildInItsSiblingsOrder) {
  constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE;
  struct Step {
    const char* what;
    int window;
    HWND after;  // or the sibling of `sibling`
    int sibling;
    UINT flags;
    const char* order;
  } steps[] = {
      {"as made", 0, HWND(), -1, SWP_NOZORDER | kKeep, "abcd"},
      {"d after a", 3, HWND(), 0, kKeep, "adbc"},
      {"b to the top", 1, HWND_TOP, -1, kKeep, "badc"},
      {"b to the bottom", 1, HWND_BOTTOM, -1, kKeep, "adcb"},
      {"no Z order kept", 0, HWND_BOTTOM, -1, SWP_NOZORDER | kKeep, "adcb"},
      {"after itself changes nothing", 2, HWND(), 2, kKeep, "adcb"},
  };
  for (const Step& s : steps) {
    // A sibling index of 0 or more wins over the plain handle, and -1 selects the handle. For "d
    // after a", window 3 goes right behind kids_[0], and "abcd" becomes "adbc".
    HWND after = s.sibling >= 0 ? kids_[static_cast<std::size_t>(s.sibling)] : s.after;
    SetWindowPos(kids_[static_cast<std::size_t>(s.window)], after, 0, 0, 0, 0, s.flags);
    EXPECT_EQ(Order(), s.order) << s.what;
  }
  HWND e = CreateWindow("OrderClass", "e", WS_CHILD, 0, 0, 10, 10, parent_, nullptr, nullptr, nullptr);
  EXPECT_EQ(Order(), "adcbe") << "a new window comes last";
  // kids_[3] is a dead handle from here on; the children still left go with parent_ in TearDown.
  DestroyWindow(kids_[3]);
  EXPECT_EQ(Order(), "acbe");
  DestroyWindow(e);
}

TEST_F(WindowOrder, TopmostIsSetAndCleared) {
  constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE;
  SetWindowPos(parent_, HWND_TOPMOST, 0, 0, 0, 0, kKeep);
  EXPECT_TRUE(GetWindowLong(parent_, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(parent_, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
  EXPECT_FALSE(GetWindowLong(parent_, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(kids_[2], HWND_TOPMOST, 0, 0, 0, 0, kKeep);
  EXPECT_EQ(Order(), "cabd") << "topmost also puts it first";
}

TEST_F(WindowOrder, BringWindowToTopPutsAWindowFirstAmongItsSiblings) {
  EXPECT_TRUE(BringWindowToTop(kids_[2]));
  EXPECT_EQ(Order(), "cabd");
  // Builds on the first call: d goes in front of "cabd", and the others keep their order.
  EXPECT_TRUE(BringWindowToTop(kids_[3]));
  EXPECT_EQ(Order(), "dcab");
  // A handle that names no window makes the call fail, and the order must stay as it was.
  EXPECT_FALSE(BringWindowToTop(HWND::FromValue(0x7FFF0001u))) << "no window";
  EXPECT_EQ(Order(), "dcab");
}

}  // namespace
