// Which windows a window lies in: a child lies in its parent's client area
// and moves with it, however far; an owned pop-up lies outside its owner, on
// the screen, and neither shows nor hides with it.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

#include "platform/testing/test_root.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

namespace {

class WindowFamily : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "FamilyClass";
    RegisterClass(&wc);
  }
  static HWND Make(DWORD style, HWND parent, int x, int y, int w, int h) {
    return CreateWindow("FamilyClass", "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
  }
  struct Place {
    const char* what;
    HWND hwnd;
    RECT want;
  };
  static void ExpectPlaces(const char* step, std::initializer_list<Place> places) {
    for (const auto& p : places) {
      RECT r{};
      ASSERT_TRUE(GetWindowRect(p.hwnd, &r)) << step << ": " << p.what;
      EXPECT_EQ(r.left, p.want.left) << step << ": " << p.what;
      EXPECT_EQ(r.top, p.want.top) << step << ": " << p.what;
      EXPECT_EQ(r.right, p.want.right) << step << ": " << p.what;
      EXPECT_EQ(r.bottom, p.want.bottom) << step << ": " << p.what;
    }
  }
};

// Once a move changed only the window's own rectangle: its children stayed
// where they had been on the screen, so a moved page left its controls behind.
TEST_F(WindowFamily, MovingAWindowMovesEveryWindowInsideIt) {
  // A captioned pop-up (3-pixel frame, 19-pixel caption), a panel in it, a
  // button in the panel, and a pop-up the first one owns.
  HWND top = Make(WS_POPUP | WS_CAPTION, nullptr, 10, 20, 100, 50);
  HWND panel = Make(WS_CHILD, top, 10, 20, 60, 30);
  HWND button = Make(WS_CHILD, panel, 10, 20, 20, 10);
  HWND owned = Make(WS_POPUP, top, 10, 20, 30, 30);
  ASSERT_TRUE(top && panel && button && owned);
  ExpectPlaces("made", {{"top", top, {10, 20, 110, 70}},
                        {"panel", panel, {23, 62, 83, 92}},
                        {"button", button, {33, 82, 53, 92}},
                        {"owned pop-up", owned, {10, 20, 40, 50}}});

  ASSERT_TRUE(MoveWindow(top, 100, 200, 100, 50, TRUE));
  ExpectPlaces("top moved", {{"top", top, {100, 200, 200, 250}},
                             {"panel", panel, {113, 242, 173, 272}},
                             {"button", button, {123, 262, 143, 272}},
                             {"owned pop-up", owned, {10, 20, 40, 50}}});

  ASSERT_TRUE(SetWindowPos(panel, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  ExpectPlaces("panel moved", {{"top", top, {100, 200, 200, 250}},
                               {"panel", panel, {103, 222, 163, 252}},
                               {"button", button, {113, 242, 133, 252}}});

  // A pop-up's place is on the screen, whoever owns it.
  ASSERT_TRUE(SetWindowPos(owned, nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  ExpectPlaces("owned pop-up moved", {{"owned pop-up", owned, {5, 6, 35, 36}},
                                      {"top", top, {100, 200, 200, 250}}});
  DestroyWindow(top);
}

// Once visibility followed an owned pop-up's owner: a shown pop-up of a
// hidden owner did not count as visible, and it counted as its owner's child.
TEST_F(WindowFamily, AnOwnedPopUpShowsAndHidesByItselfAndIsNoChildOfItsOwner) {
  HWND owner = Make(WS_POPUP, nullptr, 0, 0, 100, 100);
  HWND owned = Make(WS_POPUP | WS_VISIBLE, owner, 0, 0, 50, 50);
  HWND inner = Make(WS_CHILD | WS_VISIBLE, owned, 0, 0, 10, 10);
  ASSERT_TRUE(owner && owned && inner);
  EXPECT_EQ(GetParent(owned), owner);  // a pop-up's parent is its owner
  EXPECT_FALSE(IsChild(owner, owned));
  EXPECT_FALSE(IsChild(owner, inner));
  EXPECT_TRUE(IsChild(owned, inner));

  struct Case {
    const char* what;
    bool owner_shown;
    bool owned_shown;
    BOOL owned_visible;
    BOOL inner_visible;
  };
  const Case cases[] = {
      {"owner hidden, pop-up shown", false, true, TRUE, TRUE},
      {"both shown", true, true, TRUE, TRUE},
      {"owner shown, pop-up hidden", true, false, FALSE, FALSE},
      {"both hidden", false, false, FALSE, FALSE},
  };
  for (const auto& c : cases) {
    ShowWindow(owner, c.owner_shown ? SW_SHOW : SW_HIDE);
    ShowWindow(owned, c.owned_shown ? SW_SHOW : SW_HIDE);
    EXPECT_EQ(IsWindowVisible(owner), c.owner_shown ? TRUE : FALSE) << c.what;
    EXPECT_EQ(IsWindowVisible(owned), c.owned_visible) << c.what;
    EXPECT_EQ(IsWindowVisible(inner), c.inner_visible) << c.what;
  }
  DestroyWindow(owner);
}

// Places and sizes from callers are any int: once adding the parent's
// client origin, or a move's offset to the windows inside, overflowed.
TEST_F(WindowFamily, FarPlacesAndHugeSizesNeitherOverflowNorUnorderTheRectangles) {
  HWND top = Make(WS_POPUP | WS_CAPTION, nullptr, 0, 0, 100, 50);
  HWND child = Make(WS_CHILD, top, 10, 10, 20, 20);
  HWND far_child = Make(WS_CHILD, top, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
  ASSERT_TRUE(top && child && far_child);
  struct Case {
    const char* what;
    HWND hwnd;
    int x, y, cx, cy;
    UINT flags;
  };
  const Case cases[] = {
      {"top to the far right", top, INT_MAX, INT_MAX, 100, 50, 0},
      {"top to the far left", top, INT_MIN, INT_MIN, 100, 50, 0},
      {"top made huge", top, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0},
      {"child to the far right of a huge top", child, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0},
      {"top back to the far right", top, INT_MAX, INT_MAX, 0, 0, SWP_NOSIZE},
      {"negative size", child, 0, 0, INT_MIN, INT_MIN, SWP_NOMOVE},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SetWindowPos(c.hwnd, nullptr, c.x, c.y, c.cx, c.cy, c.flags | SWP_NOZORDER)) << c.what;
    for (HWND hwnd : {top, child, far_child}) {
      RECT r{}, client{};
      ASSERT_TRUE(GetWindowRect(hwnd, &r)) << c.what;
      EXPECT_LE(r.left, r.right) << c.what;
      EXPECT_LE(r.top, r.bottom) << c.what;
      ASSERT_TRUE(GetClientRect(hwnd, &client)) << c.what;
      EXPECT_GE(client.right, 0) << c.what;
      EXPECT_GE(client.bottom, 0) << c.what;
    }
  }
  DestroyWindow(top);
}

TEST_F(WindowFamily, SetWindowPosPlacesAChildAmongItsSiblingsUnlessToldNotTo) {
  HWND parent = Make(WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 300, 200);
  HWND a = Make(WS_CHILD, parent, 0, 0, 10, 10), b = Make(WS_CHILD, parent, 0, 0, 10, 10),
       c = Make(WS_CHILD, parent, 0, 0, 10, 10), d = Make(WS_CHILD, parent, 0, 0, 10, 10);
  auto order = [&] {
    std::vector<HWND> kids;
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) kids.push_back(w);
    return kids;
  };
  struct Case {
    const char* what;
    HWND hwnd;
    HWND after;
    UINT flags;
    std::vector<HWND> want;
  };
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE;
  const Case cases[] = {
      {"as they were made", a, a, keep | SWP_NOZORDER, {a, b, c, d}},
      {"the last one right after the first", d, a, keep, {a, d, b, c}},
      {"to the front", c, HWND_TOP, keep, {c, a, d, b}},
      {"to the end", a, HWND_BOTTOM, keep, {c, d, b, a}},
      {"no z-order: the place stays", b, c, keep | SWP_NOZORDER, {c, d, b, a}},
      {"after a window that is no sibling: the place stays", b, parent, keep, {c, d, b, a}},
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(SetWindowPos(k.hwnd, k.after, 0, 0, 0, 0, k.flags)) << k.what;
    EXPECT_EQ(order(), k.want) << k.what;
  }
  HWND e = Make(WS_CHILD, parent, 0, 0, 10, 10);
  EXPECT_EQ(order().back(), e) << "a new window comes last";
  DestroyWindow(parent);
}

}  // namespace
