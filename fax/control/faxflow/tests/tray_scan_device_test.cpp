// The end of a tray scan against the simulated device: its object 26 says
// whether the scan was the last (bit 0x10: the job is queued) or another
// one is asked of the device manager into the same job.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "devgate/tests/devgate_fixture.h"
#include "fax/control/faxflow/faxflow.h"
#include "fax/control/faxflow/schedule/job_directory.h"
#include "fax/control/faxflow/tests/abp_standin.h"
#include "foundation/objbus/objbus.h"

namespace faxflow::test {
namespace {

// The device library started in this process against device 12345 (the
// simulated device), a window standing for the device manager program.
class TrayScanDeviceTest : public devgate::test::DevgateTest {
 protected:
  static constexpr DWORD kCallerId = 0x5150;
  void SetUp() override {
    DevgateTest::SetUp();
    InstallModel();
    manager_ = std::make_unique<devgate::test::FakeManager>();
    ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
    PutDeviceOnLineForTest();
    for (LONG model : {0, 1}) {
      SetRegString(kRegModelEnv, model, "FaxImageDir", "C:\\FAXIMG");
      SetRegString(kRegModelEnv, model, "FaxQueueDir", "C:\\FAXQ");
    }
    held_ = ObjRegisterObject("ActiveTask", static_cast<DWORD>(GetRegDefaultDevID()));
    ObjSetValueInt(held_, 0x80, nullptr);
    std::filesystem::create_directories(Job());
    std::ofstream(Job() + "/CL3PG001.pcx") << "page";
    std::ofstream(Job() + ".LMS") << "recipient1=|A|||555\npaper=1\n";
  }
  void TearDown() override {
    ObjUnregisterObject(held_);
    vdiTerminate(kCallerId);
    manager_.reset();
  }
  // A scripting command of the simulated device, through its program.
  void Script(const std::string& command) {
    std::string out = DeviceScript(command);
    EXPECT_EQ(out.find("error"), std::string::npos) << command << ": " << out;
  }
  std::unique_ptr<devgate::test::FakeManager> manager_;
  std::string Job() const { return root_.HostPath("C:\\FAXIMG\\S0000001"); }
  LONG ActiveTask() const {
    LONG value = 0;
    WORD type = 0;
    ObjGetValue(held_, &type, &value, sizeof value);
    return value;
  }
  std::size_t Tasks() const {
    std::size_t n = 0;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(root_.HostPath("C:\\FAXQ"), ec))
      n += e.path().extension() == ".TSK";
    return n;
  }
  ObjRegistration held_ = 0;
};

TEST_F(TrayScanDeviceTest, ObjectTwentySixEndsTheScansOrAsksForAnother) {
  struct Case {
    const char* what;
    const char* value;
    LONG result;
    std::size_t tasks;
    bool state_kept;
    LONG active;
  };
  const Case cases[] = {
      {"bit 0x10: the last scan, the job is queued", "16", 0, 1, false, 0},
      {"without it: another scan into the same job", "0", 0, 0, true, 0x80},
  };
  for (const auto& c : cases) {
    Script("set " + devgate::test::Oid(26) + " " + c.value);
    ASSERT_EQ(QXFCFaxADFScanDone(1, 0, 1, "C:\\FAXIMG\\S0000001"), c.result) << c.what;
    EXPECT_EQ(Tasks(), c.tasks) << c.what;
    EXPECT_EQ(std::filesystem::exists(Job() + ".LMS"), c.state_kept) << c.what;
    EXPECT_EQ(ActiveTask() & 0x80, c.active) << c.what;
    std::filesystem::remove_all(root_.HostPath("C:\\FAXQ"));
    std::ofstream(Job() + ".LMS") << "recipient1=|A|||555\npaper=1\n";
    ObjSetValueInt(held_, 0x80, nullptr);
  }
}

}  // namespace
}  // namespace faxflow::test
