// A start page for the model-37 printer on LPT1 with the simulated device
// behind it, through the printer's binder: a paper jam at the device makes
// the print engine not ready, and the start page shows box 1881/1882
// instead of running its action.
#include <optional>

#include "platform/testing/child_process.h"
#include "printing/testsupport/device_install.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"

namespace carepanel_test {
namespace {

constexpr const char* kDeviceStatusOid = "1.4.1.2.1";

// "lumdev.exe control put OID VALUE": the device's value changes without a trap.
void Put(const char* oid, const char* value) {
  lumaro::test::ChildProcess lumdev(LUMDEV_PATH, {"control", "put", oid, value});
  std::optional<lumaro::test::ChildResult> result = lumdev.Wait(60000);
  ASSERT_TRUE(result && result->exited && result->exit_code == 0) << (result ? result->out : "");
}

class DeviceStartPageTest : public ToolboxWindowTest {
 protected:
  void TearDown() override {
    carepanel::SetStartActionRunner(nullptr);
    lumaro::SetMessageBoxResponder(nullptr);
    ToolboxWindowTest::TearDown();
  }
};

TEST_F(DeviceStartPageTest, APaperJamAtTheDeviceMakesTheEngineNotReady) {
  testsupport::InstallSimulatedDevice();
  Printer(u"QX Ink", u"LPT1:");
  struct Case {
    const char* what;
    const char* deviceStatus;
    std::vector<std::string> boxes;
    std::vector<std::int32_t> actions;
  } cases[] = {
      {"a paper jam", "0x02",
       {"Printer Not Ready | The printer cannot do this now: clear the paper jam or close its cover, then try again."},
       {}},
      {"the jam cleared", "0", {}, {51}},
  };
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  Pump();
  carepanel::PrinterEntry* printer = carepanel::Toolbox().printers->Current();
  ASSERT_NE(printer, nullptr);
  ASSERT_NE(printer->Server(), nullptr);
  ASSERT_TRUE(printer->Server()->Ready()) << "the device answers";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(kDeviceStatusOid, c.deviceStatus);
    std::vector<std::string> boxes;
    std::vector<std::int32_t> actions;
    lumaro::SetMessageBoxResponder([&](const std::string& caption, const std::string& text, UINT) {
      boxes.push_back(caption + " | " + text);
      return IDOK;
    });
    carepanel::SetStartActionRunner([&](std::int32_t mode, carepanel::PrinterStatusRecord&) {
      actions.push_back(mode);
      return carepanel::ActionResult::kDone;
    });
    SendMessage(Window(), 1040, 51, 0);
    Pump();
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(actions, c.actions);
  }
}

}  // namespace
}  // namespace carepanel_test
