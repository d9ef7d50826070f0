// The fax print queue of the device manager program itself, across its
// restart: jobs sent while the device is away wait in the device INI; the
// program is killed, started again by a client's registration, and prints
// them once the device is back.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/devwatch/tests/copy_device_fixture.h"
#include "devgate/tests/client_peer.h"
#include "platform/testing/shell_output.h"
#include "platform/user/modal_loop.h"

namespace {

using devwatch::test::CopyDeviceFixture;
using lumaro::test::ShellOutput;

class FaxPrintProgramTest : public CopyDeviceFixture<devgate::test::DevgateTest> {
 protected:
  void SetUp() override {
    CopyDeviceFixture::SetUp();
    WriteProductIni(
        "[Module File Names]\nHiddenExe=devwatch.exe,,C:\\Program Files\\Lumaro\n"
        "ModNameFmt=qx%s32\nImageProc=ip:1,dll,C:\\Program Files\\Lumaro\n"
        "ColorPCL=cpcl:1,dll,C:\\Program Files\\Lumaro\n[VDI Settings]\nTimeQuantum=1\n"
        "[Product Baselines]\nMargin2=600 600 600 600 20400 26400 300\n");
    InstallModel();
    client_ = vdiRegisterClient("Fax requester", 0);
    ASSERT_NE(client_, 0u);
    ASSERT_TRUE(FindWindow("devwatch", nullptr));
    Script("status");
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
  }
  void TearDown() override {
    vdiUnregisterClient(client_);
    CopyDeviceFixture::TearDown();
  }
  void WritePage(const std::string& directory) {
    std::filesystem::create_directories(root_.HostPath(directory));
    std::string pcx = root_.HostPath(directory + "\\CL4PG001.pcx");
    ASSERT_EQ(std::system(("convert -size 120x60 xc:white -fill black -draw 'rectangle 0,0 59,39' -monochrome pbm:- "
                           "| ppmtopcx > '" + pcx + "' 2>/dev/null").c_str()),
              0);
  }
  void SendJob(const std::string& directory) {
    std::vector<std::uint8_t> b(660, 0);
    std::memcpy(&b[344], directory.data(), directory.size());
    ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdFaxPrint), b.data(), 660), 1);
  }
  std::string Ini(const std::string& section, const std::string& key) {
    char path[MAX_PATH] = "";
    GetRegString(kRegDevice, GetRegDefaultDevID(), "DevIniFile", path, sizeof path);
    std::string out = ShellOutput("crudini --get '" + root_.HostPath(path) + "' '" + section + "' '" + key +
                                  "' 2>/dev/null || echo '(none)'");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  static bool Printed(int page) {
    char name[40];
    std::snprintf(name, sizeof name, "/device/color/page_%03d.ppm", page);
    return std::filesystem::exists(lumaro::SystemRootDirectory() + name);
  }
  static void Pass(int seconds) {
    std::uint64_t end = lumaro::RootClockMilliseconds() + static_cast<std::uint64_t>(seconds) * 1000;
    lumaro::user::PumpMessagesUntil([&] { return lumaro::RootClockMilliseconds() >= end; }, 30000);
  }

  VdiClient client_ = 0;
};

TEST_F(FaxPrintProgramTest, JobsWaitingWhenTheProgramWasKilledPrintAfterItStartsAgain) {
  WritePage("C:\\Faxes\\one");
  WritePage("C:\\Faxes\\two");
  TakeDeviceOffLineForTest();
  SendJob("C:\\Faxes\\one");
  SendJob("C:\\Faxes\\two");
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return Ini("Fax Print Queue", "NextNewID") == "3"; }, 30000));
  Pass(5);
  EXPECT_EQ(Ini("Fax Print: 1", "FaxDirName"), "C:\\Faxes\\one") << "waiting while the device is away";

  HWND killed = FindWindow("devwatch", nullptr);
  DWORD pid = 0;
  GetWindowThreadProcessId(killed, &pid);
  kill(static_cast<pid_t>(pid), SIGKILL);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !IsWindow(killed); }, 30000));
  PutDeviceOnLineForTest();
  // A client's registration in another process starts the program again.
  devgate::test::ClientPeer peer("after the kill");
  auto again = static_cast<VdiClient>(peer.Run("reg after 0"));
  ASSERT_NE(again, 0u);
  // The program started again makes its window in its own time.
  HWND restarted{};
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] {
    restarted = FindWindow("devwatch", nullptr);
    return restarted && restarted != killed;
  }, 30000));

  EXPECT_TRUE(lumaro::user::PumpMessagesUntil([&] { return Ini("Fax Print Queue", "NextNewID") == "0"; }, 120000))
      << "both jobs printed";
  // The device writes a page's file once it has taken the whole page, which
  // can come after the queue let go of the job.
  EXPECT_TRUE(lumaro::user::PumpMessagesUntil([] { return Printed(1) && Printed(2); }, 30000));
  EXPECT_EQ(Ini("Fax Print: 1", "FaxDirName"), "(none)");
  EXPECT_EQ(Ini("Fax Print: 2", "FaxDirName"), "(none)");
  peer.Run("unreg " + std::to_string(again));
}

}  // namespace
