// The default devmode byte for byte, metric and not, at 300 dpi and in fax
// mode at 216 dpi, and the country codes that decide the measurement system.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "printing/driver/devmode/tests/devmode_fields.h"
#include "printing/driver/devmode/tests/devmode_fixture.h"

namespace devmode_test {
namespace {

using Values = std::map<std::string, std::uint32_t>;

// Fields every default record has, whatever the country and resolution.
Values Common() {
  return {{"dmSpecVersion", 0x0401}, {"dmDriverVersion", 0x4006}, {"dmSize", 220}, {"dmDriverExtra", 1132},
          {"dmOrientation", 1}, {"dmScale", 100}, {"dmCopies", 1}, {"dmDefaultSource", 15}, {"dmColor", 2},
          {"dmDuplex", 1}, {"dmTTOption", 3}, {"dmICMMethod", 1}, {"dmICMIntent", 3}, {"dmMediaType", 1},
          {"dmDitherType", 1}, {"signature", 0x02123859}, {"qualityType", 1}, {"mediaType", 1},
          {"colorSettingA", 1}, {"colorLevel", 2}, {"paperSource", 7}, {"topMargin", 12}, {"userModeText", 1},
          {"pagesPerSheet", 1}, {"posterTiles", 1}, {"leftToRight", 1}, {"topToBottom", 1}, {"acrossFirst", 1},
          {"drawBorders", 1}, {"layoutOption", 1}, {"posterMarks", 1}, {"viewGrowPercent", 100},
          {"endSignature", 0x02123859}};
}

struct DefaultsCase {
  const char* what;
  int country;
  bool fax;
  Values values;
};

std::vector<std::uint8_t> Expected(const DefaultsCase& c, const std::u16string& name) {
  std::vector<std::uint8_t> bytes(kRecordSize, 0);
  Values all = Common();
  all.insert(c.values.begin(), c.values.end());
  for (const auto& [field, value] : all) Put(bytes.data(), field, value);
  PutText(bytes.data(), kDeviceNameAt, name.substr(0, 31));
  PutText(bytes.data(), kPrinterNameAt, name);
  return bytes;
}

TEST_F(DevmodeTest, DefaultRecordsByteForByte) {
  const DefaultsCase cases[] = {
      {"metric at 300 dpi", 49, false,
       {{"dmFields", 0x0780FF0F}, {"dmPaperSize", 9}, {"dmPaperLength", 2969}, {"dmPaperWidth", 2099},
        {"dmPrintQuality", 300}, {"dmYResolution", 300}, {"customInInches", 0}, {"xResolution", 300},
        {"yResolution", 300}, {"printableWidthMm", 203}, {"printableLengthMm", 281}, {"printableWidth", 2400},
        {"printableLength", 3321}, {"customWidth", 2480}, {"customLength", 3507}, {"leftMargin", 39},
        {"paperWidth", 2478}, {"paperLength", 3507}, {"viewGrowPaper", 9}}},
      {"not metric at 300 dpi", 1, false,
       {{"dmFields", 0x0780FF0F}, {"dmPaperSize", 1}, {"dmPaperLength", 2794}, {"dmPaperWidth", 2159},
        {"dmPrintQuality", 300}, {"dmYResolution", 300}, {"customInInches", 1}, {"xResolution", 300},
        {"yResolution", 300}, {"printableWidthMm", 203}, {"printableLengthMm", 265}, {"printableWidth", 2400},
        {"printableLength", 3138}, {"customWidth", 2550}, {"customLength", 3300}, {"leftMargin", 75},
        {"paperWidth", 2550}, {"paperLength", 3300}, {"viewGrowPaper", 1}}},
      {"metric fax at 216 dpi", 33, true,
       {{"dmFields", 0x06006E0F}, {"dmPaperSize", 9}, {"dmPaperLength", 2969}, {"dmPaperWidth", 2099},
        {"dmPrintQuality", 216}, {"dmYResolution", 216}, {"customInInches", 0}, {"xResolution", 216},
        {"yResolution", 216}, {"printableWidthMm", 146}, {"printableLengthMm", 202}, {"printableWidth", 1728},
        {"printableLength", 2391}, {"customWidth", 2480}, {"customLength", 3507}, {"leftMargin", 39},
        {"paperWidth", 1784}, {"paperLength", 2525}, {"viewGrowPaper", 9}}},
      {"not metric fax at 216 dpi", 2, true,
       {{"dmFields", 0x06006E0F}, {"dmPaperSize", 1}, {"dmPaperLength", 2794}, {"dmPaperWidth", 2159},
        {"dmPrintQuality", 216}, {"dmYResolution", 216}, {"customInInches", 1}, {"xResolution", 216},
        {"yResolution", 216}, {"printableWidthMm", 146}, {"printableLengthMm", 191}, {"printableWidth", 1728},
        {"printableLength", 2259}, {"customWidth", 2550}, {"customLength", 3300}, {"leftMargin", 75},
        {"paperWidth", 1836}, {"paperLength", 2376}, {"viewGrowPaper", 1}}},
  };
  // A name longer than the public part's 31 characters.
  const std::u16string name = u"Lumaro Series B on the second floor, by the window";
  for (const DefaultsCase& c : cases) {
    Country(c.country);
    std::vector<std::uint8_t> record(kRecordSize, 0xA5);
    SetDefaultDevModeH(reinterpret_cast<NTDEVMODE*>(record.data()), name.c_str(), !c.fax, c.fax);
    std::vector<std::uint8_t> expected = Expected(c, name);
    for (std::size_t i = 0; i < kRecordSize; ++i)
      ASSERT_EQ(record[i], expected[i]) << c.what << ": first difference at offset " << i;
  }
}

TEST_F(DevmodeTest, CountryCodesDecideTheMeasurementSystem) {
  const struct {
    int code;
    BOOL metric;
  } cases[] = {{1, FALSE}, {2, FALSE}, {3, TRUE},    {49, TRUE},  {50, FALSE}, {59, FALSE},
               {60, TRUE}, {499, TRUE}, {500, FALSE}, {599, FALSE}, {600, TRUE}};
  for (const auto& c : cases) {
    Country(c.code);
    EXPECT_EQ(IsMetricCountry(), c.metric) << "country " << c.code;
  }
}

TEST_F(DevmodeTest, ANullRecordIsLeftAlone) {
  SetDefaultDevModeH(nullptr, kPrinter, FALSE, FALSE);
  SetDefaultDevMode(nullptr, kPrinter, FALSE);
  EXPECT_EQ(DevModeVersion(nullptr), 0);
  EXPECT_FALSE(ValidDevMode(nullptr));
  EXPECT_FALSE(ValidPublicDevMode(nullptr));
  EXPECT_FALSE(ValidPrivateDevMode(nullptr));
}

}  // namespace
}  // namespace devmode_test
