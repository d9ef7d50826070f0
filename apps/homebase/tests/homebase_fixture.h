// What homebase's process tests share: a root with the device installed,
// the device manager program that the first registration starts, the fax
// queue's directories and the stand-in of the setup wizard; homebase and
// requesters started as real processes; the shared objects as another
// holder sees them.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/homebase/tests/requester_log.h"
#include "devgate/tests/devgate_fixture.h"
#include "foundation/objbus/objbus.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug_output.h"
#include "platform/testing/child_process.h"
#include "platform/user/modal_loop.h"

namespace homebase::test {

inline constexpr const char* kProgram = "C:\\Program Files\\Lumaro\\homebase.exe";
inline constexpr const char* kRequester = "C:\\Program Files\\Lumaro\\hbreq.exe";
inline constexpr const char* kProductSections =
    "[Module File Names]\nHiddenExe=devwatch.exe,,C:\\Program Files\\Lumaro\n"
    "[VDI Settings]\nTimeQuantum=1\n"
    "[Winexec]\nfaxprimer=C:\\Program Files\\Lumaro\\hbprimer.exe\n"
    "[Database Files]\nAddressBook=C:\\HBPB\\phone.db\n";

class HomebaseTest : public devgate::test::DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    WriteProductIni(kProductSections);
    InstallModel();
    SetRegString(kRegModelEnv, 0, "FaxQueueDir", "C:\\HBQ");
    SetRegString(kRegModelEnv, 0, "FaxImageDir", "C:\\HBIMG");
    SetRegString(kRegModelEnv, 0, "FaxLogDir", "C:\\HBLOG");
    SetRegString(kRegModelEnv, 0, "ImageDir", "C:\\HBIMAGES");
    std::filesystem::create_directories(root_.HostPath("C:\\HBQ"));
    std::filesystem::create_directories(root_.HostPath("C:\\HBPB"));
    SetRegString(kRegModelEnv, 1, "ProdIniFile", devgate::test::kProdInfo);
    lumaro::SetRootClockScale(20);
  }
  void TearDown() override {
    for (auto& p : processes_) p->Kill();
    processes_.clear();
    DevgateTest::TearDown();
  }

  lumaro::test::ChildProcess& Start(const std::vector<std::string>& args = {}) {
    processes_.push_back(std::make_unique<lumaro::test::ChildProcess>(root_.HostPath(kProgram), args));
    return *processes_.back();
  }
  // A requester process (homebase_requester.cpp) named `name`.
  lumaro::test::ChildProcess& Request(const std::string& name, const std::vector<std::string>& args) {
    std::vector<std::string> all{name};
    all.insert(all.end(), args.begin(), args.end());
    processes_.push_back(std::make_unique<lumaro::test::ChildProcess>(root_.HostPath(kRequester), all));
    return *processes_.back();
  }

  static HWND StartWindow() { return FindWindow("QXLStartClass05", "QXLStartWindow"); }
  static bool Until(const std::function<bool()>& done, int ms = 60000) {
    return lumaro::user::PumpMessagesUntil(done, ms);
  }
  // Lets `seconds` of the root clock pass while this process serves its messages.
  static void Pass(int seconds) {
    std::uint64_t end = lumaro::RootClockMilliseconds() + static_cast<std::uint64_t>(seconds) * 1000;
    lumaro::user::PumpMessagesUntil([&] { return lumaro::RootClockMilliseconds() >= end; }, 60000);
  }
  static DWORD Device() { return static_cast<DWORD>(GetRegDefaultDevID()); }
  // The holders of the shared object `name`, this test's own look excluded.
  static int Holders(const char* name) {
    ObjRegistration r = ObjRegisterObject(name, Device());
    int refs = ObjGetRefs(r) - 1;
    ObjUnregisterObject(r);
    return refs;
  }
  // Runs homebase and waits until its initialisation registered its objects.
  lumaro::test::ChildProcess& StartInitialised(const std::vector<std::string>& args = {}) {
    auto& p = Start(args);
    EXPECT_TRUE(Until([] { return DebugLines("homebase: ready") >= 1; })) << "homebase did not initialise";
    return p;
  }
  // The lines of the root's debug log that start with `prefix`.
  static int DebugLines(const std::string& prefix) {
    std::ifstream in(lumaro::DebugLogPath());
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  static bool HasLine(const std::string& log, const std::string& line) {
    for (const std::string& l : TestLogLines(log))
      if (l == line) return true;
    return false;
  }
  static int CountLines(const std::string& log, const std::string& prefix) {
    int n = 0;
    for (const std::string& l : TestLogLines(log))
      if (l.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  static DWORD ProcessOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
  }

  std::vector<std::unique_ptr<lumaro::test::ChildProcess>> processes_;
};

}  // namespace homebase::test
