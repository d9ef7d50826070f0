/*
 * Checks that two processes share one table of virtual printers and one set of port busy marks. A
 * child process takes five of the ten entries, has a job on LPT1 and reports through a marker file
 * that it is ready. The test then fills the other five entries, is refused one more, and gets it
 * once the child has been killed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/testing/child_process.h"
#include "printing/printcore/vp_api.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"
#include "tests/printer_fixture.h"

namespace {

class VirtualPrinterProcesses : public lumaro::test::RootedTest {};

TEST_F(VirtualPrinterProcesses, TableAndBusyMarksAreSharedAcrossProcesses) {
  printcore_test::InstallSimulatedCapabilities();
  ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));  // the full table is reported to the user
  // Eleven printers, one more than the table holds. P0 alone is on LPT1, so a job there leaves
  // LPT2 free.
  for (int i = 0; i <= 10; ++i) {
    std::string name = "P" + std::to_string(i);
    printcore_test::DefinePrinter(std::u16string(name.begin(), name.end()), i == 0 ? u"LPT1:" : u"LPT2:");
  }
  std::string marker = root_.path() + "/ready";
  lumaro::test::ChildProcess child(PRINTCORE_TEST_CHILD, {"hold", "0", "5", marker});
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline) {
    // A wait of 0 ms only asks whether the child has ended, so an early failure shows its error
    // output at once instead of running into the 30 second deadline.
    auto done = child.Wait(0);
    ASSERT_FALSE(done.has_value()) << "child ended with " << done->exit_code << ": " << done->err;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(std::filesystem::exists(marker));

  // The other process's job marks its port busy here.
  EXPECT_EQ(IsVPPortBusy(u"lpt1:"), 900);
  EXPECT_EQ(IsVPPortBusy(u"LPT2:"), 901);

  std::vector<std::unique_ptr<CSPerPrinter>> printers;
  std::vector<VirtualPrinter*> vps;
  // Index 0 becomes P5 and index 5 becomes P10, the one refused below.
  for (int i = 5; i <= 10; ++i) {
    std::string name = "P" + std::to_string(i);
    std::u16string wide(name.begin(), name.end());
    std::int32_t error = 1;
    printers.push_back(std::make_unique<CSPerPrinter>(&error, u"", wide.c_str()));
    ASSERT_EQ(error, 0);
  }
  for (int i = 0; i < 5; ++i) {
    VirtualPrinter* vp = nullptr;
    ASSERT_EQ(VPCreate2(printers[i].get(), &vp, 0, 1), 0) << i;
    vps.push_back(vp);
  }
  VirtualPrinter* eleventh = nullptr;
  EXPECT_EQ(VPCreate2(printers[5].get(), &eleventh, 0, 1), -904);  // ten across both processes

  // When the other process ends, its entries go and its port is free.
  child.Kill();
  // The child must be gone before the checks below, since its entries and busy mark last until it
  // ends.
  child.Wait(10000);
  EXPECT_EQ(IsVPPortBusy(u"LPT1:"), 901);
  ASSERT_EQ(VPCreate2(printers[5].get(), &eleventh, 0, 1), 0);
  vps.push_back(eleventh);
  for (VirtualPrinter* vp : vps) EXPECT_EQ(VPDestroy(vp), 0);
}

}  // namespace
