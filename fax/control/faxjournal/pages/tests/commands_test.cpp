// The commands on the selected entries against logs the Python script
// wrote, the viewer's command lines read back from the launch log.
#include <filesystem>
#include <fstream>

#include "foundation/modelbase/modelbase.h"

#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "fax/control/faxjournal/pages/tests/pages_fixture.h"

namespace faxjournal::test {
namespace {

using CommandsTest = PagesTest;

constexpr char kNoData[] = "There is no data file associated with this entry.";

// What follows the program and its two spaces on the viewer's line.
std::string Arguments(const lumaro::LaunchRecord& start) {
  std::string program = "\"C:\\Program Files\\Lumaro\\docscope.exe\"  ";
  // rfind from position 0 is a prefix test. A line that starts otherwise is returned whole, so
  // that the failed comparison shows what was really launched.
  return start.command_line.rfind(program, 0) == 0 ? start.command_line.substr(program.size()) : start.command_line;
}

// Each case opens its own page, presses one button and compares the newest launch. Rows run newest
// first, so on the received page row 0 is entry 7, row 1 is entry 6 and row 2 is entry 5.
TEST_F(CommandsTest, ViewAndPrintStartTheViewerOnThePageDirectory) {
  WriteLog("send.log", {{.number = 1, .fax_number = "5550101", .name = "Bravo Bakery", .image = "S0000001.1"}});
  WriteLog("recv.log", {{.number = 5, .station = "HQ \"FAX\" -p x", .image = "R0000005.1"},
                        {.number = 6, .station = "", .fax_number = "5550166", .image = "R0000006.1"},
                        {.number = 7, .station = "", .name = "Named", .image = "R0000007.1"}});
  // Each entry gets page files, since one without pages brings up the no-data box and no viewer.
  for (const char* dir : {"S0000001.1", "R0000005.1", "R0000006.1", "R0000007.1"}) MakePageDirectory(dir, 2);
  struct Case {
    const char* what;
    WORD view;
    UINT button;
    int row;
    const char* expected;
  };
  const Case cases[] = {
      {"view a sent fax", kFCLogViewSent, kViewFaxButton, 0,
       "\"C:\\FAXIMG\\S0000001.1\" -r -t \"Fax send to: Bravo Bakery\" "},
      {"print a sent fax", kFCLogViewSent, kPrintFaxButton, 0, "-p -k \"C:\\FAXIMG\\S0000001.1\" "},
      {"a station's quotes become apostrophes", kFCLogViewReceived, kViewFaxButton, 2,
       "\"C:\\FAXIMG\\R0000005.1\" -r -t \"Fax received from: HQ 'FAX' -p x\" "},
      {"no name or station: the fax number", kFCLogViewReceived, kViewFaxButton, 1,
       "\"C:\\FAXIMG\\R0000006.1\" -r -t \"Fax received from: 5550166\" "},
      {"a name before the station", kFCLogViewReceived, kViewFaxButton, 0,
       "\"C:\\FAXIMG\\R0000007.1\" -r -t \"Fax received from: Named\" "},
  };
  for (const Case& c : cases) {
    OpenPage(c.view);
    // The launch log grows from case to case, so the count is taken before the press and must rise
    // by exactly one.
    std::size_t before = ViewerStarts().size();
    Select({c.row});
    Press(c.button);
    std::vector<lumaro::LaunchRecord> starts = ViewerStarts();
    ASSERT_EQ(starts.size(), before + 1) << c.what;
    EXPECT_EQ(Arguments(starts.back()), c.expected) << c.what;
    sheet_->DestroyWindow();
  }
  EXPECT_TRUE(boxes_.empty());
  // The quoted station stays one argument of the viewer's.
  std::vector<lumaro::LaunchRecord> starts = ViewerStarts();
  ASSERT_GE(starts.size(), 3u);
  // Index 2 is the third case, the station with quotes. The five arguments are the program, the
  // directory, -r, -t and the title; had the quotes got through, the "-p" inside the title could
  // have become an argument of its own.
  ASSERT_EQ(starts[2].arguments.size(), 5u);
  EXPECT_EQ(starts[2].arguments[4], "Fax received from: HQ 'FAX' -p x");
}

TEST_F(CommandsTest, ATitleTooLongForTheLineIsCutInsideItsQuotes) {
  // A directory this deep leaves too little room for the title. The path takes 415 characters, 418
  // when quoted; the options and the title's quotes and space add 9, and the program part 40. Of
  // 519 characters 52 remain, so the 92-character title loses its last 40.
  std::string deep = "C:\\" + std::string(200, 'A') + "\\" + std::string(200, 'B');
  SetRegString(kRegModelEnv, 0, "FaxImageDir", deep.c_str());
  std::filesystem::create_directories(Host(deep + "\\S0000001"));
  // The page file sits in S0000001, without the ".1" of the logged name, although the viewer's
  // line keeps the full name.
  std::ofstream(Host(deep + "\\S0000001\\CL2PG001.TIF")) << "page";
  WriteLog("send.log", {{.number = 1, .name = std::string(79, 'N'), .image = "S0000001.1"}});
  OpenPage(kFCLogViewSent);
  Select({0});
  Press(kViewFaxButton);
  std::vector<lumaro::LaunchRecord> starts = ViewerStarts();
  ASSERT_EQ(starts.size(), 1u);
  const std::string& line = starts[0].command_line;
  EXPECT_EQ(line.size(), 519u);
  // The closing quote and space survive the cut, so the title is still one complete argument.
  EXPECT_EQ(line.substr(line.size() - 2), "\" ");
  EXPECT_NE(line.find("-r -t \"Fax send to: NNN"), std::string::npos);
}

TEST_F(CommandsTest, WithoutPagesToShowTheNoDataBoxAndNoViewer) {
  // Four ways to have nothing to show: no name, a directory without pages, a name with separators
  // and the parent name. PageDirectory refuses all but the second, which gives a path and fails
  // only for want of pages.
  WriteLog("send.log", {{.number = 1, .name = "none"},
                        {.number = 2, .name = "empty dir", .image = "S0000002.1"},
                        {.number = 3, .name = "not one name", .image = "..\\..\\W"},
                        {.number = 4, .name = "dot dot", .image = ".."}});
  MakePageDirectory("S0000002.1", 0);
  struct Case {
    const char* what;
    int row;
    UINT button;
  };
  // Rows newest first: 4, 3, 2, 1.
  const Case cases[] = {{"no data file, view", 3, kViewFaxButton}, {"no data file, print", 3, kPrintFaxButton},
                        {"a directory without pages", 2, kViewFaxButton}, {"a path, not a name", 1, kPrintFaxButton},
                        {"a parent name", 0, kViewFaxButton}};
  OpenPage(kFCLogViewSent);
  for (const Case& c : cases) {
    // Emptied for each case, so that exactly one box can be checked after each press.
    boxes_.clear();
    Select({c.row});
    Press(c.button);
    ASSERT_EQ(boxes_.size(), 1u) << c.what;
    EXPECT_EQ(boxes_[0].text, kNoData) << c.what;
  }
  EXPECT_TRUE(ViewerStarts().empty());
}

// Press's second argument is the answer to the box: 2 is Cancel, 1 is No and 0 is Yes. One
// question covers both selected entries.
TEST_F(CommandsTest, DeletingSeveralAnsweredNoRemovesEveryDataFileAndKeepsTheEntries) {
  WriteLog("recv.log", {{.number = 1, .station = "A", .image = "R0000001.1"},
                        {.number = 2, .station = "B", .image = "R0000002.1"},
                        {.number = 3, .station = "C"}});
  MakePageDirectory("R0000001.1", 1);
  MakePageDirectory("R0000002.1", 2);
  CFaxLogPage& page = OpenPage(kFCLogViewReceived);
  ASSERT_EQ(Rows(), (std::vector<DWORD>{3, 2, 1}));
  // Cancel first: nothing goes.
  Select({1, 2});
  Press(kDeleteFaxButton, {2});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Would you like to delete the entry as well as the data file?");
  EXPECT_TRUE(std::filesystem::exists(ImageDir() + "/R0000001"));
  EXPECT_TRUE(std::filesystem::exists(ImageDir() + "/R0000002"));
  // No: the data files go, the entries stay.
  boxes_.clear();
  // The selection is not made again, so this also relies on Cancel having left both rows selected.
  Press(kDeleteFaxButton, {1});
  EXPECT_EQ(boxes_.size(), 1u);
  // Looks for the page file and not the directory, because it is the data that must be gone.
  EXPECT_FALSE(std::filesystem::exists(ImageDir() + "/R0000001/CL2PG001.TIF"));
  EXPECT_FALSE(std::filesystem::exists(ImageDir() + "/R0000002/CL2PG001.TIF"));
  page.RefreshIfActive();
  EXPECT_EQ(Rows(), (std::vector<DWORD>{3, 2, 1}));
}

TEST_F(CommandsTest, DeletingAnEntryWithoutDataAsksOnceAndYesRemovesIt) {
  WriteLog("send.log", {{.number = 1, .name = "one"}, {.number = 2, .name = "two"}, {.number = 3, .name = "three"}});
  CFaxLogPage& page = OpenPage(kFCLogViewSent);
  // Row 0 is entry 3. Answering No where there is no data file must change nothing.
  Select({0});
  Press(kDeleteFaxButton, {1});  // No
  EXPECT_EQ(boxes_.size(), 1u);
  page.RefreshIfActive();
  EXPECT_EQ(Rows(), (std::vector<DWORD>{3, 2, 1}));
  boxes_.clear();
  Select({1});
  Press(kDeleteFaxButton, {0});  // Yes
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Are you sure that you would like to delete this entry?");
  // Row 1, entry 2, is removed, so entry 1 moves up from row 2 to row 1. The index to select next
  // therefore stays 1, and the refresh applies it.
  EXPECT_EQ(page.m_lNextSelection, 1) << "the row below the removed one is selected next";
  page.RefreshIfActive();
  EXPECT_EQ(Rows(), (std::vector<DWORD>{3, 1}));
  EXPECT_EQ(page.List().GetNextItem(-1, LVNI_SELECTED), 1);
}

TEST_F(CommandsTest, BlockingASenderWithoutAStationIdShowsWhyNot) {
  // An ID of spaces counts as none, just like an empty one.
  WriteLog("recv.log", {{.number = 1, .station = "   "}, {.number = 2, .station = ""}});
  OpenPage(kFCLogViewReceived);
  for (int row : {0, 1}) {
    boxes_.clear();
    Select({row});
    // The button may be hidden (no device here); the command is the same.
    lumaro::dialog::SetModalResponder([this](HWND box) {
      char text[512] = "";
      GetDlgItemText(box, 1503, text, sizeof text);
      boxes_.push_back({"", text});
      lumaro::dialog::ClickDlgItem(box, 1506);
    });
    page_->OnBlockFax();
    // Removed after each row, so that it cannot answer a box opened later.
    lumaro::dialog::ClearModalResponder();
    ASSERT_EQ(boxes_.size(), 1u) << "row " << row;
    EXPECT_EQ(boxes_[0].text,
              "The fax sender did not have a station ID.  You will not be able to block faxes from this sender.");
  }
}

TEST_F(CommandsTest, ACommandWithNothingSelectedBeeps) {
  WriteLog("send.log", {{.number = 1, .name = "one", .image = "S0000001.1"}});
  OpenPage(kFCLogViewSent);
  // The handlers are called directly, so the result does not depend on whether a button is enabled
  // or shown.
  page_->OnViewFax();
  page_->OnDeleteFax();
  page_->OnBlockFax();
  int beeps = 0;
  // The comparison adds 1 for each beep in the launch log: three commands with no selection, three
  // beeps and no box.
  for (const lumaro::LaunchRecord& r : lumaro::LaunchLog()) beeps += r.call == "MessageBeep";
  EXPECT_EQ(beeps, 3);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace faxjournal::test
