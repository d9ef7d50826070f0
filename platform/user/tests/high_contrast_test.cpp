// High contrast: a setting of the root that SystemParametersInfo answers in
// every process; a change is told to every top-level window.
#include <gtest/gtest.h>

#include "platform/testing/test_root.h"
#include "platform/user/modal_loop.h"
#include "platform/user/system_settings.h"
#include "platform/windows.h"

namespace {

int color_changes = 0;

LRESULT CALLBACK ColorProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_SYSCOLORCHANGE) ++color_changes;
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

using HighContrast = lumaro::test::RootedTest;

bool On() {
  HIGHCONTRAST hc{};
  hc.cbSize = sizeof hc;
  EXPECT_TRUE(SystemParametersInfo(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0));
  return (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

TEST_F(HighContrast, TheSettingIsReadAndItsChangesTold) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ColorProc;
  wc.lpszClassName = "ColorClass";
  RegisterClass(&wc);
  HWND top = CreateWindow("ColorClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindow("ColorClass", "", WS_CHILD, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
  color_changes = 0;
  EXPECT_FALSE(On()) << "off by default";
  lumaro::user::SetHighContrast(true);
  lumaro::user::PumpMessagesUntil([] { return color_changes > 0; }, 2000);
  EXPECT_TRUE(On());
  EXPECT_EQ(color_changes, 1) << "the top-level window alone";
  lumaro::user::SetHighContrast(true);
  lumaro::user::SetHighContrast(false);
  lumaro::user::PumpMessagesUntil([] { return color_changes > 1; }, 2000);
  EXPECT_FALSE(On());
  EXPECT_EQ(color_changes, 2) << "only changes are told";
  HIGHCONTRAST wrong{};
  wrong.cbSize = 4;
  EXPECT_FALSE(SystemParametersInfo(SPI_GETHIGHCONTRAST, 4, &wrong, 0));
  DestroyWindow(child);
  DestroyWindow(top);
  UnregisterClass("ColorClass", nullptr);
}

}  // namespace
