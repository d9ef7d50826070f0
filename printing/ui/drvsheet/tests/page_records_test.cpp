// The page records and their conversions to and from the devmode, and two
// document sheets of two models alive at once.
#include <barrier>
#include <cstring>
#include <thread>

#include "printing/driver/devmode/devmode.h"
#include "printing/ui/drvsheet/page_records.h"
#include "printing/ui/drvsheet/property_sheets.h"
#include "printing/ui/drvsheet/tests/drvsheet_fixture.h"

namespace drvsheet_test {
namespace {

// The five page records that the conversions fill and read together, zeroed so that a field the
// conversion leaves alone has a known value.
struct Records {
  SETUPUI setup{};
  PAPERUI paper{};
  COLORUI color{};
  CUSTOMUI custom{};
  ZOOMUI zoom{};
};

Records ToRecords(const NTDEVMODE& dm, std::uint32_t index) {
  Records r;
  NTDMToUIValues(dm, &r.setup, &r.paper, &r.color, &r.custom, &r.zoom, index);
  return r;
}
// Writes into an existing devmode, so whatever the records do not carry keeps the value it had
// there.
void FromRecords(NTDEVMODE* dm, const Records& r, std::uint32_t index) {
  NTDMFromUIValues(dm, r.setup, r.paper, r.color, r.custom, r.zoom, index);
}

// Defaults overlaid with values chosen to differ from each other where possible, so that a field
// lost or swapped in a conversion shows up.
NTDEVMODE PageValues() {
  NTDEVMODE dm;
  SetDefaultDevModeH(&dm, u"Pages", FALSE, FALSE);
  BRENMARDEVMODE& p = dm.dmPrivate;
  dm.dmPublic.dmOrientation = 2;
  dm.dmPublic.dmCopies = 4;
  dm.dmPublic.dmDuplex = 3;
  dm.dmPublic.dmPaperSize = 274;
  p.qualityType = 2;
  p.mediaType = 2;
  p.paperSource = 4;
  p.manualColor = 1;
  p.colorSettingA = 0;
  p.grayscale = 1;
  p.colorLevel = 3;
  p.colorSettingB = 1;
  p.reverseOrder = 1;
  p.mirror = 1;
  p.banner = 1;
  p.paperOption = 1;
  p.customWidth = 2550;
  p.customLength = 3300;
  p.customInInches = 1;
  p.pagesPerSheet = 4;
  p.posterTiles = 3;
  p.nUpOptions = {0, 1, 0, 1};
  p.layoutOption = 0;
  p.posterMarks = 0;
  p.viewGrow = 1;
  p.viewGrowByPercent = 1;
  p.viewGrowPercent = 150;
  p.viewGrowPaper = 9;
  // These have to agree with the custom size above, or the way back would change them. The custom
  // size counts 300 to the inch and the devmode 254: 2550 * 254 / 300 = 2159 and 3300 * 254 / 300
  // = 2794. The three field bits are the ones the conversion sets itself.
  dm.dmPublic.dmPaperWidth = 2159;
  dm.dmPublic.dmPaperLength = 2794;
  dm.dmPublic.dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
  return dm;
}

// The two members are plain function pointers, so the lambdas in the table cannot capture
// anything.
struct RoundTripCase {
  const char* what;
  void (*change)(NTDEVMODE&);
  void (*expect)(NTDEVMODE&);  // what the round trip makes of the changed devmode
};

TEST(PageRecordsTest, ValuesThePagesProduceSurviveTheRoundTrip) {
  // An empty expect means the changed value must come back as it went in. The others name the one
  // field that the conversion normalises, such as duplex 7 turning into 1.
  const RoundTripCase cases[] = {
      {"manual colour, choice 1", [](NTDEVMODE&) {}, [](NTDEVMODE&) {}},
      {"manual colour, choice 2", [](NTDEVMODE& d) { d.dmPrivate.colorSettingB = 2; }, [](NTDEVMODE&) {}},
      {"manual colour, choice 0 comes back as 1", [](NTDEVMODE& d) { d.dmPrivate.colorSettingB = 0; },
       [](NTDEVMODE& d) { d.dmPrivate.colorSettingB = 1; }},
      {"automatic colour clears the choice",
       [](NTDEVMODE& d) { d.dmPrivate.manualColor = 0, d.dmPrivate.colorSettingB = 2; },
       [](NTDEVMODE& d) { d.dmPrivate.colorSettingB = 0; }},
      {"tablet duplex", [](NTDEVMODE& d) { d.dmPublic.dmDuplex = 2; }, [](NTDEVMODE&) {}},
      {"another duplex value is simplex", [](NTDEVMODE& d) { d.dmPublic.dmDuplex = 7; },
       [](NTDEVMODE& d) { d.dmPublic.dmDuplex = 1; }},
      {"portrait, no banner", [](NTDEVMODE& d) { d.dmPublic.dmOrientation = 1, d.dmPrivate.banner = 0; },
       [](NTDEVMODE&) {}},
  };
  for (const RoundTripCase& c : cases) {
    NTDEVMODE dm = PageValues();
    c.change(dm);
    NTDEVMODE expected = dm;
    c.expect(expected);
    // Starts as a copy of the input and not as an empty record, so fields outside the page records
    // match as well. The byte comparison then also catches a write to a field that should have
    // been left alone.
    NTDEVMODE back = dm;
    FromRecords(&back, ToRecords(dm, 22), 22);
    EXPECT_EQ(std::memcmp(&back, &expected, sizeof back), 0) << c.what;
  }
}

TEST(PageRecordsTest, ACustomPaperWritesItsSizeInTenthsOfAMillimetre) {
  NTDEVMODE dm;
  SetDefaultDevModeH(&dm, u"Pages", FALSE, FALSE);
  Records r = ToRecords(dm, 22);
  r.custom.Width = 2550;
  r.custom.Length = 3300;
  // Cleared so that only bits set by the conversion remain: paper size 2, length 4 and width 8
  // make 0x0E.
  dm.dmPublic.dmFields = 0;
  FromRecords(&dm, r, 22);
  EXPECT_EQ(dm.dmPublic.dmPaperWidth, 2159);
  EXPECT_EQ(dm.dmPublic.dmPaperLength, 2794);
  EXPECT_EQ(dm.dmPublic.dmFields, 0x0Eu);
}

TEST(PageRecordsTest, TurningScalingOffKeepsItsModePercentageAndTarget) {
  NTDEVMODE dm = PageValues();
  Records r = ToRecords(dm, 22);
  r.zoom.On = 0;
  // Mode, percentage and target all differ from the devmode's 1, 150 and 9. Finding the old values
  // afterwards shows that they are not written while scaling is off.
  r.zoom.Mode = 0;
  r.zoom.Percent = 50;
  r.zoom.Target = 1;
  FromRecords(&dm, r, 22);
  EXPECT_EQ(dm.dmPrivate.viewGrow, 0);
  EXPECT_EQ(dm.dmPrivate.viewGrowByPercent, 1u);
  EXPECT_EQ(dm.dmPrivate.viewGrowPercent, 150);
  EXPECT_EQ(dm.dmPrivate.viewGrowPaper, 9);
}

TEST(PageRecordsTest, SetupOnlyPrintersCarryLandscapeInBanner) {
  // For these indexes the setup record's Banner stands for the orientation. Landscape, 2, is read
  // as 1, and writing 0 gives portrait.
  for (std::uint32_t index : {31u, 33u, 36u, 38u}) {
    NTDEVMODE dm = PageValues();  // landscape and banner
    Records r = ToRecords(dm, index);
    EXPECT_EQ(r.setup.Banner, 1u) << index;
    r.setup.Banner = 0;  // portrait on the setup page
    // Set against Banner on purpose: the result is still portrait, so the paper record's Landscape
    // is not consulted for these indexes.
    r.paper.Landscape = 1;
    FromRecords(&dm, r, index);
    EXPECT_EQ(dm.dmPublic.dmOrientation, 1) << index;
    EXPECT_EQ(dm.dmPrivate.banner, 0) << index;
  }
  // On index 37 the two are separate: a portrait devmode with banner on gives Banner 1 and
  // Landscape 0.
  NTDEVMODE dm = PageValues();
  dm.dmPublic.dmOrientation = 1;
  Records r = ToRecords(dm, 37);
  EXPECT_EQ(r.setup.Banner, 1u) << "the devmode's banner on another printer";
  EXPECT_EQ(r.paper.Landscape, 0u);
}

class TwoSheetsTest : public DrvsheetTest {};

TEST_F(TwoSheetsTest, TwoSheetsOfTwoModelsMapEachTheirOwnOrientationAndBanner) {
  AddPrinter(u"Setup Only", u"LPT1:", 31);
  AddPrinter(u"Full Sheet", u"LPT2:", 20);
  std::barrier both(2);
  NTDEVMODE results[2]{};
  // Each thread writes only its own element of results, so no lock is needed. The header is
  // declared before the sheet that is given its address, and so outlives it.
  auto run = [&](int which, const char16_t* name) {
    DOCUMENTPROPERTYHEADER header{kDocumentPropertyHeaderSize, 0, HANDLE{}, const_cast<LPWSTR>(name), nullptr,
                                  nullptr, 0, DM_PROMPT | DM_COPY};
    PROPSHEETUI_INFO info{};
    info.lParamInit = reinterpret_cast<LPARAM>(&header);
    C_DocPropCPS sheet(&info);
    both.arrive_and_wait();  // both sheets started: the later one wrote the module-wide index
    // Both sheets get the same page values. Index 31 must read them as landscape without banner
    // and index 20 as a portrait banner, so a sheet using the other's index gives the wrong pair.
    sheet.setup.Banner = 1;
    sheet.paper.Landscape = 0;
    sheet.SetResult(0);
    NTDEVMODE* dm = nullptr;
    sheet.GetNTDevmode(&dm);
    // Copied while the sheet still exists, since it is local to this call and dm was obtained from
    // it.
    results[which] = *dm;
  };
  std::thread a(run, 0, u"Setup Only"), b(run, 1, u"Full Sheet");
  // Both threads must have ended before their results are read.
  a.join();
  b.join();
  EXPECT_EQ(results[0].dmPublic.dmOrientation, 2) << "index 31: the setup page's landscape";
  EXPECT_EQ(results[0].dmPrivate.banner, 0);
  EXPECT_EQ(results[1].dmPublic.dmOrientation, 1) << "index 20: portrait banner";
  EXPECT_EQ(results[1].dmPrivate.banner, 1);
}

}  // namespace
}  // namespace drvsheet_test
