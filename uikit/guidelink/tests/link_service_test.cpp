// The link service as its callers use it: each link type carried out
// through the platform (programs, the shell, the help viewer, libraries),
// the errors in the message library's box, the pre-link test, help types
// and lookups by name.
#include <chrono>

#include "uikit/guidelink/tests/fixture.h"

namespace guidelink::test {
namespace {

constexpr const char* kFullName = "QX Lumaro Series 5300";

std::vector<lumaro::LaunchRecord> Calls(const char* call) {
  std::vector<lumaro::LaunchRecord> found;
  for (auto& r : lumaro::LaunchLog())
    if (r.call == call) found.push_back(r);
  return found;
}

TEST_F(LinkServiceTest, EachFailureShowsItsOneMessage) {
  WriteRootFile("C:\\Docs\\report.xyz", "x");
  Links(R"(1=Bad,W,x
2=Odd,zz,x
4=Lib,TD,C:\\Nowhere\\missing.dll
5=Help,WH,TS
6=Doc,SE,C:\\Docs\\report.xyz
7=Run,WE,C:\\Nowhere\\run.exe
)");
  SetEnvironment("HelpDir", "C:\\NoHelp");
  struct Case {
    DWORD link;
    const char* text;
  } cases[] = {
      {0, "Invalid link ID (0)"},
      {3, "Nonexistent or invalid link (C:\\Program Files\\Lumaro\\links.ini)"},
      {1, "Invalid link type (W)"},
      {2, "Invalid link type (zz)"},
      {4, "TD link failure (C:\\Nowhere\\missing.dll)"},  // a library that does not load is a failure
      {5, "Missing or invalid help directory (C:\\NoHelp)"},
      {6, "SE Link failure (C:\\Docs\\report.xyz)"},
      {7, "WE Link failure (\"C:\\Nowhere\\run.exe\" -d2 -l7 )"},
  };
  for (const auto& c : cases) {
    boxes_.clear();
    EXPECT_FALSE(NEBROLinkEx(c.link, 2, HWND()));
    ASSERT_EQ(boxes_.size(), 1u) << c.text;
    EXPECT_EQ(boxes_[0].text, c.text);
    EXPECT_EQ(boxes_[0].headline, "Help System Error");
    EXPECT_EQ(boxes_[0].caption, std::string(kFullName) + " Warning");
  }
}

TEST_F(LinkServiceTest, AMissingProductIniOrDatabaseIsNamed) {
  EXPECT_FALSE(NEBROLinkEx(1, 2, HWND()));
  ASSERT_EQ(boxes_.size(), 1u);
  // Its text's last blank goes as the box expands its texts.
  EXPECT_EQ(boxes_[0].text, "Missing or invalid link database (C:\\Program Files\\Lumaro\\links.ini)");
  SetEnvironment("ProdIniFile", "C:\\Gone\\prodinfo.ini");
  EXPECT_FALSE(NEBROLinkEx(1, 2, HWND()));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, "Missing or invalid product ini file (C:\\Gone\\prodinfo.ini)");
}

TEST_F(LinkServiceTest, WithoutTheMessageLibraryAFailureBeeps) {
  SetEnvironment("ProgramDir", "C:\\Elsewhere");
  EXPECT_FALSE(NEBROLinkEx(0, 2, HWND()));
  EXPECT_TRUE(boxes_.empty());
  auto beeps = Calls("MessageBeep");
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_EQ(beeps[0].Context("type"), "48");
}

TEST_F(LinkServiceTest, AHelpLinkOpensTheHelpFileOfItsLanguageAndType) {
  WriteRootFile("C:\\Help\\keep", "");
  SetEnvironment("HelpDir", "C:\\Help");
  Links(R"(7=Topic,WH,TS,,main
8=Index,wh,RF,3
)");
  EXPECT_TRUE(NEBROLinkEx(7, 2, HWND::FromValue(99)));
  SetEnvironment("Language", "DEUTSCHLAND");  // at most seven letters
  EXPECT_TRUE(NEBROLinkEx(8, 2, HWND()));
  auto help = Calls("WinHelp");
  ASSERT_EQ(help.size(), 2u);
  EXPECT_EQ(help[0].Context("file"), "C:\\Help\\QXLENUTS.hlp>main");
  EXPECT_EQ(help[0].Context("command"), "1");
  EXPECT_EQ(help[0].Context("data"), "7");
  EXPECT_EQ(help[0].Context("window"), "99");
  EXPECT_EQ(help[1].Context("file"), "C:\\Help\\QXLDEUTSCHRF.hlp");
  EXPECT_EQ(help[1].Context("command"), "3");
}

TEST_F(LinkServiceTest, ARunLinkQuotesItsProgramAndStartsItInItsOwnDirectory) {
  Stage("C:\\Program Files\\Lumaro\\Link Tools\\tool.exe");
  Links(R"(7=Run,WE,%programdir%\\Link Tools\\tool.exe,/x %programdir%\\data.txt
)");
  EXPECT_TRUE(NEBROLinkEx(7, 5, HWND()));
  auto runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  // The link's text reaches argv as the Windows rules split it.
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"C:\\Program Files\\Lumaro\\Link Tools\\tool.exe", "-d5",
                                                         "-l7", "/x", "C:\\Program", "Files\\Lumaro\\data.txt"}));
  EXPECT_EQ(runs[0].directory, "C:\\Program Files\\Lumaro\\Link Tools");
  auto starts = Calls("CreateProcess");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].command_line,
            "\"C:\\Program Files\\Lumaro\\Link Tools\\tool.exe\" -d5 -l7 /x C:\\Program Files\\Lumaro\\data.txt");
  EXPECT_TRUE(Calls("ShellExecute").empty());  // no shell
}

