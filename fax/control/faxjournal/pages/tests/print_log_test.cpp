// Print Log on the suite's own printer: the rows of each view reach the
// report library in the report's layout, the selection as print range,
// Cancel in "Printing Log", and the printed page decoded from the port file.
#include <filesystem>
#include <fstream>
#include <set>

#include "fax/control/faxjournal/pages/fax_log_page_ids.h"
#include "fax/control/faxjournal/pages/tests/pages_fixture.h"
#include "fax/reportjob/text_log.h"
#include "platform/dialog/print_dialog.h"
#include "printing/testsupport/device_install.h"
#include "printing/testsupport/port_pages.h"
#include "printing/testsupport/raster_page_png.h"

namespace faxjournal::test {
namespace {

constexpr const char* kPortFile = "C:\\FAXLOG.PRN";

// The texts the report library drew, in order.
std::vector<std::string>& Drawn() {
  static std::vector<std::string> texts;
  return texts;
}
// Called with each text; the test's own step (a Cancel press) when set.
std::function<void(const std::string&)>& OnText() {
  static std::function<void(const std::string&)> step;
  return step;
}
void RecordText(const reportjob::DrawnText& text) {
  Drawn().push_back(text.text);
  if (OnText()) OnText()(text.text);
}

class PrintLogTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    ASSERT_TRUE(testsupport::InstallGraphicsDriverPrinter(u"Lumaro 5300", u"C:\\FAXLOG.PRN", SIM_QXC_PATH,
                                                          "C:\\SIM.QXC"));
    Drawn().clear();
    OnText() = nullptr;
    reportjob::SetTextLogHook(RecordText);
  }
  void TearDown() override {
    reportjob::SetTextLogHook(nullptr);
    OnText() = nullptr;
    lumaro::dialog::SetPrintDialogResponder(nullptr);
    PagesTest::TearDown();
  }
  // The print dialog answered with the Lumaro printer and `range`.
  void ChoosePrinter(DWORD range) {
    lumaro::dialog::SetPrintDialogResponder([this, range](const lumaro::dialog::PrintDialogQuestion& q) {
      asked_flags_ = q.flags;
      lumaro::dialog::PrintDialogChoice choice;
      choice.printer = "Lumaro 5300";
      choice.range = range;
      return std::optional<lumaro::dialog::PrintDialogChoice>(choice);
    });
  }
  std::string Port() const {
    std::ifstream in(Host(kPortFile), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  bool DrawnText(const std::string& text) const {
    return std::find(Drawn().begin(), Drawn().end(), text) != Drawn().end();
  }
  DWORD asked_flags_ = 0;
};

std::vector<Record> SentLog() {
  return {{.number = 1, .status = 2, .time = 978310000, .seconds = 75, .fax_number = "5550101", .name = "Bravo Bakery",
           .pages = 3},
          {.number = 2, .status = 10, .time = 978300000, .seconds = 3601, .fax_number = "5550300",
           .name = "Alpha Hardware", .pages = 12}};
}

TEST_F(PrintLogTest, EachViewsRowsReachTheReportInItsLayout) {
  WriteLog("send.log", SentLog());
  WriteLog("recv.log", {{.number = 4, .status = 2, .time = 978310000, .seconds = 61, .station = "HQ FAX", .pages = 2,
                         .colour = 1}});
  struct Case {
    const char* what;
    WORD view;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"sent", kFCLogViewSent,
       {"Sent Faxes", "Date", "Duration", "Name", "Fax Number", "Pages", "Status", "01/01/01 12:46 am", "1:15",
        "5550101", "3", "Completed", "Bravo Bakery", "60:01", "5550300", "12", "Error: Busy", "Alpha Hardware"}},
      {"received", kFCLogViewReceived,
       {"Received Faxes", "Date", "Duration", "Station ID", "01/01/01 12:46 am", "1:01", "HQ FAX", "2",
        "Completed (color)"}},
  };
  for (const Case& c : cases) {
    Drawn().clear();
    OpenPage(c.view);
    ChoosePrinter(PD_ALLPAGES);
    Press(kPrintLogButton);
    for (const std::string& text : c.texts) EXPECT_TRUE(DrawnText(text)) << c.what << ": " << text;
    EXPECT_EQ(asked_flags_ & (PD_RETURNDC | PD_NOPAGENUMS | PD_USEDEVMODECOPIES),
              PD_RETURNDC | PD_NOPAGENUMS | PD_USEDEVMODECOPIES)
        << c.what;
    EXPECT_EQ(asked_flags_ & PD_NOSELECTION, 0u) << c.what << ": the selection may be chosen";
    EXPECT_TRUE(IsWindowEnabled(page_->m_hWnd)) << c.what;
    sheet_->DestroyWindow();
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(PrintLogTest, TheSelectionAsRangeWithNothingSelectedPrintsTheTitleBlockOnly) {
  WriteLog("send.log", SentLog());
  OpenPage(kFCLogViewSent);
  ChoosePrinter(PD_SELECTION);
  Press(kPrintLogButton);
  EXPECT_TRUE(DrawnText("Sent Faxes"));
  EXPECT_FALSE(DrawnText("Duration")) << "no list block";
  EXPECT_FALSE(DrawnText("Bravo Bakery"));
  // One selected row prints that row alone.
  Drawn().clear();
  Select({1});
  Press(kPrintLogButton);
  EXPECT_TRUE(DrawnText("Bravo Bakery"));
  EXPECT_FALSE(DrawnText("Alpha Hardware"));
}

TEST_F(PrintLogTest, CancelInPrintingLogStopsAtTheNextLineAndAbortsTheDocument) {
  std::vector<Record> many;
  for (LONG n = 1; n <= 150; ++n)
    many.push_back({.number = n, .time = 978300000 + static_cast<DWORD>(n), .fax_number = "555" + std::to_string(1000 + n),
                    .name = "Row " + std::to_string(n)});
  WriteLog("send.log", many);
  OpenPage(kFCLogViewSent);
  ChoosePrinter(PD_ALLPAGES);
  // A person presses Cancel in the box once the second page is drawn.
  bool pressed = false;
  std::string box_headline;
  int rows_at_press = 0;
  OnText() = [&](const std::string& text) {
    if (pressed || text != "Page 2") return;
    pressed = true;
    for (const std::string& drawn : Drawn()) rows_at_press += drawn.rfind("Row ", 0) == 0;
    HWND box = page_->PrintStatusBox();
    char headline[64] = "";
    GetDlgItemText(box, 1501, headline, sizeof headline);
    box_headline = headline;
    lumaro::dialog::ClickDlgItem(box, 1506);
  };
  Press(kPrintLogButton);
  ASSERT_TRUE(pressed) << "the report reached a second page";
  EXPECT_EQ(box_headline, "Printing Log");
  int rows = 0;
  for (const std::string& text : Drawn()) rows += text.rfind("Row ", 0) == 0;
  EXPECT_GT(rows_at_press, 0);
  EXPECT_LE(rows, rows_at_press + 1) << "printing stops at the next line";
  // The first page had gone to the printer when the second began; nothing
  // after it reaches the paper.
  std::vector<testsupport::pcl::PortPage> pages;
  std::string error;
  ASSERT_TRUE(testsupport::pcl::ReadPortPages(Port(), &pages, &error)) << error;
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_TRUE(IsWindowEnabled(page_->m_hWnd));
}

TEST_F(PrintLogTest, ThePrintedSentLogDecodedFromThePortFile) {
  WriteLog("send.log", SentLog());
  OpenPage(kFCLogViewSent);
  ChoosePrinter(PD_ALLPAGES);
  Press(kPrintLogButton);
  const std::string port = Port();
  std::vector<testsupport::pcl::PortPage> pages;
  std::string error;
  ASSERT_TRUE(testsupport::pcl::ReadPortPages(port, &pages, &error)) << error;
  ASSERT_EQ(pages.size(), 1u);
  const std::string png = "C:\\FAXLOG-PRINT.PNG";
  ASSERT_NE(testsupport::pcl::DecodeRasterPage(root_, port, 0, pages[0].width, png), std::string::npos);
  std::filesystem::copy_file(Host(png), ::testing::TempDir() + "/faxlog_print.png",
                             std::filesystem::copy_options::overwrite_existing);
  // Ink in the title's band near the top and in the rows' band below it,
  // none at the foot of the page.
  auto ink_between = [&](std::size_t top, std::size_t bottom) {
    int dots = 0;
    for (std::size_t y = top; y < bottom && y < pages[0].rows.size(); ++y)
      for (int x = 0; x < pages[0].width; ++x) dots += pages[0].Inked(x, static_cast<int>(y));
    return dots;
  };
  std::size_t height = pages[0].rows.size();
  EXPECT_GT(ink_between(0, height / 4), 500);
  EXPECT_EQ(ink_between(height * 9 / 10, height), 0);
  // The logo (bitmap 5702) at the top left, left of the title.
  int logo = 0;
  for (int y = 0; y < 95 && y < static_cast<int>(height); ++y)
    for (int x = 0; x < 120 && x < pages[0].width; ++x) logo += pages[0].Inked(x, y);
  EXPECT_GT(logo, 100) << "the logo left of the title";
}

}  // namespace
}  // namespace faxjournal::test
