// The receive notices as a person sees them: dialogs 5301 and 5302 under
// the product's name with a beep, the active fax dialog while they have the
// focus, closed by their OK; each written as PNG beside the test
// (NOTICE-5301.PNG, NOTICE-5302.PNG). The blocked-number prompt through its
// exported dialog procedure (BLOCKED-5300.PNG).
#include "fax/control/faxflow/control/fax_control.h"
#include "fax/control/faxflow/control/receive_notice.h"
#include "fax/control/faxflow/control/tests/log_device_fixture.h"
#include "fax/control/faxflow/machines/machine_dialogs.h"
#include "fax/control/faxflow/machines/tests/dialog_text.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/launch_log.h"

namespace faxflow::test {
namespace {

// Drives the receive notices and the blocked-number prompt as live windows, checking caption,
// texts, images and closing. The notice test starts with QXFCInit because it reads the open
// dialogs back from Fctl()->control; the prompt test creates its dialog directly and does without.
// Beeps counts MessageBeep calls in the launch log so far, so a caller compares two readings
// rather than one total.
std::size_t Beeps() {
  std::size_t n = 0;
  for (const auto& r : lumaro::LaunchLog()) n += r.call == "MessageBeep";
  return n;
}

class ReceiveNoticeTest : public LogDeviceTest {
 protected:
  // Runs after the prompt test too, which never called QXFCInit, and after an ASSERT that left a
  // test early. Control ends before the base fixture it was started on.
  void TearDown() override {
    QXFCTerm();
    LogDeviceTest::TearDown();
  }
};

TEST_F(ReceiveNoticeTest, EachNoticeTellsWhatToDoAndItsOkClosesIt) {
  ASSERT_EQ(QXFCInit({}, 0, 0), 0);
  struct Case {
    const char* what;
    ReceiveNotice which;
    // Index of the notice's window handle in control.notice.
    int slot;
    const char* text;
    const char* png;
  } cases[] = {
      {"not retrieved", ReceiveNotice::kNotRetrieved, 0,
       "The QX Lumaro has received one or more faxes to your PC which have not yet been retrieved by your fax "
       "software.  Please run your fax software to retrieve any new faxes.",
       "NOTICE-5301.PNG"},
      {"not viewed", ReceiveNotice::kNotViewed, 1,
       "The QX Lumaro has received one or more faxes to your PC which have not yet been viewed.  To view these "
       "faxes, open the fax log.",
       "NOTICE-5302.PNG"},
  };
  for (const Case& c : cases) {
    std::size_t beeps = Beeps();
    HWND notice = OpenReceiveNotice(c.which);
    ASSERT_TRUE(IsWindow(notice)) << c.what;
    EXPECT_TRUE(IsWindowVisible(notice)) << c.what;
    // Read before the second OpenReceiveNotice below, so exactly one opening is counted.
    EXPECT_EQ(Beeps(), beeps + 1) << c.what << ": it sounds the default beep";
    EXPECT_EQ(OpenReceiveNotice(c.which), notice) << c.what << ": one at a time";
    EXPECT_EQ(Fctl()->control.notice[c.slot], notice.Value()) << c.what;
    EXPECT_EQ(Caption(notice), "QX Lumaro") << c.what;
    EXPECT_EQ(ItemText(notice, 0xFFFF), c.text) << c.what;
    EXPECT_EQ(ItemText(notice, IDOK), "OK") << c.what;
    // Sent by hand, so the check does not depend on the desktop really giving the window the
    // focus.
    SendMessage(notice, WM_ACTIVATE, 1, 0);  // WA_ACTIVE
    EXPECT_EQ(Fctl()->control.active_dialog, notice.Value()) << c.what << ": the active fax dialog";
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(notice, c.png)) << c.what;
    lumaro::dialog::ClickDlgItem(notice, IDOK);
    // The wait also ends at its limit without the window closing; the check after it tells the two
    // apart.
    PumpUntil([&] { return !IsWindow(notice); }, 5000);
    EXPECT_FALSE(IsWindow(notice)) << c.what << ": OK closes it";
    // Both fields must be back at zero, as the next case runs on the same QXFCInit.
    EXPECT_EQ(Fctl()->control.notice[c.slot], 0u) << c.what;
    EXPECT_EQ(Fctl()->control.active_dialog, 0u) << c.what;
  }
}

TEST_F(ReceiveNoticeTest, TheBlockedNumberPromptRunsOnTheExportedProcedure) {
  // The dialog gets only a pointer to this array through its LPARAM; the array outlives the
  // dialog's use here.
  const char number[] = "5550100";
  HWND dialog = CreateDialogParam(MachinesResourceModule(), MAKEINTRESOURCE(kDlgBlockedNumber), nullptr,
                                  DlgProcAskRemoveBlacklist, reinterpret_cast<LPARAM>(number));
  ASSERT_TRUE(IsWindow(dialog));
  ShowWindow(dialog, SW_SHOW);
  EXPECT_EQ(Caption(dialog), "QX Lumaro");
  EXPECT_EQ(ItemText(dialog, kIdBlockedNumber), "5550100");
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(dialog, "BLOCKED-5300.PNG"));
  lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  PumpUntil([&] { return !IsWindow(dialog); }, 5000);
  EXPECT_FALSE(IsWindow(dialog)) << "Cancel closes it";
}

}  // namespace
}  // namespace faxflow::test
