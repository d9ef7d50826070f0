// The colour page and its options dialogs as a person uses them: automatic
// or manual colour, grayscale, the level on the slider, Defaults and
// Cancel, and a sheet the user may not change.
#include "platform/framework/module_state.h"
#include "printing/ui/drvsheet/color_page.h"
#include "printing/ui/drvsheet/sheet_app.h"
#include "printing/ui/drvsheet/tests/features_fixture.h"

namespace drvsheet_test {
namespace {

// IDs of the page's controls and, for the slider, of both options dialogs; kColorDefaults is found
// on the page and in the dialogs alike.
constexpr int kAutomatic = 512, kManual = 506, kGray = 509, kSpare = 510, kOptions = 508, kSlider = 517,
              kColorDefaults = 247;
// These must equal the dialogs' titles, since acts are looked up and shown windows are recorded by
// caption.
constexpr const char* kGrayCaption = "Grayscale Options";
constexpr const char* kColorCaption = "Color Options";

int SliderPos(HWND dialog) { return static_cast<int>(SendDlgItemMessage(dialog, kSlider, TBM_GETPOS, 0, 0)); }

void SlideBy(HWND dialog, int key, int times) {
  // The keys go to the window with the focus, so the slider takes it first.
  SetFocus(GetDlgItem(dialog, kSlider));
  for (int i = 0; i < times; ++i) lumaro::dialog::PressKey(key);
}

class ColorPageTest : public FeaturesTest {};

TEST_F(ColorPageTest, OptionsOpenInManualModeOnlyAndByGrayscale) {
  HANDLE printer = Printer(37);
  bool autoOptions = true, manualOptions = false, spare = true;
  // One act for both dialogs: the test is about which of them opens, so each is closed at once.
  for (const char* caption : {kColorCaption, kGrayCaption})
    acts_[caption] = [](HWND dialog) { lumaro::dialog::ClickDlgItem(dialog, IDCANCEL); };
  const NTDEVMODE out = Run(printer, 37, [&](HWND sheet) {
    HWND page = ShowTab(sheet, kColorTab);
    autoOptions = Enabled(page, kOptions);
    spare = Shown(page, kSpare);
    lumaro::dialog::ClickDlgItem(page, kOptions);  // disabled: nothing opens
    lumaro::dialog::ClickDlgItem(page, kManual);
    manualOptions = Enabled(page, kOptions);
    Snap(sheet, "COLOR.PNG");
    // The same button opens the colour dialog here and, once grayscale is ticked, the grayscale
    // one.
    lumaro::dialog::ClickDlgItem(page, kOptions);
    lumaro::dialog::ClickDlgItem(page, kGray);
    lumaro::dialog::ClickDlgItem(page, kOptions);
  });
  EXPECT_FALSE(autoOptions);
  EXPECT_TRUE(manualOptions);
  EXPECT_FALSE(spare);
  // Exactly two dialogs after the sheet: the click made in automatic mode left no entry.
  EXPECT_EQ(shown_, (std::vector<std::string>{"Fixture 37 Properties", kColorCaption, kGrayCaption}));
  auto fields = Decode(&out);
  EXPECT_EQ(fields["manualColor"], "1");
  EXPECT_EQ(fields["grayscale"], "1");
}

// With `button` 0 the act closes the dialog itself, as the Escape case does.
struct LevelCase {
  const char* what;
  int stored;
  std::function<void(HWND dialog)> act;
  int button;
  int shownAtOpen, applied;
};

// The levels run from 0 to 4 with 2 as the default: five steps right from 2 stop at 4, and Home
// goes to 0.
TEST_F(ColorPageTest, TheSliderSetsTheLevelOnOkOnly) {
  HANDLE printer = Printer(37);
  const LevelCase cases[] = {
      {"one step up from the default", 2, [](HWND d) { SlideBy(d, VK_RIGHT, 1); }, IDOK, 2, 3},
      {"past the top", 2, [](HWND d) { SlideBy(d, VK_RIGHT, 5); }, IDOK, 2, 4},
      {"Home", 3, [](HWND d) { SlideBy(d, VK_HOME, 1); }, IDOK, 3, 0},
      {"Defaults", 4, [](HWND d) { lumaro::dialog::ClickDlgItem(d, kColorDefaults); }, IDOK, 4, 2},
      {"Defaults, then Cancel keeps the level", 4,
       [](HWND d) { lumaro::dialog::ClickDlgItem(d, kColorDefaults); }, IDCANCEL, 4, 4},
      {"moved, then Escape", 1, [](HWND d) { SlideBy(d, VK_END, 1), lumaro::dialog::PressKey(VK_ESCAPE); }, 0, 1, 1},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.what);
    NTDEVMODE in = StoredOf(printer, 37);
    // The options button works in manual mode only, so the stored record starts there.
    in.dmPrivate.manualColor = 1;
    in.dmPrivate.colorLevel = static_cast<std::uint16_t>(c.stored);
    int atOpen = -1;
    acts_[kColorCaption] = [&](HWND dialog) {
      atOpen = SliderPos(dialog);
      c.act(dialog);
      if (std::string(c.what) == "Defaults") Snap(dialog, "COLOR_OPTIONS.PNG");
      if (c.button) lumaro::dialog::ClickDlgItem(dialog, c.button);
    };
    const NTDEVMODE out = Run(printer, 37, [&](HWND sheet) {
      lumaro::dialog::ClickDlgItem(ShowTab(sheet, kColorTab), kOptions);
    }, IDOK, &in);
    EXPECT_EQ(atOpen, c.shownAtOpen);
    // Read from the record the sheet returns on OK, so a level given up in the dialog must appear
    // here as the stored one.
    EXPECT_EQ(Decode(&out)["colorLevel"], std::to_string(c.applied));
  }
}

TEST_F(ColorPageTest, DefaultsChooseAutomaticColour) {
  HANDLE printer = Printer(37);
  NTDEVMODE in = StoredOf(printer, 37);
  in.dmPrivate.manualColor = 1;
  // With grayscale on, the options button leads to the grayscale dialog, whose act is set below.
  in.dmPrivate.grayscale = 1;
  bool options = true;
  acts_[kGrayCaption] = [&](HWND dialog) {
    Snap(dialog, "GRAY_OPTIONS.PNG");
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  };
  const NTDEVMODE out = Run(printer, 37, [&](HWND sheet) {
    HWND page = ShowTab(sheet, kColorTab);
    lumaro::dialog::ClickDlgItem(page, kOptions);
    lumaro::dialog::ClickDlgItem(page, kColorDefaults);
    // Read after Defaults: automatic colour has disabled the button again.
    options = Enabled(page, kOptions);
  }, IDOK, &in);
  EXPECT_FALSE(options);
  auto fields = Decode(&out);
  EXPECT_EQ(fields["manualColor"], "0");
  EXPECT_EQ(fields["grayscale"], "0");
}

TEST_F(ColorPageTest, WithoutPermissionThePageRefusesInputAndTheDialogsKeepTheirControls) {
  HANDLE printer = Printer(37);
  bool pageEnabled = true;
  // The baseline for the end, since the clicks on the disabled page must leave the colour mode as
  // stored.
  const NTDEVMODE before = StoredOf(printer, 37);
  acts_["Fixture 37 Properties"] = [&](HWND sheet) {
    HWND page = ShowTab(sheet, kColorTab);
    pageEnabled = IsWindowEnabled(page) != FALSE;
    lumaro::dialog::ClickDlgItem(page, kManual);
    lumaro::dialog::ClickDlgItem(page, kOptions);
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  NTDEVMODE out{};
  const std::u16string name = NameOf(37);
  OpenSheet(printer, name.c_str(), &out.dmPublic, nullptr, DM_PROMPT | DM_COPY | kModeNoPermission);
  EXPECT_FALSE(pageEnabled);
  EXPECT_EQ(shown_, std::vector<std::string>{"Fixture 37 Properties"}) << "no options dialog opens";
  EXPECT_EQ(Decode(&out)["manualColor"], Decode(&before)["manualColor"]);

  // The dialogs themselves, opened with the same mode word.
  ASSERT_TRUE(TheSheetApp().InitInstance());
  {
    // Holds for the inner block only; the dialogs are made, run and destroyed under the library's
    // state, before ExitInstance frees their resources.
    AFX_MANAGE_STATE(SheetModuleState());
    for (bool gray : {true, false}) {
      SCOPED_TRACE(gray ? "gray" : "colour");
      COLORUI color{1, gray ? 1u : 0u, 0, 0, 1, 1};
      std::vector<int> disabled;
      lumaro::dialog::SetModalResponder(
          [&](HWND dialog) {
            for (int id : {kSlider, IDOK, IDCANCEL, kColorDefaults})
              if (!IsWindowEnabled(GetDlgItem(dialog, id))) disabled.push_back(id);
            SlideBy(dialog, VK_RIGHT, 1);
            lumaro::dialog::ClickDlgItem(dialog, IDOK);
          },
          30000);
      std::unique_ptr<C_ColorLevelDialog> dialog;
      if (gray)
        dialog = std::make_unique<C_GrayOptions>(kModeNoPermission, 37, &color, u"", nullptr);
      else
        dialog = std::make_unique<C_ColorOptions>(kModeNoPermission, 37, &color, u"", nullptr);
      EXPECT_EQ(dialog->DoModal(), IDOK);
      EXPECT_EQ(disabled, std::vector<int>{});
      // One step right took the level from 1 to 2, so slider and OK still work under this mode
      // word.
      EXPECT_EQ(color.Level, 2u);
    }
  }
  TheSheetApp().ExitInstance();
}

}  // namespace
}  // namespace drvsheet_test
