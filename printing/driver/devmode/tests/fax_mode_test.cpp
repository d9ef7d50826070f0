// The fax mode of a printer's defaults: its "FaxMode" printer data, else the
// "Fax Name" of its model's install key, the model told by the series
// designation standing as a word of the printer's name.
#include <gtest/gtest.h>

#include "printing/driver/devmode/tests/devmode_fields.h"
#include "printing/driver/devmode/tests/devmode_fixture.h"

namespace devmode_test {
namespace {

constexpr const char* kKeyA = "SOFTWARE\\Corvatek\\Lumaro Series A\\Install";
constexpr const char* kKeyB = "SOFTWARE\\Corvatek\\Lumaro Series B\\Install";
constexpr const char* kKeyD = "SOFTWARE\\Corvatek\\Lumaro D Series\\Install";

TEST_F(DevmodeTest, FaxModeValueDecidesWhenItIsThere) {
  // The install key says this printer is the fax, so only the value can say no.
  SetFaxName(kKeyB, "Lumaro Series B");
  EXPECT_TRUE(FaxModeOfPrinter(kPrinter)) << "no FaxMode value: the install key decides";
  const struct {
    const char* what;
    const char* value;
    BOOL fax;
  } cases[] = {
      {"None", "None", FALSE},
      {"Color", "Color", TRUE},
      {"another value is no fax and asks no key", "Mono", FALSE},
      {"an empty value asks the install key", "", TRUE},
      {"a value longer than 32 characters reads as absent", "Color and much more text than the value may hold",
       TRUE},
  };
  for (const auto& c : cases) {
    SetText(printer_, u"FaxMode", c.value);
    EXPECT_EQ(FaxModeOfPrinter(kPrinter), c.fax) << c.what;
    NTDEVMODE d;
    SetDefaultDevMode(&d, kPrinter, FALSE);
    EXPECT_EQ(Get(&d, "dmPrintQuality"), c.fax ? 216u : 300u) << c.what;
  }
}

TEST_F(DevmodeTest, FaxColorGivesTheFaxDefaults) {
  SetText(printer_, u"FaxMode", "Color");
  NTDEVMODE d;
  SetDefaultDevMode(&d, kPrinter, FALSE);
  EXPECT_EQ(Get(&d, "dmPrintQuality"), 216u);
  EXPECT_EQ(Get(&d, "yResolution"), 216u);
  EXPECT_EQ(Get(&d, "dmFields"), 0x06006E0Fu);
  EXPECT_EQ(Get(&d, "printableWidth"), 1728u);
}

TEST_F(DevmodeTest, InstallKeyOfTheModelNamedAsAWord) {
  const struct {
    const char* what;
    const char16_t* printer;
    const char* key;        // the key that holds "Fax Name"
    const char* fax_name;
    BOOL fax;
  } cases[] = {
      {"series A names key A", u"Lumaro Series A", kKeyA, "Lumaro Series A", TRUE},
      {"another name in the key", u"Lumaro Series A", kKeyA, "Lumaro Series A (copy)", FALSE},
      {"the comparison is exact", u"Lumaro Series A", kKeyA, "lumaro series a", FALSE},
      // A letter inside a word is no designation: these printers are of the D series.
      {"'A' inside a word is not series A", u"Accounting", kKeyA, "Accounting", FALSE},
      {"a D-series printer reads key D", u"Accounting", kKeyD, "Accounting", TRUE},
      {"a designation beside punctuation", u"Fax (A)", kKeyA, "Fax (A)", TRUE},
      {"no key at all", u"Front Desk", nullptr, nullptr, FALSE},
  };
  for (const auto& c : cases) {
    for (const char* key : {kKeyA, kKeyB, kKeyD}) RegDeleteKey(HKEY_LOCAL_MACHINE, key);
    HANDLE existing = nullptr;
    if (OpenPrinterW(c.printer, &existing, nullptr)) ClosePrinter(existing);
    else ASSERT_NE(AddPrinter(c.printer), nullptr);
    if (c.key) SetFaxName(c.key, c.fax_name);
    EXPECT_EQ(FaxModeOfPrinter(c.printer), c.fax) << c.what;
  }
}

}  // namespace
}  // namespace devmode_test
