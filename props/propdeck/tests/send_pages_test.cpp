// The send-fax sheet's pages as a person uses them: the resolution pair and
// the colour modes, the redial boxes and their counts, the fax header's
// check on leaving, and the product INI's cover-page details.
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/send_fax_prop.h"
#include "props/propdeck/tests/sheet_fixture.h"
#include "platform/testing/shell_output.h"

namespace propdeck::test {
namespace {

// Puts raw values into the simulated device's objects, opens the send sheet on a chosen page, acts
// in it and compares what was written back, object by object. The capabilities decide whether
// colour is offered, so one fixture has colour factors and the other has them at 0. Missing writes
// are checked as closely as present ones: values the person left alone are expected not to be
// sent.
constexpr int kStandardBlack = 3225, kFineBlack = 3226, kStandardColor = 3228, kFineColor = 3229;
constexpr int kBusyBox = 3161, kNoAnswerBox = 3162, kBusyCount = 3269, kNoAnswerCount = 3272, kPbxBox = 3165,
              kMercuryEdit = 3270;
constexpr int kHeaderNumber = 3167, kHeaderName = 3166, kCompany = 3170;

class SendPagesTest : public SheetTest {
 protected:
  // Replaces the base's capabilities instead of adding to them. The standard factor 5 is what the
  // compression object receives when standard colour is picked.
  std::string Capabilities() override {
    return "FaxColorSupport=1\nFaxStdColorQFactor=5\nFaxFineColorQFactor=9\n";
  }
};

class MonochromeSendPagesTest : public SheetTest {
 protected:
  std::string Capabilities() override { return "FaxStdColorQFactor=0\nFaxFineColorQFactor=0\n"; }
};

// The value is two 32-bit big-endian 16.16 numbers: 00CB0000 is 203 and 00620000 is 98. 204
// matches no listed pair and 4 bytes hold only half a pair, so both cases show Fine Black.
TEST_F(SendPagesTest, TheResolutionPairPicksTheRadioAndAColourChoiceWritesItsValues) {
  struct Case {
    const char* what;
    const char* pair;
    int shown;
  } cases[] = {
      {"204 x 98 is not in the list: Fine Black", "hex:00CC000000620000", kFineBlack},
      {"203 x 98", "hex:00CB000000620000", kStandardBlack},
      {"a value shorter than 8 bytes", "hex:00CB0000", kFineBlack},
  };
  for (const Case& c : cases) {
    Put(kObjResolution, c.pair);
    Put(kObjPhotoMode, "1");
    CSendFaxProp sheet(client_, "Send", nullptr, 0);
    Run(sheet, [&](HWND hwnd) {
      EXPECT_TRUE(Checked(sheet.m_QualityPage.m_hWnd, c.shown)) << c.what;
      lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
    });
  }
  Put(kObjResolution, "hex:00CB000000620000");
  Put(kObjContrast, "60");
  CSendFaxProp sheet(client_, "Send", nullptr, 0);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_QualityPage.m_hWnd;
    // 60 lies between two levels and shows at position 3, the level 75. The bar is not moved, so
    // no contrast is written and the device keeps its 60 instead of a rounded 75.
    EXPECT_EQ(SendDlgItemMessage(page, 3231, TBM_GETPOS, 0, 0), 3) << "60 is below the level 75";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kStandardColor)));
    Picture(hwnd, "FAXSEND-QUALITY.PNG");
    lumaro::dialog::ClickDlgItem(page, kStandardColor);
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  sheet.WriteAllPages();
  // One click on standard colour sets three objects: photo mode 3, 203 x 196 (00C4 is 196) and
  // compression factor 5.
  EXPECT_EQ(LastNumber(kObjPhotoMode), 3);
  EXPECT_EQ(LastWrite(kObjResolution), "00CB000000C40000") << "203 x 196, big-endian 16.16";
  EXPECT_EQ(LastNumber(kObjCompression), 5);
  EXPECT_TRUE(Writes(kObjContrast).empty());
}

TEST_F(MonochromeSendPagesTest, WithoutColourFaxTheCompressionFactorIsNeitherReadNorWritten) {
  CSendFaxProp sheet(client_, "Send", nullptr, 0);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet.m_QualityPage.m_hWnd, kFineColor)));
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  sheet.WriteAllPages();
  // The space after the id keeps a longer id that begins the same from matching. No line at all
  // for the object passes too.
  for (const std::string& line : TranscriptLines("oid=" + Oid(kObjCompression) + " ")) {
    EXPECT_TRUE(line.find("get ") == std::string::npos && line.find("set ") == std::string::npos) << line;
  }
}

