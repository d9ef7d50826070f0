// The settings record against the simulated device: where the answers come
// from, the summary written from a template (golden texts), and what Finish
// stores in the product INI, the device data file and the device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fax/control/faxprimer/fax_setup_data.h"
#include "fax/control/faxprimer/tests/wizard_fixture.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/testing/shell_output.h"

namespace faxprimer::test {
namespace {

// One macro a line, a line that stops the section in any case, and a line
// after it that must not appear.
constexpr const char* kGoldenTemplate =
    "[common]\n1=Name: %name%\n2=Company: %company%\n3=Fax: %faxnum%,not this field\n4=Voice: %voicenum%\n"
    "5=Rings: %rings_to_answer%\n6=Pattern: %distinct_type%\n7=Blank:%blank_line%|\n8=Kept: 100\\% \\, done\n"
    "9=eos\n10=never\n"
    "[summary1]\n1=summary1\n2=EOS\n[summary2]\n1=summary2\n2=Eos\n[summary3]\n1=summary3\n"
    "[summary4]\n1=summary4\n[summary5]\n1=summary5\n[summary6]\n1=summary6\n[summary7]\n1=summary7\n"
    "[summary8]\n1=summary8\n2=\n3=never\n";

// Adds a library client of its own to WizardTest, so that a test drives the settings record
// directly, without running the wizard. A test takes a record from Record(), fills in answers or
// calls Load(), then calls WriteSummary or SendFaxDataToDevice and compares what landed in the
// files and on the device.
class SetupDataTest : public WizardTest {
 protected:
  void SetUp() override {
    // The base comes first: it starts the library and creates manager_, whose window the
    // registration below needs. A failed ASSERT here skips the test body, but TearDown still runs.
    WizardTest::SetUp();
    client_ = vdiRegisterClient("Setup test", 0);
    ASSERT_NE(client_, 0u);
    vdiDevConnectDevID(client_, kDevice);
    registration_ = vdiPMLRegister(client_, manager_->hwnd(), 1135);
    ASSERT_NE(registration_, 0u);
    Write(std::string(kDataDir) + "\\summary.ini", kGoldenTemplate);
  }
  void TearDown() override {
    vdiPMLUnRegister(client_);
    vdiUnregisterClient(client_);
    WizardTest::TearDown();
  }
  // Gives a new record with just the connection and the data directory filled in, so that no
  // answer carries over from one case to the next. The other fields keep their initial values
  // until the test or Load() sets them.
  CFaxSetupData Record() {
    CFaxSetupData d;
    d.m_lDevID = kDevice;
    d.m_client = client_;
    d.m_registration = registration_;
    d.m_strDataDir = kDataDir;
    return d;
  }
  std::string SummaryFile() { return Host(std::string(kDataDir) + "\\summary.txt"); }
  // The summary compared with its golden text by cmp.
  void ExpectSummary(const std::string& golden, const std::string& what) {
    // cmp prints nothing for equal files, so the expected output is the bare exit status from
    // echo, "0\n". A difference or a missing summary brings cmp's message and a nonzero status.
    // The unnamed ofstream closes at the end of its statement, so the golden text is on disk
    // before cmp reads it.
    std::string golden_path = root_.path() + "/golden.txt";
    std::ofstream(golden_path, std::ios::binary) << golden;
    std::string cmp = lumaro::test::ShellOutput("cmp '" + golden_path + "' '" + SummaryFile() + "' 2>&1; echo $?");
    EXPECT_EQ(cmp, "0\n") << what << "\n" << ReadHost(SummaryFile());
  }
  static std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  VdiClient client_ = 0;
  DWORD registration_ = 0;
};

std::string Common(const std::string& name, const std::string& company, const std::string& fax,
                   const std::string& voice, const std::string& rings, const std::string& pattern) {
  return "Name: " + name + "\r\nCompany: " + company + "\r\nFax: " + fax + "\r\nVoice: " + voice + "\r\nRings: " +
         rings + "\r\nPattern: " + pattern + "\r\nBlank: |\r\nKept: 100% , done\r\n";
}

TEST_F(SetupDataTest, TheSummarySectionAndTheRingsByTheAnswers) {
  // These parameters are the sources of the ring count. An answering machine on a shared line
  // takes parameter 16, here 5; the other cases take parameter 15, here 3.
  Script("param 15 3");
  Script("param 16 5");
  // Distinctive ring is judged first: the second case also has a separate line and a machine, and
  // still gets summary2. The separate line comes next, then the machine. Within each pair the
  // modem picks the odd section. Auto answer goes off only when none of these three is set.
  struct Case {
    const char* what;
    BOOL distinctive, separate, machine, modem;
    const char* section;
    LONG rings;
    BOOL auto_answer;
  } cases[] = {
      {"distinctive ring with a modem", TRUE, FALSE, FALSE, TRUE, "summary1", 3, TRUE},
      {"distinctive ring", TRUE, TRUE, TRUE, FALSE, "summary2", 3, TRUE},
      {"separate lines with a modem", FALSE, TRUE, TRUE, TRUE, "summary3", 3, TRUE},
      {"separate lines", FALSE, TRUE, FALSE, FALSE, "summary4", 3, TRUE},
      {"an answering machine with a modem", FALSE, FALSE, TRUE, TRUE, "summary5", 5, TRUE},
      {"an answering machine", FALSE, FALSE, TRUE, FALSE, "summary6", 5, TRUE},
      {"neither, with a modem", FALSE, FALSE, FALSE, TRUE, "summary7", 3, FALSE},
      {"neither", FALSE, FALSE, FALSE, FALSE, "summary8", 3, FALSE},
  };
  for (const Case& c : cases) {
    CFaxSetupData d = Record();
    d.m_bDistinctiveRing = c.distinctive;
    d.m_bSeparateLine = c.separate;
    d.m_bAnsweringMachine = c.machine;
    d.m_bPCModem = c.modem;
    d.m_strName = "Ann";
    // A percent sign and a backslash in an answer must come out unchanged: macros and escapes are
    // worked out in the template's text, not in the values put into it.
    d.m_strCompany = "50% Ltd \\ Co";
    d.m_strFaxNumber = "555-1234";
    d.m_strVoiceNumber = "555-9876";
    d.m_nRingPattern = 1;
    // 9 matches neither parameter, and auto answer starts as the opposite of what is expected, so
    // the checks pass only if WriteSummary sets both fields itself.
    d.m_nRingsToAnswer = 9;
    d.m_bAutoAnswer = !c.auto_answer;
    d.WriteSummary(GetModuleHandle(nullptr));
    EXPECT_EQ(d.m_nRingsToAnswer, c.rings) << c.what;
    EXPECT_EQ(d.m_bAutoAnswer, c.auto_answer) << c.what;
    ExpectSummary(Common("Ann", "50% Ltd \\ Co", "555-1234", "555-9876", std::to_string(c.rings), "double") +
                      c.section + "\r\n",
                  c.what);
  }
}

// Empty answers, and a ring count of 0 from parameter 15, print as "(not specified)". The ring
// pattern differs: index 4 has an empty name and leaves "Pattern: " with nothing after it.
TEST_F(SetupDataTest, EmptyAnswersAndEveryRingPatternName) {
  Script("param 15 0");
  const char* names[] = {"single", "double", "triple", "double and triple", ""};
  for (int index = 0; index < 5; ++index) {
    CFaxSetupData d = Record();
    d.m_bDistinctiveRing = FALSE;
    d.m_bSeparateLine = TRUE;
    d.m_nRingPattern = index;
    d.WriteSummary(GetModuleHandle(nullptr));
    ExpectSummary(Common("(not specified)", "(not specified)", "(not specified)", "(not specified)", "(not specified)",
                         names[index]) +
                      "summary4\r\n",
                  "ring pattern index " + std::to_string(index));
  }
}

TEST_F(SetupDataTest, TheDateTheTimeAndTheUserName) {
  // 10 April 2001, 12:30 UTC, the clock at its real pace and the time in
  // minutes, so that it still reads 12:30 when the summary is written.
  ASSERT_TRUE(lumaro::SetRootClockScale(1));
  ASSERT_TRUE(lumaro::PinRootClock(986905800, 0));
  WriteProfileString("intl", "sTimeFormat", "h:mm tt");
  char user[64];
  DWORD user_size = sizeof user;
  ASSERT_TRUE(GetUserName(user, &user_size));
  // %TIME% in capitals shows that macro names match in any case. The 300 letters go past the limit
  // for one value, so 256 of them are expected below.
  Write(std::string(kDataDir) + "\\summary.ini",
        "[common]\n1=On %date%\n2=At %TIME%\n3=By %username%\n[summary4]\n1=" + std::string(300, 'x') + "\n");
  CFaxSetupData d = Record();
  d.m_bDistinctiveRing = FALSE;
  d.WriteSummary(GetModuleHandle(nullptr));
  ExpectSummary("On 4/10/2001\r\nAt 12:30 PM\r\nBy " + std::string(user) + "\r\n" + std::string(256, 'x') + "\r\n",
                "the built-in macros, a value cut to 256 characters");
}

TEST_F(SetupDataTest, NoTemplateGivesAnEmptySummaryAndNoDataDirectoryNone) {
  std::filesystem::remove(Host(std::string(kDataDir) + "\\summary.ini"));
  Write(std::string(kDataDir) + "\\summary.txt", "old text");
  CFaxSetupData d = Record();
  d.WriteSummary(GetModuleHandle(nullptr));
  EXPECT_EQ(ReadHost(SummaryFile()), "");
  // With no directory the path would shrink to "\summary.txt", at the root of the drive, so
  // WriteSummary must write nothing at all.
  d.m_strDataDir.Empty();
  std::filesystem::remove(SummaryFile());
  d.WriteSummary(GetModuleHandle(nullptr));
  EXPECT_FALSE(std::filesystem::exists(Host("C:\\summary.txt"))) << "nothing at a drive's root";
}

TEST_F(SetupDataTest, LoadingTakesTheIniTheDeviceThenTheRegistration) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  std::string owner = "Abcdefghijklmnopqrstuvwxyz1";  // 27 characters
  RegSetValueEx(key, "RegisteredOwner", 0, REG_SZ, reinterpret_cast<const BYTE*>(owner.c_str()),
                static_cast<DWORD>(owner.size() + 1));
  RegSetValueEx(key, "RegisteredOrganization", 0, REG_SZ, reinterpret_cast<const BYTE*>("Org Inc"), 8);
  RegCloseKey(key);

