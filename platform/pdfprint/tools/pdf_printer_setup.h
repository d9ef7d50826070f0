// Registers the PDF printer in the current root, as a set-up program would:
// the driver "Lumaro PDF" (pdfprint.dll) and a printer of it on a port
// (a folder port such as "C:\DEMO\PDF\"). Used by the demo, the tests and
// the benchmark.
#pragma once

#include "platform/print/winspool.h"

namespace lumaro::pdfdemo {

inline constexpr const char16_t* kPdfDriver = u"Lumaro PDF";

// The printer's open handle (the caller closes it), or null. A printer of
// that name that exists already is opened as it is.
inline HANDLE AddPdfPrinter(const char16_t* name, const char16_t* port) {
  DRIVER_INFO_3W driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<LPWSTR>(kPdfDriver);
  driver.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
  driver.pDriverPath = const_cast<LPWSTR>(u"pdfprint.dll");
  if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver))) return nullptr;
  HANDLE printer = nullptr;
  if (OpenPrinterW(name, &printer, nullptr)) return printer;
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(name);
  info.pPortName = const_cast<LPWSTR>(port);
  info.pDriverName = const_cast<LPWSTR>(kPdfDriver);
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  return AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
}

}  // namespace lumaro::pdfdemo
