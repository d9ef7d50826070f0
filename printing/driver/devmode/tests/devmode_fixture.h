// A printer below the test's root with the simulated printer's capability
// file (letter, A4 and the custom size; plain and photo media; custom paper
// from 900 x 1500 to 2550 x 4200 at 300 dpi), its printer data and the
// user's country.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/driver/devmode/devmode.h"

namespace devmode_test {

class DevmodeTest : public lumaro::test::RootedTest {
 protected:
  static constexpr const char16_t* kPrinter = u"Lumaro Series B";

  void SetUp() override {
    std::filesystem::copy_file(SIM_QXC_PATH, lumaro::HostPathOf("C:\\SIM.QXC"),
                               std::filesystem::copy_options::overwrite_existing);
    printer_ = AddPrinter(kPrinter);
    ASSERT_NE(printer_, nullptr);
  }
  void TearDown() override {
    for (HANDLE p : printers_) ClosePrinter(p);
  }

  HANDLE AddPrinter(const char16_t* name) {
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(name);
    info.pPortName = const_cast<LPWSTR>(u"LPT1:");
    info.pDriverName = const_cast<LPWSTR>(u"Lumaro QX 2040");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (printer) {
      const std::string file = "~C:\\SIM.QXC";  // "~": a path of its own, not in the driver directory
      SetPrinterDataW(printer, u"QXCFileName", REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                      static_cast<DWORD>(file.size() + 1));
      printers_.push_back(printer);
    }
    return printer;
  }
  static void SetText(HANDLE printer, const char16_t* value, const std::string& text) {
    SetPrinterDataW(printer, value, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                    static_cast<DWORD>(text.size() + 1));
  }
  static void SetFaxName(const char* key, const std::string& name) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(k, "Fax Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                  static_cast<DWORD>(name.size() + 1));
    RegCloseKey(k);
  }
  static void Country(int code) { ASSERT_TRUE(lumaro::SetRootCountry(code)); }

  // The driver's defaults for the test printer, as a starting record.
  static NTDEVMODE Defaults(BOOL fax = FALSE) {
    NTDEVMODE d;
    SetDefaultDevModeH(&d, kPrinter, FALSE, fax);
    return d;
  }

  HANDLE printer_ = nullptr;
  std::vector<HANDLE> printers_;
};

}  // namespace devmode_test
