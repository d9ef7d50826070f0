// The supply page: one gauge picture per pen for the nine gauge levels, none
// for any other level, and the plain view for a printer whose status cannot
// be read; pictures told apart by their marker colours in the rendered page.
#include "printing/toolbox/carepanel/pages/supply_page.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/toolbox_messages.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"

namespace carepanel_test {
namespace {

TEST_F(ToolboxWindowTest, EachPenShowsThePictureOfItsLevel) {
  Printer(u"QX Desk", u"LPT1:");
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  ClickTab(1);
  ASSERT_EQ(Sheet().GetActiveIndex(), 1) << "the ink page, by a click on its tab";
  HWND page = Page();
  carepanel::PrinterEntry* printer = carepanel::Toolbox().printers->Current();
  // Black, cyan, magenta, yellow; the gauges' first pictures are 1118, 1100, 1127, 1109.
  struct Case {
    const char* what;
    std::uint8_t levels[4];
    int pictures[4];  // -1: nothing drawn
  } cases[] = {
      {"levels 0, 13, 38 and 100", {0, 13, 38, 100}, {1118, 1101, 1130, 1117}},
      {"12 is no gauge level", {12, 100, 100, 100}, {-1, 1108, 1135, 1117}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int pen = 0; pen < 4; ++pen) printer->Record().deviceState.inkLevel[pen] = c.levels[pen];
    SendMessage(page, carepanel::kMsgInkChanged, 0, 0);
    const std::string png = Png(Window(), std::string("supply_") + std::to_string(c.levels[0]));
    for (int pen = 0; pen < 4; ++pen) {
      if (c.pictures[pen] > 0) {
        EXPECT_EQ(MarkerPixels(png, c.pictures[pen]), 24) << "pen " << pen;
      } else {
        for (int n = 0; n < 9; ++n) EXPECT_EQ(MarkerPixels(png, 1118 + n), 0) << "pen " << pen << " picture " << n;
      }
    }
  }
}

TEST_F(ToolboxWindowTest, APooledPrinterShowsThePlainView) {
  Printer(u"QX Pool", u"LPT1:,LPT2:");
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  ClickTab(1);
  HWND page = Page();
  for (int id : {1002, 1001, 1003, 1004, 1521, 1006}) EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, id))) << id;
  for (int id : {1005, 1008, 1016}) EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, id))) << id;
  Png(Window(), "supply_pooled");
}

}  // namespace
}  // namespace carepanel_test
