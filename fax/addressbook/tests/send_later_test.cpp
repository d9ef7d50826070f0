// "Send Fax Later" with the root clock pinned: where the picker opens, the
// minute the dialog opened at, the range limit at the end of 2037 and times
// in the past.
#include <ctime>

#include "fax/addressbook/send_later_dialog.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/clock.h"

namespace dialcard::test {
namespace {

// Pins the root clock, opens the dialog and checks which time it shows and which times it accepts.
// The first test creates the dialog modeless and reads the picker directly. The second takes a
// table of cases through Run, whose responder changes the picker or the clock and then clicks OK.
// A refused time leaves the dialog open, so Run cancels it and the test sees IDCANCEL. Pin the
// clock before constructing the dialog, since the expected times are worked out from the pinned
// value.
constexpr std::int64_t kNow = 1268648435;  // 15 March 2010, 10:20:35 UTC

class SendLaterTest : public StoreTest {
 protected:
  // The responder refers to a dialog that is local to the test, so it must not outlive it.
  void TearDown() override { lumaro::dialog::ClearModalResponder(); }
  // Runs the dialog modally; `act` plays the person, then OK is clicked.
  INT_PTR Run(SendLaterDialog& dialog, std::function<void(SendLaterDialog&)> act) {
    lumaro::dialog::SetModalResponder(
        [&dialog, act](HWND hwnd) {
          act(dialog);
          lumaro::dialog::ClickDlgItem(hwnd, IDOK);
          // An accepted time has closed the window by now. After a refusal it is still visible,
          // and without this Cancel nothing would end DoModal.
          if (IsWindow(hwnd) && IsWindowVisible(hwnd)) lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
        },
        20000);
    return dialog.DoModal();
  }
  static struct tm Local(int year, int month, int day, int hour, int minute) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // -1 leaves it to the time conversion to decide whether daylight saving applies.
    t.tm_isdst = -1;
    return t;
  }
};

TEST_F(SendLaterTest, AnInitialTimeOfZeroOpensAtTheCurrentMinute) {
  ASSERT_TRUE(lumaro::PinRootClock(kNow, -480));
  SendLaterDialog dialog(1, 0, nullptr);
  ASSERT_TRUE(dialog.Create(kSendLaterTemplate));
  ASSERT_NE(dialog.picker(), nullptr);
  std::time_t shown = 0;
  dialog.picker()->GetDateAndTime(&shown);
  // 10:20:35 loses its 35 seconds, so the picker and start_time both hold 10:20:00.
  EXPECT_EQ(static_cast<std::int64_t>(shown), kNow - 35);
  EXPECT_EQ(dialog.start_time(), kNow - 35);
  for (int id : {6200, 6201, 6202}) EXPECT_FALSE(::GetDlgItem(dialog.m_hWnd, id)) << "placeholder " << id;
  // The picker lies over the frame.
  RECT frame{}, picker{};
  ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, static_cast<int>(kPickerFrame)), &frame);
  ::GetWindowRect(dialog.picker()->m_hWnd, &picker);
  EXPECT_EQ(picker.left, frame.left);
  EXPECT_EQ(picker.top, frame.top);
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(dialog.m_hWnd, "SENDLATER.PNG"));
  dialog.DestroyWindow();
}

TEST_F(SendLaterTest, ChoicesAreAcceptedOrRefusedWithTheirMessage) {
  struct Case {
    const char* what;
    int utc_offset_minutes;
    std::int64_t initial;
    bool pick;  // set the picker to `when` (local)
    struct tm when;
    bool advance_a_minute;
    // IDOK, or -1 for a refusal, which Run reports as IDCANCEL.
    INT_PTR result;
    std::int64_t chosen;  // after OK
    const char* caption;  // the message shown, or none
  };
  // At -480, 23:59 local on 31 December 2037 is 07:59 UTC on 1 January 2038, the latest time
  // accepted. At -600, 23:30 local is 09:30 UTC, 91 minutes beyond it.
  const Case cases[] = {
      {"the opening minute, a minute later", -480, 0, false, {}, true, IDOK, kNow - 35, nullptr},
      {"an hour ahead", -480, kNow + 3600, false, {}, false, IDOK, kNow + 3600 - 35, nullptr},
      {"a time in 2038 (UTC) is out of range, not past", -600, 0, true, Local(2037, 12, 31, 23, 30), false, -1, 0,
       "Time Range Error"},
      {"the last minute in range", -480, 0, true, Local(2037, 12, 31, 23, 59), false, IDOK,
       kLatestSendTime, nullptr},
      {"yesterday is past", -480, 0, true, Local(2010, 3, 14, 9, 0), false, -1, 0,
       "Date/Time In Past"},
  };
  for (const Case& c : cases) {
    RecordedMessages().clear();
    ASSERT_TRUE(lumaro::PinRootClock(kNow, c.utc_offset_minutes));
    SendLaterDialog dialog(1, c.initial, nullptr);
    INT_PTR result = Run(dialog, [&](SendLaterDialog& d) {
      if (c.pick) {
        struct tm when = c.when;
        d.picker()->SetDateAndTime(&when);
      }
      // The clock goes from 10:20:35 to 10:21:35 with the dialog open, yet the opening minute
      // 10:20 must not count as past.
      if (c.advance_a_minute) lumaro::AdvanceRootClock(60000);
    });
    if (c.result == IDOK) {
      EXPECT_EQ(result, IDOK) << c.what;
      EXPECT_TRUE(RecordedMessages().empty()) << c.what;
      EXPECT_EQ(dialog.chosen_time(), c.chosen) << c.what;
    } else {
      EXPECT_EQ(result, IDCANCEL) << c.what << ": the dialog stays open until cancelled";
      ASSERT_EQ(RecordedMessages().size(), 1u) << c.what;
      EXPECT_EQ(RecordedMessages()[0].caption, c.caption) << c.what;
      EXPECT_EQ(RecordedMessages()[0].style, kStyleTimeMessage) << c.what;
    }
  }
}

}  // namespace
}  // namespace dialcard::test