TEST_F(LinkServiceTest, AnOverlongCommandLineIsRefused) {
  Stage("C:\\Tools\\tool.exe");
  SetEnvironment("Long", std::string(1000, 'a'));
  Links(R"(7=Long,WE,C:\\Tools\\tool.exe,%long%%long%
8=Fits,WE,C:\\Tools\\tool.exe,%long%
)");
  EXPECT_FALSE(NEBROLinkEx(7, 5, HWND()));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text.rfind("WE Link failure (\"C:\\Tools\\tool.exe\" -d5 -l7 aaaa", 0), 0u);
  EXPECT_TRUE(Calls("CreateProcess").empty());
  EXPECT_TRUE(NEBROLinkEx(8, 5, HWND()));
  EXPECT_EQ(Calls("CreateProcess").size(), 1u);
}

TEST_F(LinkServiceTest, AWaitLinkWaitsAndGivesTheWorkingDirectoryBack) {
  Stage("C:\\Tools\\tool.exe");
  Stage("C:\\Tools\\lumaro_test_helper.exe");  // the harness's helper under its own name: it sleeps when told
  Links(R"(8=Wait,WB,C:\\Tools\\tool.exe,now
9=Slow,WB,C:\\Tools\\lumaro_test_helper.exe,sleep 600000
)");
  ASSERT_TRUE(SetCurrentDirectory("C:\\WINDOWS"));
  EXPECT_TRUE(NEBROLinkEx(8, 5, HWND()));
  ASSERT_EQ(lumaro::test::RecordedRuns().size(), 1u);  // ended before the link returned
  EXPECT_EQ(lumaro::test::RecordedRuns()[0].directory, "C:\\Tools");
  char cwd[MAX_PATH] = "";
  GetCurrentDirectory(sizeof cwd, cwd);
  EXPECT_STREQ(cwd, "C:\\WINDOWS");
  // A program that does not end is waited for 30 seconds of the root clock.
  ASSERT_TRUE(lumaro::SetRootClockScale(1000));
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(NEBROLinkEx(9, 5, HWND()));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  GetCurrentDirectory(sizeof cwd, cwd);
  EXPECT_STREQ(cwd, "C:\\WINDOWS");
  EXPECT_FALSE(NEBROPreLinkTestLinkEx(8, 5));  // never pre-tested true, though its program is there
}

TEST_F(LinkServiceTest, ALibraryLinkCallsItsEntryPoint) {
  Links(R"(9=Lib,TD,gltd.dll
)");
  EXPECT_TRUE(NEBROLinkEx(9, 5, HWND()));
  EXPECT_EQ(ReadRootFile("C:\\entry.log"), "9 5\n");
  WriteRootFile("C:\\entry_answer.txt", "0");
  EXPECT_FALSE(NEBROLinkEx(9, 5, HWND()));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "TD link failure (gltd.dll)");
}

