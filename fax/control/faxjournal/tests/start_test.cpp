// The program's start: one copy at a time (a second start brings the first
// sheet forward and ends), the page the sheet opens on, and the pages a
// device without blocked numbers gets.
#include <chrono>
#include <functional>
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

// Each case adds to what the earlier ones left: first nothing, then a sent
// fax, then a pending one too, then the new-fax flag as well.
TEST_F(StartTest, TheLogsStateChoosesTheFirstPage) {
  enum Page { kPending, kSent, kReceived, kSettings };
  struct Case {
    const char* what;
    std::function<void()> add;
    Page expected;
  } cases[] = {
      {"no pending, sent or new faxes", [] {}, kSettings},
      {"a sent fax", [&] { WriteLog("send.log", {Fax(1, "5550101", "Ann")}); }, kSent},
      {"a pending fax", [&] { QueuePendingFax("5550102", "Bob"); }, kPending},
      {"the new-fax flag", [&] { SetObject("FaxLogNewRecv", 1); }, kReceived},
  };
  for (const Case& c : cases) {
    c.add();
    int active = -1;
    std::vector<int> index;
    RunProgram([&](CFaxLogSheet& sheet) {
      active = sheet.GetActiveIndex();
      index = {sheet.PendingIndex(), sheet.SentIndex(), sheet.ReceivedIndex(), sheet.SettingsIndex()};
      EXPECT_EQ(sheet.GetPageCount(), 5) << c.what;
    });
    ASSERT_EQ(index.size(), 4u) << c.what;
    EXPECT_EQ(active, index[c.expected]) << c.what;
    EXPECT_TRUE(Boxes().empty()) << c.what << ": no notice at the start";
    EXPECT_EQ(ObjectValue("FaxLogNewRecv"), 0) << c.what;
  }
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

TEST_F(NoBlockingTest, ADeviceWithoutBlockedNumbersHasFourPagesAndNoBlockFaxButton) {
  RunProgram([&](CFaxLogSheet& sheet) {
    EXPECT_EQ(sheet.BlockedIndex(), -1);
    EXPECT_EQ(sheet.GetPageCount(), 4);
    sheet.SetActivePage(sheet.ReceivedIndex());
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(ActivePage(sheet), kBlockFaxButton)));
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      auto* page = dynamic_cast<CVornePropertyPage*>(sheet.GetPage(i));
      ASSERT_NE(page, nullptr) << i;
      EXPECT_NE(page->m_nIDTemplate, kBlockedTemplate) << i;
    }
  });
}

}  // namespace
}  // namespace faxjournal::test
