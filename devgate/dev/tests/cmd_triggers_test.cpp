// The device's own requests: object 157 at 2 hands a PC-assisted copy with
// the cache file's settings to the manager program; object 167 at 2 tells
// the main program to scan to the viewer and answers the device with 3.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "devgate/dev/dev_cmd.h"
#include "devgate/dev/dev_record.h"
#include "devgate/tests/cmd_neighbours_standin.h"
#include "devgate/tests/command_catcher.h"
#include "devgate/tests/devgate_fixture.h"
#include "devgate/tests/start_window_standin.h"
#include "platform/base/byte_order.h"
#include "platform/testing/child_process.h"
#include "platform/user/modal_loop.h"

namespace devgate::test {
namespace {

constexpr DWORD kCallerId = 0x157;
constexpr DWORD kRegistration = 0x4455;
constexpr const char* kCache = "C:\\Lumaro\\Data\\DEV_1.INI";

class DeviceRequestsTest : public DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    ObjectWrites().clear();
    object_write_answer = 0;
    catcher_ = std::make_unique<CommandCatcher>();
    ASSERT_EQ(vdiInitialize(kCallerId, catcher_->hwnd(), 0), 0);
    record_.fill(0);
    std::strcpy(reinterpret_cast<char*>(record_.data() + kDeviceCachePath), kCache);
    lumaro::StoreLE32(record_.data() + kDeviceRegistration, kRegistration);
    WriteRootFile(kCache, "[Globals]\nDevID=12345\n");
  }
  void TearDown() override {
    vdiTerminate(kCallerId);
    catcher_.reset();
  }
  // The copy settings record of the one command 3 the manager got.
  std::vector<std::uint8_t> CopyRecord() {
    EXPECT_EQ(catcher_->caught().size(), 1u);
    if (catcher_->caught().empty()) return {};
    const std::vector<std::uint8_t>& packet = catcher_->caught().back().bytes;
    EXPECT_EQ(packet.size(), 32u);
    EXPECT_EQ(packet[7], kVdiCmdDeviceCopy);
    return std::vector<std::uint8_t>(packet.begin() + 8, packet.end());
  }
  static std::string CacheValue(const char* key) {
    char value[32] = "";
    GetPrivateProfileString(kCopySettingsSection, key, "", value, sizeof value, kCache);
    return value;
  }
  std::unique_ptr<CommandCatcher> catcher_;
  std::array<std::uint8_t, kDeviceRecordSize> record_{};
};

TEST_F(DeviceRequestsTest, ACopyRequestWithoutSettingsSendsAndKeepsTheDefaults) {
  EXPECT_EQ(CmdDeviceValueChanged(record_.data(), kObjectDeviceCopyRequest, 2), 1);
  EXPECT_EQ(CopyRecord(), (std::vector<std::uint8_t>{1, 0, 100, 0, 1, 0, 0, 0, 0, 0, 0, 0,  //
                                                     2, 0, 50, 0,  1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(CacheValue("NumCopies"), "1");
  EXPECT_EQ(CacheValue("Reduction"), "100");
  EXPECT_EQ(CacheValue("Collate"), "1");
  EXPECT_EQ(CacheValue("Thumbnail"), "0");
  EXPECT_NE(CacheValue("LastUpdate"), "");
}

TEST_F(DeviceRequestsTest, ACopyRequestReadsEachKeyWithItsDefaultForOneMissing) {
  WritePrivateProfileString(kCopySettingsSection, "NumCopies", "3", kCache);
  WritePrivateProfileString(kCopySettingsSection, "Contrast", "70", kCache);
  WritePrivateProfileString(kCopySettingsSection, "PrintMode", "-1", kCache);
  EXPECT_EQ(CmdDeviceValueChanged(record_.data(), kObjectDeviceCopyRequest, 2), 1);
  EXPECT_EQ(CopyRecord(), (std::vector<std::uint8_t>{3, 0, 100, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,  //
                                                     2, 0, 70, 0,  1, 0, 0, 0, 0, 0, 0, 0}))
      << "the missing \"Collate\" is 1";
  EXPECT_EQ(CacheValue("Collate"), "") << "nothing is written into a section that has keys";
}

TEST_F(DeviceRequestsTest, OtherValuesAndObjectsAreNoRequest) {
  struct Case {
    const char* what;
    WORD object;
    LONG value;
  } cases[] = {
      {"the copy request taken (3)", kObjectDeviceCopyRequest, 3},
      {"the scan request at rest", kObjectViewerScanRequest, 0},
      {"another watched object at 2", 8, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(CmdDeviceValueChanged(record_.data(), c.object, c.value), 0) << c.what;
  EXPECT_TRUE(catcher_->caught().empty());
  EXPECT_TRUE(ObjectWrites().empty());
}

TEST_F(DeviceRequestsTest, AViewerScanRequestReachesTheMainProgramAndIsAnsweredWithThree) {
  lumaro::test::ChildProcess standin(DEVGATE_START_WINDOW_STANDIN, {});
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil(
      [] { return FindWindow(kStartWindowClass, kStartWindowTitle) != nullptr; }, 20000));
  object_write_answer = -790;
  EXPECT_EQ(CmdDeviceValueChanged(record_.data(), kObjectViewerScanRequest, 2), -790) << "the write's answer";
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return StartWindowMessages().size() >= 2; }, 20000));
  auto seen = StartWindowMessages();
  EXPECT_EQ(seen[0].msg, 3037u);
  EXPECT_EQ(seen[0].wparam, 0u);
  EXPECT_EQ(seen[0].lparam, 0);
  EXPECT_EQ(seen[1].msg, 3039u) << "the main program's answer to itself";
  ASSERT_EQ(ObjectWrites().size(), 1u);
  EXPECT_EQ(ObjectWrites()[0].registration, kRegistration);
  EXPECT_EQ(ObjectWrites()[0].index, 167u);
  EXPECT_EQ(ObjectWrites()[0].value, 3u);
}

TEST_F(DeviceRequestsTest, WithoutTheMainProgramTheDeviceStillGetsItsAnswer) {
  EXPECT_EQ(CmdDeviceValueChanged(record_.data(), kObjectViewerScanRequest, 2), 0);
  ASSERT_EQ(ObjectWrites().size(), 1u);
  EXPECT_EQ(ObjectWrites()[0].value, 3u);
}

}  // namespace
}  // namespace devgate::test