TEST_F(LinkServiceTest, AShellLinkOpensItsAddressWithTheSchemesProgram) {
  Links(R"(10=Web,SE,https://example.com/help?id=%linkid%
11=Print,SE,https://example.com/,print
)");
  EXPECT_TRUE(NEBROPreLinkTestLinkEx(10, 5));
  EXPECT_TRUE(NEBROLinkEx(10, 5, HWND()));
  auto shell = Calls("ShellExecute");
  ASSERT_EQ(shell.size(), 1u);
  EXPECT_EQ(shell[0].Context("verb"), "open");
  EXPECT_EQ(shell[0].Context("file"), "https://example.com/help?id=10");
  auto runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments.back(), "https://example.com/help?id=10");
  EXPECT_FALSE(NEBROLinkEx(11, 5, HWND()));  // nothing prints an address
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "SE Link failure (https://example.com/)");
}

TEST_F(LinkServiceTest, ALinkToAProgramNotThereYetAsksToTryAgain) {
  Links(R"(12=Later,WX,C:\\Tools\\later.exe,-go
)");
  int asked = 0;
  lumaro::SetMessageBoxResponder([&](const std::string& caption, const std::string& text, UINT type) {
    ++asked;
    EXPECT_EQ(caption, "Help System Error");
    EXPECT_EQ(text, "Could not find file C:\\Tools\\later.exe. Hit OK to try again.");
    EXPECT_EQ(type & 0xF, MB_OKCANCEL);
    if (asked == 1) return IDOK;  // still not there: asked again
    if (asked == 2) {
      Stage("C:\\Tools\\later.exe");
      return IDOK;
    }
    return IDCANCEL;
  });
  EXPECT_TRUE(NEBROLinkEx(12, 5, HWND()));
  EXPECT_EQ(asked, 2);
  auto runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"C:\\Tools\\later.exe", "-go"}));

  // Cancel is the user's own choice: no start, no error.
  Links(R"(13=Never,WX,C:\\Tools\\never.exe
)");
  lumaro::SetMessageBoxResponder([](const std::string&, const std::string&, UINT) { return IDCANCEL; });
  EXPECT_TRUE(NEBROLinkEx(13, 5, HWND()));
  EXPECT_EQ(Calls("CreateProcess").size(), 1u);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LinkServiceTest, ThePreLinkTestOfEachType) {
  Stage("C:\\Tools\\tool.exe");
  WriteRootFile("C:\\Help\\QXLENUTS.hlp", "");
  WriteRootFile("C:\\Docs\\report.xyz", "x");
  SetEnvironment("HelpDir", "C:\\Help");
  Links(R"(1=,WE,C:\\Tools\\tool.exe
2=,WE,C:\\Tools\\gone.exe
3=,WX,C:\\Tools\\tool.exe
4=,WB,C:\\Tools\\tool.exe
5=,TD,gltd.dll
6=,WH,TS,,main
7=,WH,TK
8=,SE,C:\\Docs\\report.xyz
9=,SE,mailto:help@example.com
10=,ZZ,C:\\Tools\\tool.exe
)");
  struct Case {
    DWORD link;
    BOOL can;
  } cases[] = {{1, TRUE}, {2, FALSE}, {3, TRUE}, {4, FALSE}, {5, TRUE},  {6, TRUE},
               {7, FALSE}, {8, FALSE}, {9, TRUE}, {10, FALSE}, {11, FALSE}, {0, FALSE}};
  for (const auto& c : cases) EXPECT_EQ(NEBROPreLinkTestLinkEx(c.link, 5), c.can) << c.link;
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(Calls("MessageBeep").empty());
}

TEST_F(LinkServiceTest, HelpTypesAndLookupsByName) {
  Links(R"(30=Scan Help,WH,dr
31=scan help,WH,TS
32=Tour,WE,RF
33=Other,WH,XY
)");
  EXPECT_EQ(NEBROGetLinkHelpType(30, 1), kHelpTypeDR);
  EXPECT_EQ(NEBROGetLinkHelpType(31, 1), kHelpTypeTS);
  EXPECT_EQ(NEBROGetLinkHelpType(32, 1), kHelpTypeRF);
  EXPECT_EQ(NEBROGetLinkHelpType(33, 1), 0);
  EXPECT_EQ(NEBROGetLinkHelpType(30, 0), 0);
  EXPECT_EQ(NEBROGetLinkHelpType(0, 1), 0);
  EXPECT_EQ(NEBROGetLinkHelpType(99, 1), 0);
  EXPECT_EQ(NEBROLookupLinkIDByNameEx("SCAN HELP", 1), 30u);  // the first in the file
  EXPECT_EQ(NEBROLookupLinkIDByNameEx("tour", 1), 32u);
  EXPECT_EQ(NEBROLookupLinkIDByNameEx("missing", 1), 0u);
  EXPECT_EQ(NEBROLookupLinkIDByNameEx(nullptr, 1), 0u);
}

