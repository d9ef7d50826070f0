// When a virtual printer that a holder references goes, and the event that
// tells a waiting toolbox that printers came or went.
#include <gtest/gtest.h>

#include <memory>

#include "platform/windows.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_device_context.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"
#include "tests/printer_fixture.h"

namespace {

// Keeps one CSPerPrinter as the key for creating and finding, and opens the named event before the
// first creation. Create consumes the creation's signal, so a later Signalled answers for a
// deletion.
class VirtualPrinterLifetime : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    printcore_test::InstallSimulatedCapabilities();
    ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));
    printcore_test::DefinePrinter(u"QX", u"LPT1:");
    std::int32_t error = 1;
    printer_ = std::make_unique<CSPerPrinter>(&error, u"", u"QX");
    ASSERT_EQ(error, 0);
    event_ = CreateEvent(nullptr, FALSE, FALSE, "VPDestrConstrEvent");
    ASSERT_TRUE(event_);
  }
  void TearDown() override { CloseHandle(event_); }

  VirtualPrinter* Create() {
    VirtualPrinter* vp = nullptr;
    EXPECT_EQ(VPCreate2(printer_.get(), &vp, 0, 1), 0);
    EXPECT_EQ(WaitForSingleObject(event_, 0), WAIT_OBJECT_0) << "a creation sets the event";
    return vp;
  }
  // Looks up by port and name, not by pointer, so it is also true for another virtual printer made
  // from the same printer_.
  bool InTable() {
    VirtualPrinter* found = nullptr;
    return VPFindPointer2(printer_.get(), &found) == 0;
  }
  // The event is auto-reset: a successful wait clears it, so a second call without a new signal
  // returns false.
  bool Signalled() { return WaitForSingleObject(event_, 0) == WAIT_OBJECT_0; }

  std::unique_ptr<CSPerPrinter> printer_;
  HANDLE event_ = nullptr;
};

TEST_F(VirtualPrinterLifetime, TheLastReferenceOfAnUnusedPrinterDeletesIt) {
  VirtualPrinter* vp = Create();
  ASSERT_NE(vp, nullptr);
  vp->IncrementReferenceCount();
  vp->IncrementReferenceCount();
  vp->DecrementReferenceCount();
  // Two references less one leave one, so the printer stays; the next decrement reaches 0 and
  // deletes it without a VPDestroy.
  EXPECT_TRUE(InTable());
  EXPECT_FALSE(Signalled());
  vp->DecrementReferenceCount();
  EXPECT_FALSE(InTable());
  EXPECT_TRUE(Signalled()) << "the deletion sets the event";
}

TEST_F(VirtualPrinterLifetime, VPDestroyOfAReferencedPrinterDefersTheDeletion) {
  VirtualPrinter* vp = Create();
  ASSERT_NE(vp, nullptr);
  vp->IncrementReferenceCount();
  EXPECT_EQ(VPDestroy(vp), 0);
  EXPECT_FALSE(InTable()) << "out of the table at once";
  EXPECT_FALSE(Signalled());
  EXPECT_EQ(VPDestroy(vp), -904) << "not destroyed twice";
  EXPECT_EQ(vp->ReferenceCount(), 1u) << "still alive for its holder";
  EXPECT_EQ(vp->PMLStatusLevel(), vp->PMLStatusLevel());
  // A new printer for the same port and name may be made meanwhile.
  VirtualPrinter* fresh = Create();
  // Create has used up the fresh printer's signal, so the one seen after the decrement below comes
  // from the old printer's deletion. The old object still occupies its memory, hence the different
  // address.
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, vp);
  vp->DecrementReferenceCount();
  EXPECT_TRUE(Signalled()) << "deleted with its last reference";
  EXPECT_TRUE(InTable()) << "the fresh one stays";
  EXPECT_EQ(VPDestroy(fresh), 0);
  EXPECT_TRUE(Signalled());
}

TEST_F(VirtualPrinterLifetime, APrinterInUseByADeviceContextOutlivesItsLastReference) {
  VirtualPrinter* vp = Create();
  ASSERT_NE(vp, nullptr);
  VPDeviceContext context{};
  vp->DCInitialize(&context);
  vp->IncrementReferenceCount();
  vp->DecrementReferenceCount();
  // The count went 0, 1, 0, yet the device context set up by DCInitialize keeps the printer in the
  // table.
  EXPECT_TRUE(InTable());
  EXPECT_FALSE(Signalled());
  vp->DCDeInitialize(&context);
  // The 0 also shows that DCDeInitialize did not delete the printer itself; one already out of the
  // table would give -904.
  EXPECT_EQ(VPDestroy(vp), 0) << "the device context's owner deletes it as before";
  EXPECT_FALSE(InTable());
  EXPECT_TRUE(Signalled());
}

}  // namespace