  // The name comes from TTIName, else object 32, else RegisteredOwner; the company from the INI,
  // else RegisteredOrganization. VoiceNumber=777 is taken when DedicatedLine is 0 or yes, but
  // comes out empty with N. Device patterns 1 and 4 become index 0 and 2 with distinctive ring on,
  // while 7 and the unlisted 3 both become index 4 with it off.
  struct Case {
    const char* what;
    const char* ini;         // the [Setup] section
    const char* header_name; // object 32
    const char* pattern;     // object 51
    std::string name, company, voice;
    BOOL distinctive;
    int ring_index;
  } cases[] = {
      {"the INI's name first", "TTIName=Ini Name\nCompany=Ini Co\nVoiceNumber=777\nDedicatedLine=0\n", "Device Name",
       "1", "Ini Name", "Ini Co", "777", TRUE, 0},
      {"then the device's header name", "DedicatedLine=N\nVoiceNumber=777\n", "Device Name", "7", "Device Name",
       "Org Inc", "", FALSE, 4},
      {"then the registered owner, cut to 26", "DedicatedLine=yes\nVoiceNumber=777\n", "", "4",
       "Abcdefghijklmnopqrstuvwxyz", "Org Inc", "777", TRUE, 2},
      {"a ring pattern the table lacks: all rings, no distinctive ring", "DedicatedLine=F\n", "X", "3", "X", "Org Inc",
       "", FALSE, 4},
  };
  for (const Case& c : cases) {
    WritePrivateProfileString("Setup", nullptr, nullptr, kProdIni);
    Write(kProdIni, "[Global Strings]\nProdFullName=QX Lumaro Series 5300\n[Setup]\n" + std::string(c.ini));
    // The single quotes are for the shell behind Script: they keep "Device Name" together and let
    // an empty value through as an argument.
    Script("put " + Oid(32) + " '" + c.header_name + "'");
    Script("put " + Oid(31) + " ''");
    Script("put " + Oid(51) + " " + c.pattern);
    CFaxSetupData d = Record();
    d.Load();
    EXPECT_EQ(std::string(d.m_strName), c.name) << c.what;
    EXPECT_EQ(std::string(d.m_strCompany), c.company) << c.what;
    EXPECT_EQ(std::string(d.m_strVoiceNumber), c.voice) << c.what << ": the voice number rule";
    EXPECT_EQ(d.m_bDistinctiveRing, c.distinctive) << c.what;
    EXPECT_EQ(d.m_nRingPattern, c.ring_index) << c.what;
  }
}

TEST_F(SetupDataTest, FinishStoresTheAnswersEverywhere) {
  Script("put " + Oid(51) + " 7");
  CFaxSetupData d = Record();
  d.Load();
  ASSERT_FALSE(d.m_bDistinctiveRing) << "device value 7: distinctive ring off";
  d.m_strName = "A name of twenty-seven chars";
  d.m_strCompany = "50% Ltd";
  d.m_strFaxNumber = "+1 (555) 123-4567 ext 89";  // 24 characters
  d.m_strVoiceNumber = "555";
  d.m_bSeparateLine = FALSE;
  d.m_bAnsweringMachine = FALSE;
  d.m_bPCModem = TRUE;
  Script("param 15 4");
  d.WriteSummary(GetModuleHandle(nullptr));  // shared line, no machine: auto answer off
  d.SendFaxDataToDevice();

  // An empty string means that the key must be absent or empty in that file, since Setup and
  // DeviceFile return "" for both. The files hold the name and the fax number whole; the shortened
  // forms are expected on the device alone.
  struct Key {
    const char* key;
    std::string ini, device_file;
  } keys[] = {
      {"UserName", "A name of twenty-seven chars", "A name of twenty-seven chars"},
      {"TTIName", "A name of twenty-seven chars", ""},
      {"Company", "50% Ltd", ""},
      {"DedicatedLine", "0", "0"},
      {"DistinctiveRing", "0", "0"},
      {"TAM", "0", "0"},
      {"Modem", "1", "1"},
      {"FaxNumber", "+1 (555) 123-4567 ext 89", "+1 (555) 123-4567 ext 89"},
      {"TTIFaxNumber", "+1 (555) 123-4567 ext 89", ""},
      {"VoiceNumber", "555", ""},
      {"RingsToAnswer", "4", ""},
      {"SoftwareVersion", "", "A.07.16.01"},
  };
  for (const Key& k : keys) {
    EXPECT_EQ(Setup(k.key), k.ini) << k.key;
    EXPECT_EQ(DeviceFile(k.key), k.device_file) << k.key;
  }
  // FALSE records that the answers reached the device. The unplugged case in the next test leaves
  // TRUE.
  EXPECT_EQ(Registry(kRegModelEnv, "SendFaxDataToDevice"), "FALSE");
  EXPECT_EQ(Script("get " + Oid(31)), "+1 (555) 123-4567 ext") << "the first 21 characters";
  EXPECT_EQ(Script("get " + Oid(32)), "A name of twenty-seven cha") << "the first 26 characters";
  EXPECT_EQ(Script("get " + Oid(51)), "7");
  EXPECT_EQ(Script("get " + Oid(46)), "1") << "auto answer off";
  EXPECT_EQ(Script("get " + Oid(48)), "4");
  EXPECT_EQ(Script("get " + Oid(45)), "1") << "no outside-line question";
  for (DWORD index : {48u, 46u, 31u, 32u, 51u, 45u}) EXPECT_EQ(Sets(index).size(), 1u) << "object " << index;
}

TEST_F(SetupDataTest, AnUnpluggedDeviceAtFinishKeepsTheFilesAndRaisesTheFlag) {
  CFaxSetupData d = Record();
  d.m_strName = "Ann";
  d.m_strFaxNumber = "555";
  TakeDeviceOffLineForTest();
  Script("unplug");
  d.SendFaxDataToDevice();
  EXPECT_EQ(Setup("TTIName"), "Ann");
  EXPECT_EQ(DeviceFile("FaxNumber"), "555");
  EXPECT_EQ(Registry(kRegModelEnv, "SendFaxDataToDevice"), "TRUE");
  EXPECT_TRUE(Sets(31).empty()) << "nothing sent";
  EXPECT_EQ(Setup("RingsToAnswer"), "") << "written only with the device";
}

}  // namespace
}  // namespace faxprimer::test
