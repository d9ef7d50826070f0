// The objects on paper: a position in the printer's pixels, from image
// pixels at the page's resolution to the printer's (the engine's test
// driver, 300 dpi).
#include "platform/print/winspool.h"
#include "viewer/docscope/drawobj/tests/drawobj_test_support.h"

namespace docscope_test {
namespace {

using PrinterTest = DrawObjTest;

// Installs a test printer driver and a printer that uses it, opens a device context on that
// printer, and checks how ConvertToPrinter maps object positions to its pixels. The driver is
// registered before the printer because the printer refers to it by name.
TEST_F(PrinterTest, APositionGoesToThePrintersPixels) {
  OpenPage("P200.TIF", "-size 400x300 xc:white -monochrome -density 200 -units PixelsPerInch", 50);
  DRIVER_INFO_3W driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<LPWSTR>(u"Lumaro Test Driver");
  driver.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
  driver.pDriverPath = const_cast<LPWSTR>(u"lmtdrv.dll");
  driver.pDataFile = const_cast<LPWSTR>(u"lmtdrv.qxc");
  driver.pConfigFile = const_cast<LPWSTR>(u"lmtdrv.dll");
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver)));
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(u"Paper");
  info.pPortName = const_cast<LPWSTR>(u"LPT1:");
  info.pDriverName = driver.pName;
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  ASSERT_TRUE(printer);
  // This closes the handle and leaves the printer installed, so CreateDC can open it by name.
  ClosePrinter(printer);
  HDC paper = CreateDC("WINSPOOL", "Paper", nullptr, nullptr);
  ASSERT_TRUE(paper);
  // The expected rectangles hold only at 300 dpi, so another resolution stops the test here.
  ASSERT_EQ(GetDeviceCaps(paper, LOGPIXELSX), 300);
  CDC dc(paper);
  struct Case {
    const char* what;
    float scale;
    CRect position, expected;
  } cases[] = {
      {"image pixels at 200 dpi to 300", 1.0f, CRect(10, 10, 110, 60), CRect(15, 15, 165, 90)},
      {"at 50 % the units are twice the pixels", 2.0f, CRect(10, 10, 110, 60), CRect(30, 30, 330, 180)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawRect box(c.position);
    box.m_fScale = c.scale;
    CRect r = box.m_position;
    // The rectangle is converted in place, hence the copy. At scale 1.0 the factor is 300 / 200 =
    // 1.5, so 110 becomes 165; at 2.0 it is 3, giving 330. The page is open at 50 % in both cases,
    // so the object's own scale decides.
    box.ConvertToPrinter(&dc, View(), r);
    EXPECT_EQ(r, c.expected);
  }
  DeleteDC(paper);
}

}  // namespace
}  // namespace docscope_test
