#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/kernel/tests/test_child.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using lumaro::test::ChildProcess;
using lumaro::test::ChildResult;
using lumaro::test::KernelChild;

class CrashSafetyTest : public lumaro::test::RootedTest {
 protected:
  // Writers' temporary files ("<name>.~<pid>") beside a host file.
  static int TemporariesBeside(const std::string& host) {
    std::filesystem::path path(host);
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(path.parent_path()))
      if (e.path().filename().string().rfind(path.filename().string() + ".~", 0) == 0) ++n;
    return n;
  }
  ChildResult RunCrashingAt(const char* point, const std::vector<std::string>& args) {
    setenv("LUMARO_CRASH_POINT", point, 1);
    ChildProcess child(KernelChild(), args);
    unsetenv("LUMARO_CRASH_POINT");
    auto r = child.Wait(20000);
    return r ? *r : ChildResult{};
  }
};

TEST_F(CrashSafetyTest, AnIniFileKeepsTheOldOrTheNewValue) {
  const char* file = "C:\\WINDOWS\\crash.ini";
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "old", file));
  struct Case {
    const char* point;
    const char* want;
  } cases[] = {{"profile.temp-written", "old"}, {"profile.renamed", "new"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "old", file));
    auto r = RunCrashingAt(c.point, {"ini-write", file, "S", "k", "new"});
    EXPECT_FALSE(r.exited) << c.point;
    char value[16];
    GetPrivateProfileString("S", "k", "", value, sizeof value, file);
    EXPECT_STREQ(value, c.want) << c.point;
    EXPECT_TRUE(WritePrivateProfileString("S", "other", "1", file));  // still writable
    // The next write clears what the killed writer left.
    EXPECT_EQ(TemporariesBeside(root_.HostPath(file)), 0) << c.point;
  }
}

TEST_F(CrashSafetyTest, TheRegistryKeepsTheOldOrTheNewValueAndIsSharedBetweenProcesses) {
  ChildProcess writer(KernelChild(), {"reg-write", "Software\\Corvatek", "v", "old"});
  auto r = writer.Wait(20000);
  ASSERT_TRUE(r && r->exited && r->exit_code == 0);
  ChildProcess reader(KernelChild(), {"reg-read", "Software\\Corvatek", "v"});
  r = reader.Wait(20000);
  ASSERT_TRUE(r && r->exited);
  EXPECT_EQ(r->out, "old\n");

  struct Case {
    const char* point;
    const char* want;
  } cases[] = {{"registry.temp-written", "old\n"}, {"registry.renamed", "new\n"}};
  for (const auto& c : cases) {
    auto crashed = RunCrashingAt(c.point, {"reg-write", "Software\\Corvatek", "v", "new"});
    EXPECT_FALSE(crashed.exited) << c.point;
    ChildProcess check(KernelChild(), {"reg-read", "Software\\Corvatek", "v"});
    r = check.Wait(20000);
    ASSERT_TRUE(r && r->exited);
    EXPECT_EQ(r->out, c.want) << c.point;
    ChildProcess reset(KernelChild(), {"reg-write", "Software\\Corvatek", "v", "old"});
    ASSERT_TRUE(reset.Wait(20000));
    EXPECT_EQ(TemporariesBeside(root_.path() + "/registry/HKLM.reg"), 0) << c.point;
  }
}

TEST_F(CrashSafetyTest, TwoProcessesWritingDifferentKeysLoseNeither) {
  const char* file = "C:\\WINDOWS\\both.ini";
  std::vector<std::unique_ptr<ChildProcess>> writers;
  for (int i = 0; i < 8; ++i)
    writers.push_back(std::make_unique<ChildProcess>(
        KernelChild(), std::vector<std::string>{"ini-write", file, "S", "k" + std::to_string(i), "v"}));
  for (auto& w : writers) ASSERT_TRUE(w->Wait(20000));
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(GetPrivateProfileInt("S", ("k" + std::to_string(i)).c_str(), -1, file), 0u) << i;
}

TEST_F(CrashSafetyTest, ASharingViolationComesFromAnotherProcessToo) {
  std::string marker = root_.path() + "/held";
  ChildProcess holder(KernelChild(), {"file-hold", "C:\\WINDOWS\\locked.dat", marker});
  ASSERT_TRUE(lumaro::test::WaitForMarker(marker));
  EXPECT_EQ(CreateFile("C:\\WINDOWS\\locked.dat", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  holder.Kill();
  HANDLE h = CreateFile("C:\\WINDOWS\\locked.dat", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
}

}  // namespace