TEST_F(SendPagesTest, BothRedialBoxesShowTheirCounts) {
  // 3 checks both boxes and clearing the busy box leaves 1, so busy counts 2 and no answer 1. The
  // busy count 2 comes from its own object, the no-answer count 4 from the scripted parameter.
  Put(kObjRedial, "3");
  Put(kObjBusyRedials, "2");
  Script("param 143 4");
  CSendFaxProp sheet(client_, "Send", nullptr, 1);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_DialingPage.m_hWnd;
    EXPECT_TRUE(Checked(page, kBusyBox));
    EXPECT_TRUE(Checked(page, kNoAnswerBox));
    EXPECT_EQ(Text(page, kBusyCount), "Number of Redials:  2");
    EXPECT_EQ(Text(page, kNoAnswerCount), "Number of Redials:  4");
    EXPECT_FALSE(Visible(page, kMercuryEdit)) << "no Mercury numbers on this device";
    EXPECT_FALSE(Visible(page, kPbxBox)) << "no outside-line option";
    Picture(hwnd, "FAXSEND-DIALING.PNG");
    lumaro::dialog::ClickDlgItem(page, kBusyBox);
    EXPECT_EQ(Text(page, kBusyCount), "");
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  sheet.WriteAllPages();
  EXPECT_EQ(LastNumber(kObjRedial), 1);
  // Clearing the box empties the count's text but sends no new count; the redial value 1 alone
  // carries the change.
  EXPECT_TRUE(Writes(kObjBusyRedials).empty());
}

TEST_F(SendPagesTest, TheHeaderNumberMustHoldMoreThanSpaces) {
  Put(kObjHeaderName, "CorvatekSales");
  Put(kObjHeaderNumber, "5550100");
  CSendFaxProp sheet(client_, "Send", nullptr, 2);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_HeaderPage.m_hWnd;
    EXPECT_EQ(Text(page, kHeaderName), "CorvatekSales");
    EXPECT_EQ(Text(page, 3168), "CorvatekSales") << "the cover page's name defaults to the header's";
    Picture(hwnd, "FAXSEND-HEADER.PNG");
    Retype(page, kHeaderNumber, "   ");
    // This OK is refused with a box and the sheet stays open, so the number can be retyped and OK
    // pressed again.
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, "A Fax Header Phone Number Must Be Specified.");
    EXPECT_EQ(boxes_[0].text, "You must enter a valid fax phone number for your fax header.");
    Retype(page, kHeaderNumber, "555 0199");
    Retype(page, kCompany, "Corvatek");
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  sheet.WriteAllPages();
  EXPECT_TRUE(Writes(kObjHeaderName).empty()) << "unchanged";
  // The refused OK sent nothing; the one write is the retyped number.
  EXPECT_EQ(Writes(kObjHeaderNumber).size(), 1u);
  // The product INI as an outside reader sees it.
  std::string ini = root_.HostPath(devgate::test::kProdInfo);
  EXPECT_EQ(lumaro::test::ShellOutput("crudini --get '" + ini + "' Setup Company"), "Corvatek\n");
  // The cover page's name was not typed; it is saved with the default taken from the header's
  // name.
  EXPECT_EQ(lumaro::test::ShellOutput("crudini --get '" + ini + "' Setup UserName"), "CorvatekSales\n");
}

// Texts at their objects' full length arrive without a terminator; each
// is cut to its field (the name's 25 characters, the number's 20).
TEST_F(SendPagesTest, FullLengthHeaderTextsAreCutToTheirFields) {
  // The 26 letters lose their Z, and the 21 digits below lose the last 1.
  Put(kObjHeaderName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  Put(kObjHeaderNumber, "123456789012345678901");
  CSendFaxProp sheet(client_, "Send", nullptr, 2);
  Run(sheet, [&](HWND hwnd) {
    EXPECT_EQ(Text(sheet.m_HeaderPage.m_hWnd, kHeaderName), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(Text(sheet.m_HeaderPage.m_hWnd, kHeaderNumber), "12345678901234567890");
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
}

// The contrast follows the keys as the trackbar moves, and OK writes its level.
TEST_F(SendPagesTest, TheContrastTrackbarMovesByKeys) {
  Put(kObjContrast, "50");
  CSendFaxProp sheet(client_, "Send", nullptr, 0);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    HWND bar = GetDlgItem(sheet.m_QualityPage.m_hWnd, 3231);
    lumaro::dialog::Click(bar);
    lumaro::dialog::PressKey(VK_RIGHT);
    // End goes to the top position 4 whatever the click and the first key did, so Left lands on 3,
    // which is written as 75.
    lumaro::dialog::PressKey(VK_END);
    EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 4);
    lumaro::dialog::PressKey(VK_LEFT);
    EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 3);
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  sheet.WriteAllPages();
  EXPECT_EQ(LastNumber(kObjContrast), 75);
}

TEST_F(SendPagesTest, AHeaderPageNeverShownWritesNoHeaderNumber) {
  // The header page is not opened, so its check on the number does not hold up OK, although the
  // number is empty.
  Put(kObjHeaderNumber, "");
  CSendFaxProp sheet(client_, "Send", nullptr, 0);
  EXPECT_EQ(Run(sheet, [&](HWND hwnd) { lumaro::dialog::ClickDlgItem(hwnd, IDOK); }), IDOK);
  sheet.WriteAllPages();
  EXPECT_TRUE(Writes(kObjHeaderNumber).empty());
}

}  // namespace
}  // namespace propdeck::test
