// Control requests and the procedure frame, as the scripted encapsulator
// records them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_entry.h"
#include "printing/toolbox/carepanel/service_requests.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/tests/scripted_encapsulator.h"
#include "printing/toolbox/carepanel/tests/toolbox_fixture.h"

namespace carepanel {
namespace {

// A window in the status page's place.
HWND PageWindow() {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "CpServicePage";
  RegisterClass(&wc);
  return CreateWindowEx(0, "CpServicePage", "", WS_POPUP, 0, 0, 0, 0, HWND(), HMENU(), HINSTANCE(), nullptr);
}


class ServiceRequestTest : public carepanel_test::ScriptedPrinterTest {
 protected:
  void SetUp() override {
    ScriptedPrinterTest::SetUp();
    server_ = std::make_unique<StatusServer>(entry_, SelectModelRecord(37));
    ASSERT_TRUE(server_->Create());
  }
  void TearDown() override {
    server_.reset();
    ScriptedPrinterTest::TearDown();
  }
  std::vector<std::string> Controls() const {
    std::vector<std::string> out;
    for (const std::string& call : printer_.encapsulator->calls) {
      if (call.rfind("Control", 0) == 0) out.push_back(call);
    }
    return out;
  }

  std::unique_ptr<StatusServer> server_;
};

TEST_F(ServiceRequestTest, TrapsOffGiveMinusOneAndSendNothing) {
  std::int32_t value = 2104;
  EXPECT_EQ(ControlRequest(entry_.Record(), kSendCommand, &value, 1), kRequestNoPrinter);
  EXPECT_TRUE(Controls().empty());
  PrinterStatusRecord lone{};
  EXPECT_EQ(ControlRequest(lone, kSendCommand, &value, 1), kRequestNoPrinter);  // no server at all
}

TEST_F(ServiceRequestTest, TheFrameInOrder) {
  HWND page = PageWindow();
  ASSERT_TRUE(server_->StartMonitoring(page, 1054));
  PrinterStatusRecord& record = entry_.Record();
  record.eventsPending = 3;
  EXPECT_EQ(RunServiceProcedure(record, kServiceCleaning, {{kCleanLevel1, {}}}, 0x26041A20, 37, u"clean", 10, 1), 0);
  EXPECT_EQ(Controls(), (std::vector<std::string>{"Control109/0", "Control110/0", "Control111/0"}));
  EXPECT_EQ(record.serviceState, kServiceCleaning);
  EXPECT_EQ(record.eventsPending, 1u);  // cleared, then one for the procedure
  EXPECT_EQ(record.deviceState.inJob, 1u);
  DestroyWindow(page);
}

TEST_F(ServiceRequestTest, AFailureEndsTheServiceOnceMore) {
  HWND page = PageWindow();
  ASSERT_TRUE(server_->StartMonitoring(page, 1054));
  const struct {
    const char* what;
    std::int32_t answer;
  } cases[] = {{"a failure", -5}, {"a cancellation", kRequestCancelled}};
  for (const auto& c : cases) {
    printer_.encapsulator->calls.clear();
    printer_.encapsulator->controlAnswers[kCleanLevel2] = c.answer;
    std::vector<ServiceRequest> requests = {{kCleanLevel2, {}}, {kAlignX, {1, 2, 3, 4}}};
    EXPECT_EQ(RunServiceProcedure(entry_.Record(), kServiceCleaning, requests, 0x26041A20, 37, u"clean", 10, 1),
              c.answer)
        << c.what;
    EXPECT_EQ(Controls(), (std::vector<std::string>{"Control109/0", "Control101/0", "Control111/0"})) << c.what;
    EXPECT_EQ(entry_.Record().eventsPending, 0u) << c.what;
  }
  DestroyWindow(page);
}

}  // namespace
}  // namespace carepanel
