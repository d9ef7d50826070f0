// The custom paper size: the texts and pixels it converts between, and the
// dialog the setup page opens when a person picks the custom size.
#include <cstdio>

#include "printing/ui/alertmon/tests/fake_alertbox.h"
#include "printing/ui/drvsheet/custom_paper.h"
#include "printing/ui/drvsheet/paper_units.h"
#include "printing/ui/drvsheet/tests/sheet_fixture.h"

namespace drvsheet_test {
namespace {

// Control ids: kPaperSize is the list on the setup page, the other three belong to the custom size
// dialog.
constexpr int kPaperSize = 436, kWidth = 1017, kLength = 1019, kMillimetres = 1022;
constexpr const char* kCustomCaption = "Custom Paper Size";

// Inches are cut to thousandths and scaled by 300/1000: "8.5004" becomes 8500, then 2550 pixels.
// Millimetres are cut to whole ones and scaled by 3000/254, which is 300 per 25.4 mm: 216 gives
// 2551.18, kept as 2551.
struct TextCase {
  const char* what;
  const char* text;
  int units;
  // Wider than 32 bits for the sake of the arithmetic. "4294970.296" is 4294970296 thousandths,
  // which in 32 bits would wrap to 3000 and read as a plausible 900 pixels.
  long long pixels;
};

// What typed text reads as; a number too large for any paper saturates.
const TextCase kTexts[] = {
    {"whole inches", "11", kUnitsInches, 3300},
    {"inches with a point", "8.5", kUnitsInches, 2550},
    {"cut at the first blank", "8.5 xyz", kUnitsInches, 2550},
    {"three decimals kept", "8.5004", kUnitsInches, 2550},
    {"thousandths", "5.050", kUnitsInches, 1515},
    {"blank", "", kUnitsInches, 0},
    {"negative", "-3", kUnitsInches, -900},
    {"would wrap at 32 bits", "4294970.296", kUnitsInches, 1288491088},
    {"millimetres", "216", kUnitsMillimetres, 2551},
    {"millimetres cut at the point", "216.9", kUnitsMillimetres, 2551},
    {"seven digits of millimetres", "9999999", kUnitsMillimetres, 118110224},
    {"more digits than any number", "99999999999999999999", kUnitsInches, 2147483647},
};

TEST(CustomPaperUnits, TypedTextReadsAsPixels) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ConvertIMToPixels(c.text, c.units), c.pixels);
  }
}

// The table agrees with exact arithmetic (Python's fractions), floored as
// integer division does.
TEST(CustomPaperUnits, TheTableAgreesWithExactFractions) {
  std::string script = "from fractions import Fraction as F\nimport math\n";
  for (const TextCase& c : kTexts) {
    // Three kinds of row stay out of the comparison: blank text, which Fraction cannot parse, the
    // saturated row, which is no longer the arithmetic result, and negatives, where floor and
    // integer division can round differently.
    if (c.pixels < 0 || c.pixels == 2147483647 || c.text[0] == '\0') continue;
    std::string t = c.text;
    // When there is no blank, find gives npos and substr keeps the whole text; the cut at the
    // point below relies on the same.
    t = t.substr(0, t.find(' '));
    if (c.units == kUnitsMillimetres) t = t.substr(0, t.find('.'));
    // The inner int() drops what lies beyond three decimals before scaling, as the conversion
    // does.
    const std::string expr = c.units == kUnitsInches ? "F(int(F('" + t + "')*1000))*300/1000" : "F(" + t + ")*3000/254";
    script += "print(math.floor(" + expr + "))\n";
  }
  const std::string py = ::testing::TempDir() + "/fractions_check.py";
  // The stream is a temporary, so the script is flushed and closed at the end of this statement,
  // before python3 opens it.
  std::ofstream(py) << script;
  FILE* pipe = popen(("python3 " + py).c_str(), "r");
  ASSERT_TRUE(pipe);
  std::vector<long long> exact;
  char line[64];
  while (std::fgets(line, sizeof line, pipe)) exact.push_back(std::stoll(line));
  // An exception in the script or a missing python3 gives a status other than 0 and fails here,
  // before the lists are compared.
  ASSERT_EQ(pclose(pipe), 0);
  std::vector<long long> ours;
  // This filter must match the one that wrote the script. The two lists are compared by position,
  // so a row skipped on one side alone would shift all that follow.
  for (const TextCase& c : kTexts)
    if (!(c.pixels < 0 || c.pixels == 2147483647 || c.text[0] == '\0')) ours.push_back(c.pixels);
  EXPECT_EQ(ours, exact);
}

// Whole inches show without decimals and others with three. Millimetres are not simply cut: 2551
// pixels are 215.98 mm and show as 216, so a typed 216 comes back as 216 although its pixels were
// rounded down.
TEST(CustomPaperUnits, PixelsShowAsTheUserReadsThem) {
  const struct {
    int pixels, units;
    const char* text;
  } cases[] = {{2550, kUnitsInches, "8.500"}, {3300, kUnitsInches, "11"}, {1515, kUnitsInches, "5.050"},
               {2551, kUnitsMillimetres, "216"}, {2480, kUnitsMillimetres, "210"}, {3507, kUnitsMillimetres, "297"}};
  for (const auto& c : cases) EXPECT_EQ(ConvertPixelsToIM(c.pixels, c.units), c.text) << c.pixels;
}

// The fake alert box is put in place before any sheet opens, so a test can count and read the
// alerts raised.
class CustomPaperTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));
    printer_ = AddPrinter(kDriver);
  }
  HANDLE printer_{};
};

