// The fixture of the scan tests: the device on line and running, its clock
// fast, a folder C:\scan for the pages, and the crop module named by the
// product INI's "AutoCrop" key.
#pragma once

#include <filesystem>
#include <string>

#include "devgate/tests/device_client_fixture.h"
#include "platform/kernel/clock.h"

namespace devgate::test {

inline constexpr const char* kCropModuleSection = "[Module File Names]\nAutoCrop=pagetrim.dll,,C:\\Program Files\\Lumaro\n";

class ScanDeviceTest : public DeviceClientTest {
 protected:
  void SetUp() override {
    DeviceClientTest::SetUp();
    Script("status");  // the device runs
    PutDeviceOnLineForTest();
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    std::filesystem::create_directories(root_.HostPath("C:\\scan"));
    WriteProductIni(kCropModuleSection);
  }
};

}  // namespace devgate::test
