// The frame demonstration's printing: the engine's recording test driver
// installed as the default printer, the active document printed through
// File Print and the print dialog (the person's choice: page 1), and the
// page the driver received written as a PNG.
#include "viewer/docscope/tools/frame_demo_print.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxwin.h"
#include "platform/print/winspool.h"

namespace {

// The test driver's last page: 24-bit rows, red, green, blue.
using TestPageFn = const std::uint8_t* (*)(int* width, int* height);

}  // namespace

bool InstallTestPrinter() {
  DRIVER_INFO_3W driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<LPWSTR>(u"Lumaro Test Driver");
  driver.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
  driver.pDriverPath = const_cast<LPWSTR>(u"lmtdrv.dll");
  driver.pDataFile = const_cast<LPWSTR>(u"lmtdrv.qxc");
  driver.pConfigFile = const_cast<LPWSTR>(u"lmtdrv.dll");
  if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver))) return false;
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(u"Test Printer");
  info.pPortName = const_cast<LPWSTR>(u"FILE:");
  info.pDriverName = driver.pName;
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  // A root the demonstration ran in before has the printer already.
  HANDLE printer = nullptr;
  if (!OpenPrinterW(info.pPrinterName, &printer, nullptr)) printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  if (!printer) return false;
  // A page of 680 x 880 pixels: a letter sheet at 80 dots an inch.
  const char page[] = "680,880";
  SetPrinterDataW(printer, u"Page", REG_SZ, reinterpret_cast<const BYTE*>(page), sizeof page);
  ClosePrinter(printer);
  // The default printer, whatever the root held before (the demonstration's
  // root has the PDF printer and the suite's printer too).
  WriteProfileString("windows", "device", "Test Printer,winspool,FILE:");
  return true;
}

namespace {

bool WritePage(const std::uint8_t* rgb, int width, int height, const std::string& png) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(HDC(), &bi, DIB_RGB_COLORS, &bits, HANDLE(), 0);
  if (!bitmap) return false;
  auto* out = static_cast<std::uint8_t*>(bits);
  for (int i = 0; i < width * height; ++i) {
    out[4 * i] = rgb[3 * i + 2];
    out[4 * i + 1] = rgb[3 * i + 1];
    out[4 * i + 2] = rgb[3 * i];
    out[4 * i + 3] = 0;
  }
  bool ok = lumaro::gdi::WriteBitmapPng(bitmap, png);
  DeleteObject(bitmap);
  return ok;
}

}  // namespace

TestPrinterPage::TestPrinterPage() : driver_(LoadLibrary("lmtdrv.dll")) {}

TestPrinterPage::~TestPrinterPage() {
  if (driver_) FreeLibrary(driver_);
}

bool TestPrinterPage::Write(const std::string& png) const {
  auto page = driver_ ? reinterpret_cast<TestPageFn>(GetProcAddress(driver_, "TestPage")) : nullptr;
  int width = 0, height = 0;
  const std::uint8_t* rgb = page ? page(&width, &height) : nullptr;
  return rgb && WritePage(rgb, width, height, png);
}

bool PrintActiveDocument(HWND frame, const std::string& png) {
  TestPrinterPage page;
  if (!page.Loaded() || !InstallTestPrinter()) return false;
  lumaro::dialog::SetPrintDialogResponder([](const lumaro::dialog::PrintDialogQuestion&) {
    lumaro::dialog::PrintDialogChoice choice;
    choice.range = PD_PAGENUMS;
    choice.from_page = choice.to_page = 1;
    return std::optional<lumaro::dialog::PrintDialogChoice>(choice);
  });
  bool chosen = lumaro::dialog::ChooseMenuCommand(frame, ID_FILE_PRINT);
  lumaro::dialog::SetPrintDialogResponder(nullptr);
  return chosen && page.Write(png);
}
