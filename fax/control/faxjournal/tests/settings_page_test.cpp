// The Settings page against the simulated device: objects 35 and 63 shown
// by radio and explanation (none and a blank for values outside the
// tables, untouched by a failed read), a click written to the device, a
// refused write answered with the box and the radio unchecked, and the
// device asked to print its log.
#include "fax/control/faxjournal/resource_ids.h"
#include "fax/control/faxjournal/tests/log_fixture.h"

namespace faxjournal::test {
namespace {

// Checks the Settings page in both directions: values placed in the simulated device must appear
// as radios and explanations, and clicks must arrive at the device as writes. The fixture's
// helpers script the device, parse its record of writes and reopen the page so that it reads
// again. Refusals are produced with scripted faults, which stay in force until a "clear" command,
// so a test clears them once the step under test is done. Boxes are examined after RunProgram has
// returned.
constexpr DWORD kReceiveObject = 35;
constexpr DWORD kPageRequestObject = 62;
constexpr DWORD kReportObject = 63;
constexpr int kReportRadios[] = {kReportOff,       kReportSendError, kReportReceiveError,
                                 kReportAnyError, kReportAfterSend, kReportEveryFax};

class SettingsPageTest : public FaxLogTest {
 protected:
  void SetDevice(DWORD index, DWORD value) { Script("set " + devgate::test::Oid(index) + " " + std::to_string(value)); }
  // The value of the last write of the object, -1 for none; `result` gets
  // the device's refusal code (0 when it took it).
  long LastWrite(DWORD index, long* result = nullptr) {
    // Sets gives the recorded writes of one object as text lines, and the last line is the newest.
    // With no line the function returns before touching `result`, so a caller that starts it at -1
    // sees both checks fail when no write was made.
    std::vector<std::string> lines = Sets(index);
    if (lines.empty()) return -1;
    const std::string& line = lines.back();
    std::size_t at = line.find("value=");
    std::size_t code = line.find("result=");
    // The number starts 7 characters on, after "result=". A line without that field counts as
    // accepted and gives 0.
    if (result) *result = code == std::string::npos ? 0 : std::stol(line.substr(code + 7));
    // The value is parsed as hexadecimal, unlike the result code, which is decimal: "value=10"
    // would give 16.
    return at == std::string::npos ? -1 : std::stol(line.substr(at + 6), nullptr, 16);
  }
  // The radios of `ids` that are checked.
  static std::vector<int> Checked(HWND page, std::initializer_list<int> ids) {
    // The result keeps the order of `ids`, so it can be compared directly with an expected list;
    // an empty list means that none of them is checked.
    std::vector<int> out;
    for (int id : ids)
      if (IsDlgButtonChecked(page, id) == BST_CHECKED) out.push_back(id);
    return out;
  }
  // Shows the Settings page again, so that it reads the device again.
  static HWND ShowSettingsAgain(CFaxLogSheet& sheet) {
    // Going to the Blocked page first makes Settings inactive, so that showing it again is a real
    // activation with a new read. This needs a device that has the Blocked page.
    sheet.SetActivePage(sheet.BlockedIndex());
    sheet.SetActivePage(sheet.SettingsIndex());
    return ActivePage(sheet);
  }
};

TEST_F(SettingsPageTest, TheDevicesValuesPickTheRadiosAndTheirExplanations) {
  // A row pairs a report value with a receive value, so one showing of the page tests both
  // objects. An empty radio list with an empty text stands for a value the page has no choice for.
  struct Case {
    const char* what;
    DWORD report;
    std::vector<int> report_radio;
    const char* report_text;
    DWORD receive;
    std::vector<int> receive_radio;
    const char* receive_text;
  } cases[] = {
      {"off, to the printer", 1, {kReportOff}, "No report will print out.", 1, {kReceiveToPrinter},
       "Incoming faxes will be printed."},
      {"any error, to the PC", 2, {kReportAnyError}, "A report will print out after every fax with errors.", 4,
       {kReceiveToPC}, "Incoming faxes will be saved on your PC."},
      {"after a send", 3, {kReportAfterSend}, "A report will print out after every send.", 1, {kReceiveToPrinter},
       "Incoming faxes will be printed."},
      {"every fax", 5, {kReportEveryFax}, "A report will print out after every fax.", 4, {kReceiveToPC},
       "Incoming faxes will be saved on your PC."},
      {"send errors", 6, {kReportSendError}, "A report will print out after every fax sent with errors.", 1,
       {kReceiveToPrinter}, "Incoming faxes will be printed."},
      {"receive errors", 7, {kReportReceiveError},
       "A report will print out after every fax received with errors.", 4, {kReceiveToPC},
       "Incoming faxes will be saved on your PC."},
      {"values outside the tables", 4, {}, "", 2, {}, ""},
  };
  RunProgram([&](CFaxLogSheet& sheet) {
    ASSERT_EQ(sheet.GetActiveIndex(), sheet.SettingsIndex());
    // The order matters for the last row: the row before it leaves the receive-error and to-PC
    // radios checked, so finding none checked afterwards proves that the page cleared them.
    for (const Case& c : cases) {
      SetDevice(kReportObject, c.report);
      SetDevice(kReceiveObject, c.receive);
      HWND page = ShowSettingsAgain(sheet);
      EXPECT_EQ(Checked(page, {kReportOff, kReportSendError, kReportReceiveError, kReportAnyError, kReportAfterSend,
                               kReportEveryFax}),
                c.report_radio)
          << c.what;
      EXPECT_EQ(ItemText(page, kReportExplanation), c.report_text) << c.what;
      EXPECT_EQ(Checked(page, {kReceiveToPrinter, kReceiveToPC}), c.receive_radio) << c.what;
      EXPECT_EQ(ItemText(page, kReceiveExplanation), c.receive_text) << c.what;
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, kReceiveGroup))) << "the receive group stays hidden";
      // `c` refers to the array element itself, so comparing addresses picks out the first case,
      // and one picture is written.
      if (&c == &cases[0]) Picture(sheet.m_hWnd, "faxjournal_settings.png");
    }
  });
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SettingsPageTest, AFailedReadLeavesTheControlsAsTheyWere) {
  RunProgram([&](CFaxLogSheet& sheet) {
    // The page first takes up 3 and 4 from working reads, which gives the later checks a known
    // state to find unchanged.
    SetDevice(kReportObject, 3);
    SetDevice(kReceiveObject, 4);
    HWND page = ShowSettingsAgain(sheet);
    ASSERT_EQ(Checked(page, {kReportAfterSend}), std::vector<int>{kReportAfterSend});
    // The device's values change before the reads are made to fail. If a read still got through,
    // the radios would move to "off" and "to the printer" and the checks below would notice.
    SetDevice(kReportObject, 1);
    SetDevice(kReceiveObject, 1);
    for (DWORD index : {kReportObject, kReceiveObject}) Script("fault pml get " + devgate::test::Oid(index) + " -5 always");
    page = ShowSettingsAgain(sheet);
    Script("clear");
    EXPECT_EQ(Checked(page, {kReportOff, kReportAfterSend}), std::vector<int>{kReportAfterSend});
    EXPECT_EQ(ItemText(page, kReportExplanation), "A report will print out after every send.");
    EXPECT_EQ(Checked(page, {kReceiveToPrinter, kReceiveToPC}), std::vector<int>{kReceiveToPC});
  });
}

