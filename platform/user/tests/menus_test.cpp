#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/input.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using MenusTest = lumaro::test::RootedTest;

std::string ItemText(HMENU menu, UINT item, BOOL by_position) {
  char text[80] = "";
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = text;
  info.cch = sizeof text;
  EXPECT_TRUE(GetMenuItemInfo(menu, item, by_position, &info));
  EXPECT_EQ(info.cch, std::string(text).size());
  return text;
}

TEST_F(MenusTest, LoadedMenusKeepTheirTreeAndTexts) {
  HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(4501));
  ASSERT_TRUE(bar);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_TRUE(file);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), 37268u);
  EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFFFFFFu) << "a pop-up has no command";
  EXPECT_FALSE(GetSubMenu(file, 0));
  MENUITEMINFO sep{};
  sep.cbSize = sizeof sep;
  sep.fMask = MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfo(file, 1, TRUE, &sep));
  EXPECT_EQ(sep.fType, MFT_SEPARATOR);

  // By command the pop-ups are searched too; the text comes back cut to the buffer.
  EXPECT_EQ(ItemText(bar, 37408, FALSE), "About $ProdFullName$");
  char small[6];
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = small;
  info.cch = sizeof small;
  ASSERT_TRUE(GetMenuItemInfo(bar, 37408, FALSE, &info));
  EXPECT_STREQ(small, "About");
  info.dwTypeData = nullptr;
  ASSERT_TRUE(GetMenuItemInfo(bar, 37408, FALSE, &info));
  EXPECT_EQ(info.cch, 20u) << "no buffer: the length";

  MENUITEMINFO set{};
  set.cbSize = sizeof set;
  set.fMask = MIIM_STRING | MIIM_STATE;
  set.dwTypeData = const_cast<char*>("About QX Lumaro");
  set.fState = MFS_GRAYED;
  ASSERT_TRUE(SetMenuItemInfo(bar, 37408, FALSE, &set));
  EXPECT_EQ(ItemText(GetSubMenu(bar, 1), 0, TRUE), "About QX Lumaro");
  char text[40];
  EXPECT_EQ(GetMenuString(bar, 37273, text, sizeof text, MF_BYCOMMAND), 5);
  EXPECT_STREQ(text, "E&xit");

  EXPECT_FALSE(GetMenuItemInfo(bar, 5, TRUE, &info));
  EXPECT_FALSE(LoadMenu(nullptr, MAKEINTRESOURCE(4999)));
  ASSERT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(file)) << "pop-ups go with their menu";
  EXPECT_EQ(GetMenuItemCount(bar), -1);
}

TEST_F(MenusTest, MenusMadeInCodeAndWindowMenuBars) {
  HMENU popup = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(popup, MF_STRING, 10, "Ten"));
  ASSERT_TRUE(AppendMenu(popup, MF_SEPARATOR, 0, nullptr));
  HMENU bar = CreateMenu();
  ASSERT_TRUE(AppendMenu(bar, MF_POPUP, popup.Value(), "Numbers"));
  EXPECT_FALSE(AppendMenu(bar, MF_POPUP, 0x12345, "Bad")) << "not a menu";
  EXPECT_EQ(GetSubMenu(bar, 0), popup);

  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "MenuHost";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND hwnd = CreateWindow("MenuHost", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(GetMenu(hwnd));
  ASSERT_TRUE(SetMenu(hwnd, bar));
  EXPECT_EQ(GetMenu(hwnd), bar);
  EXPECT_TRUE(DrawMenuBar(hwnd));
  DestroyWindow(hwnd);
  EXPECT_FALSE(GetMenu(hwnd));
  DestroyMenu(bar);
}

struct Commands {
  std::vector<WORD> ids;
};

