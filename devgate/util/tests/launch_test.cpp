// Launching programs by their product INI key: the exact command lines, and
// what a started program gets of them.
#include <gtest/gtest.h>

#include <string>

#include "devgate/devgate_utils.h"
#include "devgate/tests/devgate_fixture.h"
#include "platform/testing/recorder.h"

namespace devgate::test {
namespace {

class LaunchTest : public DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    WriteProductIni(
        "[Winexec]\n"
        "carepanel=C:\\Program Files\\Lumaro\\Care Panel\\carepanel.exe\n"
        "notes=*\\notepad.exe\n"
        "faxjournal=C:\\Program Files\\Lumaro\\faxjournal.exe ; the fax log\n"
        "missing=C:\\Program Files\\Lumaro\\missing.exe\n"
        "[Debug Winexec]\n"
        "Debugger=C:\\Tools\\dbg.exe\n"
        "faxjournal=1\n");
  }
  static std::string Line(LPCSTR key, LPCSTR arguments, int size = 520) {
    char line[600] = "unchanged";
    return BuildWinexecCmdLine(line, size, key, arguments) ? std::string(line) : std::string("FALSE");
  }
};

TEST_F(LaunchTest, CommandLinesAreBuiltFromTheKeys) {
  struct Case {
    const char* key;
    const char* arguments;
    const char* line;
  } cases[] = {
      {"carepanel", "-s50", "\"C:\\Program Files\\Lumaro\\Care Panel\\carepanel.exe\"  -s50"},
      {"carepanel", nullptr, "\"C:\\Program Files\\Lumaro\\Care Panel\\carepanel.exe\"  "},
      {"notes", "a.txt", "\"C:\\WINDOWS\\SYSTEM\\notepad.exe\"  a.txt"},
      {"faxjournal", "", "\"C:\\Tools\\dbg.exe\" \"C:\\Program Files\\Lumaro\\faxjournal.exe\"  "},
      {"unknown", "x", "FALSE"},
  };
  for (const auto& c : cases) EXPECT_EQ(Line(c.key, c.arguments), c.line) << c.key;
  EXPECT_EQ(Line("carepanel", std::string(500, 'a').c_str()), "FALSE") << "longer than the buffer";
  EXPECT_EQ(Line("carepanel", "", 10), "FALSE");
  char line[8];
  EXPECT_FALSE(BuildWinexecCmdLine(line, 0, "carepanel", ""));
  EXPECT_FALSE(BuildWinexecCmdLine(nullptr, 8, "carepanel", ""));

  char path[MAX_PATH];
  ASSERT_TRUE(GetProdIniFileName(path, sizeof path));
  EXPECT_STREQ(path, kProdInfo);
  EXPECT_FALSE(GetProdIniFileName(path, 5));
}

TEST_F(LaunchTest, ArgumentsReachTheProgramAsWindowsSplitsThemAndNoShellSeesThem) {
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Program Files\\Lumaro\\Care Panel\\carepanel.exe"));
  const char* arguments = "-s50 \"two words\" ;echo $HOME `id` > out.txt 'single'";
  UINT started = WinExecByKey("carepanel", arguments, SW_SHOWNORMAL);
  EXPECT_GT(started, 31u);
  auto runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments,
            (std::vector<std::string>{"C:\\Program Files\\Lumaro\\Care Panel\\carepanel.exe", "-s50", "two words",
                                      ";echo", "$HOME", "`id`", ">", "out.txt", "'single'"}));
  EXPECT_EQ(runs[0].command_line,
            std::string("\"C:\\Program Files\\Lumaro\\Care Panel\\carepanel.exe\"  ") + arguments);
  EXPECT_FALSE(RootFileExists("C:\\Program Files\\Lumaro\\out.txt"));
}

TEST_F(LaunchTest, FailuresGiveTheStartsResult) {
  EXPECT_EQ(WinExecByKey("unknown", "", SW_SHOWNORMAL), 3u) << "no command line";
  EXPECT_EQ(WinExecByKey("missing", "", SW_SHOWNORMAL), 2u) << "the system's file-not-found";
  auto log = lumaro::LaunchLog();
  ASSERT_EQ(log.size(), 1u) << "only the program that was asked for was tried";
  EXPECT_EQ(log[0].call, "WinExec");
  EXPECT_EQ(log[0].result, 2);
}

}  // namespace
}  // namespace devgate::test
