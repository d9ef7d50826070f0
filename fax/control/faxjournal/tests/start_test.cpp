// The program's start: one copy at a time (a second start brings the first
// sheet forward and ends), the page the sheet opens on, and the pages a
// device without blocked numbers gets.
#include <chrono>
#include <thread>

#include "fax/control/faxjournal/resource_ids.h"
#include "fax/control/faxjournal/tests/log_fixture.h"
#include "platform/testing/child_process.h"

namespace faxjournal::test {
namespace {

class StartTest : public FaxLogTest {
 protected:
  std::string Program() const { return root_.ProgramDirectory() + "/faxjournal.exe"; }
  // Runs a second start while pumping this thread (the start may send to
  // the sheet); its result, or nothing when it did not end in 60 s.
  std::optional<lumaro::test::ChildResult> RunSecondStart() {
    lumaro::test::ChildProcess second(Program(), {});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      if (auto result = second.Wait(0)) return result;
      Pump(20);
    }
    return std::nullopt;
  }
  // The first of the root's top-level windows in the Z order.
  static HWND TopWindow() { return FindWindowEx(HWND(), HWND(), nullptr, nullptr); }
};

TEST_F(StartTest, ASecondStartBringsTheFirstSheetForwardAndEnds) {
  bool ran = false;
  EXPECT_EQ(RunProgram([&](CFaxLogSheet& sheet) {
              HWND cover = CreateWindow("STATIC", "cover", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                        nullptr, nullptr);
              SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
              ASSERT_EQ(TopWindow(), cover) << "covered before";
              auto result = RunSecondStart();
              ASSERT_TRUE(result.has_value()) << "the second start ends by itself";
              EXPECT_TRUE(result->exited);
              EXPECT_EQ(result->exit_code, 0);
              EXPECT_EQ(TopWindow(), sheet.m_hWnd) << "the first sheet is on top";
              EXPECT_TRUE(IsWindowVisible(sheet.m_hWnd));
              DestroyWindow(cover);
              ran = true;
            }),
            0);
  EXPECT_TRUE(ran);
}

TEST_F(StartTest, ASecondStartEndsWhenTheFirstHasNoLiveSheet) {
  struct Case {
    const char* what;
    DWORD stored;
  } cases[] = {
      {"the first has not stored its sheet yet", 0},
      {"the stored sheet is no window any more", 0x7FFF1234},
  };
  for (const Case& c : cases) {
    SingleInstance first;
    ASSERT_FALSE(first.AnotherIsRunning()) << c.what;
    first.StoreWindow(HWND::FromValue(c.stored));
    auto result = RunSecondStart();
    ASSERT_TRUE(result.has_value()) << c.what;
    EXPECT_TRUE(result->exited) << c.what;
    EXPECT_EQ(result->exit_code, 0) << c.what;
  }
}

TEST_F(StartTest, NoPendingSentOrNewFaxesOpensTheSettingsPage) {
  EXPECT_EQ(RunProgram([&](CFaxLogSheet& sheet) {
              EXPECT_EQ(sheet.GetActiveIndex(), sheet.SettingsIndex());
              EXPECT_GE(sheet.BlockedIndex(), 0) << "the device keeps blocked numbers";
            }),
            0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(StartTest, TheSheetHasItsCaptionIconAndOneCloseButton) {
  RunProgram([&](CFaxLogSheet& sheet) {
    EXPECT_EQ(ItemText(sheet.m_hWnd, IDOK), "&Close");
    char caption[128] = "";
    GetWindowText(sheet.m_hWnd, caption, sizeof caption);
    EXPECT_EQ(std::string(caption), std::string(devgate::test::kFullName) + " Fax Log");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(sheet.m_hWnd, IDCANCEL)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW)));
    EXPECT_EQ(ItemText(sheet.m_hWnd, IDHELP), "&Help");
    EXPECT_NE(SendMessage(sheet.m_hWnd, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessage(sheet.m_hWnd, WM_QUERYDRAGICON, 0, 0), 0);
  });
}

class NoBlockingTest : public StartTest {
 protected:
  bool DeviceBlocks() const override { return false; }
};

TEST_F(NoBlockingTest, ADeviceWithoutBlockedNumbersHasNoBlockedFaxesPage) {
  RunProgram([&](CFaxLogSheet& sheet) {
    EXPECT_EQ(sheet.BlockedIndex(), -1);
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      auto* page = dynamic_cast<CVornePropertyPage*>(sheet.GetPage(i));
      ASSERT_NE(page, nullptr) << i;
      EXPECT_NE(page->m_nIDTemplate, kBlockedTemplate) << i;
    }
  });
}

}  // namespace
}  // namespace faxjournal::test
