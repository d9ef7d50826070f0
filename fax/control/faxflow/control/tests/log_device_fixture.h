// The fixture of the tests of fax control and the fax log against the
// simulated device: the machines' fixture with the log directory C:\FAXLOG,
// and the device's own fax log handed in as an empty list, so that no
// upload of it runs beside what a test does; the log files read back.
#pragma once

#include "fax/control/faxflow/logs/device_merge.h"
#include "fax/control/faxflow/logs/log_entry.h"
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
  // The records of a log file as stored.
  std::vector<FCLogEntry> Log(const std::string& name) {
    Bytes b = ReadHostBytes(Host("C:\\FAXLOG\\" + name));
    std::vector<FCLogEntry> out;
    if (b.size() < 3072) return out;
    std::uint32_t count = lumaro::LoadLE32(b.data() + 20);
    for (std::uint32_t i = 0; i < count && 3072 + (i + 1) * 317 <= b.size(); ++i)
      out.push_back(LoadLogEntry(b.data() + 3072 + i * 317));
    return out;
  }
};

}  // namespace faxflow::test
