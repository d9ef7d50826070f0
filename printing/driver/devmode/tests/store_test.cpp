// The printer's devmode from the spooler, replaced by the defaults when it is
// not the driver's, and the per-user record of the printer and its port.
#include <gtest/gtest.h>

#include "printing/common/cs_per_printer.h"
#include "printing/common/per_cis.h"
#include "printing/driver/devmode/tests/devmode_fields.h"
#include "printing/driver/devmode/tests/devmode_fixture.h"

namespace devmode_test {
namespace {

// Puts a devmode into the spooler's printer record and checks what the driver's fetch functions
// return for it, then checks the per-user record that SaveDevMode writes. StoreDevmode reads the
// whole level 2 record, swaps in its devmode pointer and writes the record back, so the printer's
// other settings are kept. The first test reuses one output record and one stored record, so the
// order of its steps matters.
void StoreDevmode(HANDLE printer, const void* devmode) {
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  // Eight-byte elements align the buffer for the pointers in PRINTER_INFO_2W, and the + 1 covers
  // the remainder: 100 bytes need 100 / 8 + 1 = 13 elements, 104 bytes.
  std::vector<std::uint64_t> buffer(needed / 8 + 1);
  ASSERT_TRUE(GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(buffer.data()), needed, &needed));
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
  info->pDevMode = const_cast<void*>(devmode);
  ASSERT_TRUE(SetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(info), 0));
}

TEST_F(DevmodeTest, TheStoredDevmodeWhenItIsTheDriversElseTheDefaults) {
  NTDEVMODE out{};
  DWORD size = 0;
  EXPECT_EQ(GetDevMode(nullptr, kPrinter, printer_, &out, nullptr, &size), 0) << "nothing stored: the defaults";
  EXPECT_EQ(size, 1352u);
  EXPECT_TRUE(ValidDevMode(&out.dmPublic));
  EXPECT_EQ(GetText(&out, kPrinterNameAt, kPrinterNameUnits), kPrinter);

  NTDEVMODE stored = Defaults();
  stored.dmPublic.dmCopies = 12;
  StoreDevmode(printer_, &stored);
  EXPECT_EQ(GetPrinterDriverData(9, kPrinter, nullptr, &out), 0) << "opened by name";
  EXPECT_EQ(Get(&out, "dmCopies"), 12u);

  // Copies are still 12 in this record, so reading 1 afterwards shows that the public part is
  // dropped along with the private one.
  stored.dmPrivate.endSignature = 0;
  StoreDevmode(printer_, &stored);
  EXPECT_EQ(GetPrinterDriverData(9, kPrinter, printer_, &out), 0);
  EXPECT_EQ(Get(&out, "dmCopies"), 1u) << "a foreign private part: the defaults";

  EXPECT_EQ(GetPrinterDriverData(8, kPrinter, printer_, &out), -743);
  EXPECT_EQ(GetPrinterDriverData(9, kPrinter, printer_, nullptr), -744);
  EXPECT_EQ(GetPrinterDriverData(9, u"No Such Printer", nullptr, &out), -745);
  // Cleared because the earlier fetch left valid defaults here, which would satisfy the check
  // below even if the failed call wrote nothing.
  out = NTDEVMODE{};
  EXPECT_EQ(GetDevMode(nullptr, u"No Such Printer", nullptr, &out, nullptr, &size), -745);
  EXPECT_TRUE(ValidDevMode(&out.dmPublic)) << "a failed fetch still leaves the defaults";
  EXPECT_EQ(GetDevMode(nullptr, kPrinter, printer_, nullptr, nullptr, &size), -744);
  EXPECT_EQ(size, 0u);
}

TEST_F(DevmodeTest, SavingRecordsThePrinterAndPortForTheUser) {
  EXPECT_EQ(SaveDevMode(u"LPT1:", kPrinter, nullptr, nullptr, nullptr), 0);
  std::int32_t error = 0;
  CSPerPrinter perPrinter(&error, u"LPT1:", kPrinter);
  ASSERT_EQ(error, 0);
  PerUserFriendlyName store(&error, &perPrinter);
  char16_t text[300] = {};
  ASSERT_EQ(store.RetrieveStr(u"FriendlyName", text, 300), 0);
  EXPECT_EQ(std::u16string(text), kPrinter);
  ASSERT_EQ(store.RetrieveStr(u"PortName", text, 300), 0);
  EXPECT_EQ(std::u16string(text), u"LPT1:");
  EXPECT_EQ(SaveDevMode(u"LPT1:", u"", nullptr, nullptr, nullptr), -740) << "an empty printer name";
}

}  // namespace
}  // namespace devmode_test
