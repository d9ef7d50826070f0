/*
 * Starts programs through CreateProcess, WinExec and ShellExecute and checks what reaches them and
 * what the callers get back. Command lines are split by the Windows rules without a shell, so
 * characters such as ; and $ have no special meaning. The child program reports through its exit
 * code or an ini file, which the test reads after waiting for it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/kernel/tests/test_child.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

class ProcessesTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    // The child program installed in the program directory under a Windows name.
    std::filesystem::create_symlink(lumaro::test::KernelChild(), root_.ProgramDirectory() + "/kchild.exe");
  }
};

// Needs no root, as splitting works on the text alone. Before a quote, two backslashes give one
// and the quote still counts, while a single one makes the quote literal; elsewhere backslashes
// are plain characters. A doubled quote inside quotes gives one quote, and an empty pair gives an
// empty argument.
TEST(CommandLineTest, SplitsByTheWindowsRules) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"  prog   \"two words\"  x ", {"prog", "two words", "x"}},
      {"p a\\\\\"b c\"", {"p", "a\\b c"}},
      {"p a\\\"b", {"p", "a\"b"}},
      {"p C:\\dir\\file", {"p", "C:\\dir\\file"}},
      {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
      {"p \"\"", {"p", ""}},
      {"p ; rm -rf / $(x)", {"p", ";", "rm", "-rf", "/", "$(x)"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(lumaro::SplitCommandLine(c.line), c.args) << c.line;
}

TEST_F(ProcessesTest, CreateProcessHandsOverArgumentsAndTheRawLineWithoutAShell) {
  char line[] = "kchild args \"a b\" ; $HOME `x` -s50";
  STARTUPINFO si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcess(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      << GetLastError();
  // The exit code is final only after the process has ended; until then STILL_ACTIVE is returned.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 7u);  // argc: the program name and six arguments
  CloseHandle(pi.hProcess);
}

TEST_F(ProcessesTest, ResultCodesOfTheStartFunctions) {
  // WinExec succeeds above 31 and ShellExecute above 32. Below that, 2 is a missing file and 3 a
  // missing directory.
  EXPECT_GT(WinExec("kchild exit 0", SW_SHOWNORMAL), 31u);
  EXPECT_EQ(WinExec("nosuchprogram -x", SW_SHOWNORMAL), 2u);
  EXPECT_EQ(WinExec("C:\\nodir\\prog.exe", SW_SHOWNORMAL), 3u);
  EXPECT_GT(ShellExecute(nullptr, "open", "kchild", "exit 0", nullptr, SW_SHOWNORMAL).Value(), 32u);
  EXPECT_EQ(ShellExecute(nullptr, "open", "C:\\WINDOWS\\report.xyz", nullptr, nullptr, SW_SHOWNORMAL).Value(),
            SE_ERR_NOASSOC);

  STARTUPINFO si{};
  PROCESS_INFORMATION pi{};
  char sleeper[] = "kchild sleep-ticks 100000";
  ASSERT_TRUE(CreateProcess(nullptr, sleeper, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20), WAIT_TIMEOUT);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, STILL_ACTIVE);
  // The process id is the host's own, so a host signal reaches the child.
  kill(static_cast<pid_t>(pi.dwProcessId), SIGKILL);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
  GetExitCodeProcess(pi.hProcess, &code);
  // A death by signal is reported as 128 plus its number, 137 for SIGKILL.
  EXPECT_EQ(code, 128u + SIGKILL);
  CloseHandle(pi.hProcess);
}

TEST_F(ProcessesTest, ShellExecuteOpensADocumentWithItsRegisteredProgram) {
  std::string out = root_.path() + "/opened.txt";
  HKEY key;
  RegCreateKeyEx(HKEY_CLASSES_ROOT, ".lrep", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  // 13 bytes: the twelve letters and the terminating zero.
  RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("LumaroReport"), 13);
  RegCloseKey(key);
  RegCreateKeyEx(HKEY_CLASSES_ROOT, "LumaroReport\\shell\\open\\command", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                 nullptr);
  // The quotes around %1 keep a path with a space, as in Week 12.lrep, one argument.
  std::string command = "kchild ini-write \"C:\\WINDOWS\\opened.ini\" Opened File \"%1\"";
  RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                static_cast<DWORD>(command.size() + 1));
  RegCloseKey(key);
  // Without a verb the document is opened by its open command.
  EXPECT_GT(ShellExecute(nullptr, nullptr, "C:\\WINDOWS\\Week 12.lrep", nullptr, nullptr, SW_SHOWNORMAL).Value(), 32u);
  char value[64] = "";
  // The child writes at its own pace, so the file is polled every 5 ms, for roughly ten seconds at
  // most.
  for (int i = 0; i < 2000 && !value[0]; ++i) {
    GetPrivateProfileString("Opened", "File", "", value, sizeof value, "C:\\WINDOWS\\opened.ini");
    if (!value[0]) usleep(5000);
  }
  EXPECT_STREQ(value, "C:\\WINDOWS\\Week 12.lrep");
}

}  // namespace
