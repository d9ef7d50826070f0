// The list pages in a sheet against logs the Python script wrote: the rows
// of each view, sorting by every column kind through the list's headings,
// and the buttons that follow the selection.
#include <algorithm>
#include <map>

#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "fax/control/faxjournal/pages/tests/pages_fixture.h"

namespace faxjournal::test {
namespace {

using ListPageTest = PagesTest;

std::vector<Record> SentDay() {
  return {
      {.number = 1, .status = 2, .time = 978310000, .seconds = 75, .station = "", .fax_number = "5550101",
       .name = "bravo", .pages = 3},
      {.number = 2, .status = 10, .time = 978300000, .seconds = 3601, .station = "", .fax_number = "5550300",
       .name = "Alpha", .pages = 12},
      {.number = 3, .status = 1, .time = 978320000, .seconds = 0, .station = "", .fax_number = "5550200",
       .name = "charlie", .pages = 1},
      {.number = 4, .status = 2, .time = 0x80000010u, .seconds = 59, .station = "", .fax_number = "",
       .name = "", .pages = 0x90000000u, .colour = 1},
  };
}

TEST_F(ListPageTest, TheSentPageListsTheLogNewestFirstWithItsCells) {
  WriteLog("send.log", SentDay());
  CFaxLogPage& page = OpenPage(kFCLogViewSent);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{4, 3, 2, 1}));
  CFaxLogListCtrl& list = page.List();
  EXPECT_EQ(std::string(list.CellText(2, 1)), "60:01");
  EXPECT_EQ(std::string(list.CellText(2, 3)), "Alpha");
  EXPECT_EQ(std::string(list.CellText(2, 4)), "5550300");
  EXPECT_EQ(std::string(list.CellText(2, 5)), "12");
  EXPECT_EQ(std::string(list.CellText(2, 6)), "Error: Busy");
  EXPECT_EQ(std::string(list.CellText(4, 6)), "Completed (color)");
  EXPECT_EQ(std::string(list.CellText(4, 3)), "") << "an empty name";
  EXPECT_EQ(std::string(list.CellText(99, 3)), "") << "an entry the log does not hold";
  EXPECT_TRUE(Enabled(kPrintLogButton));
  EXPECT_FALSE(Enabled(kViewFaxButton)) << "nothing selected yet";
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(sheet_->m_hWnd, ::testing::TempDir() + "/faxlog_sent_page.png"));
}

// Clicking a heading sorts by its column: ascending on a new column, then
// descending on the same one. The expected orders are written out from
// the records above.
TEST_F(ListPageTest, EachHeadingSortsByItsKindBothWays) {
  WriteLog("send.log", SentDay());
  CFaxLogPage& page = OpenPage(kFCLogViewSent);
  struct Case {
    const char* what;
    int column;
    std::vector<DWORD> ascending;
  };
  // Entry 4's time is negative as a signed number; its pages are above
  // 2^31 as an unsigned one.
  const Case cases[] = {
      {"date, signed", 0, {4, 2, 1, 3}},      {"duration", 1, {3, 4, 1, 2}},
      {"name, without case", 2, {4, 2, 1, 3}}, {"fax number", 3, {4, 1, 3, 2}},
      {"pages, unsigned", 4, {3, 1, 2, 4}},    {"status", 5, {3, 1, 4, 2}},
  };
  for (const Case& c : cases) {
    RECT header{};
    page.List().GetItemRect(0, &header, LVIR_BOUNDS);
    int x = 0;
    for (int col = 0; col < c.column; ++col) x += page.List().GetColumnWidth(col);
    POINT at{x + 5, header.top - 8};
    lumaro::dialog::Click(page.List().m_hWnd, at);
    std::vector<DWORD> first = Rows();
    lumaro::dialog::Click(page.List().m_hWnd, at);
    std::vector<DWORD> second = Rows();
    // Equal keys (status 2 twice) keep no fixed order; compare by key.
    if (c.column == 5) {
      std::map<DWORD, int> key{{1, 2}, {2, 10}, {3, 1}, {4, 2}};
      auto keys = [&](const std::vector<DWORD>& rows) {
        std::vector<int> out;
        for (DWORD r : rows) out.push_back(key[r]);
        return out;
      };
      EXPECT_EQ(keys(first), (std::vector<int>{1, 2, 2, 10})) << c.what;
      EXPECT_EQ(keys(second), (std::vector<int>{10, 2, 2, 1})) << c.what;
      continue;
    }
    std::vector<DWORD> descending(c.ascending.rbegin(), c.ascending.rend());
    EXPECT_EQ(first, c.ascending) << c.what << ", first click";
    EXPECT_EQ(second, descending) << c.what << ", second click";
  }
}

