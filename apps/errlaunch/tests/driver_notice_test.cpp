// The driver-signing notice as the user sees it: its caption and text with
// the product's names, the warning screen's picture, Help that does nothing
// and Next that ends it.
#include <gtest/gtest.h>

#include <string>

#include "apps/errlaunch/driver_notice.h"
#include "apps/errlaunch/resource_ids.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"

namespace errlaunch {
namespace {

std::string Text(HWND window) {
  char text[1024] = "";
  GetWindowText(window, text, sizeof text);
  return text;
}

class DriverNoticeTest : public lumaro::test::RootedTest {
 protected:
  void TearDown() override { lumaro::dialog::ClearModalResponder(); }
};

TEST_F(DriverNoticeTest, ShowsTheNoticeAndNextEndsIt) {
  std::string caption, text, choice;
  bool open_after_help = false;
  RECT picture{};
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    caption = Text(dialog);
    text = Text(GetDlgItem(dialog, kNoticeText));
    choice = Text(GetDlgItem(dialog, kNoticeChoice));
    HWND picture_window = FindWindowEx(dialog, nullptr, "Static", nullptr);
    for (; picture_window; picture_window = FindWindowEx(dialog, picture_window, "Static", nullptr))
      if ((GetWindowLong(picture_window, GWL_STYLE) & 0x0F) == SS_BITMAP) break;
    if (picture_window) GetClientRect(picture_window, &picture);
    lumaro::dialog::RenderWindow(dialog);
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(dialog, ::testing::TempDir() + "/ERRLAUNCH.PNG"));
    lumaro::dialog::ClickDlgItem(dialog, kHelpButton);
    open_after_help = IsWindow(dialog) && IsWindowVisible(dialog);
    lumaro::dialog::ClickDlgItem(dialog, kNextButton);
  });
  EXPECT_EQ(RunDriverNotice(GetModuleHandle(nullptr)), kNextButton);
  EXPECT_EQ(lumaro::dialog::ModalTimeoutCount(), 0);
  // The caption is the product's full name, the macros of both texts expanded.
  EXPECT_EQ(caption.rfind("QX Lumaro Series ", 0), 0u) << caption;
  EXPECT_EQ(caption.find('$'), std::string::npos) << caption;
  EXPECT_EQ(text.find('$'), std::string::npos) << text;
  EXPECT_NE(text.find("QX Lumaro software has not passed Windows Logo testing"), std::string::npos) << text;
  EXPECT_NE(text.find("Corvatek has tested"), std::string::npos) << text;
  EXPECT_EQ(choice, "When a screen like the one below appears, choose \"Continue Anyway\".");
  // The picture takes the size of the bitmap drawn for it.
  EXPECT_EQ(picture.right, 270);
  EXPECT_EQ(picture.bottom, 150);
  EXPECT_TRUE(open_after_help);
}

TEST_F(DriverNoticeTest, TheCloseBoxEndsItToo) {
  lumaro::dialog::SetModalResponder([](HWND dialog) { lumaro::dialog::PressKey(VK_ESCAPE); (void)dialog; });
  EXPECT_EQ(RunDriverNotice(GetModuleHandle(nullptr)), IDCANCEL);
}

}  // namespace
}  // namespace errlaunch