TEST_F(SettingsPageTest, AClickWritesTheChoiceToTheDevice) {
  struct Case {
    const char* what;
    int radio;
    DWORD object;
    long value;
    const char* text;
  } cases[] = {
      {"off", kReportOff, kReportObject, 1, "No report will print out."},
      {"after a send error", kReportSendError, kReportObject, 6,
       "A report will print out after every fax sent with errors."},
      {"after a receive error", kReportReceiveError, kReportObject, 7,
       "A report will print out after every fax received with errors."},
      {"after any error", kReportAnyError, kReportObject, 2, "A report will print out after every fax with errors."},
      {"after a send", kReportAfterSend, kReportObject, 3, "A report will print out after every send."},
      {"after every fax", kReportEveryFax, kReportObject, 5, "A report will print out after every fax."},
      // The receive group is hidden: its radios are reached by message.
      {"to the PC", kReceiveToPC, kReceiveObject, 4, "Incoming faxes will be saved on your PC."},
      {"to the printer", kReceiveToPrinter, kReceiveObject, 1, "Incoming faxes will be printed."},
  };
  RunProgram([&](CFaxLogSheet& sheet) {
    HWND page = ActivePage(sheet);
    for (const Case& c : cases) {
      bool hidden = !IsWindowVisible(GetDlgItem(page, c.radio));
      if (hidden) {
        // A real click on a radio checks it and then notifies the page. For a hidden radio the two
        // steps are done by hand: CheckRadioButton moves the check mark, and WM_COMMAND carries
        // the control's id in the low word and BN_CLICKED in the high word.
        CheckRadioButton(page, kReceiveToPrinter, kReceiveToPC, c.radio);
        SendMessage(page, WM_COMMAND, static_cast<WPARAM>(MAKELONG(c.radio, BN_CLICKED)), 0);
      } else {
        lumaro::dialog::ClickDlgItem(page, c.radio);
      }
      // Starting at -1 keeps a missing write from passing as an accepted one, whose code is 0.
      long result = -1;
      EXPECT_EQ(LastWrite(c.object, &result), c.value) << c.what;
      EXPECT_EQ(result, 0) << c.what;
      EXPECT_EQ(IsDlgButtonChecked(page, c.radio), BST_CHECKED) << c.what;
      EXPECT_EQ(ItemText(page, c.object == kReportObject ? kReportExplanation : kReceiveExplanation), c.text)
          << c.what;
    }
  });
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SettingsPageTest, ARefusedWriteShowsTheBoxAndUnchecksTheRadio) {
  RunProgram([&](CFaxLogSheet& sheet) {
    HWND page = ActivePage(sheet);
    // The fault covers writes of the report object alone, so the page can still read the device
    // while the click's write is refused.
    Script("fault pml set " + devgate::test::Oid(kReportObject) + " -5 always");
    lumaro::dialog::ClickDlgItem(page, kReportEveryFax);
    Script("clear");
    EXPECT_EQ(IsDlgButtonChecked(page, kReportEveryFax), BST_UNCHECKED);
    EXPECT_EQ(ItemText(page, kReportExplanation), "") << "the blank text";
  });
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].headline, "Fax Log Settings");
  EXPECT_EQ(Boxes()[0].text, "The device is not responding.");
}

