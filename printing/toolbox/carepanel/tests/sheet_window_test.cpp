// The sheet window's own behaviour: the About box of the system menu, the
// minimised window's icon, the position kept across runs, and requests
// that would free what a running start action uses.
#include <fstream>
#include <sstream>

#include "platform/kernel/clock.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/product_settings.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"

namespace carepanel_test {
namespace {

constexpr int kProductPicture = 143, kAppIcon = 208, kAlertIcon = 209;

class SheetWindowTest : public ToolboxWindowTest {
 protected:
  // The model-37 description with record 27 replaced by `hex` (none: no record 27).
  void PrinterWithVersion(const std::string& hex) {
    std::ifstream in(INK_QXT_PATH);
    std::stringstream text;
    text << in.rdbuf();
    std::string description = text.str();
    const std::string version = "[version]\ntext = 6.2.0.37\n";
    description.erase(description.find(version), version.size());
    if (!hex.empty()) description += "\n[record 27]\nhex = " + hex + "\n";
    const std::string path = root_.path() + "/version.qxt";
    std::ofstream(path) << description;
    ASSERT_EQ(std::system((std::string(QXCBUILD) + " " + path + " " + root_.HostPath("C:\\VERSION.QXC") +
                           " >/dev/null").c_str()),
              0);
  }
  // Opens the About box from the system menu: its version text and PNG.
  std::string About(std::string* png) {
    std::string version;
    lumaro::dialog::SetModalResponder(
        [&](HWND dialog) {
          char text[300] = {};
          GetDlgItemText(dialog, 831, text, sizeof text);
          version = text;
          *png = Png(dialog, "about");
          lumaro::dialog::ClickDlgItem(dialog, IDOK);
        },
        60000);
    SendMessage(Window(), WM_SYSCOMMAND, 1302, 0);
    return version;
  }
};

TEST_F(SheetWindowTest, TheAboutBoxShowsTheVersionRecordWithinItsBytes) {
  struct Case {
    const char* what;
    std::string hex;
    std::string version;
  } cases[] = {
      {"a terminated version", "362E322E3000", "6.2.0"},
      // Record 27 fills its 128 bytes: the text ends there, not at the next record's bytes.
      {"128 bytes without terminator", std::string(256, '5'), std::string(128, 'U')},
      {"no record 27", "", "6.0.0."},
  };
  Printer(u"QX Desk", u"LPT1:", "~C:\\VERSION.QXC");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrinterWithVersion(c.hex);
    ASSERT_TRUE(Start(u"-n37 -s201 -v"));
    std::string png;
    EXPECT_EQ(About(&png), c.version);
    TearDown();
  }
}

TEST_F(SheetWindowTest, TheProductPictureShowsOnlyForAReadablePrinter) {
  struct Case {
    const char* what;
    std::u16string port;
    bool picture;
  } cases[] = {
      {"a bidirectional port", u"LPT1:", true},
      {"a pooled printer", u"LPT1:,LPT2:", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Printer(u"QX Desk", c.port);
    ASSERT_TRUE(Start(u"-n37 -s201 -v"));
    std::string png;
    About(&png);
    EXPECT_EQ(MarkerPixels(png, kProductPicture) > 0, c.picture);
    TearDown();
    HANDLE printer = nullptr;
    if (OpenPrinterW(const_cast<LPWSTR>(u"QX Desk"), &printer, nullptr)) {
      DeletePrinter(printer);
      ClosePrinter(printer);
    }
  }
}

TEST_F(SheetWindowTest, AMinimisedToolboxShowsTheAlertIconForAlertBits) {
  Printer(u"QX Desk", u"LPT1:");
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  carepanel::PrinterEntry* printer = carepanel::Toolbox().printers->Current();
  ShowWindow(Window(), SW_MINIMIZE);
  Pump();
  EXPECT_EQ(carepanel::Toolbox().settings.startedMinimized, carepanel::kShownMinimized) << "WM_SIZE said so";
  printer->Record().deviceState.alertCode = 0x80000000;  // bit 31 only
  std::string png = Png(Window(), "minimised_plain");
  EXPECT_GT(MarkerPixels(png, kAppIcon), 0);
  printer->Record().deviceState.alertCode = 0x00000400;
  png = Png(Window(), "minimised_alert");
  EXPECT_GT(MarkerPixels(png, kAlertIcon), 0);
  EXPECT_EQ(MarkerPixels(png, kAppIcon), 0);
}

TEST_F(SheetWindowTest, ThePositionIsKeptAndAWindowOffTheScreenComesBackAt100) {
  Printer(u"QX Desk", u"LPT1:");
  struct Case {
    const char* what;
    int x, y;
    std::int16_t storedX, storedY;
  } cases[] = {
      {"on the screen", 40, 60, 40, 60},
      {"left of the screen, partly shown", -30, 10, -30, 10},
      {"beyond the screen's right edge", 2000, 10, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Start(u"-n37 -s201 -v"));
    SetWindowPos(Window(), HWND(), c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PostMessage(Window(), 1036, 0, 0);
    Pump();
    EXPECT_EQ(static_cast<std::int16_t>(carepanel::RetrieveOrStoreProductWord(u"x", 1)), c.storedX);
    EXPECT_EQ(static_cast<std::int16_t>(carepanel::RetrieveOrStoreProductWord(u"y", 1)), c.storedY);
    TearDown();
    ASSERT_TRUE(Start(u"-n37 -s201 -v"));
    RECT r{};
    GetWindowRect(Window(), &r);
    EXPECT_EQ(r.left, c.storedX) << "read back signed";
    TearDown();
  }
}

TEST_F(SheetWindowTest, CloseAndRecreationWaitForARunningStartAction) {
  Printer(u"QX Desk", u"LPT1:");
  ASSERT_TRUE(lumaro::SetRootClockScale(1000));
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  Pump();
  HWND window = Window();
  carepanel::PrinterEntry* entry = carepanel::Toolbox().printers->Current();
  entry->Record().deviceState.alertCode = 0;
  bool ran = false;
  carepanel::SetStartActionRunner([&](std::int32_t, carepanel::PrinterStatusRecord& record) {
    // KillAll and a communication report for this printer arrive while the
    // procedure's timed pump (12 s) runs.
    PostMessage(window, 1036, 0, 0);
    PostMessage(window, 1049, 0, reinterpret_cast<LPARAM>(entry));
    const std::uint64_t end = lumaro::RootClockMilliseconds() + 12000;
    while (lumaro::RootClockMilliseconds() < end) {
      MSG msg;
      while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      Sleep(1);
    }
    record.serviceState = carepanel::kServiceIdle;  // still its record: nothing was freed
    EXPECT_TRUE(IsWindow(window)) << "the window waits for the action";
    ran = true;
    return carepanel::ActionResult::kDone;
  });
  SendMessage(window, 1040, 51, 0);
  carepanel::SetStartActionRunner(nullptr);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(IsWindow(window)) << "closed once the action returned";
}

}  // namespace
}  // namespace carepanel_test
