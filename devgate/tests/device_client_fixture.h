// The fixture of the tests of the device modules: a client bound to the
// installed device, and the scripting commands of the simulated device.
#pragma once

#include <memory>
#include <string>

#include "devgate/tests/devgate_fixture.h"
#include "platform/device/sim_control.h"

namespace devgate::test {

// A client of the library bound to device 12345 of model 1 (on LPT1, off
// line until the test puts it on line), with a window of this process
// standing for the device manager program.
class DeviceClientTest : public DevgateTest {
 protected:
  static constexpr DWORD kCallerId = 0x5150;
  void SetUp() override {
    DevgateTest::SetUp();
    WriteProductIni(ProductSections());
    InstallModel();
    BeforeStart();
    manager_ = std::make_unique<FakeManager>();
    ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
    client_ = vdiRegisterClient("Device test", 0);
    ASSERT_NE(client_, 0u);
  }
  void TearDown() override {
    vdiUnregisterClient(client_);
    vdiTerminate(kCallerId);
    manager_.reset();
  }
  // Sections the product INI gets before the library starts (the device is
  // found at the start only when [Product Identity] names it).
  virtual std::string ProductSections() { return ""; }
  // What a fixture prepares after the model is installed and before the
  // library starts (data files, box answers, the clock).
  virtual void BeforeStart() {}
  // Runs a scripting command of the simulated device that must succeed.
  static std::string Script(const std::string& command) {
    lumaro::device::ControlReply reply = lumaro::device::SimControl(command);
    EXPECT_TRUE(reply.ok) << command << ": " << reply.text;
    return reply.text;
  }
  std::unique_ptr<FakeManager> manager_;
  VdiClient client_ = 0;
};

}  // namespace devgate::test
