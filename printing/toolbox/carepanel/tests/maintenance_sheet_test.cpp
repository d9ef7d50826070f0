// The maintenance procedures as the toolbox's sheet runs them from a start
// page: the printer's virtual printer has a scripted encapsulator, and a
// close that arrives while the cleaning pumps ends it at its next step.
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/tests/scripted_encapsulator.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"

namespace carepanel_test {
namespace {

class MaintenanceSheetTest : public ToolboxWindowTest {
 protected:
  void TearDown() override {
    ToolboxWindowTest::TearDown();
    if (printer_.vp != nullptr) printer_.vp->DecrementReferenceCount();
  }
  LinkedPrinter printer_;
};

TEST_F(MaintenanceSheetTest, AKillAllDuringTheLongPumpEndsTheCleaningAndClosesTheWindow) {
  Printer(u"QX Desk", u"LPT1:");
  printer_ = MakePrinter(u"QX Desk", u"LPT1:");
  ASSERT_NE(printer_.encapsulator, nullptr);
  printer_.vp->IncrementReferenceCount();
  printer_.encapsulator->engineReady = 1;
  ASSERT_TRUE(lumaro::SetRootClockScale(50));
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  Pump();
  HWND window = Window();
  carepanel::Toolbox().printers->Current()->Record().deviceState.alertCode = 0;
  std::vector<std::string> dialogs;
  lumaro::dialog::SetModalResponder(
      [&](HWND dialog) {
        char text[128] = {};
        GetDlgItemText(dialog, 100, text, sizeof text);
        dialogs.push_back(text);
        for (int id : {1401, 1400, 1402})
          if (GetDlgItem(dialog, id) != nullptr) {
            lumaro::dialog::ClickDlgItem(dialog, id);
            return;
          }
        lumaro::dialog::ClickDlgItem(dialog, 1433);
      },
      30000);
  // "KillAll" posts the close while the third level's 12 s pump runs.
  printer_.encapsulator->duringControl = [&](std::int32_t code) {
    if (code == 102) PostMessage(window, 1036, 0, 0);
  };
  printer_.encapsulator->requests.clear();
  SendMessage(window, 1040, 51, 0);
  EXPECT_EQ(printer_.encapsulator->requests,
            (std::vector<std::string>{"109", "110", "111", "109", "101", "111", "109", "102", "111"}));
  EXPECT_EQ(dialogs.size(), 3u) << "the closing dialog is not shown once the toolbox closes";
  EXPECT_TRUE(IsWindow(window)) << "the close waits for the start action's end";
  for (int i = 0; i < 600 && IsWindow(window); ++i) Pump(20);
  EXPECT_FALSE(IsWindow(window)) << "then the window closes";
}

}  // namespace
}  // namespace carepanel_test
