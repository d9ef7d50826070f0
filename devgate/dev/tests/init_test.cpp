// The initialization of a connected device against the simulated device:
// the sequence's end states, the boxes each problem shows once, the bounded
// waits, the language strings of the front panel and the clock.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "devgate/tests/init_fixture.h"
#include "platform/device/mgmtio.h"
#include "platform/device/sim_control.h"

namespace devgate::test {
namespace {

using lumaro::device::SimTranscriptLines;

// Init() returns 0 for success while the record keeps 1 for it, so the two checks expect different
// numbers. The registration stays open after a good start; the test channel and the progress
// dialog do not.
TEST_F(InitTest, ASoundDeviceComesOnLineWithItsIdentityStored) {
  BoxAnswers boxes;
  EXPECT_EQ(Init(), 0);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(Long(kDeviceInitResult), 1);
  EXPECT_EQ(Long(kDeviceConnectionState), kDeviceOnLine);
  EXPECT_NE(Long(kDeviceRegistration), 0);
  EXPECT_EQ(Long(kDeviceTestChannel), 0) << "the test channel is closed after the checks";
  EXPECT_EQ(Long(kDeviceProgressDialog), 0) << "the progress dialog is closed";
  EXPECT_NE(RegText("IDStr").find("MDL:Lumaro 5300;"), std::string::npos) << RegText("IDStr");
  EXPECT_EQ(RegText("FWRev"), kDeviceRevision);
  EXPECT_EQ(GetRegInteger(kRegDevice, 12345, "CountryCode"), 15);
  EXPECT_FALSE(SimTranscriptLines("oid=" + Oid(3) + " type=5").empty()) << "the clock was set";
  EXPECT_FALSE(SimTranscriptLines("demo pages deleted").empty());
}

TEST_F(InitTest, ACommunicationTestFailureShowsItsBoxAndOkTestsAgain) {
  struct Case {
    const char* what;
    int answer;
    VdiError result;
  } cases[] = {{"OK repeats the test, which passes", IDOK, 0},
               {"Cancel ends the initialization", IDCANCEL, -265}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings("[Debug]\nbFailCommTest=1\n");
    // The record outlives the first case. Its word of shown boxes would hold back the box in the
    // second case, and its registration number has been closed at the end of the loop, so both are
    // cleared first.
    lumaro::StoreLE16(Record() + kDeviceShownMessages, 0);
    lumaro::StoreLE32(Record() + kDeviceRegistration, 0);
    BoxAnswers boxes({c.answer});
    EXPECT_EQ(Init(), c.result);
    EXPECT_EQ(boxes.Headlines(), std::vector<std::string>{"Communication Test Failed"});
    EXPECT_NE(boxes.shown()[0].text.find("LPT1"), std::string::npos) << boxes.shown()[0].text;
    EXPECT_EQ(Long(kDeviceInitResult), c.result == 0 ? 1 : c.result);
    if (Long(kDeviceRegistration)) PMLUnRegister(static_cast<DWORD>(Long(kDeviceRegistration)));
  }
}

TEST_F(InitTest, ABrokenCableFailsAfterOneBoxAndOneRepeat) {
  Script("fault write 6 -3 always");
  BoxAnswers boxes({}, IDOK);
  EXPECT_EQ(Init(), -515) << "the channel's failure in the MLC block";
  EXPECT_EQ(boxes.shown().size(), 1u) << "the repeated test shows no second box";
  EXPECT_EQ(Long(kDeviceRegistration), 0);
}

TEST_F(InitTest, AFirmwareMismatchEndsWithOneBoxAndNoneTheNextTime) {
  // The second argument is the revision the software expects. It differs from kDeviceRevision, and
  // the box has to name both.
  Settings("", "B.02.00");
  {
    BoxAnswers boxes;
    EXPECT_EQ(Init(), -273);
    ASSERT_EQ(boxes.Headlines(), std::vector<std::string>{"Firmware / Software Revision Code Mismatch"});
    const std::string& text = boxes.shown()[0].text;
    for (const char* part : {"Lumaro 5300", "LPT1", kDeviceRevision, "B.02.00"})
      EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  }
  // The record still has the mismatch box marked as shown. The second start fails with -273 all
  // the same, so a caller must go by the result and not by the box.
  BoxAnswers boxes;
  EXPECT_EQ(Init(), -273);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(Long(kDeviceInitResult), -273);
  EXPECT_EQ(Long(kDeviceRegistration), 0) << "the registration is closed again";
  char mine[20] = "", expected[4] = "";
  // The size passed, 4, is that of the smaller buffer. Three characters and the terminator fit, so
  // B.02.00 comes back as B.0 while the result is still -273.
  EXPECT_EQ(VdiCheckFirmware(12345, FALSE, mine, expected, sizeof expected), -273);
  EXPECT_STREQ(expected, "B.0") << "cut to the buffer";
}

TEST_F(InitTest, AnUnsupportedCountryShowsItsBoxOnceAndTheInitializationGoesOn) {
  Script("put " + Oid(40) + " 100");
  BoxAnswers boxes;
  EXPECT_EQ(Init(), 0);
  ASSERT_EQ(boxes.Headlines(), std::vector<std::string>{"Bad Fax Phone Interface"});
  EXPECT_NE(boxes.shown()[0].text.find("100"), std::string::npos);
  EXPECT_EQ(lumaro::LoadLE16(Record() + kDeviceCountryCode), 100);
}

TEST_F(InitTest, AnUnansweredFrontPanelAsksUntilTheUserCancelsOrItIsAnswered) {
  Settings("[Product Customizations]\nCountryDialog=1\n");
  Script("put " + std::string(kConfigStatusOid) + " 0x2E");  // bit 0x40 clear: the panel waits for the user
  {
    BoxAnswers boxes({IDCANCEL});
    EXPECT_EQ(Init(), -1299);
    EXPECT_EQ(boxes.Headlines(), std::vector<std::string>{"Check Device Display"});
    EXPECT_EQ(boxes.shown()[0].text,
              "Please respond to the message displayed on the device front panel and then press OK");
  }
  // The user answers the panel between two boxes.
  BoxAnswers boxes({IDOK}, IDOK, [] { DeviceClientTest::Script(std::string("put ") + kConfigStatusOid + " 0x6E"); });
  // The box callback writes 0x6E, which is 0x2E with bit 0x40 added. The next look at the device
  // finds the panel answered, so one OK is enough and no second box comes.
  EXPECT_EQ(Init(), 0);
  EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(InitTest, AFrontPanelNeverAnsweredEndsAfterTheBoundedWait) {
  Settings("[Product Customizations]\nCountryDialog=1\n");
  Script("put " + std::string(kConfigStatusOid) + " 0x2E");
  BoxAnswers boxes({}, IDOK);
  DWORD start = GetTickCount();
  EXPECT_EQ(Init(), -1299);
  // The unsigned difference stays right even if the tick count wraps past zero between the two
  // readings.
  EXPECT_GE(GetTickCount() - start, kVdiDeviceWaitMs);
  EXPECT_GT(boxes.shown().size(), 1u);
}

TEST_F(InitTest, TheIdleWaitEndsAtItsLimitWithTheCheckDeviceBoxOnce) {
  DWORD registration = 0;
  ASSERT_EQ(PMLRegister(0, nullptr, 0, 0, &registration), 0);
  EXPECT_EQ(VdiWaitIdle(Record(), registration, 5000, TRUE), 0) << "an idle device";
  // With object 8 at 1 the device no longer counts as idle, and nothing in the test sets it back,
  // so the wait has to run to its limit.
  Script("put " + Oid(8) + " 1");
  BoxAnswers boxes;
  DWORD start = GetTickCount();
  EXPECT_EQ(VdiWaitIdle(Record(), registration, 5000, TRUE), -1297);
  EXPECT_GE(GetTickCount() - start, 5000u);
  EXPECT_EQ(boxes.Headlines(), std::vector<std::string>{"Check Device"});
  // The second wait times out with the same code, but the record remembers the box of the first
  // one.
  EXPECT_EQ(VdiWaitIdle(Record(), registration, 2000, TRUE), -1297);
  EXPECT_EQ(boxes.shown().size(), 1u) << "once per device";
  PMLUnRegister(registration);
}

TEST_F(InitTest, FactoryModeIsLeftOrEndsAfterTheBoundedWait) {
  struct Case {
    const char* what;
    const char* script;
    VdiError result;
  } cases[] = {{"a device that leaves it", "factory free", 0},
               {"a device stuck in it", "factory stuck", -1297}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script(c.script);
    Script("put " + std::string(kConfigStatusOid) + " 0x7E");  // factory mode
    lumaro::StoreLE16(Record() + kDeviceShownMessages, 0);
    // The transcript grows over both cases. Looking only past its present length keeps the first
    // case's "factory mode left" line from being found in the second, which expects none.
    std::size_t from = lumaro::device::SimTranscript().size();
    BoxAnswers boxes;
    EXPECT_EQ(Init(), c.result);
    EXPECT_FALSE(LinesSince(from, "parameter 251=33").empty());
    EXPECT_EQ(!LinesSince(from, "factory mode left").empty(), c.result == 0);
    if (Long(kDeviceRegistration)) PMLUnRegister(static_cast<DWORD>(Long(kDeviceRegistration)));
    lumaro::StoreLE32(Record() + kDeviceRegistration, 0);
  }
}

TEST_F(InitTest, TheFrontPanelIdChoosesTheLanguageStrings) {
  // The number in a panel section is the character code of the panel's id: '0' is 48 and '1' is
  // 49. The LCDStrs entry there names the section that holds the strings.
  WriteRootFile(kLanguageFile,
                "[Front Panel ID:48]\nLCDStrs=LCD Zero\n"
                "[Front Panel ID:49]\nLCDStrs=LCD One\n"
                "[LCD Zero]\nRevUpdateNum=1\n0=Panel zero\n"
                "[LCD One]\nRevUpdateNum=1\n0=Panel one\n");
  Settings("[Product Customizations]\nStrDownLoad=1\n", kDeviceRevision, "MaxDisplayStrs=40\n");
  struct Case {
    const char* what;
    const char* panel;
    const char* sent;
  } cases[] = {{"'1' names \"Front Panel ID:49\"", "1", "Panel one"}, {"'0'", "0", "Panel zero"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script(std::string("panel ") + c.panel);
    // Bit 0x04 clear: the device holds no display strings, whatever it was sent.
    Script("put " + std::string(kConfigStatusOid) + " 0x6A");
    std::size_t from = lumaro::device::SimTranscript().size();
    lumaro::StoreLE32(Record() + kDeviceRegistration, 0);
    BoxAnswers boxes;
    EXPECT_EQ(Init(), 0);
    // The transcript shows packets in hexadecimal, so the text is put into the same form: "Panel
    // one" becomes 50616E656C206F6E65.
    std::string hex;
    for (char ch : std::string(c.sent)) {
      char two[3];
      // The cast keeps a character above 0x7F from being widened to a negative int, which would
      // print as eight digits instead of two.
      std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(ch));
      hex += two;
    }
    std::vector<std::string> packets = LinesSince(from, "job packet ");
    EXPECT_TRUE(std::any_of(packets.begin(), packets.end(),
                            [&](const std::string& line) { return line.find(hex) != std::string::npos; }))
        << c.sent << " in " << ::testing::PrintToString(packets);
    PMLUnRegister(static_cast<DWORD>(Long(kDeviceRegistration)));
  }
}

TEST_F(InitTest, AMissingLanguageFileIsAMissingSystemFile) {
  // The settings are those of the test before, but no language file is written. Unlike the
  // unsupported country, this ends the initialization and leaves the connection state at 0.
  Settings("[Product Customizations]\nStrDownLoad=1\n", kDeviceRevision, "MaxDisplayStrs=40\n");
  BoxAnswers boxes;
  EXPECT_EQ(Init(), -1289);
  ASSERT_EQ(boxes.Headlines(), std::vector<std::string>{"Missing System File"});
  EXPECT_NE(boxes.shown()[0].text.find("ENU_5300.INI"), std::string::npos) << boxes.shown()[0].text;
  EXPECT_EQ(Long(kDeviceInitResult), -1289);
  EXPECT_EQ(Long(kDeviceConnectionState), 0);
}

TEST_F(InitTest, TheScanMapTablesAreSentAndAMissingOneTakesTheDeviceOffLine) {
  std::string table = "[ScanMapTable0]\n";
  for (int i = 0; i < 729; ++i) table += std::to_string(i) + "=" + (i == 0 ? "ABCDEF" : "0") + "\n";
  WriteRootFile("C:\\Lumaro\\Data\\SCANMAP.INI", table);
  // Two tables named, the second missing from the file.
  Settings("[Scan Map]\nTableFile=C:\\Lumaro\\Data\\SCANMAP.INI\nNumTables=2\n");
  BoxAnswers boxes;
  // Table 0 is found and sent. The count of 2 asks for another, which the file lacks, so the
  // failure comes after part of the data has already gone.
  EXPECT_EQ(Init(), -1281);
  EXPECT_EQ(Long(kDeviceConnectionState), 0);
  EXPECT_EQ(Long(kDeviceInitResult), -1281);
  EXPECT_EQ(Long(kDeviceRegistration), 0) << "the registration is closed";
  // The first table went: its first value, little endian, after the entry's 1.
  std::vector<std::string> packets = SimTranscriptLines("job packet ");
  // 0100 is the entry's 1 as a 16-bit word and EFCDAB00 is 0x00ABCDEF in 32 bits, both low byte
  // first.
  EXPECT_TRUE(std::any_of(packets.begin(), packets.end(),
                          [](const std::string& line) { return line.find("0100EFCDAB00") != std::string::npos; }))
      << ::testing::PrintToString(packets);
}

TEST_F(InitTest, TheClockIsTheGivenTimeOrNow) {
  // 2026-12-28 05:06:07 UTC, a Monday; the time zone two hours east.
  constexpr std::int64_t kPinned = 1798434367;
  ASSERT_TRUE(lumaro::SetRootClockScale(1));
  ASSERT_TRUE(lumaro::PinRootClock(kPinned, 120));
  DWORD registration = 0;
  ASSERT_EQ(PMLRegister(0, nullptr, 0, 0, &registration), 0);
  lumaro::StoreLE32(Record() + kDeviceRegistration, registration);
  // The fields are the year less 1900, month, day, weekday with Sunday as 1, hour, minute and
  // second, all in local time. 86400 * 3 is midnight UTC on 4 January 1970, a Sunday, hence 70, 1,
  // 4, 1 and, two hours east, hour 2. 0x80000000 is one more than the largest signed 32-bit time.
  struct Row {
    const char* what;
    DWORD time;
    std::vector<int> fields;
  } rows[] = {{"a given time", 86400 * 3, {70, 1, 4, 1, 2, 0, 0}},
              {"0 is now", 0, {126, 12, 28, 2, 7, 6, 7}},
              {"a time past the 32-bit clock is now", 0x80000000u, {126, 12, 28, 2, 7, 6, 7}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_EQ(VdiSetDeviceClock(Record(), r.time), 0);
    std::string value = Script("get " + Oid(3));
    std::string expected = "hex:";
    for (int f : r.fields) {
      char two[3];
      std::snprintf(two, sizeof two, "%02X", f);
      expected += two;
    }
    // To the minute: the pinned clock runs on.
    EXPECT_EQ(value.substr(0, expected.size() - 2), expected.substr(0, expected.size() - 2));
  }
  PMLUnRegister(registration);
  lumaro::StoreLE32(Record() + kDeviceRegistration, 0);
  EXPECT_EQ(VdiSetDeviceClock(Record(), 0), 0) << "nothing without a registration";
}

}  // namespace
}  // namespace devgate::test
