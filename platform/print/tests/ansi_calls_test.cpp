// The 8-bit printer calls on the engine's test printer, whose configuration
// module answers document properties: OpenPrinterA by the 8-bit name,
// DocumentPropertiesA's size query, its devmode out, the caller's merged in,
// and a caller's devmode that lies about its sizes refused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/ddi/tests/print_fixture.h"
#include "platform/ddi/winddiui.h"
#include "platform/print/driver_ui.h"

namespace {

class AnsiPrinterCallsTest : public lumaro::test::PrinterTest {};

TEST_F(AnsiPrinterCallsTest, OpenPrinterTakesTheEightBitName) {
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinter("Test Printer", &printer, nullptr));
  EXPECT_TRUE(ClosePrinter(printer));
  EXPECT_FALSE(OpenPrinter("Nowhere", &printer, nullptr));
  EXPECT_EQ(printer, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
  EXPECT_FALSE(OpenPrinterA(nullptr, &printer, nullptr));
}

TEST_F(AnsiPrinterCallsTest, DocumentPropertiesAnswersAndMergesEightBitDevmodes) {
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinter("Test Printer", &printer, nullptr));
  char name[] = "Test Printer";
  LONG size = DocumentProperties(HWND(), printer, name, nullptr, nullptr, 0);
  EXPECT_EQ(size, static_cast<LONG>(sizeof(DEVMODEA))) << "the module hands out no private bytes";

  std::vector<BYTE> out(static_cast<std::size_t>(size), 0xCC);
  auto* mode = reinterpret_cast<DEVMODEA*>(out.data());
  ASSERT_EQ(DocumentProperties(HWND(), printer, name, mode, nullptr, DM_OUT_BUFFER), IDOK_RESULT);
  EXPECT_STREQ(reinterpret_cast<const char*>(mode->dmDeviceName), "Test Printer");
  EXPECT_EQ(mode->dmSize, sizeof(DEVMODEA));
  EXPECT_EQ(mode->dmDriverExtra, 0);
  EXPECT_EQ(mode->dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(mode->dmCopies, 1);

  DEVMODEA in = *mode;
  in.dmFields = DM_ORIENTATION | DM_COPIES;
  in.dmOrientation = DMORIENT_LANDSCAPE;
  in.dmCopies = 4;
  ASSERT_EQ(DocumentProperties(HWND(), printer, name, mode, &in, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK_RESULT);
  EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(mode->dmCopies, 4);
  HDC dc = CreateDC("WINSPOOL", "Test Printer", nullptr, mode);
  EXPECT_TRUE(dc) << "the answer is a devmode the DC takes";
  DeleteDC(dc);

  struct Case {
    const char* what;
    WORD size;
    WORD extra;
  } bad[] = {
      {"shorter than its fields", 12, 0},
      {"longer than the 8-bit record", sizeof(DEVMODEA) + 2, 0},
      {"private bytes past the largest devmode", sizeof(DEVMODEA), 0xFFFF},
  };
  for (const Case& c : bad) {
    DEVMODEA lying = in;
    lying.dmSize = c.size;
    lying.dmDriverExtra = c.extra;
    std::fill(out.begin(), out.end(), 0xCC);
    EXPECT_LT(DocumentProperties(HWND(), printer, name, mode, &lying, DM_IN_BUFFER | DM_OUT_BUFFER), 0) << c.what;
    EXPECT_EQ(out[0], 0xCC) << c.what << ": nothing written";
  }
  ClosePrinter(printer);
}

}  // namespace
