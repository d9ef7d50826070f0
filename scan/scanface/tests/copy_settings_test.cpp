// The copy settings sheet as a person uses it before a copy: the number of
// copies and its limit, the paper that rules out fast quality, collation,
// the percentage kept in step with its presets and slider, the labels under
// the slider, the buttons' texts, and the device's "ActiveUI" bit.
#include "foundation/objbus/objbus.h"
#include "platform/kernel/codepage.h"
#include "scan/scanface/scanface_ids.h"
#include "scan/scanface/tests/scanface_fixture.h"

namespace scanface::test {
namespace {

class CopySettingsTest : public ScanFaceTest {
 protected:
  std::string Capabilities() override { return "CopyScaleRange=" + range_ + "\nCopyLtr2A4=93\n"; }
  // Runs the sheet on `record`: `act` gets the sheet and its active page.
  LONG Run(CopySettings& record, const std::function<void(HWND sheet)>& act) {
    Answer([&](HWND sheet, const std::string& caption) {
      if (caption != "QX Lumaro Series 5300 - Copy Settings") {
        lumaro::dialog::ClickDlgItem(sheet, IDOK);
        return;
      }
      act(sheet);
    });
    return DisplayCopyUI(HWND(), &record, kDevice);
  }
  static HWND Page(HWND sheet) {
    for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (IsWindowVisible(c) && (GetDlgItem(c, kCopiesEdit) || GetDlgItem(c, kPercentEdit))) return c;
    return HWND();
  }
  static HWND NextPage(HWND sheet) {
    SetFocus(GetDlgItem(sheet, IDOK));
    lumaro::dialog::PressKey(VK_NEXT, {VK_CONTROL});
    return Page(sheet);
  }
  static void Retype(HWND page, int id, const std::string& text) {
    HWND edit = GetDlgItem(page, id);
    lumaro::dialog::Click(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    lumaro::dialog::PressKey(VK_DELETE);
    lumaro::dialog::TypeText(text);
  }
  // The percentage labels under the slider: text and the x of their centre
  // in the page, left to right.
  static std::vector<std::pair<std::string, int>> Labels(HWND page) {
    std::vector<std::pair<std::string, int>> labels;
    for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      std::string text = Text(c);
      if (text.empty() || text.back() != '%' || GetDlgCtrlID(c) != 0xFFFF) continue;
      RECT r{};
      GetWindowRect(c, &r);
      POINT mid{(r.left + r.right) / 2, r.top};
      ScreenToClient(page, &mid);
      labels.emplace_back(text, mid.x);
    }
    return labels;
  }
  LONG ActiveUi() {
    ObjRegistration object = ObjRegisterObject("ActiveUI", kDevice);
    WORD type = 0;
    LONG value = 0;
    ObjGetValue(object, &type, &value, sizeof value);
    ObjUnregisterObject(object);
    return value;
  }
  std::string range_ = "25,400";
};

TEST_F(CopySettingsTest, TheNumberOfCopiesKeepsWithinItsLimitAndCountsAtLeastOne) {
  struct Case {
    const char* what;
    LONG largest;
    const char* typed;
    const char* shown;  // the edit after typing
    LONG copies;
    LONG spin_high;
  } cases[] = {
      {"above the largest", 5, "9", "5", 5, 5},
      {"within", 5, "3", "3", 3, 5},
      {"empty", 5, "", "", 1, 5},
      {"zero", 5, "0", "0", 1, 5},
      {"a largest of 0", 0, "4", "1", 1, 1},
      {"letters are refused", 20, "1a2", "12", 12, 20},
  };
  for (const Case& c : cases) {
    CopySettings record{0, 0, c.largest, 0, 0, 0, 1};
    LRESULT range = 0;
    std::string shown;
    EXPECT_EQ(Run(record,
                  [&](HWND sheet) {
                    HWND page = Page(sheet);
                    range = SendDlgItemMessage(page, kCopiesSpin, UDM_GETRANGE, 0, 0);
                    Retype(page, kCopiesEdit, c.typed);
                    shown = ItemText(page, kCopiesEdit);
                    lumaro::dialog::ClickDlgItem(sheet, IDOK);
                  }),
              1)
        << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(record.copies, c.copies) << c.what;
    EXPECT_EQ(LOWORD(range), c.spin_high) << c.what << ": the spin's largest";
    EXPECT_EQ(HIWORD(range), 1) << c.what << ": the spin's smallest";
    EXPECT_EQ(record.brightness, 2) << c.what;
    EXPECT_EQ(record.percent, 100) << c.what;
    EXPECT_EQ(record.quality, 1) << c.what;
  }
}

TEST_F(CopySettingsTest, FastQualityGoesWithPaperThatAllowsIt) {
  CopySettings record{0, 0, 9, 0, 0, 0, 1};
  EXPECT_EQ(Run(record,
                [&](HWND sheet) {
                  HWND adjust = NextPage(sheet);
                  ASSERT_TRUE(GetDlgItem(adjust, kFastRadio));
                  lumaro::dialog::ClickDlgItem(adjust, kFastRadio);
                  HWND settings = NextPage(sheet);
                  Picture(sheet, "COPY_SETTINGS.PNG");
                  adjust = NextPage(sheet);
                  EXPECT_TRUE(Checked(adjust, kFastRadio)) << "plain paper keeps Fast";
                  settings = NextPage(sheet);
                  Choose(settings, kPaperList, "Lumaro Photo Paper");
                  adjust = NextPage(sheet);
                  EXPECT_TRUE(Checked(adjust, kNormalRadio)) << "photo paper turns Fast into Normal";
                  EXPECT_FALSE(Enabled(adjust, kFastRadio));
                  Picture(sheet, "COPY_ADJUST.PNG");
                  lumaro::dialog::ClickDlgItem(sheet, IDOK);
                }),
            1);
  EXPECT_EQ(record.quality, 1);
  EXPECT_EQ(record.paperType, 3);
}

TEST_F(CopySettingsTest, ACollateValueOf0HidesTheBoxAndGives0) {
  for (LONG collate : {0, 1}) {
    CopySettings record{0, 0, 9, 0, 0, 0, collate};
    bool shown = false, checked = false;
    Run(record, [&](HWND sheet) {
      HWND page = Page(sheet);
      shown = Visible(page, kCollateBox);
      checked = Checked(page, kCollateBox);
      lumaro::dialog::ClickDlgItem(sheet, IDOK);
    });
    EXPECT_EQ(shown, collate != 0) << collate;
    EXPECT_EQ(checked, collate != 0) << collate;
    EXPECT_EQ(record.collate, collate) << collate;
  }
}

TEST_F(CopySettingsTest, TypingAPercentageSelectsItsPresetAndLeavingClampsIt) {
  CopySettings record{0, 0, 9, 0, 0, 0, 1};
  Run(record, [&](HWND sheet) {
    HWND adjust = NextPage(sheet);
    Retype(adjust, kPercentEdit, "93");
    EXPECT_EQ(Selected(adjust, kPresetList), "Letter to A4 - 93%");
    EXPECT_EQ(SendDlgItemMessage(adjust, kPercentSlider, TBM_GETPOS, 0, 0), 93);
    Retype(adjust, kPercentEdit, "450");
    SetFocus(GetDlgItem(adjust, kPresetList));
    EXPECT_EQ(ItemText(adjust, kPercentEdit), "400") << "clamped to the device's range when left";
    Choose(adjust, kPresetList, "Actual Size - 100%");
    EXPECT_EQ(ItemText(adjust, kPercentEdit), "100");
    SetFocus(GetDlgItem(adjust, kPercentSlider));
    lumaro::dialog::PressKey(VK_NEXT);
    EXPECT_EQ(ItemText(adjust, kPercentEdit), "125") << "a page of the slider";
    EXPECT_EQ(Selected(adjust, kPresetList), "<none>");
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  });
  EXPECT_EQ(record.percent, 125);
}

TEST_F(CopySettingsTest, CancelClearsTheCopyBitAndOkLeavesIt) {
  CopySettings record{0, 0, 9, 0, 0, 0, 1};
  LONG during = 0;
  EXPECT_EQ(Run(record,
                [&](HWND sheet) {
                  during = ActiveUi();
                  lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
                }),
            2);
  EXPECT_EQ(during & 0x10, 0x10);
  EXPECT_EQ(ActiveUi() & 0x10, 0);
  EXPECT_EQ(Run(record, [&](HWND sheet) { lumaro::dialog::ClickDlgItem(sheet, IDOK); }), 1);
  EXPECT_EQ(ActiveUi() & 0x10, 0x10) << "kept for the copy that follows";
  EXPECT_EQ(DisplayCopyUI(HWND(), nullptr, kDevice), -1);
}

TEST_F(CopySettingsTest, TheButtonsReadStartCopyAndTakeAccessKeys) {
  struct Case {
    const char* what;
    const char* language;
    UINT code_page;
    double width_factor;
  } cases[] = {
      {"English", "ENU", 1252, 1.0},
      {"Dutch: the Start button grows to the left", "NLD", 1252, 1.6},
  };
  RECT plain{};
  for (const Case& c : cases) {
    SetRegString(kRegModelEnv, 0, "Language", c.language);
    CopySettings record{0, 0, 9, 0, 0, 0, 1};
    RECT ok{};
    std::string start, cancel;
    Run(record, [&](HWND sheet) {
      start = ItemText(sheet, IDOK);
      cancel = ItemText(sheet, IDCANCEL);
      GetWindowRect(GetDlgItem(sheet, IDOK), &ok);
      lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
    });
    EXPECT_EQ(start, "&Start Copy") << c.what;
    EXPECT_EQ(cancel, "C&ancel") << c.what;
    if (c.width_factor == 1.0) {
      plain = ok;
      continue;
    }
    int width = plain.right - plain.left;
    EXPECT_EQ(ok.right - ok.left, width + width * 6 / 10) << c.what;
    EXPECT_EQ(ok.left, plain.left - width * 6 / 10) << c.what;
    EXPECT_EQ(ok.right, plain.right) << c.what;
  }
}

TEST_F(CopySettingsTest, TheSliderIsLabelledUnderItsTicks) {
  CopySettings record{0, 0, 9, 0, 0, 0, 1};
  std::vector<std::pair<std::string, int>> labels;
  std::vector<int> ticks;
  Run(record, [&](HWND sheet) {
    HWND adjust = NextPage(sheet);
    labels = Labels(adjust);
    HWND slider = GetDlgItem(adjust, kPercentSlider);
    RECT r{};
    GetWindowRect(slider, &r);
    POINT origin{r.left, r.top};
    ScreenToClient(adjust, &origin);
    for (int i : {2, 6, 10}) ticks.push_back(origin.x + static_cast<int>(SendMessage(slider, TBM_GETTICPOS, i, 0)));
    EXPECT_EQ(SendMessage(slider, TBM_GETTICPOS, 14, 0), -1) << "the last tick is not given";
    lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
  });
  ASSERT_EQ(labels.size(), 5u);
  const char* texts[] = {"25%", "100%", "200%", "300%", "400%"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(labels[i].first, texts[i]);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(labels[i + 1].second, ticks[i], 1) << texts[i + 1] << " centred under its tick";
}

struct RangeCase {
  const char* what;
  const char* range;
  std::vector<std::string> labels;
};

// Each range on a device of its own: the capabilities are read once the device is made.
class CopyRangeTest : public CopySettingsTest, public ::testing::WithParamInterface<RangeCase> {
 protected:
  CopyRangeTest() { range_ = GetParam().range; }
};

TEST_P(CopyRangeTest, ARangeBelow200StepsBy50AndALyingRangeIsTheUsualOne) {
  CopySettings record{0, 0, 9, 0, 0, 0, 1};
  std::vector<std::string> seen;
  Run(record, [&](HWND sheet) {
    for (auto& [text, x] : Labels(NextPage(sheet))) seen.push_back(text);
    lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
  });
  EXPECT_EQ(seen, GetParam().labels) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CopyRangeTest,
    ::testing::Values(RangeCase{"50 to 150", "50,150", {"50%", "100%", "150%"}},
                      RangeCase{"a smallest of 0", "0,400", {"25%", "100%", "200%", "300%", "400%"}},
                      RangeCase{"smallest not below largest", "300,200", {"25%", "100%", "200%", "300%", "400%"}},
                      RangeCase{"largest above 1000", "25,9000", {"25%", "100%", "200%", "300%", "400%"}}));

}  // namespace
}  // namespace scanface::test
