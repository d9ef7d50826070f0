// The receive sheet's forwarding page with the receive page's status lines:
// the device's number and times, the offered values of the device INI, the
// leave-page checks, and what OK writes; and the 7-byte dates themselves.
#include "platform/kernel/clock.h"
#include "platform/testing/shell_output.h"
#include "props/propdeck/forward_dates.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/receive_fax_prop.h"
#include "props/propdeck/tests/sheet_fixture.h"

namespace propdeck::test {
namespace {

// On the receive page the first status line holds the sentence and the second the number being
// forwarded to.
constexpr int kStatus1 = 3145, kStatus2 = 3146, kEcmBox = 3155, kForwardBox = 3183, kNumberEdit = 3184;
// The pinned "now" lies between kStart and kStop, so forwarding with those dates is under way when
// a sheet opens.
constexpr std::int64_t kSaturday3Feb2001 = 981158400;  // 00:00 UTC
// 2 February 2001 08:00 (a Friday) and 10 February 2001 17:30 (a Saturday).
constexpr char kStart[] = "hex:01020206080000";
// After year, month and day comes the weekday, then the time, all in hex: 07 is Saturday, 11 is 17
// hours and 1E is 30 minutes.
constexpr char kStop[] = "hex:01020A07111E00";
// Has no "hex:" in front because it is compared with a recorded write; the two values above are
// put into the device.
constexpr char kZero[] = "00010001000000";

class ForwardingTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // Pages that fall back to the current time read this clock, so the expected dates hold on
    // whatever day the tests run.
    ASSERT_TRUE(lumaro::PinRootClock(kSaturday3Feb2001, 0));
  }
  // Uses EXPECT because ASSERT can't be used in a function that returns a value. On failure the
  // path may be empty and the test goes on.
  std::string DevIni() {
    char path[MAX_PATH] = "";
    EXPECT_GE(vdiGetDevIniFileName(client_, path, sizeof path), 0);
    return root_.HostPath(path);
  }
  // Error output is dropped and the closing newline is kept, so a missing key gives "" and
  // expected values end in "\n".
  std::string Crudini(const std::string& key) {
    return lumaro::test::ShellOutput("crudini --get '" + DevIni() + "' 'Fax Forwarding' " + key + " 2>/dev/null");
  }
};

class ColourFaxTest : public SheetTest {
 protected:
  // Replaces the base text instead of adding to it, so forwarding is switched on again here beside
  // colour.
  std::string Capabilities() override { return "FaxForwarding=1\nFaxColorSupport=1\n"; }
};

TEST(ForwardDatesTest, DeviceBytesAndLocalTimes) {
  struct Case {
    const char* what;
    DeviceDate bytes;
    int year, month, day;
  } cases[] = {
      {"year byte 1 is 2001", {1, 2, 3, 7, 10, 20, 30}, 2001, 2, 3},
      {"year byte 96 is 2096", {96, 12, 31, 1, 0, 0, 0}, 2096, 12, 31},
      {"year byte 97 is 1997", {97, 1, 1, 4, 0, 0, 0}, 1997, 1, 1},
      {"the zero date is 31 December 1999", kZeroDate, 1999, 12, 31},
  };
  // A plain TEST has no sheet fixture behind it, so it makes its own root.
  lumaro::test::TestRoot root;
  for (const Case& c : cases) {
    std::tm t = DecodeDate(c.bytes.data());
    // Going through seconds and back compares a normalised date, not the raw fields that
    // DecodeDate filled in.
    std::time_t seconds = LocalSeconds(t);
    std::tm normal = *lumaro::crt::localtime(&seconds);
    EXPECT_EQ(normal.tm_year + 1900, c.year) << c.what;
    EXPECT_EQ(normal.tm_mon + 1, c.month) << c.what;
    EXPECT_EQ(normal.tm_mday, c.day) << c.what;
  }
  std::tm t{};
  // tm counts years from 1900 and months from 0, so 101 and 1 mean February 2001. The weekday is
  // left at 0, yet byte 7 is expected below: EncodeDate works it out from the date.
  t.tm_year = 101;
  t.tm_mon = 1;
  t.tm_mday = 3;
  t.tm_hour = 10;
  EXPECT_EQ(EncodeDate(t), (DeviceDate{101, 2, 3, 7, 10, 0, 0})) << "2001 is written as 101, a Saturday as 7";
  EXPECT_FALSE(IniTime("2001 2 3 10 0 0").has_value()) << "the six-number form does not convert";
  EXPECT_FALSE(IniTime("-99999999999").has_value()) << "before 1997";
  EXPECT_FALSE(IniTime("12x").has_value());
  EXPECT_TRUE(IniTime("981158400").has_value());
}

TEST_F(ForwardingTest, ForwardingTypedOnThePageShowsOnTheReceivePageAtOnce) {
  Put(kObjForwardNumber, "5550111");
  Put(kObjForwardStart, kStart);
  Put(kObjForwardStop, kStop);
  CReceiveFaxProp sheet(client_, "Receive", nullptr, 0);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    HWND receive = sheet.m_ReceivePage.m_hWnd;
    EXPECT_EQ(Text(receive, kStatus1), "Incoming faxes will be forwarded to:");
    EXPECT_EQ(Text(receive, kStatus2), "5550111");
    Picture(hwnd, "FAXRECV-RECEIVING.PNG");
    ASSERT_TRUE(sheet.SetActivePage(2));
    // Taken only after page 2 has been activated, since a property page's window is made when the
    // page is first shown.
    HWND forward = sheet.m_ForwardPage.m_hWnd;
    EXPECT_TRUE(Checked(forward, kForwardBox));
    Picture(hwnd, "FAXRECV-FORWARDING.PNG");
    Retype(forward, kNumberEdit, "5550222");
    ASSERT_TRUE(sheet.SetActivePage(0));
    EXPECT_EQ(Text(receive, kStatus2), "5550222") << "before anything is saved";
    // Cancel ends the sheet, so the number seen on the receive page came from the other page and
    // not from the device.
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_EQ(run, IDCANCEL);
}

