// Starting a program and loading a library by their keys of the product
// INI's section "Winexec".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/launch_log.h"
#include "platform/testing/recorder.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "props/routineset/routineset.h"

namespace {

constexpr const char* kProdInfo = "C:\\Program Files\\Lumaro\\prodinfo.ini";
constexpr const char* kPanel = "C:\\Program Files\\Lumaro\\Care Panel\\carepanel.exe";

class WinexecLaunch : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WriteRootFile(kProdInfo,
                  "[Winexec]\n"
                  "carepanel=C:\\Program Files\\Lumaro\\Care Panel\\carepanel.exe\n"
                  "traced=C:\\Program Files\\Lumaro\\Care Panel\\carepanel.exe\n"
                  "testlib=kt.dll ; a library of the tests\n"
                  "nolib=C:\\Program Files\\Lumaro\\none.dll\n"
                  "[Debug Winexec]\n"
                  "Debugger=C:\\Tools\\dbg.exe\n"
                  "traced=1\n");
    SetRegString(kRegModelEnv, 0, "ProdIniFile", kProdInfo);
    std::filesystem::create_directories(root_.HostPath("C:\\WORK"));
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, kPanel));
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Tools\\dbg.exe"));
  }
  void WriteRootFile(const std::string& windows_path, const std::string& text) {
    std::filesystem::path host = root_.HostPath(windows_path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << text;
  }
  static BOOL Start(LPCSTR key, LPCSTR arguments, PROCESS_INFORMATION* info) {
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    return WinexecCreateProcess(key, arguments, nullptr, nullptr, FALSE, 0, nullptr, "C:\\WORK", &startup, info);
  }
  static std::vector<lumaro::LaunchRecord> Starts() {
    std::vector<lumaro::LaunchRecord> starts;
    for (auto& r : lumaro::LaunchLog()) {
      if (r.call == "CreateProcess") starts.push_back(r);
    }
    return starts;
  }
};

TEST_F(WinexecLaunch, AMissingKeyStartsAndLoadsNothing) {
  PROCESS_INFORMATION info{};
  EXPECT_FALSE(Start("unknown", "-x", &info));
  EXPECT_FALSE(WinexecLoadLibrary("unknown"));
  EXPECT_FALSE(WinexecLoadLibrary(nullptr));
  EXPECT_TRUE(lumaro::LaunchLog().empty());
}

TEST_F(WinexecLaunch, TheProgramStartsWithTheKeysCommandLineInTheAskedDirectory) {
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(Start("carepanel", "-s50 \"two words\"", &info));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 30000), WAIT_OBJECT_0);
  CloseHandle(info.hProcess);
  auto starts = Starts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].command_line, std::string("\"") + kPanel + "\"  -s50 \"two words\"");
  EXPECT_EQ(starts[0].arguments, (std::vector<std::string>{kPanel, "-s50", "two words"}));
  EXPECT_EQ(starts[0].directory, "C:\\WORK");

  // No arguments count as empty ones.
  ASSERT_TRUE(Start("carepanel", nullptr, &info));
  WaitForSingleObject(info.hProcess, 30000);
  CloseHandle(info.hProcess);
  EXPECT_EQ(Starts().back().command_line, std::string("\"") + kPanel + "\"  ");
}

TEST_F(WinexecLaunch, ADebuggerOfDebugWinexecGoesInFront) {
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(Start("traced", "-a", &info));
  WaitForSingleObject(info.hProcess, 30000);
  CloseHandle(info.hProcess);
  auto starts = Starts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].arguments, (std::vector<std::string>{"C:\\Tools\\dbg.exe", kPanel, "-a"}));
}

TEST_F(WinexecLaunch, ALineOver520CharactersStartsNothing) {
  PROCESS_INFORMATION info{};
  const std::string fits(520 - 1 - std::string(kPanel).size() - 4, 'a');
  ASSERT_TRUE(Start("carepanel", fits.c_str(), &info)) << "519 characters and the zero";
  WaitForSingleObject(info.hProcess, 30000);
  CloseHandle(info.hProcess);
  EXPECT_FALSE(Start("carepanel", (fits + "a").c_str(), &info));
  EXPECT_EQ(Starts().size(), 1u);
}

TEST_F(WinexecLaunch, TheLibraryOfTheKeyLoads) {
  HMODULE module = WinexecLoadLibrary("testlib");
  ASSERT_TRUE(module);
  EXPECT_EQ(module, GetModuleHandle("kt.dll"));
  FreeLibrary(module);
  EXPECT_FALSE(WinexecLoadLibrary("nolib")) << "a library that is not there";
}

}  // namespace
