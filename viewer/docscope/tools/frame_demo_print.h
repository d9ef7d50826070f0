// The frame demonstration's printing through the print dialog.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

// Installs the engine's test driver, "lmtdrv.dll", as "Test Printer", the
// default printer; false when the spooler refuses it.
bool InstallTestPrinter();

// The test driver held loaded, so the last page it received outlives the
// job's DC; Write puts that page in a PNG.
class TestPrinterPage {
 public:
  TestPrinterPage();
  ~TestPrinterPage();
  TestPrinterPage(const TestPrinterPage&) = delete;
  TestPrinterPage& operator=(const TestPrinterPage&) = delete;
  bool Loaded() const { return static_cast<bool>(driver_); }
  bool Write(const std::string& png) const;

 private:
  HMODULE driver_;
};

// Installs the engine's test driver as the default printer, prints page 1
// of the frame's active document by File Print, and writes the page the
// driver received to `png`; false when any step fails.
bool PrintActiveDocument(HWND frame, const std::string& png);