TEST_F(ListPageTest, AnEntryThatCannotBeReadSortsLastEitherWay) {
  WriteLog("send.log", SentDay());
  CFaxLogPage& page = OpenPage(kFCLogViewSent);
  page.List().AddEntry(77, 0);  // no such entry in the log
  page.List().SortList(0, 1);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{4, 2, 1, 3, 77}));
  page.List().SortList(0, 0);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{3, 1, 2, 4, 77}));
}

TEST_F(ListPageTest, TwoListsSortAtOnceEachByItsOwnLog) {
  // Each sort carries its own client and view; nothing is shared between
  // lists through a stored value.
  WriteLog("send.log", SentDay());
  WriteLog("recv.log", {{.number = 8, .time = 978300000, .station = "B"}, {.number = 9, .time = 978200000, .station = "A"}});
  CFaxLogPage& sent = OpenPage(kFCLogViewSent);
  CFaxLogPage received(kReceivedTemplate, kFCLogViewReceived, 0, 6308);
  received.SetLogClient(client_);
  sheet_->AddPage(&received);
  ASSERT_TRUE(sheet_->SetActivePage(1));
  received.List().SortList(0, 1);
  EXPECT_EQ(received.List().GetEntryData(0), 9u);
  ASSERT_TRUE(sheet_->SetActivePage(0));
  sent.List().SortList(2, 1);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{4, 2, 1, 3}));
  ASSERT_TRUE(sheet_->SetActivePage(1));
  sheet_->SetActivePage(0);
}

TEST_F(ListPageTest, ButtonsFollowTheSelectionOnEachPage) {
  WriteLog("send.log", SentDay());
  WriteLog("recv.log", {{.number = 8, .station = "B"}, {.number = 9, .station = "A"}});
  struct Case {
    const char* what;
    WORD view;
    std::vector<UINT> one;   // enabled with one row selected
    UINT several;            // the one enabled with two
    std::vector<UINT> off;   // disabled with two
  };
  const Case cases[] = {
      {"sent", kFCLogViewSent, {kViewFaxButton, kPrintFaxButton, kDeleteFaxButton}, kDeleteFaxButton,
       {kViewFaxButton, kPrintFaxButton}},
      {"received", kFCLogViewReceived, {kViewFaxButton, kPrintFaxButton, kDeleteFaxButton, kBlockFaxButton},
       kDeleteFaxButton, {kViewFaxButton, kPrintFaxButton, kBlockFaxButton}},
  };
  for (const Case& c : cases) {
    OpenPage(c.view);
    Select({0});
    for (UINT id : c.one) EXPECT_TRUE(Enabled(id)) << c.what << " button " << id;
    Select({0, 1});
    EXPECT_TRUE(Enabled(c.several)) << c.what;
    for (UINT id : c.off) EXPECT_FALSE(Enabled(id)) << c.what << " button " << id;
    sheet_->DestroyWindow();
  }
}

TEST_F(ListPageTest, TheRememberedEntryIsSelectedAgainAfterARefill) {
  WriteLog("send.log", SentDay());
  CFaxLogPage& page = OpenPage(kFCLogViewSent);
  Select({2});
  ASSERT_EQ(page.m_lNextSelection, 2);
  page.RefreshIfActive();
  EXPECT_EQ(page.List().GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_TRUE(Enabled(kViewFaxButton));
}

TEST_F(ListPageTest, WithoutALogClientTheListsAreEmptyAndCommandsDoNothing) {
  WriteLog("send.log", SentDay());
  page_ = std::make_unique<CFaxLogPage>(kSentTemplate, kFCLogViewSent, 0, 6304);
  sheet_ = std::make_unique<CVornePropertySheet>(7773, 0, 6304, 0, nullptr, nullptr, FALSE);
  sheet_->AddPage(page_.get());
  ASSERT_TRUE(sheet_->Create());
  EXPECT_EQ(page_->List().GetItemCount(), 0);
  page_->OnViewFax();
  page_->OnDeleteFax();
  page_->OnPrintFax();
  page_->OnBlockFax();
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace faxjournal::test
