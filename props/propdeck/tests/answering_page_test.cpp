// The receive sheet's answering page as a person uses it: rings clamped
// into the device's range, the leave-page boxes, the ring pattern, live
// updates from another writer, and what OK writes.
#include <fstream>
#include <iterator>

#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/receive_fax_prop.h"
#include "props/propdeck/tests/sheet_fixture.h"

namespace propdeck::test {
namespace {

// These ids are looked up in the page's window, while OK, Cancel and Help are clicked on the
// sheet's window, so each helper call must get the right one of the two handles.
constexpr int kRingsEdit = 3239, kPatternCombo = 3241, kAutomatic = 3235, kManual = 3236;

class AnsweringPageTest : public SheetTest {};

// With a range of 2 to 6 the stored 9 shows as 6. Typing 0 and then 7 gets OK refused with one box
// each, and 4 is let through.
TEST_F(AnsweringPageTest, RingsOutsideTheRangeAreClampedAndRefusedOnLeaving) {
  Put(kObjRingsMin, "2");
  Put(kObjRingsMax, "6");
  Put(kObjRings, "9");
  Put(kObjAnswerMode, "2");
  CReceiveFaxProp sheet(client_, "Receive", nullptr, 1);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_AnsweringPage.m_hWnd;
    EXPECT_EQ(Text(page, kRingsEdit), "6") << "lowered to the maximum";
    EXPECT_TRUE(Checked(page, kAutomatic));
    Picture(hwnd, "FAXRECV-ANSWERING.PNG");
    Retype(page, kRingsEdit, "0");
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    // boxes_ keeps growing through the run, so the first refusal is box 0 and the second is box 1.
    // A failed ASSERT returns from the lambda alone, and it keeps the index below in bounds.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, "Number of Rings to Answer is Less than Allowable Limit.");
    EXPECT_EQ(boxes_[0].text,
              "You specified the number of rings to answer as 0.  This setting cannot be less than 2.");
    EXPECT_EQ(Text(page, kRingsEdit), "2") << "the minimum put back";
    Retype(page, kRingsEdit, "7");
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].text,
              "You specified the number of rings to answer as 7.  This setting cannot be greater than 6.");
    // 4 lies inside the range, so this is the OK that ends the run and gives IDOK.
    Retype(page, kRingsEdit, "4");
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  sheet.WriteAllPages();
  EXPECT_EQ(LastNumber(kObjRings), 4);
  // Put sets the device's own value and does not count as a write, so an empty list means the
  // sheet left the limit alone.
  EXPECT_TRUE(Writes(kObjRingsMin).empty());
  EXPECT_TRUE(Writes(kObjRingsMax).empty());
}

TEST_F(AnsweringPageTest, PatternsAndModesAsTheDeviceHoldsThem) {
  struct Case {
    const char* what;
    const char* pattern;
    int index;
    const char* mode;
    // Also the expected enabled state of the rings box, which follows the automatic button.
    bool automatic;
  } cases[] = {
      {"a pattern not in the list is All Rings", "3", 0, "2", true},
      {"double and triple", "6", 4, "1", false},
      {"an answer mode other than 2 is manual", "1", 1, "7", false},
  };
  for (const Case& c : cases) {
    Script("clear");
    Put(kObjRingPattern, c.pattern);
    Put(kObjAnswerMode, c.mode);
    Put(kObjRingsMin, "1");
    Put(kObjRingsMax, "9");
    // Counted before the sheet exists, so the comparison at the end sees just what this round
    // wrote.
    std::size_t writes = Writes(kObjRingPattern).size();
    CReceiveFaxProp sheet(client_, "Receive", nullptr, 1);
    INT_PTR run = Run(sheet, [&](HWND hwnd) {
      HWND page = sheet.m_AnsweringPage.m_hWnd;
      EXPECT_EQ(ComboIndex(page, kPatternCombo), c.index) << c.what;
      EXPECT_EQ(Checked(page, kAutomatic), c.automatic) << c.what;
      // IsWindowEnabled answers a BOOL that may be some nonzero value; the comparison makes it a
      // bool that can be matched with the table.
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, kRingsEdit)) != FALSE, c.automatic) << c.what;
      lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    });
    EXPECT_EQ(run, IDOK) << c.what;
    sheet.WriteAllPages();
    // Showing pattern 3 as row 0 is for display: OK without a new choice must not replace the
    // device's 3.
    EXPECT_EQ(Writes(kObjRingPattern).size(), writes) << c.what << ": unchanged, not written";
  }
}

TEST_F(AnsweringPageTest, AnotherWriterChangesTheRingsWhileTheSheetIsOpen) {
  Put(kObjRingsMin, "1");
  Put(kObjRingsMax, "9");
  Put(kObjRings, "3");
  Put(kObjAnswerMode, "2");
  CReceiveFaxProp sheet(client_, "Receive", nullptr, 1);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_AnsweringPage.m_hWnd;
    EXPECT_EQ(Text(page, kRingsEdit), "3");
    Script("set " + Oid(kObjRings) + " 5");
    // The new value reaches the page through messages, so the test pumps them until the box reads
    // 5; checking straight after the script line would be too early.
    EXPECT_TRUE(lumaro::user::PumpMessagesUntil([&] { return Text(page, kRingsEdit) == "5"; }, 30000));
    // Manual answering greys the automatic group out.
    lumaro::dialog::ClickDlgItem(page, kManual);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kRingsEdit)));
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  sheet.WriteAllPages();
  EXPECT_EQ(LastNumber(kObjAnswerMode), 1) << testing::PrintToString(TranscriptLines("set "));
  // The update from 3 to 5 also moves the value the page compares with, so OK does not send 5 back
  // to the device.
  EXPECT_TRUE(Writes(kObjRings).empty()) << "the reported value is the value as read";
}

// F1 on a control launches its link, the Help button the page's, both for
// the device, through the link service (the stand-in logs its calls).
TEST_F(AnsweringPageTest, HelpGoesThroughTheLinkService) {
  CReceiveFaxProp sheet(client_, "Receive", nullptr, 1);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    lumaro::dialog::ContextHelp(GetDlgItem(sheet.m_AnsweringPage.m_hWnd, kRingsEdit));
    lumaro::dialog::ClickDlgItem(hwnd, IDHELP);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_EQ(run, IDCANCEL);
  // HostPath turns the Windows path into one that a standard stream can open.
  std::ifstream in(root_.HostPath("C:\\nebro.log"));
  // The extra parentheses keep this from being parsed as a function declaration. If the log is not
  // there the string is empty and both searches fail.
  std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("link 5134 device 12345"), std::string::npos) << log;
  EXPECT_NE(log.find("link 5104 device 12345"), std::string::npos) << log;
}

}  // namespace
}  // namespace propdeck::test
