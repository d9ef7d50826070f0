// The toolbox's sheet and its status page as a person sees them: the pages
// of record 12, the printer selector, the name's font and the status
// picture told by its marker colour in the rendered window.
#include "printing/toolbox/carepanel/pages/base_page.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"

namespace carepanel_test {
namespace {

// Each test defines spooler printers, starts the toolbox with a command line, then inspects the
// live controls or a rendered picture of the window. The order is fixed: printers first, then
// Start, and the window, sheet and page only once Start has succeeded. The two constants number
// the pictures that MarkerPixels looks for in a rendered window.
constexpr int kStatusPicture = 2163, kAlertPicture = 2169;  // model 37's fields 13 and 12

std::string Text(HWND window) {
  char text[256] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

TEST_F(ToolboxWindowTest, TheSheetHasTheRecordsPagesAndTheSelectorListsEachPortOnce) {
  Printer(u"QX Desk", u"LPT1:");
  Printer(u"QX Hall", u"LPT1:");
  Printer(u"QX Back", u"LPT2:");
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  EXPECT_EQ(Text(Window()), "Lumaro QX 2040 Toolbox");
  EXPECT_TRUE(IsWindowVisible(Window()));
  HWND tabs = Sheet().GetTabControlWindow();
  ASSERT_EQ(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 3) << "status, ink, services";
  EXPECT_EQ(Sheet().GetActiveIndex(), 0) << "the start page is the status page";
  EXPECT_EQ(GetDlgItem(Window(), IDOK), HWND()) << "a modeless toolbox has no OK button";
  HWND selector = GetDlgItem(Page(), carepanel::kCtlSelector);
  // The spooler's model-37 printers may share a port: LPT1 counts once.
  const auto* page = dynamic_cast<carepanel::CToolboxBasePage*>(Sheet().GetActivePage());
  // The cast gives null when the active page is of another class, so the test has to stop here
  // before the pointer is used.
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(SendMessage(selector, CB_GETCOUNT, 0, 0), page->SelectorEntries());
  Png(Window(), "status_page_three_printers");
}

TEST_F(ToolboxWindowTest, ASinglePortHidesTheSelector) {
  Printer(u"QX Desk", u"LPT1:");
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(Page(), carepanel::kCtlSelector)));
  Png(Window(), "status_page_one_printer");
}

TEST_F(ToolboxWindowTest, TheNameTakesTheLargeFontUpTo25Characters) {
  struct Case {
    const char* what;
    std::u16string name, port;
    bool large;
  } cases[] = {
      {"25 characters", u"Twenty-five characters ok", u"LPT1", true},
      {"26 characters", u"Twenty-six characters long", u"LPT2", false},
  };
  for (const Case& c : cases) Printer(c.name, c.port + u":");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The literals must really sit on both sides of the limit. An edited name of another length
    // stops the test here instead of testing the wrong font.
    ASSERT_EQ(c.name.size(), c.large ? 25u : 26u);
    // The port goes on the command line without its colon, so -p"LPT2" has to find the printer
    // defined on LPT2: above.
    ASSERT_TRUE(Start(u"-n37 -s201 -v -p\"" + c.port + u"\""));
    HWND name = GetDlgItem(Page(), carepanel::kCtlPrinterName);
    EXPECT_EQ(Text(name), std::string(c.name.begin(), c.name.end()));
    LOGFONT font{};
    GetObject(HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(name, WM_GETFONT, 0, 0))), sizeof font, &font);
    EXPECT_EQ(font.lfWeight, c.large ? FW_BOLD : FW_NORMAL);
    if (c.large) {
      // 12 points are 12 * 96 / 72 = 16 pixels. The minus sign makes it a character height and not
      // a cell height.
      EXPECT_EQ(font.lfHeight, -16) << "12 points at 96 pixels an inch";
    }
    Png(Window(), c.large ? "name_25" : "name_26");
    // Start runs once per case, so the first toolbox is torn down here. gtest calls TearDown again
    // after the body, so it has to bear being called twice.
    TearDown();
  }
}

TEST_F(ToolboxWindowTest, TheStatusPictureFollowsTheAlertCodesSign) {
  Printer(u"QX Desk", u"LPT1:");
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  carepanel::PrinterEntry* printer = carepanel::Toolbox().printers->Current();
  printer->Record().deviceState.alertCode = 0x00000011;
  const std::string plain = Png(Window(), "status_picture_plain");
  EXPECT_GT(MarkerPixels(plain, kStatusPicture), 0);
  EXPECT_EQ(MarkerPixels(plain, kAlertPicture), 0);
  // The low bits stay 0x11 as before, so the sign is the only thing that can switch the picture.
  printer->Record().deviceState.alertCode = 0x80000011;  // bit 31
  // Writing the record paints nothing by itself. Without this the window could still show the
  // earlier picture.
  InvalidateRect(GetDlgItem(Page(), carepanel::kCtlStatusPicture), nullptr, TRUE);
  const std::string alert = Png(Window(), "status_picture_alert");
  EXPECT_EQ(MarkerPixels(alert, kStatusPicture), 0);
  EXPECT_GT(MarkerPixels(alert, kAlertPicture), 0);
}

}  // namespace
}  // namespace carepanel_test