TEST_F(CustomPaperTest, TheTypedSizeReachesTheListAndTheDevmode) {
  std::vector<std::string> afterDialog;
  // Acts are keyed by window caption. Picking the custom size in the sheet's act opens this
  // dialog, so this act runs while Pick is still under way, and the sheet's act goes on with the
  // new size already in the list.
  acts_[kCustomCaption] = [&](HWND dialog) {
    EXPECT_EQ(Text(GetDlgItem(dialog, kWidth)), "8.500");
    EXPECT_EQ(Text(GetDlgItem(dialog, kLength)), "11");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 248))) << "no help in this dialog";
    TypeInto(dialog, kLength, "14");
    Snap(dialog, "CUSTOM_PAPER.PNG");
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  };
  acts_[kSheetCaption] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    Pick(page, kPaperSize, "c");
    afterDialog = ComboTexts(GetDlgItem(page, kPaperSize));
    // The width was left alone and keeps its three decimals, while the typed 14 shows as a whole
    // number.
    EXPECT_EQ(Selected(GetDlgItem(page, kPaperSize)), "Custom Size (8.500 x 14 in.)");
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  NTDEVMODE out{};
  EXPECT_EQ(OpenSheet(printer_, kDriver, &out.dmPublic), 1);
  EXPECT_EQ(shown_, (std::vector<std::string>{kSheetCaption, kCustomCaption}));
  auto fields = Decode(&out);
  EXPECT_EQ(fields["dmPaperSize"], "274");
  EXPECT_EQ(fields["customWidth"], "2550");
  // 14 inches at 300 pixels are 4200. The public dmPaperLength below holds the same length in
  // tenths of a millimetre: 14 x 254 = 3556.
  EXPECT_EQ(fields["customLength"], "4200");
  EXPECT_EQ(fields["customInInches"], "1");
  EXPECT_EQ(fields["dmPaperLength"], "3556");
  EXPECT_TRUE(alertmon_test::FakeAlertboxCalls().empty());
}

struct RangeCase {
  const char* what;
  const char* width;
  const char* length;
  bool millimetres;
};

TEST_F(CustomPaperTest, OutOfRangeRaisesTheAlertAndKeepsTheDialogOpen) {
  const RangeCase cases[] = {
      {"narrower than the minimum", "2", "11", false},
      {"a width that wraps at 32 bits to 900 pixels", "4294970.296", "11", false},
      {"seven digits of millimetres", "9999999", "279", true},
      {"blank", "", "11", false},
      {"negative", "-3", "11", false},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The log outlives a sheet, so it is removed for each case; the count of exactly one alert
    // below depends on it.
    std::filesystem::remove(lumaro::SystemRootDirectory() + "/fakebox-log");
    std::string keptWidth;
    // The acts hold references to this pass's locals, so those of the previous case must be gone
    // before another sheet opens.
    acts_.clear();
    acts_[kCustomCaption] = [&](HWND dialog) {
      // The unit is chosen before anything is typed, so 9999999 and 279 are entered as
      // millimetres.
      if (c.millimetres) lumaro::dialog::ClickDlgItem(dialog, kMillimetres);
      TypeInto(dialog, kWidth, c.width);
      TypeInto(dialog, kLength, c.length);
      lumaro::dialog::ClickDlgItem(dialog, IDOK);
      // The marker keeps a closed dialog apart from an empty field, which matters for the blank
      // case, where the expected text is itself empty.
      keptWidth = IsWindow(dialog) ? Text(GetDlgItem(dialog, kWidth)) : "<closed>";
      // After the refusal the dialog is still open; Cancel ends it so that the sheet's act can
      // continue.
      lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
    };
    std::string listed;
    acts_[kSheetCaption] = [&](HWND sheet) {
      HWND page = PageOf(sheet);
      Pick(page, kPaperSize, "c");
      listed = Selected(GetDlgItem(page, kPaperSize));
      lumaro::dialog::ClickDlgItem(sheet, IDOK);
    };
    NTDEVMODE out{};
    EXPECT_EQ(OpenSheet(printer_, kDriver, &out.dmPublic), 1);
    EXPECT_EQ(keptWidth, c.width) << "the dialog stays open with the typed text";
    EXPECT_EQ(listed, "Custom Size (8.500 x 11 in.)") << "Cancel leaves the record";
    const auto calls = alertmon_test::FakeAlertboxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].headline, "Custom Paper Size Out of Range");
    EXPECT_NE(calls[0].text.find("This printer cannot print on a custom paper"), std::string::npos)
        << "index 22's alert, 0x11080065: " << calls[0].text;
    // 2550 is 8.5 inches at 300 pixels, so the refused width did not reach the devmode either.
    EXPECT_EQ(Decode(&out)["customWidth"], "2550");
  }
}

// The printer index selects both the alert code and the line number that goes with it. Index 22 is
// the one whose alert the dialog test above expects.
TEST(CustomPaperAlerts, TheAlertFollowsThePrinterIndex) {
  EXPECT_EQ(CustomPaperAlertFor(22).code, 0x11080065u);
  EXPECT_EQ(CustomPaperAlertFor(22).line, 200);
  EXPECT_EQ(CustomPaperAlertFor(37).code, 0x11080084u);
  EXPECT_EQ(CustomPaperAlertFor(37).line, 217);
  EXPECT_EQ(CustomPaperAlertFor(31).code, 0x11080060u);
  EXPECT_EQ(CustomPaperAlertFor(31).line, 227);
}

}  // namespace
}  // namespace drvsheet_test
