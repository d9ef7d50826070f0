// DrvConvertDevMode's modes, DevQueryPrintEx and DrvUpgradePrinter through
// the module's export table.
#include <cstring>

#include "platform/kernel/error.h"
#include "printing/ui/drvsheet/tests/drvsheet_fixture.h"

namespace drvsheet_test {
namespace {

using Convert = BOOL (*)(LPWSTR, DEVMODEW*, DEVMODEW*, LONG*, DWORD);
using QueryPrint = BOOL (*)(DEVQUERYPRINT_INFO*);
using Upgrade = BOOL (*)(DWORD, LPBYTE);
constexpr const char16_t* kPrinter = u"Lumaro QX 2040";

// Every test here starts with the printer already added and DrvConvertDevMode looked up; the other
// exports are looked up in the tests that call them.
class ConversionTest : public DrvsheetTest {
 protected:
  void SetUp() override {
    DrvsheetTest::SetUp();
    printer_ = AddPrinter(kPrinter);
    convert_ = Export<Convert>("DrvConvertDevMode");
  }
  // Copies the stored bytes only when their count is exactly that of the structure. On a mismatch
  // the test is marked failed and an all-zero devmode comes back, so memcpy never reads past the
  // end of a shorter record.
  NTDEVMODE Stored() {
    NTDEVMODE dm{};
    const auto bytes = StoredDevmode(printer_);
    EXPECT_EQ(bytes.size(), sizeof dm);
    if (bytes.size() == sizeof dm) std::memcpy(&dm, bytes.data(), sizeof dm);
    return dm;
  }
  HANDLE printer_{};
  Convert convert_{};
};

struct ConvertCase {
  const char* what;
  DWORD mode;
  LONG size;
  bool output;
  BOOL result;
  DWORD error;  // when the result is FALSE
  LONG sizeAfter;
};

TEST_F(ConversionTest, ModesAnswerWithTheirSizesAndErrors) {
  // The modes differ in how they report a short output. CDM_CONVERT fails with 87 and leaves the
  // size at 1000, while the other two fail with 122 and write back the size they need, 1320 or
  // 1352.
  const ConvertCase cases[] = {
      {"to the current version", CDM_CONVERT, 1352, true, TRUE, 0, 1352},
      {"to the current version, short output", CDM_CONVERT, 1000, true, FALSE, 87, 1000},
      {"to the old version", CDM_CONVERT351, 1320, true, TRUE, 0, 1320},
      {"to the old version, short output", CDM_CONVERT351, 1000, true, FALSE, 122, 1320},
      {"driver default, short output", CDM_DRIVER_DEFAULT, 1000, true, FALSE, 122, 1352},
      {"driver default without output", CDM_DRIVER_DEFAULT, 1352, false, FALSE, 122, 1352},
      {"driver default", CDM_DRIVER_DEFAULT, 1352, true, TRUE, 0, 1352},
  };
  NTDEVMODE in = Stored();
  for (const ConvertCase& c : cases) {
    // The buffer is 2000 bytes in every case. A "short" output is short only by the number passed
    // in size.
    std::vector<std::uint8_t> out(2000, 0);
    auto* target = reinterpret_cast<DEVMODEW*>(out.data());
    // The header tells the converter what the output claims to be: 220 public and 1132 private
    // bytes make the 1352 expected for the current version. It is written again for each case
    // because the buffer is new each time.
    target->dmSize = 220;
    target->dmDriverExtra = 1132;
    target->dmSpecVersion = 0x0401;
    // The call may write through this pointer, so it gets a copy and the table's row stays as it
    // was.
    LONG size = c.size;
    // Cleared so that an error left by an earlier case cannot pass for this one's.
    SetLastError(0);
    EXPECT_EQ(convert_(const_cast<LPWSTR>(kPrinter), &in.dmPublic, c.output ? target : nullptr, &size, c.mode),
              c.result)
        << c.what;
    if (!c.result) {
      EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    EXPECT_EQ(size, c.sizeAfter) << c.what;
  }
  SetLastError(0);
  EXPECT_FALSE(convert_(const_cast<LPWSTR>(kPrinter), &in.dmPublic, &in.dmPublic, nullptr, CDM_CONVERT));
  EXPECT_EQ(GetLastError(), 87u) << "no size";
}

TEST_F(ConversionTest, DriverDefaultsFillTheOutputFromTheDriversOwnDevmodeOnly) {
  // The 64 bytes of 0xCD behind the devmode are a guard; the loop further down finds any write
  // beyond kNtDevmodeSize.
  std::vector<std::uint8_t> out(kNtDevmodeSize + 64, 0xCD);
  LONG size = kNtDevmodeSize;
  // No stored devmode of the driver's own: another driver's record of 220 +
  // 2000 bytes is stored, and the output gets the defaults, nothing past it.
  std::vector<std::uint8_t> foreign(220 + 2000, 0x11);
  // The header is consistent in itself, 220 + 2000 = 2220 bytes, but the version is not the
  // driver's 0x4006. Copying this record by its own sizes would overrun the 1416 bytes of the
  // output.
  auto* f = reinterpret_cast<DEVMODEW*>(foreign.data());
  f->dmSize = 220;
  f->dmDriverExtra = 2000;
  f->dmDriverVersion = 0x0100;
  StoreDevmode(printer_, foreign.data());
  ASSERT_TRUE(convert_(const_cast<LPWSTR>(kPrinter), nullptr, reinterpret_cast<DEVMODEW*>(out.data()), &size,
                       CDM_DRIVER_DEFAULT));
  EXPECT_EQ(size, 1352);
  auto fields = Decode(out.data());
  EXPECT_EQ(fields["dmDriverVersion"], std::to_string(0x4006));
  EXPECT_EQ(fields["printerName"], "Lumaro QX 2040");
  for (std::size_t i = kNtDevmodeSize; i < out.size(); ++i) ASSERT_EQ(out[i], 0xCD) << "written past at " << i;
  // The driver's own stored devmode is copied as it is.
  std::vector<std::uint8_t> defaults(out.begin(), out.begin() + kNtDevmodeSize);
  // The defaults just produced serve as a valid stored record, and 5 copies mark it. Seeing 5 in
  // the next output shows that the stored record was used and the defaults were not built afresh.
  reinterpret_cast<NTDEVMODE*>(defaults.data())->dmPublic.dmCopies = 5;
  StoreDevmode(printer_, defaults.data());
  ASSERT_TRUE(convert_(const_cast<LPWSTR>(kPrinter), nullptr, reinterpret_cast<DEVMODEW*>(out.data()), &size,
                       CDM_DRIVER_DEFAULT));
  EXPECT_EQ(Decode(out.data())["dmCopies"], "5");
}

TEST_F(ConversionTest, DevQueryPrintExTakesOnlyTheDriversDevmode) {
  auto query = Export<QueryPrint>("DevQueryPrintEx");
  // All three devmodes start from the same stored record, so each refusal comes from the one
  // member changed: a cleared end signature, or a claim of 60000 private bytes in a record of 1352
  // in all.
  NTDEVMODE good = Stored();
  NTDEVMODE damaged = good;
  damaged.dmPrivate.endSignature = 0;
  NTDEVMODE lying = good;
  lying.dmPublic.dmDriverExtra = 60000;
  char16_t error[64];
  struct Case {
    const char* what;
    DEVMODEW* devmode;
    BOOL expected;
  } cases[] = {{"the driver's", &good.dmPublic, TRUE},
               {"damaged", &damaged.dmPublic, FALSE},
               {"a lying private size", &lying.dmPublic, FALSE},
               {"none", nullptr, FALSE}};
  for (const Case& c : cases) {
    // Cleared for each case, because the checks below expect a refusal to leave the error text
    // empty and to ask for no characters.
    std::fill(std::begin(error), std::end(error), u'\0');
    DEVQUERYPRINT_INFO info{kDevQueryPrintInfoSize, 1, printer_, c.devmode, error, 64, 0};
    EXPECT_EQ(query(&info), c.expected) << c.what;
    EXPECT_EQ(error[0], u'\0') << c.what;
    EXPECT_EQ(info.cchNeeded, 0u) << c.what;
  }
  // A null structure is answered with TRUE, unlike a null devmode inside a structure, which is
  // refused.
  EXPECT_TRUE(query(nullptr));
  using Forward = BOOL (*)(HANDLE, DEVMODEW*, DWORD*);
  // Starts at 99 so that the 0 expected below must have been written by the call. DevQueryPrint
  // accepts the same damaged devmode that DevQueryPrintEx refuses.
  DWORD id = 99;
  EXPECT_TRUE(Export<Forward>("DevQueryPrint")(printer_, &damaged.dmPublic, &id));
  EXPECT_EQ(id, 0u);
}

TEST_F(ConversionTest, UpgradeOpensThePrinterOfLevelOneOnly) {
  auto upgrade = Export<Upgrade>("DrvUpgradePrinter");
  DRIVER_UPGRADE_INFO_1 known{const_cast<LPWSTR>(kPrinter), nullptr};
  DRIVER_UPGRADE_INFO_1 unknown{const_cast<LPWSTR>(u"No Such Printer"), nullptr};
  DRIVER_UPGRADE_INFO_1 unnamed{nullptr, nullptr};
  EXPECT_TRUE(upgrade(1, reinterpret_cast<LPBYTE>(&known)));
  // The same valid structure as in the call before, so the level alone causes the refusal.
  EXPECT_FALSE(upgrade(2, reinterpret_cast<LPBYTE>(&known)));
  EXPECT_FALSE(upgrade(1, reinterpret_cast<LPBYTE>(&unknown)));
  EXPECT_FALSE(upgrade(1, reinterpret_cast<LPBYTE>(&unnamed)));
  EXPECT_FALSE(upgrade(1, nullptr));
  // Five calls give five lines: the trace is written for refused calls too, even with a wrong
  // level or null data.
  EXPECT_EQ(DebugLines("inside of DrvUpgradePrinter").size(), 5u);
}

}  // namespace
}  // namespace drvsheet_test
