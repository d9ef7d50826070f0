// The profile's printers follow the spooler: [devices] lists each printer
// as "driver,port", [windows] device names the default, which the first
// printer added takes and the first one left inherits.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/error.h"
#include "platform/kernel/profile.h"
#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"

namespace {

// Adds and deletes printers through the spooler and reads the effect back from the profile and
// from GetDefaultPrinterA. The helpers turn a missing key or a missing default into an empty
// string, so the test can compare plain text at each stage. The order of additions and deletions
// matters, as the default passes from the first printer to the one that is left and then to none.
class DefaultPrinterTest : public lumaro::test::RootedTest {
 protected:
  HANDLE Add(const char16_t* name, const char16_t* port) {
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(name);
    info.pPortName = const_cast<LPWSTR>(port);
    info.pDriverName = const_cast<LPWSTR>(u"Lumaro QX 2040");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    // The handle belongs to the caller, who has to close it even after deleting the printer.
    return AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  }
  static std::string Profile(const char* section, const char* key) {
    char text[256] = {};
    GetProfileString(section, key, "", text, sizeof text);
    return text;
  }
  static std::string Default() {
    char name[64] = {};
    DWORD size = sizeof name;
    return GetDefaultPrinterA(name, &size) ? name : "";
  }
};

TEST_F(DefaultPrinterTest, TheFirstPrinterIsTheDefaultUntilItIsDeleted) {
  DWORD size = 0;
  EXPECT_FALSE(GetDefaultPrinterA(nullptr, &size));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  HANDLE first = Add(u"Office Jet", u"LPT1:");
  HANDLE second = Add(u"Back Room", u"FILE:");
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(Profile("devices", "Office Jet"), "Lumaro QX 2040,LPT1:");
  EXPECT_EQ(Profile("devices", "Back Room"), "Lumaro QX 2040,FILE:");
  EXPECT_EQ(Profile("windows", "device"), "Office Jet,Lumaro QX 2040,LPT1:");
  EXPECT_EQ(Default(), "Office Jet");

  char small[4] = {};
  size = sizeof small;
  EXPECT_FALSE(GetDefaultPrinterA(small, &size));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // "Office Jet" has 10 characters, so the size asked for is 11, against the 4 offered.
  EXPECT_EQ(size, 11u) << "the name and its zero";

  ASSERT_TRUE(DeletePrinter(first));
  ClosePrinter(first);
  EXPECT_EQ(Profile("devices", "Office Jet"), "");
  // Deleting the default rewrites the device entry with the remaining printer's own driver and
  // port.
  EXPECT_EQ(Profile("windows", "device"), "Back Room,Lumaro QX 2040,FILE:");
  ASSERT_TRUE(DeletePrinter(second));
  ClosePrinter(second);
  EXPECT_EQ(Profile("windows", "device"), "");
  EXPECT_EQ(Default(), "");
}

}  // namespace
