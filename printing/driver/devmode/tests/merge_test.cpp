// Merging a caller's devmode into the driver's: the field rules and clamps,
// the custom paper range, the resolution from the printer's capabilities,
// and what a hostile private part may not bring along.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "printing/driver/devmode/tests/devmode_fields.h"
#include "printing/driver/devmode/tests/devmode_fixture.h"

namespace devmode_test {
namespace {

// Drives MergeDevMode with pairs of default records: a test alters the source or zeroes the
// target, merges, and reads the target's fields back by name. A source with a valid private part
// also brings that part in after the public rules have run, which is why the two resolution rows
// differ. The later tests cover a source passed over without an error, a target rebuilt from
// nothing, a private part dropped on its own, and a printer whose capabilities can't be read,
// where the merge returns FALSE.
struct MergeCase {
  const char* what;
  int country;
  std::function<void(NTDEVMODE&)> source;  // fields set on a default record whose dmFields is cleared first
  std::vector<std::pair<const char*, std::uint32_t>> expected;
};

// Each lambda assigns dmFields outright, so the default mask is gone and the merge sees just the
// fields the row names. The form-name row's expected mask works out as 0x0780FF0F | 0x00010000 =
// 0x0781FF0F, less 0xE (paper size 2, length 4, width 8), which leaves 0x0781FF01.
TEST_F(DevmodeTest, MergeRulesAndClamps) {
  const MergeCase cases[] = {
      {"copies 0 gives 1", 1, [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_COPIES, s.dmPublic.dmCopies = 0; },
       {{"dmCopies", 1}}},
      {"copies 150 give 99", 1, [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_COPIES, s.dmPublic.dmCopies = 150; },
       {{"dmCopies", 99}}},
      {"copies 7 stay", 1, [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_COPIES, s.dmPublic.dmCopies = 7; },
       {{"dmCopies", 7}}},
      {"duplex 4 is simplex", 1, [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_DUPLEX, s.dmPublic.dmDuplex = 4; },
       {{"dmDuplex", 1}}},
      {"duplex 3 stays", 1, [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_DUPLEX, s.dmPublic.dmDuplex = 3; },
       {{"dmDuplex", 3}}},
      {"collate 2 is 0", 1, [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_COLLATE, s.dmPublic.dmCollate = 2; },
       {{"dmCollate", 0}}},
      {"collate 1 stays", 1, [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_COLLATE, s.dmPublic.dmCollate = 1; },
       {{"dmCollate", 1}}},
      {"orientation 3 is portrait", 1,
       [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_ORIENTATION, s.dmPublic.dmOrientation = 3; },
       {{"dmOrientation", 1}}},
      {"landscape stays", 1, [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_ORIENTATION, s.dmPublic.dmOrientation = 2; },
       {{"dmOrientation", 2}}},
      {"colour is forced", 1, [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_COLOR, s.dmPublic.dmColor = 1; },
       {{"dmColor", 2}}},
      {"scale is forced", 1, [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_SCALE, s.dmPublic.dmScale = 50; },
       {{"dmScale", 100}}},
      {"ICM method 3 is 1", 1, [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_ICMMETHOD, s.dmPublic.dmICMMethod = 3; },
       {{"dmICMMethod", 1}}},
      {"ICM method 2 stays", 1,
       [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_ICMMETHOD, s.dmPublic.dmICMMethod = 2; },
       {{"dmICMMethod", 2}}},
      {"ICM intent is 3", 1, [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_ICMINTENT, s.dmPublic.dmICMIntent = 1; },
       {{"dmICMIntent", 3}}},
      {"media and dither are 1", 1,
       [](NTDEVMODE& s) {
         s.dmPublic.dmFields = DM_MEDIATYPE | DM_DITHERTYPE, s.dmPublic.dmMediaType = 5, s.dmPublic.dmDitherType = 4;
       },
       {{"dmMediaType", 1}, {"dmDitherType", 1}}},
      {"default source is copied", 1,
       [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_DEFAULTSOURCE, s.dmPublic.dmDefaultSource = 4; },
       {{"dmDefaultSource", 4}}},
      {"unsupported paper in country 1 is letter", 1,
       [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_PAPERSIZE, s.dmPublic.dmPaperSize = 5; },
       {{"dmPaperSize", 1}, {"dmPaperLength", 0}, {"dmPaperWidth", 0}}},
      {"unsupported paper in country 49 is A4", 49,
       [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_PAPERSIZE, s.dmPublic.dmPaperSize = 5; },
       {{"dmPaperSize", 9}}},
      {"a supported size clears length and width", 49,
       [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_PAPERSIZE, s.dmPublic.dmPaperSize = 1; },
       {{"dmPaperSize", 1}, {"dmPaperLength", 0}, {"dmPaperWidth", 0}}},
      {"the custom size keeps the source's length and width", 1,
       [](NTDEVMODE& s) {
         // Both measures are nonzero because a supported ordinary size leaves 0 in these fields;
         // 1500 and 1000 show that 274 takes the custom path.
         s.dmPublic.dmFields = DM_PAPERSIZE, s.dmPublic.dmPaperSize = 274;
         s.dmPublic.dmPaperLength = 1500, s.dmPublic.dmPaperWidth = 1000;
       },
       {{"dmPaperSize", 274}, {"dmPaperLength", 1500}, {"dmPaperWidth", 1000}}},
      {"a form name alone drops the paper fields", 1,
       [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_FORMNAME; },
       {{"dmFields", (0x0780FF0Fu | DM_FORMNAME) & ~0xEu}}},
      {"print quality asks the capabilities", 1,
       [](NTDEVMODE& s) {
         // The source's dmPrintQuality stays at the default 300, so the 600 expected in all four
         // fields comes from the printer's capabilities.
         s.dmPublic.dmFields = DM_PRINTQUALITY;
         s.dmPrivate.signature = 0;  // no private part: the resolution query's answer stays
       },
       {{"dmPrintQuality", 600}, {"dmYResolution", 600}, {"xResolution", 600}, {"yResolution", 600}}},
      {"a valid private part overwrites the queried resolution", 1,
       [](NTDEVMODE& s) { s.dmPublic.dmFields = DM_PRINTQUALITY; },
       {{"dmPrintQuality", 600}, {"xResolution", 300}, {"yResolution", 300}}},
  };
  for (const MergeCase& c : cases) {
    // Set before the records are built, because the defaults depend on the country too: letter for
    // 1, A4 for 49.
    Country(c.country);
    NTDEVMODE target = Defaults();
    NTDEVMODE source = Defaults();
    c.source(source);
    // The merge is handed the public part's address but also takes private fields through it, so
    // the source has to be the dmPublic of a whole NTDEVMODE.
    ASSERT_TRUE(MergeDevMode(&target, &source.dmPublic, printer_)) << c.what;
    for (const auto& [field, value] : c.expected) EXPECT_EQ(Get(&target, field), value) << c.what << ": " << field;
  }
}

// A driver version that is not the driver's own makes the merge return TRUE and do nothing. Copies
// of 9, where the default is 1, would show if any of the source got through, and comparing the
// whole record catches changes in fields no check names.
TEST_F(DevmodeTest, AForeignSourceChangesNothing) {
  NTDEVMODE target = Defaults();
  NTDEVMODE source = Defaults();
  source.dmPublic.dmDriverVersion = 0x0400;
  source.dmPublic.dmCopies = 9;
  const NTDEVMODE before = target;
  EXPECT_TRUE(MergeDevMode(&target, &source.dmPublic, printer_));
  EXPECT_EQ(std::memcmp(&target, &before, sizeof target), 0);
}

// A zeroed target has no valid header and no printer name, so the merge itself must supply both.
// Copies of 3 instead of the default 1 show that the source is still applied on top of those
// defaults.
TEST_F(DevmodeTest, AnInvalidTargetStartsFromTheDefaults) {
  Country(1);
  NTDEVMODE target{};
  NTDEVMODE source = Defaults();
  source.dmPublic.dmFields = DM_COPIES;
  source.dmPublic.dmCopies = 3;
  ASSERT_TRUE(MergeDevMode(&target, &source.dmPublic, printer_));
  EXPECT_TRUE(ValidDevMode(&target.dmPublic));
  EXPECT_EQ(Get(&target, "dmCopies"), 3u);
  EXPECT_EQ(GetText(&target, kPrinterNameAt, kPrinterNameUnits), kPrinter);
}

// Width and length are judged apart: 800 is replaced while 4000 is kept. The replacement is 2550,
// the largest width, and not the nearest bound, 900.
TEST_F(DevmodeTest, CustomSizesOutsideThePrintersRangeFallBack) {
  Country(1);
  NTDEVMODE target = Defaults();
  NTDEVMODE source = Defaults();
  source.dmPublic.dmFields = DM_PAPERSIZE;
  source.dmPublic.dmPaperSize = 274;
  source.dmPrivate.customWidth = 800;    // below the smallest width, 900
  source.dmPrivate.customLength = 4000;  // within 1500 to 4200
  ASSERT_TRUE(MergeDevMode(&target, &source.dmPublic, printer_));
  EXPECT_EQ(Get(&target, "customWidth"), 2550u);
  EXPECT_EQ(Get(&target, "customLength"), 4000u);
}

// A private part that would reach the engine or the surface with nothing to
// divide by, or larger than its paper, is not taken; its strings are
// terminated when it is.
TEST_F(DevmodeTest, AHostilePrivatePartIsNotTakenWhole) {
  // The margin row fails on the sum, not on either number alone: with the letter defaults 500 +
  // 3138 = 3638 exceeds the length 3300, and with the A4 ones 500 + 3321 = 3821 exceeds 3507.
  const struct {
    const char* what;
    std::function<void(NTDEVMODE&)> spoil;
    bool taken;
  } cases[] = {
      {"zero horizontal resolution", [](NTDEVMODE& s) { s.dmPrivate.xResolution = 0; }, false},
      {"zero printable length", [](NTDEVMODE& s) { s.dmPrivate.printableLength = 0; }, false},
      {"zero paper width", [](NTDEVMODE& s) { s.dmPrivate.paperWidth = 0; }, false},
      {"printable area wider than the paper", [](NTDEVMODE& s) { s.dmPrivate.printableWidth = 9000; }, false},
      {"printable area and margin past the paper", [](NTDEVMODE& s) { s.dmPrivate.topMargin = 500; }, false},
      {"unterminated names", [](NTDEVMODE& s) {
         // Filling every element leaves no terminating zero in either name. The geometry is still
         // sound, so the part is taken and the merge has to end the strings itself.
         for (auto& c : s.dmPrivate.documentName) c = u'X';
         for (auto& c : s.dmPrivate.printerName) c = u'Y';
         s.dmPrivate.mirror = 1;
       },
       true},
  };
  for (const auto& c : cases) {
    NTDEVMODE target = Defaults();
    NTDEVMODE source = Defaults();
    source.dmPrivate.grayscale = 1;  // tells a taken private part from the target's own
    c.spoil(source);
    ASSERT_TRUE(MergeDevMode(&target, &source.dmPublic, printer_)) << c.what;
    EXPECT_EQ(Get(&target, "grayscale"), c.taken ? 1u : 0u) << c.what;
    EXPECT_TRUE(ValidPrivateGeometry(&target)) << c.what;
    // Checked in both outcomes, since a stored record without this value is given up for the
    // defaults.
    EXPECT_EQ(Get(&target, "endSignature"), 0x02123859u);
    EXPECT_LT(GetText(&target, kDocumentNameAt, kDocumentNameUnits).size(), kDocumentNameUnits) << c.what;
    EXPECT_EQ(GetText(&target, kPrinterNameAt, kPrinterNameUnits), kPrinter) << c.what;
  }
}

TEST_F(DevmodeTest, WithoutCapabilitiesTheMergeFails) {
  HANDLE bare = AddPrinter(u"No Capabilities");
  ASSERT_NE(bare, nullptr);
  // AddPrinter has already pointed this value at the capability file that exists, so it must be
  // overwritten after the printer is made.
  SetText(bare, u"QXCFileName", "~C:\\MISSING.QXC");
  NTDEVMODE target = Defaults();
  NTDEVMODE source = Defaults();
  EXPECT_FALSE(MergeDevMode(&target, &source.dmPublic, bare));
  EXPECT_EQ(SetResolution(&target, bare), -1);
  // These reads cover both failed calls above, which share the target: neither may leave a
  // half-set resolution.
  EXPECT_EQ(Get(&target, "dmPrintQuality"), 300u);
  EXPECT_EQ(Get(&target, "xResolution"), 300u);
}

}  // namespace
}  // namespace devmode_test