void AddDevice(LONG id, const char* model) {
  HKEY devices = OpenRegistryPath(kRegDevices, 0), key;
  RegCreateKeyEx(devices, std::to_string(id).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  SetSimpleRegString(key, "Model", model);
  RegCloseKey(key);
  RegCloseKey(devices);
}

TEST_F(LinkServiceTest, ByModelTheLinkRunsForTheModelsDevice) {
  Stage("C:\\Tools\\tool.exe");
  AddDevice(4, "AB");
  AddDevice(6, "AB");
  AddDevice(8, "CD");
  ASSERT_EQ(SetRegDefaultDevID(8), ERROR_SUCCESS);
  Links(R"(40=Run,WE,C:\\Tools\\tool.exe
)");
  EXPECT_TRUE(NEBROLink(40, GetModelIDFromStr("AB")));
  EXPECT_TRUE(NEBROLink(40, 77));  // no device of that model: the default device
  EXPECT_EQ(NEBROLookupLinkIDByName("Run", GetModelIDFromStr("AB")), 40u);
  auto runs = lumaro::test::WaitForRecordedRuns(2);
  ASSERT_EQ(runs.size(), 2u);
  std::vector<std::string> devices{runs[0].arguments[1], runs[1].arguments[1]};
  std::sort(devices.begin(), devices.end());
  EXPECT_EQ(devices, (std::vector<std::string>{"-d6", "-d8"}));
}

TEST_F(LinkServiceTest, TheServicesMacros) {
  Stage("C:\\Tools\\tool.exe");
  ASSERT_TRUE(lumaro::PinRootClock(1709647629, 0));  // 2024-03-05 14:07:09 UTC
  SetEnvironment("InstallDir", "C:\\Lumaro\\Install");
  SetEnvironment("InstallRoot", "C:\\Lumaro");
  SetEnvironment("HelpDir", "C:\\Lumaro\\Help");
  SetEnvironment("Language", "FRA");
  SetEnvironment("Vendor", "Corvatek $RootDir$");
  Links(R"(50=Macros,WE,C:\\Tools\\tool.exe,<%programdir%|%installdir%|%installmdir%|%installroot%|%rootdir%|%helpdir%|%winsysdir%|%windir%|%lang%|%DeviceID%|%linkid%|%date%|%cpu%|%vendor%|%nothing%> %ram% %time% %username%
)");
  EXPECT_TRUE(NEBROLinkEx(50, 5, HWND()));
  auto runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  const std::string& line = runs[0].command_line;
  const std::string fields =
      "<C:\\Program Files\\Lumaro|C:\\Lumaro\\Install|C:\\Lumaro|C:\\Lumaro|C:\\Program Files|C:\\Lumaro\\Help|"
      "C:\\WINDOWS\\SYSTEM|C:\\WINDOWS|FRA|5|50|3/5/2024|Pentium/Pentium Pro/Pentium II or compatible|"
      "Corvatek C:\\Program Files|MACRO_ERROR>";
  EXPECT_NE(line.find(fields), std::string::npos) << line;
  MEMORYSTATUS memory{};
  GlobalMemoryStatus(&memory);
  char user[257] = "";
  DWORD size = sizeof user;
  GetUserName(user, &size);
  ASSERT_GE(runs[0].arguments.size(), 4u);
  const auto& a = runs[0].arguments;
  EXPECT_EQ(a[a.size() - 4], std::to_string(static_cast<std::uint64_t>(memory.dwTotalPhys)));  // every byte, also past 4 GiB
  EXPECT_EQ(a[a.size() - 3].rfind("2:07:", 0), 0u) << a[a.size() - 3];
  EXPECT_EQ(a[a.size() - 2], "PM");
  EXPECT_EQ(a.back(), user);
}

}  // namespace
}  // namespace guidelink::test
