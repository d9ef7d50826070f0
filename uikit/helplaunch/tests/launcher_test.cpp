// The real launcher, started as the printing system starts it, against a
// link database whose links run the recording program or open help.
#include <gtest/gtest.h>

#include "foundation/modelbase/modelbase.h"
#include "platform/testing/recorder.h"
#include "platform/testing/root_files.h"
#include "platform/windows.h"

namespace {

constexpr const char* kProdIni = "C:\\Program Files\\Lumaro\\prodinfo.ini";

class LauncherTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    SetRegString(kRegModelEnv, 0, "ProdIniFile", kProdIni);
    SetRegString(kRegModelEnv, 0, "ProgramDir", "C:\\Program Files\\Lumaro");
    SetRegString(kRegModelEnv, 0, "HelpDir", "C:\\Help");
    Write(kProdIni, "[NEBRO]\nDatabase=C:\\Program Files\\Lumaro\\links.ini\n");
    Write("C:\\Program Files\\Lumaro\\links.ini",
          "[Links]\n5=Run,WE,C:\\\\Tools\\\\tool.exe,go\n6=Topic,WH,TS\n");
    Write("C:\\Help\\QXLENUTS.hlp", "");
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Tools\\tool.exe"));
    // Devices 2 (model "CD") and 4 (model "AB").
    HKEY devices = OpenRegistryPath(kRegDevices, 0), key;
    for (auto [id, model] : {std::pair{"2", "CD"}, std::pair{"4", "AB"}}) {
      RegCreateKeyEx(devices, id, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
      SetSimpleRegString(key, "Model", model);
      RegCloseKey(key);
    }
    RegCloseKey(devices);
  }
  void Write(const std::string& windows_path, const std::string& text) {
    lumaro::test::WriteRootFile(root_, windows_path, text);
  }
  // Runs "helplaunch.EXE <arguments>" to its end; its exit code.
  static DWORD Launch(const std::string& arguments) {
    std::string line = "helplaunch.EXE" + arguments;
    STARTUPINFO si{};
    PROCESS_INFORMATION pi{};
    if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 999;
    DWORD code = 998;
    if (WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    return code;
  }
  static std::vector<lumaro::LaunchRecord> Calls(const char* call) {
    std::vector<lumaro::LaunchRecord> found;
    for (auto& r : lumaro::LaunchLog())
      if (r.call == call) found.push_back(r);
    return found;
  }
};

TEST_F(LauncherTest, ALinkRunsForTheDeviceOrTheModelsDevice) {
  struct Case {
    const char* arguments;
    const char* device;
  } cases[] = {
      {" -l5 -d2", "-d2"},
      {" -l5 -m3 -d2", "-d2"},       // the device wins over the model
      {" -d 2 -l 5", "-d2"},         // blanks after the letters do not count
      {" /l5/m16961", "-d4"},        // the device of model "AB"
  };
  std::size_t runs = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(Launch(c.arguments), 0u) << c.arguments;
    auto recorded = lumaro::test::WaitForRecordedRuns(++runs);
    ASSERT_EQ(recorded.size(), runs) << c.arguments;
    EXPECT_EQ(recorded.back().arguments, (std::vector<std::string>{"C:\\Tools\\tool.exe", c.device, "-l5", "go"}))
        << c.arguments;
  }
  EXPECT_TRUE(Calls("MessageBeep").empty());
}

TEST_F(LauncherTest, TheWindowSwitchReachesTheHelpViewer) {
  EXPECT_EQ(Launch(" -l6 -d2 -w123"), 0u);
  auto help = Calls("WinHelp");
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].Context("window"), "123");
  EXPECT_EQ(help[0].Context("file"), "C:\\Help\\QXLENUTS.hlp");
}

TEST_F(LauncherTest, WithoutALinkAndADeviceOrModelItBeeps) {
  for (const char* arguments : {" -l5", "", " -d2 -m3", " -x1"}) EXPECT_EQ(Launch(arguments), 0u) << arguments;
  EXPECT_EQ(Calls("MessageBeep").size(), 4u);
  EXPECT_TRUE(Calls("CreateProcess").size() == 4u);  // only the launches themselves
  // A failing link ends with 0 too; without the message library it beeps.
  SetRegString(kRegModelEnv, 0, "ProgramDir", "C:\\Elsewhere");
  EXPECT_EQ(Launch(" -l9 -d2"), 0u);
  EXPECT_EQ(Calls("MessageBeep").size(), 5u);
}

}  // namespace
