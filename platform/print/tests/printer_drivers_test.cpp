// Driver records and the printer's default devmode: what goes in comes back,
// strings after the record, a devmode by its own declared sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/printing.h"
#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

// Stores driver records and devmodes through the wide spooler calls and compares what comes back.
// SetUp adds one printer whose driver name, "QX Driver", is the link by which GetPrinterDriverW
// finds the record a test adds. Buffers are vectors of 64-bit words, which keeps the records and
// the pointers inside them aligned. Each test ends with input that has to be refused.
class PrinterDrivers : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(u"QX");
    info.pPortName = const_cast<LPWSTR>(u"LPT1:");
    info.pDriverName = const_cast<LPWSTR>(u"QX Driver");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    printer_ = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    ASSERT_TRUE(printer_);
  }
  void TearDown() override { ClosePrinter(printer_); }
  HANDLE printer_ = nullptr;
};

TEST_F(PrinterDrivers, ADriverRecordComesBackAtLevelsTwoAndThree) {
  DRIVER_INFO_3W info{};
  info.cVersion = 3;
  info.pName = const_cast<LPWSTR>(u"QX Driver");
  info.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
  info.pDriverPath = const_cast<LPWSTR>(u"gdibridge.dll");
  info.pDataFile = const_cast<LPWSTR>(u"qx2040.qxc");
  info.pConfigFile = const_cast<LPWSTR>(u"drvsheet.dll");
  info.pHelpFile = const_cast<LPWSTR>(u"qx.hlp");
  // A list of strings, each with its own zero, closed by one more: the literal's own zero supplies
  // the last.
  info.pDependentFiles = const_cast<LPWSTR>(u"bandmill.dll\0deepraster.dll\0");
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)));
  DWORD needed = 0;
  EXPECT_FALSE(GetPrinterDriverW(printer_, nullptr, 3, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  ASSERT_GT(needed, sizeof(DRIVER_INFO_3W));
  // Dividing and adding one gives at least the bytes needed: 200 bytes take 26 words, or 208.
  std::vector<uint64_t> buffer(needed / 8 + 1);
  ASSERT_TRUE(GetPrinterDriverW(printer_, nullptr, 3, reinterpret_cast<LPBYTE>(buffer.data()), needed, &needed));
  auto* got = reinterpret_cast<DRIVER_INFO_3W*>(buffer.data());
  EXPECT_EQ(got->cVersion, 3u);
  EXPECT_EQ(std::u16string(got->pName), u"QX Driver");
  EXPECT_EQ(std::u16string(got->pDriverPath), u"gdibridge.dll");
  EXPECT_EQ(std::u16string(got->pDataFile), u"qx2040.qxc");
  EXPECT_EQ(std::u16string(got->pConfigFile), u"drvsheet.dll");
  EXPECT_EQ(std::u16string(got->pHelpFile), u"qx.hlp");
  // The explicit length carries the comparison past the inner zero: 12 + 1 characters for the
  // first name and 14 + 1 for the second make 28.
  EXPECT_EQ(std::u16string(got->pDependentFiles, 28), std::u16string(u"bandmill.dll\0deepraster.dll\0", 28));
  // The strings lie in the caller's buffer, after the record.
  auto* begin = reinterpret_cast<BYTE*>(buffer.data());
  EXPECT_GE(reinterpret_cast<BYTE*>(got->pName), begin + sizeof(DRIVER_INFO_3W));
  EXPECT_LT(reinterpret_cast<BYTE*>(got->pDefaultDataType), begin + needed);
  // The level-3 buffer is used again, as the level-2 record is shorter and carries fewer strings.
  ASSERT_TRUE(GetPrinterDriverW(printer_, nullptr, 2, reinterpret_cast<LPBYTE>(buffer.data()), needed, &needed));
  EXPECT_EQ(std::u16string(reinterpret_cast<DRIVER_INFO_2W*>(buffer.data())->pConfigFile), u"drvsheet.dll");
  // The driver was added for another environment, so asking for this one finds no record.
  EXPECT_FALSE(GetPrinterDriverW(printer_, const_cast<LPWSTR>(u"Windows 4.0"), 2, reinterpret_cast<LPBYTE>(buffer.data()),
                                 needed, &needed));
  EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PRINTER_DRIVER);
  // A backslash isn't allowed in a driver name; the rest of the record is the one accepted above.
  info.pName = const_cast<LPWSTR>(u"Bad\\Name");
  EXPECT_FALSE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)));
}

TEST_F(PrinterDrivers, TheDefaultDevmodeIsKeptByItsOwnSizes) {
  // 512 zeroed bytes, enough for the record and the 40 private bytes placed right behind it.
  std::vector<uint64_t> storage(64, 0);
  auto* devmode = reinterpret_cast<DEVMODEW*>(storage.data());
  devmode->dmSize = sizeof(DEVMODEW);
  devmode->dmDriverExtra = 40;
  devmode->dmPrintQuality = 600;
  auto* extra = reinterpret_cast<BYTE*>(devmode) + sizeof(DEVMODEW);
  // The values 1 to 40 differ from the zeroed storage and from each other, so lost, cut or shifted
  // private bytes would show in the comparison.
  for (int i = 0; i < 40; ++i) extra[i] = static_cast<BYTE>(i + 1);
  std::vector<uint64_t> buffer(1024);
  DWORD needed = 0;
  // 8192 is the whole buffer, 1024 words of 8 bytes, so no size query is needed.
  ASSERT_TRUE(GetPrinterW(printer_, 2, reinterpret_cast<LPBYTE>(buffer.data()), 8192, &needed));
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
  EXPECT_EQ(info->pDevMode, nullptr);
  info->pDevMode = devmode;
  ASSERT_TRUE(SetPrinterW(printer_, 2, reinterpret_cast<LPBYTE>(info), 0));
  // The read overwrites the record that was just stored from. The buffer isn't resized, so info
  // stays valid, and its pDevMode now refers to the spooler's answer.
  ASSERT_TRUE(GetPrinterW(printer_, 2, reinterpret_cast<LPBYTE>(buffer.data()), 8192, &needed));
  const auto* kept = static_cast<const DEVMODEW*>(info->pDevMode);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->dmPrintQuality, 600);
  // Compares the public record and the private bytes behind it in one go, so the private part must
  // follow at dmSize.
  EXPECT_EQ(std::memcmp(kept, devmode, sizeof(DEVMODEW) + 40), 0);
  EXPECT_EQ(std::u16string(info->pPortName), u"LPT1:");
  // A devmode that claims more than a devmode can be is refused, not cut.
  devmode->dmDriverExtra = 0xFFFF;
  // The last read left pDevMode on the returned copy, so it has to be pointed at the altered
  // devmode again.
  info->pDevMode = devmode;
  EXPECT_FALSE(SetPrinterW(printer_, 2, reinterpret_cast<LPBYTE>(info), 0));
  EXPECT_FALSE(SetPrinterW(printer_, 2, reinterpret_cast<LPBYTE>(info), 1));
}

}  // namespace