TEST_F(ForwardingTest, SwitchingOffWritesTheEmptyNumberAndZeroDatesAndKeepsTheLastOnes) {
  Put(kObjForwardNumber, "5550111");
  Put(kObjForwardStart, kStart);
  Put(kObjForwardStop, kStop);
  {
    CReceiveFaxProp sheet(client_, "Receive", nullptr, 2);
    INT_PTR run = Run(sheet, [&](HWND hwnd) {
      lumaro::dialog::ClickDlgItem(sheet.m_ForwardPage.m_hWnd, kForwardBox);
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet.m_ForwardPage.m_hWnd, kNumberEdit)));
      lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    });
    EXPECT_EQ(run, IDOK);
    // Writing is a separate step after OK has closed the sheet; the recorded writes checked below
    // come from this call.
    sheet.WriteAllPages();
  }
  EXPECT_EQ(LastWrite(kObjForwardNumber), "000E") << "an empty text behind its prefix";
  EXPECT_EQ(Writes(kObjForwardNumber).size(), 1u);
  EXPECT_EQ(LastWrite(kObjForwardStart), kZero);
  EXPECT_EQ(LastWrite(kObjForwardStop), kZero);
  // The device loses the number, but the INI file keeps it with both times, so that they can be
  // offered again.
  EXPECT_EQ(Crudini("PhoneNumber"), "5550111\n");
  EXPECT_EQ(Crudini("StartTime"), "981100800\n") << "2 February 2001 08:00 as local seconds";
  // 10 February 17:30 is the pinned midnight plus 7 days and 17.5 hours: 981158400 + 604800 +
  // 63000.
  EXPECT_EQ(Crudini("StopTime"), "981826200\n");

  // The device now holds what was written; the next opening offers the last values.
  CReceiveFaxProp again(client_, "Receive", nullptr, 2);
  INT_PTR run = Run(again, [&](HWND hwnd) {
    HWND forward = again.m_ForwardPage.m_hWnd;
    // The box follows the device's empty number, while the edit field and dates come from the INI
    // file.
    EXPECT_FALSE(Checked(forward, kForwardBox));
    EXPECT_EQ(Text(forward, kNumberEdit), "5550111");
    EXPECT_EQ(again.m_ForwardPage.start().tm_mday, 2);
    EXPECT_EQ(again.m_ForwardPage.stop().tm_mday, 10);
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  std::size_t writes = Writes(kObjForwardNumber).size();
  again.WriteAllPages();
  EXPECT_EQ(Writes(kObjForwardNumber).size(), writes) << "still off: nothing differs";
}

TEST_F(ForwardingTest, LeavingThePageChecksTheNumberAndTheTimes) {
  Put(kObjForwardNumber, "");
  CReceiveFaxProp sheet(client_, "Receive", nullptr, 2);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    HWND forward = sheet.m_ForwardPage.m_hWnd;
    lumaro::dialog::ClickDlgItem(forward, kForwardBox);
    // Blanks alone count as no number.
    Retype(forward, kNumberEdit, "   ");
    EXPECT_FALSE(sheet.SetActivePage(0));
    Retype(forward, kNumberEdit, "5550333");
    // Start and stop are now; a minute later the stop has passed.
    lumaro::AdvanceRootClock(120000);
    EXPECT_FALSE(sheet.SetActivePage(0));
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_EQ(run, IDCANCEL);
  // One box for each refused page change. Cancel adds none, so leaving that way skips the checks.
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].title, "A Fax Forwarding Phone Number Must Be Specified.");
  EXPECT_EQ(boxes_[1].title, "Stop Time for Fax Forwarding has Already Past.");
}

TEST_F(ForwardingTest, AStartTimeThatCannotBeReadIsNowAndSoIsTheStop) {
  Put(kObjForwardNumber, "5550111");
  Put(kObjForwardStart, kStart);
  Put(kObjForwardStop, kStop);
  // Makes a single read of the start time fail; the number and the stop time stay readable.
  Script("fault pml get " + Oid(kObjForwardStart) + " -17 1");
  box_buttons_ = {2};
  CReceiveFaxProp sheet(client_, "Receive", nullptr, 2);
  Run(sheet, [&](HWND hwnd) { lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL); });
  ASSERT_EQ(boxes_.size(), 1u);
  // The device still holds a stop a week ahead, so equal times show that the readable stop was
  // dropped together with the start.
  EXPECT_EQ(LocalSeconds(sheet.m_ForwardPage.start()), LocalSeconds(sheet.m_ForwardPage.stop()));
  // A margin of 60 seconds, not equality, as the times need not match the pinned instant exactly.
  EXPECT_LE(std::llabs(static_cast<long long>(LocalSeconds(sheet.m_ForwardPage.start()) - kSaturday3Feb2001)), 60);
}

TEST_F(ColourFaxTest, AColourFaxDeviceHidesReceiveErrorCorrectionAndKeepsItOn) {
  // Starts from 0, so the 1 read at the end can only have been written by the sheet.
  Script("param 160 0");
  CReceiveFaxProp sheet(client_, "Receive", nullptr, 0);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    EXPECT_FALSE(Visible(sheet.m_ReceivePage.m_hWnd, kEcmBox));
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  sheet.WriteAllPages();
  EXPECT_EQ(Script("param 160"), "1");
}

}  // namespace
}  // namespace propdeck::test