LRESULT CALLBACK CommandRecorder(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COMMAND) {
    reinterpret_cast<Commands*>(GetWindowLongPtr(hwnd, GWLP_USERDATA))->ids.push_back(LOWORD(wparam));
    EXPECT_EQ(HIWORD(wparam), 1) << "an accelerator's command";
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

TEST_F(MenusTest, AcceleratorsTurnKeysIntoCommands) {
  HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(4502));
  ASSERT_TRUE(table);
  WNDCLASS wc{};
  wc.lpfnWndProc = CommandRecorder;
  wc.lpszClassName = "AccelHost";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND hwnd = CreateWindow("AccelHost", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  Commands commands;
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&commands));

  auto key = [&](UINT message, WPARAM code) {
    MSG m{hwnd, message, code, 0, 0, {}};
    return TranslateAccelerator(hwnd, table, &m);
  };
  lumaro::user::SetKeyDown(VK_CONTROL, true);
  EXPECT_EQ(key(WM_KEYDOWN, 'T'), 1);
  EXPECT_EQ(key(WM_KEYDOWN, 'N'), 0) << "Ctrl+N needs Shift as well";
  lumaro::user::SetKeyDown(VK_SHIFT, true);
  EXPECT_EQ(key(WM_KEYDOWN, 'N'), 1);
  EXPECT_EQ(key(WM_KEYDOWN, 'T'), 0) << "Ctrl+Shift+T is not Ctrl+T";
  lumaro::user::SetKeyDown(VK_SHIFT, false);
  lumaro::user::SetKeyDown(VK_CONTROL, false);
  EXPECT_EQ(key(WM_KEYDOWN, 'T'), 0);
  EXPECT_EQ(key(WM_CHAR, 'q'), 1);
  EXPECT_EQ(key(WM_KEYUP, 'T'), 0);
  EXPECT_EQ(commands.ids, (std::vector<WORD>{37283, 37268, 37273}));
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  EXPECT_EQ(key(WM_CHAR, 'q'), 0);
  DestroyWindow(hwnd);
}

}  // namespace

namespace {

TEST_F(MenusTest, MenuStatesAnswerTheItemsFlags) {
  HMENU bar = CreateMenu(), edit = CreatePopupMenu();
  AppendMenu(edit, MF_STRING | MF_GRAYED, 1, "Greyed");
  AppendMenu(edit, MF_STRING | MF_CHECKED, 2, "Checked");
  AppendMenu(edit, MF_SEPARATOR, 0, nullptr);
  AppendMenu(edit, MF_STRING, 3, "Plain");
  AppendMenu(bar, MF_POPUP, edit.Value(), "&Edit");
  SetMenuDefaultItem(edit, 3, FALSE);
  struct Case {
    const char* what;
    HMENU menu;
    UINT item, flags, state;
  } cases[] = {
      {"greyed", edit, 0, MF_BYPOSITION, MF_GRAYED | MF_DISABLED},
      {"checked", edit, 2, MF_BYCOMMAND, MF_CHECKED},
      {"separator", edit, 2, MF_BYPOSITION, MF_SEPARATOR},
      {"default", edit, 3, MF_BYCOMMAND, MF_DEFAULT},
      {"by command through the pop-ups", bar, 1, MF_BYCOMMAND, MF_GRAYED | MF_DISABLED},
      {"a pop-up: its count in the second byte", bar, 0, MF_BYPOSITION, MF_POPUP | 4u << 8},
      {"no such item", edit, 9, MF_BYPOSITION, 0xFFFFFFFFu},
      {"no such command", edit, 99, MF_BYCOMMAND, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) EXPECT_EQ(GetMenuState(c.menu, c.item, c.flags), c.state) << c.what;
  EnableMenuItem(edit, 1, MF_ENABLED);
  EXPECT_EQ(GetMenuState(edit, 1, MF_BYCOMMAND), 0u) << "enabled again";
  DestroyMenu(bar);
  EXPECT_EQ(GetMenuState(edit, 1, MF_BYCOMMAND), 0xFFFFFFFFu) << "a destroyed menu";
}

}  // namespace
