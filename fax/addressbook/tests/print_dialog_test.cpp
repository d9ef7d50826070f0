// The phone book reports' print dialog on the engine's test printer: the
// caption for each report, the range choices the flags hide or disable, and
// OK handing back the chosen printer's DC, devmode and names.
#include <string>

#include "fax/addressbook/pb_print_dialog.h"
#include "fax/addressbook/tests/recorded_messages.h"
#include "platform/ddi/tests/print_fixture.h"
#include "platform/dialog/common_dialogs.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace dialcard::test {
namespace {

// Runs CPBPrintDialog modally on the fixture's printers, with a scripted responder in the place of
// a person. Each test installs its responder before DoModal; the responder is handed the dialog
// window, reads or sets controls, then clicks IDOK or IDCANCEL so that DoModal can return. What it
// saw comes back through locals captured by reference, which are checked after DoModal has
// returned. TearDown clears the responder because those captures point into the stack of a test
// that has ended.
class PBPrintDialogTest : public lumaro::test::PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    InitQxlMfcDll(GetModuleHandle(nullptr));
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    PrinterTest::TearDown();
  }
  static std::string Text(HWND hwnd) {
    char text[128] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
  }
};

TEST_F(PBPrintDialogTest, TheCaptionNamesTheReport) {
  struct Case {
    UINT command;
    const char* caption;
  };
  // The first four commands each expect their report's own caption; 35700 expects the bare
  // "Print".
  for (Case c : {Case{35770, "Print Detail List"}, Case{35769, "Print Summary List"},
                 Case{35768, "Print Speed Dial Quick Reference"}, Case{35771, "Print Speed Dial Summary"},
                 Case{35700, "Print"}}) {
    std::string shown;
    lumaro::dialog::SetModalResponder([&](HWND dialog) {
      shown = Text(dialog);
      lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
    });
    CPBPrintDialog dialog(c.command, FALSE, PD_ALLPAGES, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.command;
    EXPECT_EQ(shown, c.caption) << c.command;
  }
}

TEST_F(PBPrintDialogTest, FlagsHideThePageRangeAndDisableSelection) {
  struct Case {
    const char* what;
    DWORD flags;
    bool pages_shown, selection_enabled;
  };
  // 0x4010C is 0x40108 with the bit 4 added, so the last two cases differ only in whether
  // Selection is enabled.
  for (Case c : {Case{"no limits", PD_RETURNDC, true, true}, Case{"0x40108 hides the pages", 0x40108, false, true},
                 Case{"and 4 disables Selection", 0x4010C, false, false}}) {
    bool pages = false, selection = false;
    lumaro::dialog::SetModalResponder([&](HWND dialog) {
      // Read while the dialog is up, since IsWindowVisible also depends on the parent window being
      // visible. Both the radio button and the "from" edit must show for this to be true.
      pages = IsWindowVisible(GetDlgItem(dialog, kPrintRangePages)) && IsWindowVisible(GetDlgItem(dialog, kPrintFromEdit));
      selection = IsWindowEnabled(GetDlgItem(dialog, kPrintRangeSelection));
      lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
    });
    CPBPrintDialog dialog(35770, FALSE, c.flags, nullptr);
    dialog.DoModal();
    EXPECT_EQ(pages, c.pages_shown) << c.what;
    EXPECT_EQ(selection, c.selection_enabled) << c.what;
  }
}

TEST_F(PBPrintDialogTest, OkHandsBackTheChosenPrintersDcDevmodeAndNames) {
  // A second printer gives the combo a real choice, and its port LPT2: lets the later check for
  // LPT1: tell the two apart.
  AddPrinter(u"Broken Printer", kDriver, u"LPT2:");
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    SendDlgItemMessage(dialog, kPrintPrinterCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>("Test Printer"));
    lumaro::dialog::ClickDlgItem(dialog, kPrintRangeSelection);
    lumaro::dialog::WriteWindowImage(dialog, "PRINTDLG.PNG");
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  CPBPrintDialog dialog(35770, FALSE, PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS, nullptr);
  ASSERT_EQ(dialog.DoModal(), IDOK) << CommDlgExtendedError();
  EXPECT_TRUE(dialog.GetPrinterDC());
  EXPECT_STREQ(dialog.GetDeviceName(), "Test Printer");
  EXPECT_STREQ(dialog.GetPortName(), "LPT1:");
  EXPECT_FALSE(dialog.GetDriverName().IsEmpty());
  // Fatal on failure, because the next check reads through this pointer.
  ASSERT_TRUE(dialog.GetDevMode());
  EXPECT_STREQ(reinterpret_cast<const char*>(dialog.GetDevMode()->dmDeviceName), "Test Printer");
  EXPECT_TRUE(dialog.PrintSelection());
  // PD_RETURNDC leaves the DC to the caller, so the test deletes it.
  if (dialog.GetPrinterDC()) DeleteDC(dialog.GetPrinterDC());
}

TEST_F(PBPrintDialogTest, APrinterWhoseDriverCannotBeLoadedGivesNoDc) {
  // The printer can be registered and picked in the combo although its driver's DLL does not
  // exist; the failure comes when OK asks for a DC.
  AddDriver(u"Missing Driver", u"nosuchdrv.dll");
  AddPrinter(u"Broken Printer", u"Missing Driver", u"LPT2:");
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    SendDlgItemMessage(dialog, kPrintPrinterCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>("Broken Printer"));
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  CPBPrintDialog dialog(35769, FALSE, PD_RETURNDC, nullptr);
  // OK was clicked, yet IDCANCEL is expected: a caller sees a DC that could not be made as a
  // cancelled dialog.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(dialog.GetPrinterDC());
}

}  // namespace
}  // namespace dialcard::test
