/*
 * Exercises the table of virtual printers through the VP calls: its limit of ten, lookup by port
 * and name, the calls that need an entry to work on, and creation without a usable capability
 * file. Failures are checked twice, by the returned code and by the message box recorded for the
 * user. The last test follows QueryDVC as it merges the printer's answers with the values stored
 * under the port's name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "printing/common/per_cis.h"
#include "printing/printcore/qxcbuild/capability_writer.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"
#include "tests/printer_fixture.h"

namespace {

class VirtualPrinterTable : public lumaro::test::RootedTest {
 protected:
  // Failures are reported to the user through the status monitor, whose
  // message boxes the stand-in alertbox records.
  void SetUp() override {
    printcore_test::InstallSimulatedCapabilities();
    ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));
  }
  // Defines the printer first, because CSPerPrinter is then built from its name. The error starts
  // at 1, so the check also fails if the constructor never writes it.
  std::unique_ptr<CSPerPrinter> Printer(const std::u16string& name, const std::u16string& port) {
    printcore_test::DefinePrinter(name, port);
    std::int32_t error = 1;
    auto printer = std::make_unique<CSPerPrinter>(&error, u"", name.c_str());
    EXPECT_EQ(error, 0);
    return printer;
  }
};

TEST_F(VirtualPrinterTable, HoldsTenAndFindsByPortAndNameWithoutCase) {
  std::vector<std::unique_ptr<CSPerPrinter>> printers;
  std::vector<VirtualPrinter*> vps;
  // All eleven share one port, so only the name tells their entries apart.
  for (int i = 0; i < 11; ++i) {
    std::string n = std::to_string(i);
    printers.push_back(Printer(u"QX " + std::u16string(n.begin(), n.end()), u"LPT1:"));
  }
  for (int i = 0; i < 10; ++i) {
    VirtualPrinter* vp = nullptr;
    ASSERT_EQ(VPCreate2(printers[i].get(), &vp, 0, 1), 0) << i;
    vps.push_back(vp);
  }
  // Starts as a non-null value, so the null check below proves that the failed call cleared it.
  VirtualPrinter* eleventh = reinterpret_cast<VirtualPrinter*>(0x1);
  EXPECT_EQ(VPCreate2(printers[10].get(), &eleventh, 0, 1), -904);
  EXPECT_EQ(eleventh, nullptr);
  // The failure reached the user as one message box of its alert.
  auto calls = alertmon_test::FakeAlertboxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].call, "VorneMessageBox");
  EXPECT_EQ(calls[0].headline, "Printer Busy");
  EXPECT_EQ(calls[0].text, "Too many printers are printing at once. Wait until a job has finished, then print again.");
  // The handle is released after each report, so the same failure again is shown again.
  EXPECT_EQ(VPCreate2(printers[10].get(), &eleventh, 0, 1), -904);
  EXPECT_EQ(alertmon_test::FakeAlertboxCalls().size(), 2u);

  std::int32_t error = 1;
  // Only the case differs from the port and name of printers[3], so the lookup must give vps[3].
  CSPerPrinter otherCase(&error, u"lpt1:", u"qx 3");
  VirtualPrinter* found = nullptr;
  ASSERT_EQ(VPFindPointer2(&otherCase, &found), 0);
  EXPECT_EQ(found, vps[3]);
  VirtualPrinter* again = nullptr;
  CSPerPrinter* perPrinter = nullptr;
  // An entry for this port and name exists, so the call returns it instead of making a second one.
  // For printers[10] further down there is none, and the same call creates it.
  ASSERT_EQ(VPGetPointer2(printers[3].get(), &again, &perPrinter, 2), 0);
  EXPECT_EQ(again, vps[3]);
  EXPECT_EQ(perPrinter, &vps[3]->PerPrinter());

  EXPECT_EQ(VPDestroy(vps[3]), 0);
  EXPECT_EQ(VPDestroy(vps[3]), -904);  // no longer in the table: not deleted again
  EXPECT_EQ(VPFindPointer2(&otherCase, &found), -903);
  // The pointer still held vps[3] from the earlier lookup; a failed one resets it.
  EXPECT_EQ(found, nullptr);
  ASSERT_EQ(VPGetPointer2(printers[10].get(), &again, &perPrinter, 3), 0);  // a free slot again
  // Replaces the pointer to the destroyed printer, so that the loop below destroys ten live ones,
  // each once.
  vps[3] = again;
  for (VirtualPrinter* vp : vps) EXPECT_EQ(VPDestroy(vp), 0);
}

TEST_F(VirtualPrinterTable, CancelStateAlignStateAndBusyMarks) {
  auto printer = Printer(u"QX", u"LPT2:");
  // Both calls act on the virtual printer in the table: before one is created they return -4,
  // afterwards 0.
  EXPECT_EQ(BrmSetCancelState2(printer.get(), 0, 1), -4);
  EXPECT_EQ(VPSetAlignState(printer.get(), 2), -4);
  VirtualPrinter* vp = nullptr;
  ASSERT_EQ(VPCreate2(printer.get(), &vp, 0, 1), 0);
  EXPECT_EQ(BrmSetCancelState2(printer.get(), 0, 1), 0);
  EXPECT_EQ(BrmSetCancelState2(printer.get(), 1, 1), 0);
  EXPECT_EQ(VPSetAlignState(printer.get(), 2), 0);
  // Being in the table does not make the port busy; no job has been opened here.
  EXPECT_EQ(IsVPPortBusy(u"LPT2:"), 901);
  EXPECT_EQ(IsVPPortBusy(nullptr), -903);
  // Clearing the mark of a port that is not busy succeeds as well.
  EXPECT_EQ(SetVPPortNotBusy2(printer.get()), 0);
  EXPECT_EQ(VPDestroy(vp), 0);
}

TEST_F(VirtualPrinterTable, PrinterWithoutCapabilityFileIsRefused) {
  printcore_test::DefinePrinter(u"No Caps", u"LPT3:", "~C:\\MISSING.QXC");
  std::int32_t error = 1;
  CSPerPrinter printer(&error, u"", u"No Caps");
  VirtualPrinter* vp = nullptr;
  EXPECT_EQ(VPCreate2(&printer, &vp, 0, 1), kCapFileInvalid);
  EXPECT_EQ(vp, nullptr);
  auto calls = alertmon_test::FakeAlertboxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].headline, "Printer Software Missing");
  // Its help topic gives alertbox the help link 10400.
  EXPECT_EQ(calls[0].style, 0x80050000u | 0x01000000u | 10400u);
  VPCapabilities* caps = reinterpret_cast<VPCapabilities*>(0x1);
  EXPECT_EQ(VPCapGetPtr2(&caps, &printer), kCapFileInvalid);
  EXPECT_EQ(caps, nullptr);
  // Null has to be accepted, as it is what a failed VPCapGetPtr2 leaves behind.
  VPCapFreePtr(nullptr);
}

TEST_F(VirtualPrinterTable, QueryDVCAsksThePrinterAndFallsBackOnTheStore) {
  // A printer that keeps device values (basic info flag bit 0).
  std::string description = "[basic]\nflags = 1\n[encapsulator]\ntype = 1\n";
  qxc::BuildResult built = qxc::BuildCapabilityFile(description);
  ASSERT_EQ(built.error, "");
  {
    // The inner block closes the stream, so the whole file is on disk before the printer that
    // names it is created.
    std::ofstream out(lumaro::HostPathOf("C:\\DVC.QXC"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(built.bytes.data()), static_cast<std::streamsize>(built.bytes.size()));
  }
  printcore_test::DefinePrinter(u"DVC Printer", u"LPT1:", "~C:\\DVC.QXC");
  std::int32_t error = 1;
  CSPerPrinter printer(&error, u"", u"DVC Printer");
  VirtualPrinter* vp = nullptr;
  ASSERT_EQ(VPCreate2(&printer, &vp, 0, 1), 0);
  auto* encapsulator = new printcore_test::RecordingEncapsulator(vp->Capabilities(), vp->PerPrinter(), &error);
  vp->AttachEncapsulator(encapsulator);
  // Only values 0 and 2 come from the printer. Value 1 is put in the store below, and value 3 is
  // in neither place, so it ends as -1.
  encapsulator->dvc[0] = 5;
  encapsulator->dvc[2] = 7;
  WritePrivateProfileString("LPT1:", "DVC1", "9", kStoreFile);
  std::int32_t values[4];
  ASSERT_EQ(vp->QueryDVC(values), 0);
  EXPECT_EQ(values[0], 5);
  EXPECT_EQ(values[1], 9);  // not given: from the store
  EXPECT_EQ(values[2], 7);
  EXPECT_EQ(values[3], -1);
  EXPECT_EQ(GetPrivateProfileInt("LPT1:", "DVC0", 0, kStoreFile), 5u);  // given: stored
  // With the manual override the printer is not asked.
  WritePrivateProfileString("LPT1:", "DVCManualOverride", "1", kStoreFile);
  // A query that still asked the printer would return 99. The 5 expected below is what the first
  // query wrote to the store, and the cleared call list shows that the encapsulator was not
  // called.
  encapsulator->dvc[0] = 99;
  encapsulator->calls.clear();
  ASSERT_EQ(vp->QueryDVC(values), 0);
  EXPECT_TRUE(encapsulator->calls.empty());
  EXPECT_EQ(values[0], 5);
  EXPECT_EQ(VPDestroy(vp), 0);

  // The simulated printer keeps no device values: -2 each.
  printcore_test::DefinePrinter(u"Sim", u"LPT4:");
  CSPerPrinter sim(&error, u"", u"Sim");
  ASSERT_EQ(VPCreate2(&sim, &vp, 0, 1), 0);
  ASSERT_EQ(vp->QueryDVC(values), 0);
  for (int v : values) EXPECT_EQ(v, -2);
  EXPECT_EQ(VPDestroy(vp), 0);
}

}  // namespace
