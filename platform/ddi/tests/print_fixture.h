// A printer below the test's root whose driver is the recording test driver,
// with its settings as printer data, and the driver's log and last page.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/ddi/tests/test_driver.h"
#include "platform/ddi/winddi.h"
#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace lumaro::test {

// The driver module itself holds the log and the last page, so tests reach them through three
// functions that SetUp looks up by name. The driver reads its drawing settings when a DC is made:
// call Set first, then Create, and draw between Start and EndDoc. A drawing setting stored later
// does not reach a DC that is already open.
class PrinterTest : public RootedTest {
 protected:
  static constexpr const char16_t* kPrinter = u"Test Printer";
  static constexpr const char16_t* kDriver = u"Lumaro Test Driver";

  void SetUp() override {
    // Held for the test: the log and pages outlive every DC of the driver.
    module_ = LoadLibrary("lmtdrv.dll");
    ASSERT_TRUE(module_);
    log_ = reinterpret_cast<TestDriverLogFn>(GetProcAddress(module_, "TestLog"));
    clear_ = reinterpret_cast<TestDriverClearFn>(GetProcAddress(module_, "TestClear"));
    page_ = reinterpret_cast<TestDriverPageFn>(GetProcAddress(module_, "TestPage"));
    ASSERT_TRUE(log_ && clear_ && page_);
    // Drops whatever the module's log already holds, so that a test counts its own calls.
    clear_();
    AddDriver(kDriver, u"lmtdrv.dll");
    printer_ = AddPrinter(kPrinter, kDriver);
  }
  // Also runs after a failed assertion in SetUp, when no printer may have been opened yet.
  void TearDown() override {
    if (printer_) ClosePrinter(printer_);
    FreeLibrary(module_);
  }

  static void AddDriver(const char16_t* name, const char16_t* file) {
    DRIVER_INFO_3W info{};
    info.cVersion = 3;
    info.pName = const_cast<LPWSTR>(name);
    info.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
    info.pDriverPath = const_cast<LPWSTR>(file);
    info.pDataFile = const_cast<LPWSTR>(u"lmtdrv.qxc");
    info.pConfigFile = const_cast<LPWSTR>(file);
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)));
  }
  static HANDLE AddPrinter(const char16_t* name, const char16_t* driver, const char16_t* port = u"LPT1:") {
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(name);
    info.pPortName = const_cast<LPWSTR>(port);
    info.pDriverName = const_cast<LPWSTR>(driver);
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    return AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  }
  void Set(const char16_t* value, DWORD number) {
    SetPrinterDataW(printer_, value, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  }
  // The text is stored as narrow characters with its terminating zero, and the driver's ReadText
  // takes it back into a char buffer. For Bands and BandSize an empty string reads as no bands and
  // the full page size.
  void Set(const char16_t* value, const std::string& text) {
    SetPrinterDataW(printer_, value, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                    static_cast<DWORD>(text.size() + 1));
  }

  HDC Create(const DEVMODEW* devmode = nullptr) { return CreateDCW(u"WINSPOOL", kPrinter, nullptr, devmode); }
  static int Start(HDC hdc, const char16_t* name = u"doc") {
    DOCINFOW info{sizeof(DOCINFOW), name, nullptr, nullptr, 0};
    return StartDocW(hdc, &info);
  }

  std::string Log() const { return log_(); }
  void ClearLog() const { clear_(); }
  // The log's lines that start with `prefix`.
  std::vector<std::string> Lines(const std::string& prefix) const {
    std::vector<std::string> out;
    std::istringstream in(Log());
    for (std::string line; std::getline(in, line);)
      if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
  }
  // The first word of every line: the entries in the order they came.
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    std::istringstream in(Log());
    // A line without a space, such as DisablePDEV, makes find return npos and is taken whole.
    for (std::string line; std::getline(in, line);) out.push_back(line.substr(0, line.find(' ')));
    return out;
  }
  // The driver's last page as COLORREFs, row by row.
  std::vector<COLORREF> Page(int* width, int* height) const {
    // Points into the driver's own page buffer, so the pixels are copied out here before another
    // page can replace them. While no page has been published the pointer is null, both sizes are
    // 0 and the result is empty.
    const uint8_t* bits = page_(width, height);
    std::vector<COLORREF> out;
    // Three bytes a pixel, red first, with no padding between rows.
    for (int i = 0; bits && i < *width * *height; ++i) out.push_back(RGB(bits[3 * i], bits[3 * i + 1], bits[3 * i + 2]));
    return out;
  }

  HMODULE module_;
  HANDLE printer_ = nullptr;
  TestDriverLogFn log_ = nullptr;
  TestDriverClearFn clear_ = nullptr;
  TestDriverPageFn page_ = nullptr;
};

}  // namespace lumaro::test
