#include "platform/base/wintypes.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <unordered_set>

namespace {

TEST(Handles, AreDistinctThirtyTwoBitTypes) {
  static_assert(!std::is_convertible_v<HWND, HANDLE>);
  static_assert(!std::is_convertible_v<HANDLE, HMODULE>);
  static_assert(!std::is_convertible_v<HBITMAP, HBRUSH>);
  static_assert(std::is_convertible_v<HBITMAP, HGDIOBJ>);
  static_assert(std::is_same_v<HINSTANCE, HMODULE>);
  static_assert(std::is_same_v<HGLOBAL, HANDLE>);
  static_assert(sizeof(HKEY) == 4 && sizeof(HGDIOBJ) == 4);

  HWND none = nullptr;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == nullptr);
  HWND w = HWND::FromValue(0x00010002);
  EXPECT_TRUE(w);
  EXPECT_EQ(w.Value(), 0x00010002u);
  EXPECT_NE(w, none);

  HBITMAP bmp = HBITMAP::FromValue(7);
  HGDIOBJ obj = bmp;
  EXPECT_EQ(obj.Value(), 7u);
  EXPECT_EQ(HandleCast<HBITMAP>(obj), bmp);

  std::unordered_set<HWND> seen{w, HWND_BROADCAST};
  EXPECT_EQ(seen.count(HWND::FromValue(0xFFFF)), 1u);
}

TEST(WinTypes, WordHelpersAndColours) {
  EXPECT_EQ(LOWORD(0x12345678), 0x5678);
  EXPECT_EQ(HIWORD(0x12345678), 0x1234);
  EXPECT_EQ(MAKELONG(0x5678, 0x1234), 0x12345678u);
  EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}

}  // namespace
