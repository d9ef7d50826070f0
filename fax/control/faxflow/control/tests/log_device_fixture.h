// The fixture of the tests of fax control and the fax log against the
// simulated device: the machines' fixture with the log directory C:\FAXLOG,
// and the device's own fax log handed in as an empty list, so that no
// upload of it runs beside what a test does.
#pragma once

#include "fax/control/faxflow/logs/device_merge.h"
#include "fax/control/faxflow/machines/tests/machine_fixture.h"

namespace faxflow::test {

class LogDeviceTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetRegString(kRegModelEnv, 0, "FaxLogDir", "C:\\FAXLOG");
    SetDeviceLogSource([](std::vector<std::uint8_t>& block) -> LONG {
      block.assign(6, 0);
      return 0;
    });
  }
  void TearDown() override {
    SetDeviceLogSource(nullptr);
    MachineTest::TearDown();
  }
};

}  // namespace faxflow::test
