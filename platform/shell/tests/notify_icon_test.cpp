// The notification area's icons: adds, changes and removals kept in order
// for the root, the icons they leave, tips cut to 63 characters, and the
// shell's callback played as a click.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using NotifyIconTest = lumaro::test::RootedTest;

NOTIFYICONDATA Data(HWND w, UINT id, UINT flags, const char* tip) {
  NOTIFYICONDATA d{};
  d.cbSize = sizeof d;
  d.hWnd = w;
  d.uID = id;
  d.uFlags = flags;
  d.uCallbackMessage = 2025;
  // Copies at most 63 characters into the zeroed record, so the last byte stays the end mark: a
  // tip of 70 arrives as 63.
  std::strncpy(d.szTip, tip, sizeof d.szTip - 1);
  return d;
}

TEST_F(NotifyIconTest, CallsInOrderAndTheIconsShown) {
  HWND w = CreateWindow("Static", "x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  NOTIFYICONDATA d = Data(w, 7, NIF_MESSAGE | NIF_TIP, "first");
  EXPECT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &d)) << "already there";
  d = Data(w, 7, NIF_TIP, std::string(70, 't').c_str());
  EXPECT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &d));
  auto icons = lumaro::shell::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].tip, std::string(63, 't'));
  EXPECT_EQ(icons[0].callback, 2025u);

  EXPECT_TRUE(lumaro::shell::SendTrayClick(w, 7, WM_RBUTTONDOWN));
  MSG msg{};
  // The range 2025 to 2025 picks out the callback alone and takes it from the queue without
  // dispatching it.
  ASSERT_TRUE(PeekMessage(&msg, w, 2025, 2025, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(msg.lParam, static_cast<LPARAM>(WM_RBUTTONDOWN));

  EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &d));
  EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &d));
  EXPECT_FALSE(lumaro::shell::SendTrayClick(w, 7, WM_RBUTTONDOWN));
  auto calls = lumaro::shell::TrayCallLog();
  // Refused calls are logged too: add, second add, change, removal, second removal. The two clicks
  // are not counted.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].message, NIM_ADD);
  EXPECT_FALSE(calls[1].ok);
  EXPECT_EQ(calls[2].message, NIM_MODIFY);
  EXPECT_EQ(calls[3].message, NIM_DELETE);
  EXPECT_TRUE(lumaro::shell::TrayIcons().empty());
  DestroyWindow(w);
}

}  // namespace
