// The 8-bit printer calls on the engine's test printer, whose configuration
// module answers document properties: OpenPrinterA by the 8-bit name,
// DocumentPropertiesA's size query, its devmode out, the caller's merged in,
// a caller's devmode that lies about its sizes refused, and the printer's
// level-2 information read and stored in the 8-bit form.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/ddi/tests/print_fixture.h"
#include "platform/ddi/winddiui.h"
#include "platform/print/driver_ui.h"
#include "platform/print/spooler_ansi.h"

namespace {

// Drives the 8-bit entry points against the fixture's "Test Printer", each test opening its own
// handle by name and closing it at the end. Devmodes go from size query to filled buffer, then
// back in as the caller's input, with the result handed to CreateDC. Level-2 records go through
// ReadInfo before and after SetPrinter, so a stored value is judged by a fresh read. Refusals are
// checked for the error and for what they leave untouched.
class AnsiPrinterCallsTest : public lumaro::test::PrinterTest {};

TEST_F(AnsiPrinterCallsTest, OpenPrinterTakesTheEightBitName) {
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinter("Test Printer", &printer, nullptr));
  EXPECT_TRUE(ClosePrinter(printer));
  // The variable still holds the handle closed above, so finding null afterwards shows that a
  // failed open clears it.
  EXPECT_FALSE(OpenPrinter("Nowhere", &printer, nullptr));
  EXPECT_EQ(printer, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
  EXPECT_FALSE(OpenPrinterA(nullptr, &printer, nullptr));
}

TEST_F(AnsiPrinterCallsTest, DocumentPropertiesAnswersAndMergesEightBitDevmodes) {
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinter("Test Printer", &printer, nullptr));
  char name[] = "Test Printer";
  // With no buffers and a mode of 0 the call returns the byte count to allocate. The name is a
  // char array because the parameter isn't const.
  LONG size = DocumentProperties(HWND(), printer, name, nullptr, nullptr, 0);
  EXPECT_EQ(size, static_cast<LONG>(sizeof(DEVMODEA))) << "the module hands out no private bytes";

