// The launch log and the shell's tables: what was started, opened, asked of
// the help viewer or sounded, by any process of the root, read back by tests;
// the recording program sees its arguments as the Windows rules split them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/kernel/tests/test_child.h"
#include "platform/testing/child_process.h"
#include "platform/testing/recorder.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using lumaro::LaunchRecord;

// Gives the tests a root of their own plus two ways to prepare it: class keys in the registry and
// small files on the C: drive.
class LaunchLogTest : public lumaro::test::RootedTest {
 protected:
  // Writes the unnamed default value of a key under HKEY_CLASSES_ROOT, which is where a class name
  // or an open command is looked up. A failed ASSERT here leaves this helper but not the test that
  // called it.
  static void SetClassesCommand(const std::string& key_path, const std::string& command) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, key_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size counts the terminating zero, as REG_SZ data is stored with it.
    RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                  static_cast<DWORD>(command.size() + 1));
    RegCloseKey(key);
  }
  // The unnamed stream is closed at the end of its statement, so the file is complete on disk when
  // this returns.
  static void Touch(const std::string& host_path) {
    std::filesystem::create_directories(std::filesystem::path(host_path).parent_path());
    std::ofstream(host_path) << "x";
  }
};

TEST_F(LaunchLogTest, AStartIsLoggedAndTheProgramGetsItsArgumentsDirectoryAndLine) {
  // An array and not a literal, since CreateProcess takes a writable line. Splitting it gives five
  // arguments: the quotes around "b c" go, while ; and $HOME stay as they are because no shell
  // reads them.
  char line[] = "lumrec a \"b c\" ; $HOME";
  STARTUPINFO si{};
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcess(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, "C:\\WINDOWS", &si, &pi));
  // The program has to end before its own record is read further down, as RecordedRuns is given no
  // count to wait for.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
  CloseHandle(pi.hProcess);
  // A start that fails is logged too. The directory does not exist, so the answer is 3, path not
  // found, where a missing file in a known directory would give 2.
  EXPECT_EQ(WinExec("C:\\nowhere\\missing.exe -x", SW_SHOWNORMAL), 3u);

  std::vector<LaunchRecord> log = lumaro::LaunchLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].call, "CreateProcess");
  // The log keeps what the call itself returned: TRUE for CreateProcess here, the error number 3
  // for WinExec below.
  EXPECT_EQ(log[0].result, 1);
  EXPECT_EQ(log[0].program, "C:\\Program Files\\Lumaro\\lumrec.exe");
  EXPECT_EQ(log[0].arguments, (std::vector<std::string>{"lumrec", "a", "b c", ";", "$HOME"}));
  EXPECT_EQ(log[0].directory, "C:\\WINDOWS");
  EXPECT_EQ(log[0].command_line, line);
  EXPECT_EQ(log[1].call, "WinExec");
  EXPECT_EQ(log[1].result, 3);
  EXPECT_EQ(log[1].program, "C:\\nowhere\\missing.exe");

  std::vector<LaunchRecord> runs = lumaro::test::RecordedRuns();
  ASSERT_EQ(runs.size(), 1u);
  // What the log says was passed and what the program received are compared, so a loss between the
  // two would show.
  EXPECT_EQ(runs[0].arguments, log[0].arguments);
  EXPECT_EQ(runs[0].command_line, line);
  EXPECT_EQ(runs[0].directory, "C:\\WINDOWS");
}

TEST_F(LaunchLogTest, AddressesOpenWithTheProgramOfTheirScheme) {
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Tools\\Mail Client.exe"));
  // The quotes around the program keep its path whole in spite of the space, and %1 is where the
  // address goes.
  SetClassesCommand("mailto\\shell\\open\\command", "\"C:\\Tools\\Mail Client.exe\" -compose \"%1\"");
  const char* web = "https://example.com/find?a=1&b=\"2\"";
  EXPECT_GT(ShellExecute(nullptr, "open", web, nullptr, nullptr, SW_SHOWNORMAL).Value(), 32u);
  EXPECT_GT(ShellExecute(nullptr, nullptr, "mailto:help@example.com", nullptr, nullptr, SW_SHOWNORMAL).Value(), 32u);
  // Nothing is registered for this scheme. The answer, 31, is below the 33 at which success
  // begins, and the call is still logged, with an empty program.
  EXPECT_EQ(ShellExecute(nullptr, "open", "gopher://example.com/", nullptr, nullptr, SW_SHOWNORMAL).Value(),
            SE_ERR_NOASSOC);
  // The scheme has a program to open it, but none for the verb print.
  EXPECT_EQ(ShellExecute(nullptr, "print", "http://example.com/", nullptr, nullptr, SW_SHOWNORMAL).Value(),
            SE_ERR_NOASSOC);

  std::vector<LaunchRecord> log = lumaro::LaunchLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].call, "ShellExecute");
  EXPECT_EQ(log[0].Context("verb"), "open");
  EXPECT_EQ(log[0].Context("file"), web);
  EXPECT_EQ(log[1].program, "C:\\Tools\\Mail Client.exe");
  EXPECT_EQ(log[2].result, static_cast<long>(SE_ERR_NOASSOC));
  EXPECT_TRUE(log[2].program.empty());

  // ShellExecute hands back no process to wait for, so the test waits until both programs have
  // left their record.
  auto runs = lumaro::test::WaitForRecordedRuns(2);
  ASSERT_EQ(runs.size(), 2u);
  // The two programs run side by side and may record in either order. Sorting by argument count
  // puts the web address, with two, before the mail address, with three.
  std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.arguments.size() < b.arguments.size(); });
  // The quotes of the address reach the program as the splitting rules give them.
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"lumrec.exe", "https://example.com/find?a=1&b=2"}));
  EXPECT_EQ(runs[1].arguments,
            (std::vector<std::string>{"C:\\Tools\\Mail Client.exe", "-compose", "mailto:help@example.com"}));
}

