// The pending page over the PC fax queue: tasks submitted through the
// queue's own exported call (loaded by name, as another program of the
// suite would submit them), listed, and cancelled several at once.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "fax/control/faxjournal/pages/tests/pages_fixture.h"

namespace faxjournal::test {
namespace {

using SubmitTask = LONG (*)(LPCSTR, LPCSTR, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, const BYTE*, DWORD);

constexpr WORD QueueDate(unsigned y, unsigned m, unsigned d) { return static_cast<WORD>((y - 1980) << 9 | m << 5 | d); }
constexpr WORD QueueTime(unsigned h, unsigned m) { return static_cast<WORD>(h << 11 | m << 5); }

// The edit below `parent` (at any depth) that shows `text`.
HWND EditShowing(HWND parent, const std::string& text) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char shown[64] = "", kind[32] = "";
    GetClassName(child, kind, sizeof kind);
    GetWindowText(child, shown, sizeof shown);
    if (lstrcmpi(kind, "Edit") == 0 && text == shown) return child;
    if (HWND below = EditShowing(child, text)) return below;
  }
  return HWND{};
}

class PendingPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    queue_ = LoadLibrary("pcfaxcore.dll");
    ASSERT_TRUE(queue_);
    submit_ = reinterpret_cast<SubmitTask>(GetProcAddress(queue_, "_QXCASSubmitATaskEx@40"));
    ASSERT_TRUE(submit_);
  }
  void TearDown() override {
    PagesTest::TearDown();
    if (queue_) FreeLibrary(queue_);
  }
  // A task of one page file, due on 1 March 2001 at `hour`.
  void Submit(const std::string& number, const std::string& name, unsigned hour) {
    std::filesystem::create_directories(Host("C:\\DOCS"));
    std::ofstream(Host("C:\\DOCS\\page1.dcx")) << "page";
    BYTE record[128] = {};
    record[0] = 2;
    std::memcpy(record + 15, "C:\\DOCS\\page1.dcx", 17);
    ASSERT_GE(submit_(number.c_str(), name.c_str(), 3, 1, QueueTime(hour, 0), QueueDate(2001, 3, 1), 0, 1, record, 1),
              0);
  }
  HMODULE queue_{};
  SubmitTask submit_ = nullptr;
};

TEST_F(PendingPageTest, CancellingSeveralPendingFaxesLogsEachAsCanceled) {
  Submit("5550111", "Ada", 8);
  Submit("5550222", "Bo", 9);
  Submit("5550333", "Cy", 10);
  CFaxLogPage& page = OpenPage(kFCLogViewPending);
  // The walk's last task comes with its end (-1); it is listed too.
  ASSERT_EQ(page.List().GetItemCount(), 3);
  EXPECT_EQ(std::string(page.List().CellText(page.List().GetEntryData(0), 3)), "Cy") << "newest first";
  EXPECT_EQ(std::string(page.List().CellText(page.List().GetEntryData(0), 6)), "Pending");
  Select({0, 1});
  EXPECT_TRUE(Enabled(kCancelFaxButton));
  EXPECT_FALSE(Enabled(kRescheduleButton));
  Press(kCancelFaxButton);
  EXPECT_TRUE(boxes_.empty()) << "no question";
  page.RefreshIfActive();
  ASSERT_EQ(page.List().GetItemCount(), 1);
  EXPECT_EQ(std::string(page.List().CellText(page.List().GetEntryData(0), 3)), "Ada");
  // Both are in the sent log as cancelled.
  CFaxLogPage sent(kSentTemplate, kFCLogViewSent, 0, 6304);
  sent.SetLogClient(client_);
  sheet_->AddPage(&sent);
  ASSERT_TRUE(sheet_->SetActivePage(1));
  ASSERT_EQ(sent.List().GetItemCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(std::string(sent.List().CellText(sent.List().GetEntryData(i), 6)), "Canceled");
  ASSERT_TRUE(sheet_->SetActivePage(0));
}

// Reschedule Fax opens the address book's date and time dialog on the
// task's due time; what the person chooses there becomes the task's time.
TEST_F(PendingPageTest, RescheduleAsksForTheNewTimeInTheDateDialog) {
  Submit("5550111", "Ada", 8);
  CFaxLogPage& page = OpenPage(kFCLogViewPending);
  DWORD handle = page.List().GetEntryData(0);
  DWORD before = 0;
  ASSERT_EQ(FCLogGetPendingFaxTime(0, handle, &before), 0);
  Select({0});
  EXPECT_TRUE(Enabled(kRescheduleButton));
  struct Case {
    const char* what;
    const char* hour;  // typed into the picker's hour
    int button;
    DWORD later;       // seconds after the first due time
  };
  for (const Case& c : {Case{"cancelled", "11", IDCANCEL, 0}, Case{"nine o'clock", "9", IDOK, 3600}}) {
    std::vector<std::string> captions;
    lumaro::dialog::SetModalResponder(
        [&](HWND dialog) {
          char caption[128] = "";
          GetWindowText(dialog, caption, sizeof caption);
          captions.push_back(caption);
          lumaro::dialog::WriteWindowImage(dialog, ::testing::TempDir() + "/faxlog_reschedule.png");
          if (HWND hour = EditShowing(dialog, "8")) SetWindowText(hour, c.hour);
          lumaro::dialog::ClickDlgItem(dialog, c.button);
        },
        30000);
    lumaro::dialog::ClickDlgItem(page.m_hWnd, kRescheduleButton);
    lumaro::dialog::ClearModalResponder();
    EXPECT_EQ(captions, (std::vector<std::string>{"Send Fax Later"})) << c.what;
    DWORD after = 0;
    ASSERT_EQ(FCLogGetPendingFaxTime(0, handle, &after), 0);
    EXPECT_EQ(after, before + c.later) << c.what;
  }
}

}  // namespace
}  // namespace faxjournal::test
