// The refill when the log changes under its walk, and pages whose log client
// could not be registered.
#include <filesystem>

#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "fax/control/faxjournal/pages/tests/pages_fixture.h"

namespace faxjournal::test {
namespace {

using RefillTest = PagesTest;

std::vector<Record> ThreeSent() {
  return {{.number = 1, .time = 978300000, .fax_number = "5550101", .name = "One"},
          {.number = 2, .time = 978310000, .fax_number = "5550102", .name = "Two"},
          {.number = 3, .time = 978320000, .fax_number = "5550103", .name = "Three"}};
}

TEST_F(RefillTest, ALogThatChangesDuringTheRefillIsListedOnceFromTheStart) {
  WriteLog("send.log", ThreeSent());
  OpenPage(kFCLogViewSent);
  ASSERT_EQ(Rows(), (std::vector<DWORD>{3, 2, 1}));
  // Two rows are listed when another program deletes the newest entry.
  SetRefillReadHookForTest([this](int reads) {
    if (reads == 2) {
      EXPECT_EQ(FCLogDeleteEntry(client_, kFCLogViewSent, 3, 0), 0);
    }
  });
  page_->RefreshIfActive();
  SetRefillReadHookForTest(nullptr);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{2, 1})) << "each entry once, the deleted one gone";
}

TEST_F(RefillTest, ALogThatKeepsChangingIsWalkedAgainOnlyOnce) {
  WriteLog("send.log", ThreeSent());
  OpenPage(kFCLogViewSent);
  // Each first read of a walk sees the log change: the second walk stops
  // there (the change's own notice refills once more).
  int walks = 0;
  SetRefillReadHookForTest([&](int reads) {
    if (reads == 1 || reads == 3) {
      ++walks;
      EXPECT_EQ(FCLogDeleteEntry(client_, kFCLogViewSent, walks, 0), 0);
    }
  });
  page_->RefreshIfActive();
  SetRefillReadHookForTest(nullptr);
  EXPECT_EQ(walks, 2);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{3})) << "what the second walk read before the log changed again";
}

TEST_F(RefillTest, PagesWithoutALogClientListNothingAndNoCommandActs) {
  WriteLog("send.log", ThreeSent());
  WriteLog("recv.log", {{.number = 7, .station = "HQ", .image = "R0000007"}});
  MakePageDirectory("R0000007", 1);
  const std::string sent = Host("C:\\FAX\\LOGS\\send.log");
  const auto size = std::filesystem::file_size(sent);
  int boxes = 0;
  lumaro::dialog::SetModalResponder([&](HWND box) {
    ++boxes;
    lumaro::dialog::ClickDlgItem(box, IDCANCEL);
  });
  FCLogClient* registered = client_;
  client_ = nullptr;  // as the sheet keeps it when FCLogRegister fails
  for (WORD view : {kFCLogViewPending, kFCLogViewSent, kFCLogViewReceived}) {
    SCOPED_TRACE(view);
    OpenPage(view);
    EXPECT_TRUE(Rows().empty());
    for (UINT button : {kViewFaxButton, kPrintFaxButton, kDeleteFaxButton, kCancelFaxButton, kRescheduleButton,
                        kBlockFaxButton, kPrintLogButton}) {
      SCOPED_TRACE(button);
      // Clicked even where disabled, as a forced click would.
      HWND item = GetDlgItem(page_->m_hWnd, static_cast<int>(button));
      SendMessage(page_->m_hWnd, WM_COMMAND, static_cast<WPARAM>(MAKELONG(button, BN_CLICKED)),
                  static_cast<LPARAM>(item.Value()));
    }
    EXPECT_TRUE(Rows().empty());
  }
  client_ = registered;
  lumaro::dialog::ClearModalResponder();
  EXPECT_EQ(boxes, 0) << "nothing selected, nothing to ask";
  EXPECT_TRUE(ViewerStarts().empty());
  EXPECT_EQ(std::filesystem::file_size(sent), size) << "the log is as it was";
}

}  // namespace
}  // namespace faxjournal::test
