// The 8-bit printer listing, driver deletion and port monitors.
#include <gtest/gtest.h>

#include <vector>

#include "platform/kernel/error.h"
#include "platform/print/spooler_ansi.h"
#include "platform/testing/test_root.h"

namespace {

// Checks the 8-bit listing, driver deletion and monitor calls against records that SetUp stores
// through the wide calls, so names cross from one form to the other. The driver and the printer
// share the name "QX Driver", which is what makes the driver count as in use. Each refused call is
// followed at once by its error code, before another call can replace it.
class SpoolerAnsi : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    DRIVER_INFO_2W driver{3, const_cast<LPWSTR>(u"QX Driver"), const_cast<LPWSTR>(u"Windows NT x86"),
                          const_cast<LPWSTR>(u"gdibridge.dll"), nullptr, nullptr};
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&driver)));
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(u"QX Printer");
    info.pPortName = const_cast<LPWSTR>(u"LPT1:");
    info.pDriverName = const_cast<LPWSTR>(u"QX Driver");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    printer_ = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    ASSERT_TRUE(printer_);
  }
  HANDLE printer_;
};

TEST_F(SpoolerAnsi, EnumPrintersTellsTheSizeItNeedsAndFillsLevelTwo) {
  DWORD needed = 0, returned = 0;
  // Room for the bare record but not for its strings, so the first call fails and reports the full
  // size.
  std::vector<BYTE> buffer(sizeof(PRINTER_INFO_2A));
  EXPECT_FALSE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), buffer.size(), &needed, &returned));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  ASSERT_GT(needed, sizeof(PRINTER_INFO_2A));
  // Resizing may move the buffer, so the record pointer is taken after the second call. The
  // record's strings lie in the same buffer, which has to outlive their use.
  buffer.resize(needed);
  ASSERT_TRUE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), buffer.size(), &needed, &returned));
  ASSERT_EQ(returned, 1u);
  const auto* info = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
  EXPECT_STREQ(info->pPrinterName, "QX Printer");
  EXPECT_STREQ(info->pPortName, "LPT1:");
  EXPECT_STREQ(info->pDriverName, "QX Driver");
  // SetUp named no print processor; this is the one the spooler fills in.
  EXPECT_STREQ(info->pPrintProcessor, "WinPrint");
}

TEST_F(SpoolerAnsi, ADriverInUseOrMissingIsNotDeleted) {
  // Refused while the printer from SetUp still names this driver.
  EXPECT_FALSE(DeletePrinterDriverA(nullptr, nullptr, const_cast<LPSTR>("QX Driver")));
  EXPECT_EQ(GetLastError(), ERROR_PRINTER_DRIVER_IN_USE);
  // Deleting the printer releases the driver, so the same call then succeeds, and a third finds
  // nothing left to delete.
  ASSERT_TRUE(DeletePrinter(printer_));
  ClosePrinter(printer_);
  EXPECT_TRUE(DeletePrinterDriverA(nullptr, nullptr, const_cast<LPSTR>("QX Driver")));
  EXPECT_FALSE(DeletePrinterDriverA(nullptr, nullptr, const_cast<LPSTR>("QX Driver")));
  EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PRINTER_DRIVER);
}

TEST_F(SpoolerAnsi, MonitorsAreAddedOnceAndAMissingOneIsUnknown) {
  MONITOR_INFO_2A monitor{const_cast<LPSTR>("QXo00105"), nullptr, const_cast<LPSTR>("qxmon.dll")};
  ASSERT_TRUE(AddMonitorA(nullptr, 2, reinterpret_cast<LPBYTE>(&monitor)));
  // The same record a second time is refused because the monitor's name is already installed.
  EXPECT_FALSE(AddMonitorA(nullptr, 2, reinterpret_cast<LPBYTE>(&monitor)));
  EXPECT_EQ(GetLastError(), ERROR_PRINT_MONITOR_ALREADY_INSTALLED);
  EXPECT_TRUE(DeleteMonitorA(nullptr, nullptr, const_cast<LPSTR>("QXo00105")));
  // The first deletion removed the monitor, so the repeated one reports it as unknown.
  EXPECT_FALSE(DeleteMonitorA(nullptr, nullptr, const_cast<LPSTR>("QXo00105")));
  EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PRINT_MONITOR);
}

}  // namespace
