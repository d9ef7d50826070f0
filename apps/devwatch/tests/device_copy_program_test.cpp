// The device copy command run by the device manager program itself: the
// program started hidden by another process's registration takes that
// process's request, and the device prints the copies of the pages it
// scanned.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/devwatch/tests/copy_device_fixture.h"
#include "platform/user/modal_loop.h"

namespace {

using devwatch::test::ActiveTaskBits;
using devwatch::test::CopyDeviceFixture;
using devwatch::test::CopyRecord;
using devwatch::test::kCopyDeviceSections;
using devwatch::test::kTopMarginRows;
using devwatch::test::PlainBits;
using devwatch::test::PrintedPage;

constexpr const char* kManagerModule = "HiddenExe=devwatch.exe,,C:\\Program Files\\Lumaro\n";
constexpr const char* kManagerSettings = "[VDI Settings]\nTimeQuantum=1\n";
constexpr LONG kCopyTaskBit = 0x04;

class CopyProgramTest : public CopyDeviceFixture<devgate::test::DevgateTest> {
 protected:
  void SetUp() override {
    CopyDeviceFixture::SetUp();
    WriteProductIni(std::string("[Module File Names]\n") + kManagerModule + kManagerSettings + kCopyDeviceSections);
    InstallModel();
    // The first registration starts the manager program.
    requester_ = vdiRegisterClient("Copy requester", 0);
    ASSERT_NE(requester_, 0u);
    manager_ = FindWindow("devwatch", nullptr);
    ASSERT_TRUE(manager_);
    PrepareCopyDevice(kManagerModule, kManagerSettings);
  }
  void TearDown() override {
    vdiUnregisterClient(requester_);
    lumaro::user::PumpMessagesUntil([&] { return !IsWindow(manager_); }, 30000);
    CopyDeviceFixture::TearDown();
  }
  static DWORD ProcessOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
  }

  VdiClient requester_ = 0;
  HWND manager_;
};

TEST_F(CopyProgramTest, TheHiddenManagerProgramCopiesTheScannedPagesForAnotherProcess) {
  ASSERT_NE(ProcessOf(manager_), static_cast<DWORD>(getpid())) << "the program runs in a process of its own";
  std::vector<std::string> sources;
  for (int n = 1; n <= 2; ++n) sources.push_back(ScanPage("page" + std::to_string(n), 120, 70, 16 + 14 * n));
  CopyRecord record;
  record.copies = 2;
  record.collate = 1;
  std::vector<std::uint8_t> bytes = record.Bytes();
  ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdDeviceCopy), bytes.data(), 24), 1);
  // The copy has ended when the device ended its print job and the program
  // took the print's end; the copy's mark is set from its start to its end.
  std::vector<LONG> marks;
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil(
      [&] {
        LONG mark = ActiveTaskBits() & kCopyTaskBit;
        if (marks.empty() || marks.back() != mark) marks.push_back(mark);
        return !TranscriptLines("copy job end").empty() && mark == 0;
      },
      60000))
      << "the copy did not end";
  EXPECT_EQ(marks.back(), 0);
  EXPECT_NE(std::find(marks.begin(), marks.end(), kCopyTaskBit), marks.end()) << "the copy was marked while it ran";
  EXPECT_EQ(TranscriptLines("copy job pages=2 copies=2").size(), 1u) << "the job record names the pages and copies";
  std::vector<PrintedPage> printed = Printed();
  std::vector<int> order;
  for (const PrintedPage& p : printed) {
    order.push_back(p.page);
    ASSERT_GE(p.page, 1);
    ASSERT_LE(p.page, 2);
    int width = 0, rows = 0;
    EXPECT_EQ(PlainBits("cat " + p.path, &width, &rows), ExpectedTextCopy(sources[static_cast<std::size_t>(p.page - 1)]))
        << "page " << p.page;
    EXPECT_EQ(width, 120);
    EXPECT_EQ(rows, 70 - kTopMarginRows);
  }
  EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1}));
  EXPECT_EQ(DeviceObject(157), "3") << "the device's request was taken";
  EXPECT_TRUE(lumaro::user::PumpMessagesUntil(
      [] { return devgate::test::GlobalBlockView()->Word(devgate::test::kClientCountAt) == 1; }, 10000))
      << "the program's own client left with the copy";
}

}  // namespace
