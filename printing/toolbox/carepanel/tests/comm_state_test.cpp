// A printer whose status cannot be read (on a file port its traps cannot be
// switched on): its status server reports the communication failure to the
// sheet (1049), which re-creates the printer's entry once and does not
// monitor it again on its own, so the new server does not report the same
// failure over and over.
#include "platform/kernel/clock.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"

namespace carepanel_test {
namespace {

class CommStateTest : public ToolboxWindowTest {};

TEST_F(CommStateTest, AnUnreachablePrinterIsReportedOnce) {
  Printer(u"QX Desk", u"FILE:");
  // Each re-creation waits up to 7 s for the old virtual printer's end.
  ASSERT_TRUE(lumaro::SetRootClockScale(100));
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  HWND window = Window();
  int reports = 0;
  const std::uint64_t end = lumaro::RootClockMilliseconds() + 60000;
  while (lumaro::RootClockMilliseconds() < end && reports < 10) {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      if (msg.hwnd == window && msg.message == 1049) ++reports;
      DispatchMessage(&msg);
    }
    Sleep(10);
  }
  EXPECT_EQ(reports, 1) << "one report, one re-creation";
  EXPECT_TRUE(IsWindow(window));
  carepanel::PrinterEntry* current = carepanel::Toolbox().printers->Current();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->FriendlyName(), u"QX Desk") << "the re-created entry is current";
}

}  // namespace
}  // namespace carepanel_test