// The way from a file to its program runs through the registry: the extension names a class, and
// the class holds the open command.
TEST_F(LaunchLogTest, FindExecutableNamesTheProgramThatOpensAFile) {
  SetClassesCommand(".lrep", "LumaroReport");
  SetClassesCommand("LumaroReport\\shell\\open\\command", "lumrec \"%1\"");
  SetClassesCommand(".orph", "Orphan");
  // This program is never created, so the lookup gets as far as a command and then fails with
  // "file not found", not with "no association".
  SetClassesCommand("Orphan\\shell\\open\\command", "\"C:\\Gone\\viewer.exe\" %1");
  // The documents must exist: missing.lrep is left out on purpose and fails although its extension
  // is registered.
  for (const char* name : {"Week 1.lrep", "plain.xyz", "tool.exe", "lost.orph"}) Touch(root_.HostPath(std::string("C:\\Docs\\") + name));
  struct Case {
    const char* file;
    const char* directory;
    UINT result;  // 42 for found
    const char* program;
  } cases[] = {
      {"Week 1.lrep", "C:\\Docs", 42, "C:\\Program Files\\Lumaro\\lumrec.exe"},
      {"C:\\Docs\\Week 1.lrep", nullptr, 42, "C:\\Program Files\\Lumaro\\lumrec.exe"},
      {"C:\\Docs\\tool.exe", nullptr, 42, "C:\\Docs\\tool.exe"},
      {"http://example.com/", nullptr, 42, "C:\\Program Files\\Lumaro\\lumrec.exe"},
      {"C:\\Docs\\missing.lrep", nullptr, SE_ERR_FNF, ""},
      {"C:\\Docs\\plain.xyz", nullptr, SE_ERR_NOASSOC, ""},
      {"C:\\Docs\\lost.orph", nullptr, SE_ERR_FNF, ""},  // its program is gone
  };
  for (const auto& c : cases) {
    // Filled beforehand, so that a failed call is seen to empty the buffer and not just to leave
    // it alone.
    char program[MAX_PATH] = "junk";
    UINT r = FindExecutable(c.file, c.directory, program).Value();
    // Success is any value above 32, so all of those are folded into 42. Error values, such as 31
    // for no association, are compared as they are.
    EXPECT_EQ(r > 32 ? 42u : r, c.result) << c.file;
    EXPECT_STREQ(program, c.program) << c.file;
  }
}

TEST_F(LaunchLogTest, HelpRequestsStartTheViewerWithTheFileAndAreLogged) {
  // The window name after the > belongs to the file argument and travels with it unchanged, both
  // into the log and to the viewer.
  EXPECT_TRUE(WinHelp(HWND::FromValue(77), "C:\\Help\\QXLENUTS.hlp>main", HELP_CONTEXT, 7));
  EXPECT_TRUE(WinHelp(HWND::FromValue(77), "C:\\Help\\QXLENUTS.hlp", HELP_QUIT, 0));
  std::vector<LaunchRecord> log = lumaro::LaunchLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].call, "WinHelp");
  EXPECT_EQ(log[0].Context("file"), "C:\\Help\\QXLENUTS.hlp>main");
  EXPECT_EQ(log[0].Context("command"), "1");
  EXPECT_EQ(log[0].Context("data"), "7");
  EXPECT_EQ(log[0].Context("window"), "77");
  EXPECT_EQ(log[1].Context("command"), "2");
  EXPECT_TRUE(log[1].program.empty());  // quitting starts nothing
  // Two requests were logged but one program was started, so one record is waited for.
  auto runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"lumrec.exe", "C:\\Help\\QXLENUTS.hlp>main"}));
}

TEST_F(LaunchLogTest, BeepsOfAnyProcessReachTheLog) {
  MessageBeep(MB_ICONEXCLAMATION);
  // The child is waited for before the log is read. That also fixes the order: this process's beep
  // is first, the child's second.
  lumaro::test::ChildProcess child(lumaro::test::KernelChild(), {"beep", "16"});
  auto result = child.Wait(20000);
  ASSERT_TRUE(result && result->exited);
  std::vector<LaunchRecord> log = lumaro::LaunchLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].call, "MessageBeep");
  // MB_ICONEXCLAMATION is 0x30, logged in decimal as 48.
  EXPECT_EQ(log[0].Context("type"), "48");
  EXPECT_EQ(log[1].Context("type"), "16");
}

}  // namespace
