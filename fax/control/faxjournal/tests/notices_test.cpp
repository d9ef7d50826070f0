// The sheet's notices: one new-fax box for two events in a row (the flag
// cleared each time), a shutdown request that closes an open box and then
// the sheet, and new international settings taken up.
#include <ctime>
#include <functional>

#include "devgate/devgate_utils.h"
#include "fax/control/faxjournal/resource_ids.h"
#include "fax/control/faxjournal/tests/log_fixture.h"

namespace faxjournal::test {
namespace {

using NoticesTest = FaxLogTest;

// Runs the fax log program with its sheet open and changes the named objects, log files or profile
// settings it reacts to. The first callback given to RunProgram works on the live sheet, and the
// second, where given, is called with a box that has opened. Pump lets messages run between a
// change and its check, because the sheet takes up an object's new value while messages are
// handled. Boxes() is read after RunProgram returns and tells which boxes the run showed.
TEST_F(NoticesTest, TwoNewFaxEventsInARowShowOneNotice) {
  int boxes_seen = 0;
  // The box callback receives just the box's window, so the sheet callback leaves the sheet's
  // address here for it.
  CFaxLogSheet* shown = nullptr;
  RunProgram(
      [&](CFaxLogSheet& sheet) {
        shown = &sheet;
        SetObject("FaxLogNewRecv", 1);
        Pump(1500);
      },
      [&](HWND box) {
        ++boxes_seen;
        EXPECT_EQ(shown->GetActiveIndex(), shown->ReceivedIndex()) << "the Received page under the notice";
        EXPECT_EQ(ObjectValue("FaxLogNewRecv"), 0) << "cleared before the notice";
        // The second event arrives while the first box is still open, and the pump gives the sheet
        // time to clear the flag again. Had that event led to a box of its own, boxes_seen would
        // reach 2.
        SetObject("FaxLogNewRecv", 1);
        Pump(1500);
        EXPECT_EQ(ObjectValue("FaxLogNewRecv"), 0) << "the second event clears it too";
        lumaro::dialog::ClickDlgItem(box, 1506);
      });
  EXPECT_EQ(boxes_seen, 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].headline, "Fax Log");
  EXPECT_EQ(Boxes()[0].text, "You have received one or more new faxes.");
}

TEST_F(NoticesTest, ALogChangeRefillsOnlyTheActivePageOfItsView) {
  std::vector<LogRecord> sent = {Fax(1, "5550101", "Ann")};
  WriteLog("send.log", sent);
  RunProgram([&](CFaxLogSheet& sheet) {
    ASSERT_EQ(sheet.GetActiveIndex(), sheet.SentIndex());
    EXPECT_EQ(sheet.SentPage().List().GetItemCount(), 1);
    sent.push_back(Fax(2, "5550102", "Bob"));
    WriteLog("send.log", sent);
    // 0x101 has the bits 0x1 and 0x100 but not 0x10, the one for the sent log. The file already
    // holds two faxes here, so a count still at 1 shows that the flag's bits, not the file, decide
    // the refill.
    SetObject("FaxLogChanged", 0x101);
    Pump(1000);
    EXPECT_EQ(sheet.SentPage().List().GetItemCount(), 1) << "the pending and received logs changed";
    SetObject("FaxLogChanged", 0x10);
    Pump(1000);
    EXPECT_EQ(sheet.SentPage().List().GetItemCount(), 2) << "the sent log changed";
    // With Settings active, the third fax is announced while the Sent page is inactive; the count
    // is read after the page is shown again.
    sheet.SetActivePage(sheet.SettingsIndex());
    sent.push_back(Fax(3, "5550103", "Cy"));
    WriteLog("send.log", sent);
    SetObject("FaxLogChanged", 0x10);
    Pump(1000);
    sheet.SetActivePage(sheet.SentIndex());
    EXPECT_EQ(sheet.SentPage().List().GetItemCount(), 3) << "an inactive page refills once shown";
  });
}

TEST_F(NoticesTest, AFlagOfZeroShowsNothing) {
  RunProgram([&](CFaxLogSheet&) {
    SetObject("FaxLogNewRecv", 0);
    Pump(1000);
  });
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(NoticesTest, AShutdownRequestClosesTheOpenBoxThenTheSheet) {
  // The second case needs a row on the Sent page to click, and this one fax supplies it.
  WriteLog("send.log", {Fax(1, "5550101", "Ann")});
  struct Case {
    const char* what;
    std::function<void(CFaxLogSheet&)> open_box;
    const char* text;
  } cases[] = {
      {"the sheet's new-fax notice", [&](CFaxLogSheet&) { SetObject("FaxLogNewRecv", 1); },
       "You have received one or more new faxes."},
      {"a list page's box (View Fax without a data file)",
       [](CFaxLogSheet& sheet) {
         sheet.SetActivePage(sheet.SentIndex());
         CFaxLogPage& page = sheet.SentPage();
         RECT r{};
         page.List().GetItemRect(0, &r, LVIR_BOUNDS);
         lumaro::dialog::Click(page.List().m_hWnd, POINT{r.left + 10, (r.top + r.bottom) / 2});
         lumaro::dialog::ClickDlgItem(page.m_hWnd, static_cast<int>(kViewFaxButton));
       },
       "There is no data file associated with this entry."},
  };
  for (const Case& c : cases) {
    // The first case leaves the request at 1, which would ask the next case's sheet to close as
    // soon as it runs.
    SetObject("ShutdownRequest", 0);
    // The count is compared with its value before the run, so timeouts from earlier runs do not
    // matter.
    int timeouts = lumaro::dialog::ModalTimeoutCount();
    bool sheet_ended = false;
    RunProgram(
        [&](CFaxLogSheet& sheet) {
          SetObject("ShutdownRequest", 2);
          Pump(800);
          EXPECT_TRUE(IsWindowVisible(sheet.m_hWnd)) << c.what << ": only 1 asks to close";
          c.open_box(sheet);
          // The new-fax case only sets a flag in open_box, so its box opens during this pump,
          // which must also last until the sheet has closed.
          Pump(3000);
          sheet_ended = !IsWindowVisible(sheet.m_hWnd);
        },
        [&](HWND) {
          // The person leaves the box open; the request closes it.
          SetObject("ShutdownRequest", 1);
          Pump(2000);
        });
    ASSERT_EQ(Boxes().size(), 1u) << c.what;
    EXPECT_EQ(Boxes()[0].text, c.text) << c.what;
    EXPECT_EQ(lumaro::dialog::ModalTimeoutCount(), timeouts) << c.what << ": the box was closed, not timed out";
    EXPECT_TRUE(sheet_ended) << c.what << ": the sheet closed after the box";
  }
}

TEST_F(NoticesTest, NewInternationalSettingsAreTakenUp) {
  // tm counts years from 1900, months from 0 and weekdays from Sunday as 0, so 101, 1, 3 and 6
  // give Saturday, February 3, 2001.
  std::tm day{};
  day.tm_year = 101;
  day.tm_mon = 1;
  day.tm_mday = 3;
  day.tm_wday = 6;
  auto long_date = [&] {
    char text[64] = "";
    FormatDateStrStd(text, &day, 0);
    return std::string(text);
  };
  RunProgram([&](CFaxLogSheet& sheet) {
    EXPECT_EQ(long_date(), "Sat, February 03, 2001") << "the day and month names of the program's strings";
    WriteProfileString("intl", "sLongDate", "dddd dd MMMM yyyy");
    EXPECT_EQ(long_date(), "Sat, February 03, 2001") << "not before the change is announced";
    // SendMessage returns after the sheet has handled the message, so the next line needs no pump.
    SendMessage(sheet.m_hWnd, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"));
    EXPECT_EQ(long_date(), "Saturday 03 February 2001");
  });
}

}  // namespace
}  // namespace faxjournal::test
