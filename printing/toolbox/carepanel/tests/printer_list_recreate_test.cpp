// Re-creating an entry once its printer's virtual printer went: the wait on
// "VPDestrConstrEvent", ended by the toolbox's own printer going or by
// another process.
#include <gtest/gtest.h>

#include "platform/kernel/clock.h"
#include "platform/testing/child_process.h"
#include "platform/windows.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/tests/scripted_encapsulator.h"
#include "printing/toolbox/carepanel/tests/toolbox_fixture.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"

namespace carepanel {
namespace {

class RecreateTest : public carepanel_test::ScriptedPrinterTest {
 protected:
  void SetUp() override {
    ScriptedPrinterTest::SetUp();
    ASSERT_EQ(list.Add(u"Desk", u"LPT1:"), 0);
    ASSERT_EQ(list.StartStatusServers(), 0);
    ASSERT_NE(list.Current()->Server(), nullptr);
    ASSERT_EQ(list.Current()->Server()->Link()->Printer(), printer_.vp);
  }
  void TearDown() override {
    owned_.reset();  // its links let go of the printer before the test does
    ScriptedPrinterTest::TearDown();
  }

  std::unique_ptr<PrinterList> owned_ = std::make_unique<PrinterList>(37);
  PrinterList& list = *owned_;
};

// The toolbox's virtual printer was never destroyed, so every re-creation
// waited the whole 7 s for an event nobody set.
TEST_F(RecreateTest, TheToolboxsOwnPrinterGoesWithItsEntrySoTheWaitEndsAtOnce) {
  // Slow enough that a wait left to its time-out would outlast the test.
  ASSERT_TRUE(lumaro::SetRootClockScale(0.001));
  printer_.vp->DecrementReferenceCount();  // the link's is the last reference now
  printer_.vp = nullptr;
  ASSERT_EQ(list.Recreate(list.Current()), 0);
  EXPECT_EQ(list.RecreateWaitAnswer(), WAIT_OBJECT_0);
  ASSERT_NE(list.Current(), nullptr);
  EXPECT_EQ(list.Current()->FriendlyName(), u"Desk");
  ASSERT_NE(list.Current()->Server(), nullptr);
  EXPECT_TRUE(list.Current()->Server()->Link()->Ready()) << "a fresh virtual printer";
}

TEST_F(RecreateTest, AnotherProcessSettingTheEventEndsTheWait) {
  // The test still holds the printer, so only the other process ends the wait.
  ASSERT_TRUE(lumaro::SetRootClockScale(0.001));
  lumaro::test::ChildProcess peer(TOOLBOX_PEER, {"set-event", "VPDestrConstrEvent"});
  ASSERT_EQ(list.Recreate(list.Current()), 0);
  EXPECT_EQ(list.RecreateWaitAnswer(), WAIT_OBJECT_0);
  auto result = peer.Wait(30000);
  ASSERT_TRUE(result && result->exited);
  EXPECT_EQ(result->exit_code, 0);
  EXPECT_EQ(list.Current()->Server()->Link()->Printer(), printer_.vp) << "the printer that stayed";
}

}  // namespace
}  // namespace carepanel
