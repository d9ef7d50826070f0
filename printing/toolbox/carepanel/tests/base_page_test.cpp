// The base page's messages and controls: the duplex prompt through the real
// drvsheet (1043, answered as the result, nothing written through lParam),
// errors and warnings through the status monitor, the printer selector, the
// USB printer's hidden buttons and the shared button-face brush.
#include "printing/toolbox/carepanel/drawing/button_face_brush.h"
#include "printing/toolbox/carepanel/pages/base_page.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"

namespace carepanel_test {
namespace {

// Drives a started toolbox by sending its current page the messages that the sheet, a control or
// another program would send, and judges the outcome by return values, recorded boxes, the current
// printer and the state of controls. Each test defines its printers first, then starts the toolbox
// with a command line, then sends messages. The alert helper searches both the recorded message
// boxes and the calls to the fake alert box, so a code counts as shown whichever of the two
// displayed it.
bool AlertShown(const std::string& hexCode) {
  for (const auto& [caption, text] : lumaro::MessageBoxRecord())
    if (text.find(hexCode) != std::string::npos) return true;
  for (const auto& call : alertmon_test::FakeAlertboxCalls())
    if (call.text.find(hexCode) != std::string::npos) return true;
  return false;
}

class BasePageTest : public ToolboxWindowTest {
 protected:
  carepanel::PrinterEntry* Current() { return carepanel::Toolbox().printers->Current(); }
  // Picks a printer as a user would, by the port text in the selector. A failed ASSERT leaves only
  // this helper, so the calling test still runs on to its own checks.
  void Choose(const char* port) {
    HWND selector = GetDlgItem(Page(), carepanel::kCtlSelector);
    // A start index of -1 searches the whole list, and only a complete match counts, so "LPT1:"
    // needs its colon.
    const LRESULT at = SendMessage(selector, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(port));
    ASSERT_NE(at, CB_ERR) << port;
    SendMessage(selector, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so without this message the page would
    // not hear of the choice.
    SendMessage(Page(), WM_COMMAND, static_cast<WPARAM>(MAKELONG(carepanel::kCtlSelector, CBN_SELCHANGE)),
                static_cast<LPARAM>(selector.Value()));
    Pump();
  }
};

TEST_F(BasePageTest, TheDuplexPromptsAnswerIsTheResult) {
  Printer(u"QX Desk", u"LPT1:");
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  int shown = 0;
  int button = 955;  // Continue; 919 cancels printing
  // The responder holds `button` by reference, so assigning 919 below changes the next answer
  // without a new responder.
  lumaro::dialog::SetModalResponder(
      [&](HWND dialog) {
        ++shown;
        lumaro::dialog::ClickDlgItem(dialog, button);
      },
      60000);
  // lParam is another process's address: never written through.
  EXPECT_EQ(SendMessage(Page(), 1043, 0x0008, static_cast<LPARAM>(0x7FFF0010)), 1) << "continue";
  button = 919;
  EXPECT_EQ(SendMessage(Page(), 1043, 0x0008, static_cast<LPARAM>(0x7FFF0010)), 2) << "cancel";
  EXPECT_EQ(shown, 2) << "drvsheet's prompt was shown each time";
  EXPECT_EQ(SendMessage(Page(), 1043, 0x0040, 0), 2) << "refused flags: drvsheet's answer 2";
}

TEST_F(BasePageTest, ErrorsAndWarningsReachTheStatusMonitor) {
  Printer(u"QX Desk", u"LPT1:");
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  // Message 1054 is sent with both parameters 0, so this code can reach the monitor only from the
  // record. The 1061 step uses another code, which the first alert cannot satisfy.
  Current()->Record().deviceState.alertCode = 0x2F100012;
  SendMessage(Page(), 1054, 0, 0);
  EXPECT_TRUE(AlertShown("2F100012")) << "1054 raises the record's alert code";
  SendMessage(Page(), 1061, 0, static_cast<LPARAM>(0x2F100013));
  EXPECT_TRUE(AlertShown("2F100013")) << "1061 raises lParam's code";
}

TEST_F(BasePageTest, TheSelectorChangesPrinterOnlyForAnotherPortWhenIdle) {
  Printer(u"QX Desk", u"LPT1:");
  Printer(u"QX Hall", u"LPT2:");
  ASSERT_TRUE(lumaro::SetRootClockScale(100));  // the change's 2 s pause
  ASSERT_TRUE(Start(u"-n37 -s201 -v -p\"LPT1\""));
  ASSERT_EQ(Current()->FriendlyName(), u"QX Desk");
  Choose("LPT1:");
  EXPECT_EQ(Current()->FriendlyName(), u"QX Desk") << "its own port sends nothing";
  Current()->Record().serviceState = 4;
  Choose("LPT2:");
  EXPECT_EQ(Current()->FriendlyName(), u"QX Desk") << "a cable test runs: the choice does nothing";
  // Back to idle, the same choice now works, so the service state alone had held it back.
  Current()->Record().serviceState = 0;
  Choose("LPT2:");
  EXPECT_EQ(Current()->FriendlyName(), u"QX Hall");
  Png(Window(), "selector_lpt2");
}

TEST_F(BasePageTest, AUsbPrinterHidesTwoButtons) {
  Printer(u"QX Usb", u"usb001");
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(Page(), carepanel::kCtlUsbHidden1)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(Page(), carepanel::kCtlUsbHidden2)));
  Png(Window(), "status_usb");
}

TEST_F(BasePageTest, TheButtonFaceBrushOutlivesEachPage) {
  Printer(u"QX Desk", u"LPT1:");
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  ClickTab(1);  // both base pages are made now
  HWND supply = Page();
  ClickTab(0);
  const HBRUSH brush = carepanel::ButtonFaceBrush();
  // Destroying one page must leave the shared brush alive. GetObject returns 0 for a deleted
  // handle, which is how the next check would notice.
  DestroyWindow(supply);
  LOGBRUSH face{};
  ASSERT_NE(GetObject(brush, sizeof face, &face), 0) << "the other page and the dialogs still paint with it";
  EXPECT_EQ(face.lbColor, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(carepanel::ButtonFaceBrush(), brush) << "one brush a process";
}

}  // namespace
}  // namespace carepanel_test