TEST_F(SettingsPageTest, PrintDeviceFaxLogAsksTheDeviceForItsLogPage) {
  RunProgram([&](CFaxLogSheet& sheet) {
    HWND page = ActivePage(sheet);
    lumaro::dialog::ClickDlgItem(page, kPrintDeviceLog);
    long result = -1;
    // The request is an ordinary write, of 4 to object 62. It is checked before the fault is set,
    // so the accepted click is known to have worked.
    EXPECT_EQ(LastWrite(kPageRequestObject, &result), 4);
    EXPECT_EQ(result, 0);
    Script("fault pml set " + devgate::test::Oid(kPageRequestObject) + " -5 always");
    // The same button is clicked again with writes refused. The single box expected after the run
    // therefore belongs to this click, and the accepted one showed none.
    lumaro::dialog::ClickDlgItem(page, kPrintDeviceLog);
    Script("clear");
  });
  ASSERT_EQ(Boxes().size(), 1u) << "the refused request";
  EXPECT_EQ(Boxes()[0].text, "The device is not responding.");
}

TEST_F(SettingsPageTest, ThePageHoldsItsDeviceRegistrationOnlyWhileActive) {
  RunProgram([&](CFaxLogSheet& sheet) {
    // GetPage returns the general page type, and the cast reaches the Settings page's own
    // Connected. A failed cast gives null, and the ASSERT ends the callback before it is used.
    auto* settings = dynamic_cast<CFaxLogSettingsPage*>(sheet.GetPage(sheet.SettingsIndex()));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->Connected());
    sheet.SetActivePage(sheet.BlockedIndex());
    EXPECT_FALSE(settings->Connected());
  });
}

}  // namespace
}  // namespace faxjournal::test
