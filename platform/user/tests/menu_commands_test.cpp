// Item states, the default item, item changes, the window menu and the
// tracking of pop-up menus through the scripted responder.
#include <gtest/gtest.h>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using MenuCommandsTest = lumaro::test::RootedTest;

HMENU ThreeItems() {
  HMENU m = CreatePopupMenu();
  AppendMenu(m, MF_STRING, 10, "&One");
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);
  AppendMenu(m, MF_STRING, 20, "&Two");
  return m;
}

TEST_F(MenuCommandsTest, StatesDefaultsAndChanges) {
  HMENU m = ThreeItems();
  EXPECT_EQ(EnableMenuItem(m, 20, MF_BYCOMMAND | MF_GRAYED), static_cast<int>(MF_ENABLED));
  EXPECT_EQ(EnableMenuItem(m, 20, MF_BYCOMMAND | MF_ENABLED), static_cast<int>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(m, 99, MF_BYCOMMAND), -1);
  EXPECT_TRUE(SetMenuDefaultItem(m, 20, FALSE));
  EXPECT_EQ(GetMenuDefaultItem(m, FALSE, 0), 20u);
  EXPECT_TRUE(SetMenuDefaultItem(m, 0, TRUE));
  EXPECT_EQ(GetMenuDefaultItem(m, TRUE, 0), 0u) << "one default item";
  EXPECT_TRUE(ModifyMenu(m, 20, MF_BYCOMMAND | MF_STRING, 30, "T&hree"));
  char text[32] = "";
  GetMenuString(m, 30, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "T&hree");
  EXPECT_TRUE(DeleteMenu(m, 1, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(m), 2);
  DestroyMenu(m);
}

TEST_F(MenuCommandsTest, WindowMenuLosesSizeAndMaximize) {
  HWND w = CreateWindow("Static", "x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HMENU system = GetSystemMenu(w, FALSE);
  ASSERT_TRUE(system);
  EXPECT_EQ(GetMenuItemCount(system), 7);
  EXPECT_TRUE(DeleteMenu(system, SC_SIZE, MF_BYCOMMAND));
  EXPECT_TRUE(DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND));
  EXPECT_EQ(GetSystemMenu(w, FALSE), system);
  EXPECT_EQ(GetMenuItemCount(system), 5);
  EXPECT_FALSE(GetSystemMenu(w, TRUE));
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(w, FALSE)), 7) << "reverted";
  DestroyWindow(w);
}

TEST_F(MenuCommandsTest, TrackingAsksTheResponderAndPostsTheChoice) {
  HWND w = CreateWindow("Static", "x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HMENU m = ThreeItems();
  EnableMenuItem(m, 20, MF_BYCOMMAND | MF_GRAYED);
  SetMenuDefaultItem(m, 10, FALSE);
  lumaro::user::ShownMenu seen;
  UINT choose = 10;
  lumaro::user::SetMenuResponder([&](const lumaro::user::ShownMenu& shown) {
    seen = shown;
    return choose;
  });
  EXPECT_TRUE(TrackPopupMenu(m, TPM_RIGHTBUTTON, 5, 6, 0, w, nullptr));
  ASSERT_EQ(seen.items.size(), 3u);
  EXPECT_EQ(seen.items[0].text, "&One");
  EXPECT_TRUE(seen.items[0].is_default);
  EXPECT_TRUE(seen.items[1].separator);
  EXPECT_TRUE(seen.items[2].grayed);
  EXPECT_EQ(seen.x, 5);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, w, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(msg.wParam), 10);
  choose = 20;  // greyed: nothing is chosen
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 0, 0, 0, w, nullptr), 0);
  lumaro::user::SetMenuResponder(nullptr);
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 0, 0, 0, w, nullptr), 0) << "no responder, no choice";
  DestroyMenu(m);
  DestroyWindow(w);
}

}  // namespace
