// PerPrinter: the devmode index of the per-printer object, its buffer
// checks, the other indexes as the base class answers them, and the lists of
// a model's printers.
#include <cstring>

#include "platform/kernel/virtual_memory.h"
#include "printing/common/cs_string_list.h"
#include "printing/common/per_cis.h"
#include "printing/ui/drvsheet/per_printer.h"
#include "printing/ui/drvsheet/tests/drvsheet_fixture.h"

namespace drvsheet_test {
namespace {

constexpr const char16_t* kPrinter = u"Lumaro QX 2040";

class PerPrinterTest : public DrvsheetTest {
 protected:
  void SetUp() override {
    DrvsheetTest::SetUp();
    printer_ = AddPrinter(kPrinter);
  }
  HANDLE printer_{};
};

TEST_F(PerPrinterTest, TheDevmodeIndexGivesTheStoredDevmodeOrTheDefaults) {
  // Starts at -1, so the 0 checked below must have been written by the constructor.
  std::int32_t error = -1;
  PerPrinter perPrinter(&error, u"", kPrinter);
  ASSERT_EQ(error, 0);
  // Another driver's stored record is not the printer's devmode.
  std::vector<std::uint8_t> foreign(220 + 2000, 0x22);
  // The public part has the expected 220 bytes, but the private part is 2000 where this driver's
  // is 1132. That difference marks the record as foreign, and GetBytes answers with defaults: 220
  // + 1132 = 1352 bytes.
  auto* f = reinterpret_cast<DEVMODEW*>(foreign.data());
  f->dmSize = 220;
  f->dmDriverExtra = 2000;
  StoreDevmode(printer_, foreign.data());
  NTDEVMODE dm{};
  std::uint16_t got = 0;
  EXPECT_EQ(perPrinter.GetBytes(kDevmodeIndex, &dm, sizeof dm, &got), 0);
  EXPECT_EQ(got, 1352);
  auto fields = Decode(&dm);
  EXPECT_EQ(fields["dmDriverExtra"], "1132");
  EXPECT_EQ(fields["printerName"], "Lumaro QX 2040");
  EXPECT_EQ(fields["dmCopies"], "1");
}

TEST_F(PerPrinterTest, BuffersTooSmallOrUnmappedAreRefusedBeforeAnythingIsWritten) {
  std::int32_t error = -1;
  PerPrinter perPrinter(&error, u"", kPrinter);
  ASSERT_EQ(error, 0);
  // Two pages, the second made inaccessible: a buffer whose stated size runs
  // into it.
  const std::size_t page = 4096;
  auto* area = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 2 * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  ASSERT_NE(area, nullptr);
  DWORD old = 0;
  ASSERT_TRUE(VirtualProtect(area + page, page, PAGE_NOACCESS, &old));
  std::memset(area, 0x5A, page);
  // Only 1000 bytes lie before the closed page, so a buffer of 1352 reaches 352 bytes into it.
  std::uint8_t* start = area + page - 1000;
  // A marker value: a refused call must leave the out size alone as well.
  std::uint16_t got = 77;
  EXPECT_EQ(perPrinter.GetBytes(kDevmodeIndex, start, 1352, &got), -741);
  EXPECT_EQ(perPrinter.SetBytes(kDevmodeIndex, start, 1352), -741);
  // The whole first page is scanned, so even a partial copy made before the refusal would be
  // found.
  for (std::size_t i = 0; i < page; ++i) ASSERT_EQ(area[i], 0x5A) << "written at " << i;
  EXPECT_EQ(got, 77);
  // A mapped buffer that states less than a devmode.
  std::vector<std::uint8_t> small(1000, 0x5A);
  // The memory is fine here and only the stated size falls short of 1352, which has its own code,
  // -744. The same buffer without an out size gives -741, so that check comes before the size
  // check.
  EXPECT_EQ(perPrinter.GetBytes(kDevmodeIndex, small.data(), 1000, &got), -744);
  for (std::uint8_t b : small) ASSERT_EQ(b, 0x5A);
  EXPECT_EQ(perPrinter.GetBytes(kDevmodeIndex, small.data(), 1000, nullptr), -741) << "no out size";
  // MEM_RELEASE requires a size of 0 and frees both pages together.
  VirtualFree(area, 0, MEM_RELEASE);
  EXPECT_EQ(StoreValue("User:Lumaro QX 2040", "FriendlyName"), "<absent>") << "nothing stored";
}

TEST_F(PerPrinterTest, OtherIndexesAnswerAsTheBaseClass) {
  std::int32_t error = -1;
  PerPrinter mine(&error, u"", kPrinter);
  CSPerPrinter base(&error, u"", kPrinter);
  const std::uint8_t bytes[5] = {1, 2, 3, 4, 5};
  // The expected results come from a base object asked the same thing, so the test holds whatever
  // codes the base class uses.
  EXPECT_EQ(mine.SetBytes(3, bytes, sizeof bytes), base.SetBytes(3, bytes, sizeof bytes));
  std::uint8_t a[8] = {}, b[8] = {};
  // The two GetBytes take out sizes of different widths, 16 bits here and 32 in the base class, so
  // each needs its own variable.
  std::uint16_t gotA = 0;
  std::uint32_t gotB = 0;
  EXPECT_EQ(mine.GetBytes(3, a, sizeof a, &gotA), base.GetBytes(3, b, sizeof b, &gotB));
  EXPECT_EQ(gotA, gotB);
  EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
  EXPECT_EQ(mine.GetBytes(4, a, sizeof a, &gotA), base.GetBytes(4, b, sizeof b, &gotB)) << "absent";
  // Storing index 9 records the printer and its port, not the devmode.
  NTDEVMODE dm{};
  std::uint16_t got = 0;
  // Fetches a valid devmode to store, because SetBytes needs a full buffer.
  ASSERT_EQ(mine.GetBytes(kDevmodeIndex, &dm, sizeof dm, &got), 0);
  const auto before = StoredDevmode(printer_);
  // A change that would show in the stored devmode if SetBytes wrote it there.
  dm.dmPublic.dmCopies = 9;
  EXPECT_EQ(mine.SetBytes(kDevmodeIndex, &dm, sizeof dm), 0);
  EXPECT_EQ(StoredDevmode(printer_), before);
  EXPECT_EQ(StoreValue("User:Lumaro QX 2040", "PortName"), "LPT1:");
}

TEST_F(PerPrinterTest, TheListsHoldThePrintersOfAModel) {
  // Together with the printer from SetUp this makes two. Its name differs from the model's, so the
  // lists must go by model and not by printer name.
  AddPrinter(u"Second QX", u"LPT2:");
  CISStringList names, ports;
  ASSERT_EQ(GetAllFriendlyNamesAndPorts(u"Lumaro QX 2040", &names, &ports), 0);
  ASSERT_EQ(names.Count(), 2u);
  CISStringList only;
  ASSERT_EQ(GetAllFriendlyNames(u"Lumaro QX 2040", &only), 0);
  EXPECT_EQ(only.Count(), 2u);
  CISStringList none;
  // A model without printers is not an error: the call returns 0 and the list stays empty.
  ASSERT_EQ(GetAllFriendlyNames(u"Another Model", &none), 0);
  EXPECT_EQ(none.Count(), 0u);
}

}  // namespace
}  // namespace drvsheet_test
