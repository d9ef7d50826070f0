// menudock run as a process: the launch of homebase with "-a", and the box
// when the product INI has no program for it.
#include <gtest/gtest.h>

#include <string>

#include "devgate/tests/devgate_fixture.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/message_box.h"
#include "platform/testing/child_process.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace {

namespace dlg = lumaro::dialog;

constexpr const char* kProgram = "C:\\Program Files\\Lumaro\\menudock.exe";

class MenudockTest : public devgate::test::DevgateTest {
 protected:
  lumaro::test::ChildProcess& Start() {
    child_ = std::make_unique<lumaro::test::ChildProcess>(root_.HostPath(kProgram), std::vector<std::string>{});
    return *child_;
  }
  // Every child's text, visible or not, one a line.
  static std::string Texts(HWND dialog) {
    std::string all;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char text[1024] = "";
      GetWindowText(c, text, sizeof text);
      if (text[0]) all += std::string(text) + "\n";
    }
    return all;
  }
  std::unique_ptr<lumaro::test::ChildProcess> child_;
};

TEST_F(MenudockTest, StartsHomebaseWithTheOnDemandSwitchAndEnds) {
  WriteProductIni("[Winexec]\nhomebase=C:\\Program Files\\Lumaro\\hbprimer.exe\n");
  auto result = Start().Wait(60000);
  ASSERT_TRUE(result && result->exited);
  EXPECT_EQ(result->exit_code, 0);
  bool launched = false;
  for (const lumaro::LaunchRecord& r : lumaro::LaunchLog()) {
    if (r.call != "WinExec" || r.program.find("hbprimer.exe") == std::string::npos) continue;
    launched = true;
    EXPECT_GE(r.result, 32);
    ASSERT_EQ(r.arguments.size(), 2u);
    EXPECT_EQ(r.arguments[1], "-a");
  }
  EXPECT_TRUE(launched) << "homebase's program was started";
  EXPECT_FALSE(FindWindow("#32770", nullptr)) << "no box after a start that worked";
}

TEST_F(MenudockTest, WithoutAProgramForHomebaseTheBoxCarriesTheLaunchResult) {
  auto& child = Start();
  HWND box = dlg::WaitForTopLevelWindow("#32770", nullptr, 60000);
  ASSERT_TRUE(box) << "the box comes";
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return IsWindowVisible(box); }, 60000));
  char caption[128] = "";
  GetWindowText(box, caption, sizeof caption);
  EXPECT_EQ(std::string(caption), "QX Lumaro Series 5300 Fatal Error") << "the code's class 4 (0xC...) is fatal";
  std::string texts = Texts(box);
  EXPECT_NE(texts.find("The QX Lumaro Series 5300 software was unable to start."), std::string::npos) << texts;
  EXPECT_TRUE(dlg::RemoteWriteImage(box, ::testing::TempDir() + "/MENUDOCK_BOX.PNG"));
  // Ctrl and a double click on the picture open the details: the code
  // carries the launch result, 3 (no path), in its low word.
  RECT picture{};
  // The picture is the one child with a border (control ids stay in the box's process).
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetWindowLong(c, GWL_STYLE) & WS_BORDER) GetWindowRect(c, &picture);
  ASSERT_GT(picture.right, picture.left) << "the box has its picture";
  POINT inside{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2};
  ScreenToClient(box, &inside);
  ASSERT_TRUE(PostMessage(box, WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(inside.x), static_cast<WORD>(inside.y)))));
  std::string details;
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil(
      [&] {
        for (const auto& [caption, text] : lumaro::MessageBoxRecord())
          if (caption == "Details") details = text;
        return !details.empty();
      },
      60000))
      << "the details box";
  EXPECT_EQ(details.substr(0, details.find('\n')), "Code:  0xC0120003");
  HWND ok = FindWindowEx(box, nullptr, "Button", "OK");
  ASSERT_TRUE(ok);
  ASSERT_TRUE(dlg::RemoteClick(ok, POINT{4, 4}));
  auto result = child.Wait(60000);
  ASSERT_TRUE(result && result->exited);
  EXPECT_EQ(result->exit_code, 0);
}

}  // namespace