  // The filler makes unwritten fields visible: a dmDriverExtra the call left alone would read
  // 0xCCCC, not 0.
  std::vector<BYTE> out(static_cast<std::size_t>(size), 0xCC);
  auto* mode = reinterpret_cast<DEVMODEA*>(out.data());
  ASSERT_EQ(DocumentProperties(HWND(), printer, name, mode, nullptr, DM_OUT_BUFFER), IDOK_RESULT);
  EXPECT_STREQ(reinterpret_cast<const char*>(mode->dmDeviceName), "Test Printer");
  EXPECT_EQ(mode->dmSize, sizeof(DEVMODEA));
  EXPECT_EQ(mode->dmDriverExtra, 0);
  EXPECT_EQ(mode->dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(mode->dmCopies, 1);

  DEVMODEA in = *mode;
  // dmFields marks which members the caller means to set, so orientation and copies are the two
  // values asked to change.
  in.dmFields = DM_ORIENTATION | DM_COPIES;
  in.dmOrientation = DMORIENT_LANDSCAPE;
  in.dmCopies = 4;
  ASSERT_EQ(DocumentProperties(HWND(), printer, name, mode, &in, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK_RESULT);
  EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(mode->dmCopies, 4);
  HDC dc = CreateDC("WINSPOOL", "Test Printer", nullptr, mode);
  EXPECT_TRUE(dc) << "the answer is a devmode the DC takes";
  DeleteDC(dc);

  // Each case spoils one size of an otherwise good devmode. A size of 12 ends inside the 32-byte
  // device name that opens the record, and an extra of 0xFFFF claims 65535 private bytes although
  // nothing lies behind the local variable.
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
    // The earlier calls left a real devmode here, whose first byte is the T of the device name.
    // The refill makes a write by the refused call show.
    std::fill(out.begin(), out.end(), 0xCC);
    // Failure is a negative result, which can't be mistaken for IDOK or for a size.
    EXPECT_LT(DocumentProperties(HWND(), printer, name, mode, &lying, DM_IN_BUFFER | DM_OUT_BUFFER), 0) << c.what;
    EXPECT_EQ(out[0], 0xCC) << c.what << ": nothing written";
  }
  ClosePrinter(printer);
}

// The 8-bit level-2 record as a caller reads it: the size, then the record.
std::vector<std::uint64_t> ReadInfo(HANDLE printer) {
  // Asks for the size with no buffer first, then reads into 64-bit words so that the record and
  // its pointers are aligned. The count is rounded up: 201 bytes would take (201 + 7) / 8 = 26
  // words, or 208 bytes.
  DWORD needed = 0;
  EXPECT_FALSE(GetPrinter(printer, 2, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  std::vector<std::uint64_t> words((needed + 7) / 8);
  EXPECT_TRUE(GetPrinter(printer, 2, reinterpret_cast<LPBYTE>(words.data()), needed, &needed));
  // Returning the vector keeps its heap block, so the pointers in the record that point into the
  // block stay valid for the caller.
  return words;
}

TEST_F(AnsiPrinterCallsTest, LevelTwoReadsAndStoresTheDevmodeInTheEightBitForm) {
  HANDLE printer = nullptr;
  // Asks for full access because the test goes on to change the printer's settings, not just read
  // them.
  PRINTER_DEFAULTSA all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinter("Test Printer", &printer, &all));
  std::vector<std::uint64_t> words = ReadInfo(printer);
  auto* info = reinterpret_cast<PRINTER_INFO_2A*>(words.data());
  EXPECT_STREQ(info->pPrinterName, "Test Printer");
  EXPECT_STREQ(info->pPortName, "LPT1:");
  EXPECT_STREQ(info->pDriverName, "Lumaro Test Driver");
  EXPECT_EQ(info->pDevMode, nullptr) << "no devmode stored yet";

  char name[] = "Test Printer";
  DEVMODEA mode{};
  ASSERT_EQ(DocumentProperties(HWND(), printer, name, &mode, nullptr, DM_OUT_BUFFER), IDOK_RESULT);
  mode.dmCopies = 3;
  // The record just read goes back with one pointer changed, so the other level-2 fields keep
  // their present values. The devmode is a local that has to live until SetPrinter returns.
  info->pDevMode = &mode;
  ASSERT_TRUE(SetPrinter(printer, 2, reinterpret_cast<LPBYTE>(info), 0));

  // Every reader sees it: the 8-bit record and the wide one.
  words = ReadInfo(printer);
  // The new read replaced the vector's block, so the old info pointer is stale and has to be taken
  // again.
  info = reinterpret_cast<PRINTER_INFO_2A*>(words.data());
  ASSERT_NE(info->pDevMode, nullptr);
  const auto* stored = static_cast<const DEVMODEA*>(info->pDevMode);
  EXPECT_EQ(stored->dmSize, sizeof(DEVMODEA));
  EXPECT_EQ(stored->dmCopies, 3);
  EXPECT_STREQ(reinterpret_cast<const char*>(stored->dmDeviceName), "Test Printer");
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(info->pDevMode) % 8, 0u);
  DWORD needed = 0;
  // Called for the size alone; the expected failure isn't checked.
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<std::uint64_t> wide((needed + 7) / 8);
  ASSERT_TRUE(GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(wide.data()), needed, &needed));
  const auto* wide_mode = static_cast<const DEVMODEW*>(reinterpret_cast<PRINTER_INFO_2W*>(wide.data())->pDevMode);
  ASSERT_NE(wide_mode, nullptr);
  EXPECT_EQ(wide_mode->dmCopies, 3);

  // A devmode that lies about its size is refused and nothing changes.
  DEVMODEA lying = mode;
  // The 9 is a marker: had the refused devmode been stored even in part, the next read would show
  // it in place of 3.
  lying.dmCopies = 9;
  lying.dmSize = 12;
  info->pDevMode = &lying;
  EXPECT_FALSE(SetPrinter(printer, 2, reinterpret_cast<LPBYTE>(info), 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  words = ReadInfo(printer);
  EXPECT_EQ(static_cast<const DEVMODEA*>(reinterpret_cast<PRINTER_INFO_2A*>(words.data())->pDevMode)->dmCopies, 3);
  EXPECT_FALSE(GetPrinter(printer, 1, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
  ClosePrinter(printer);
}

}  // namespace
