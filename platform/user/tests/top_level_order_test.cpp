// The Z order of top-level windows: a topmost band above the rest, each as
// placed; SetWindowPos moves a window within or out of its band, the
// foreground window comes first of its band, and GetWindow walks the order.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_root.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "platform/user/window_frame.h"

namespace {

// Keeps four top-level popups, a to d, and compares their order as a string, so that one
// expectation covers both position and band.
class TopLevelOrder : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "TopOrderClass";
    RegisterClass(&wc);
    // The letter gives the slot, so "c" is tops_[2], the index used in the cases.
    for (const char* name : {"a", "b", "c", "d"})
      tops_[name[0] - 'a'] = CreateWindow("TopOrderClass", name, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    for (HWND w : tops_) DestroyWindow(w);
    UnregisterClass("TopOrderClass", nullptr);
  }
  // Walks from the first window to the last and marks topmost ones with a star: "b*dca" is b alone
  // in the band, then d, c and a.
  std::string Order() const {
    std::string s;
    for (HWND w = GetWindow(tops_[0], GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
      char name[8] = "";
      GetWindowText(w, name, sizeof name);
      s += name;
      if (GetWindowLong(w, GWL_EXSTYLE) & WS_EX_TOPMOST) s += '*';
    }
    return s;
  }
  HWND tops_[4]{};
};

TEST_F(TopLevelOrder, ATopmostBandLiesAboveTheRest) {
  // Makes SetWindowPos ignore the zero position and size, and keeps activation from raising the
  // window as a side effect.
  constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  // The steps build on each other, each starting from the order the one before left: with
  // "b*d*ca", HWND_TOP on d gives "d*b*ca". SWP_NOZORDER makes a step ignore its after window, so
  // the first one checks only the order of creation.
  struct Step {
    const char* what;
    int window;
    HWND after;
    UINT flags;
    const char* order;
  } steps[] = {
      {"as made", 0, HWND(), SWP_NOZORDER | kKeep, "abcd"},
      {"d topmost", 3, HWND_TOPMOST, kKeep, "d*abc"},
      {"c to the top stays below the band", 2, HWND_TOP, kKeep, "d*cab"},
      {"b topmost comes first of the band", 1, HWND_TOPMOST, kKeep, "b*d*ca"},
      {"d to the top of its band", 3, HWND_TOP, kKeep, "d*b*ca"},
      {"no Z order kept", 0, HWND_TOPMOST, SWP_NOZORDER | kKeep, "d*b*ca"},
      {"a window not topmost is not moved by HWND_NOTOPMOST", 0, HWND_NOTOPMOST, kKeep, "d*b*ca"},
      {"d out of the band, first of the rest", 3, HWND_NOTOPMOST, kKeep, "b*dca"},
      {"b to the bottom leaves the band", 1, HWND_BOTTOM, kKeep, "dcab"},
  };
  for (const Step& s : steps) {
    SetWindowPos(tops_[s.window], s.after, 0, 0, 0, 0, s.flags);
    EXPECT_EQ(Order(), s.order) << s.what;
  }
}

TEST_F(TopLevelOrder, TheForegroundWindowComesFirstOfItsBand) {
  SetWindowPos(tops_[0], HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_EQ(Order(), "a*bcd");
  // Window c is not topmost, so it passes b but stays below a.
  EXPECT_TRUE(SetForegroundWindow(tops_[2]));
  EXPECT_EQ(Order(), "a*cbd") << "raised below the topmost band";
  EXPECT_EQ(GetForegroundWindow(), tops_[2]);
  // d is already last, so the order stays "a*cbd".
  SetWindowPos(tops_[3], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetForegroundWindow(), tops_[2]) << "SWP_NOACTIVATE leaves the foreground";
  EXPECT_EQ(GetWindow(tops_[1], GW_HWNDLAST), tops_[3]);
  EXPECT_EQ(GetWindow(tops_[0], GW_HWNDPREV), HWND());
}

}  // namespace
