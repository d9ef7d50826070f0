// The document sheet's road, as a person takes it: the sheet of the
// simulated printer opened through DocumentPropertiesW, the custom size
// picked and 8.5 x 14 inches typed, OK; then a page printed with the
// devmode the sheet handed back, to "C:\DEMO\SHEET.PRN", decoded to
// "SHEET_PAGE.PNG": a legal-length sheet. With LUMARO_SHEET_IMAGES set, the
// windows and the page are written there.
#include "printing/ui/alertmon/tests/fake_alertbox.h"
#include "printing/ui/drvsheet/tests/printed_page.h"
#include "printing/ui/drvsheet/tests/sheet_fixture.h"

namespace drvsheet_test {
namespace {

constexpr int kPaperSize = 436, kLength = 1019;

class SheetDemoTest : public SheetTest {};

TEST_F(SheetDemoTest, DocumentSheet) {
  ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));
  HANDLE printer = AddPrinter(kDriver, u"FILE:");
  acts_["Custom Paper Size"] = [&](HWND dialog) {
    TypeInto(dialog, kLength, "14");
    Snap(dialog, "CUSTOM_PAPER.PNG");
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  };
  acts_[kSheetCaption] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    Pick(page, kPaperSize, "c");
    Snap(sheet, "SHEET_CUSTOM_22.PNG");
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  NTDEVMODE out{};
  ASSERT_EQ(OpenSheet(printer, kDriver, &out.dmPublic), 1);
  EXPECT_EQ(Decode(&out)["customLength"], "4200");
  std::filesystem::create_directories(root_.HostPath("C:\\DEMO"));
  PrintedPage page;
  ASSERT_TRUE(PrintFramePage(root_, kDriver, &out.dmPublic, "C:\\DEMO\\SHEET", &page));
  EXPECT_EQ(page.physicalWidth, 2550);
  EXPECT_EQ(page.physicalHeight, 4200) << "a legal-length page";
  const std::string png = root_.HostPath("C:\\DEMO\\SHEET_PAGE.PNG");
  EXPECT_EQ(std::system(("identify '" + png + "' > /dev/null").c_str()), 0);
  std::filesystem::copy_file(png, ImagePath("SHEET_PAGE.PNG"), std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace drvsheet_test
