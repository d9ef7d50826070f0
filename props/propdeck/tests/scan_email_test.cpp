// The scan-to-e-mail sheet against the simulated device: the device INI's
// [ScanToEmail] (read back by crudini) shaped by colour and black and
// white, the brightness trackbar in the placeholder's place, and the
// e-mail program among the stand-in mail clients of the test's root.
#include <filesystem>
#include <fstream>

#include "foundation/modelbase/modelbase.h"
#include "props/propdeck/scan_email_prop.h"
#include "props/propdeck/tests/sheet_fixture.h"
#include "viewer/mailprobe/tests/stand_in_clients.h"

namespace propdeck::test {
namespace {

// Opens the sheet on a scripted [ScanToEmail] section, acts as the person while it is up, then
// lets WriteAllPages store the result and reads the INI back with crudini. Store and the
// overridden INI sections set the scene, Run drives the dialog, and Stored sums up the written
// keys in one line. The order matters: the INI files have to be written before the sheet is made,
// and the results are read after WriteAllPages.
constexpr int kResolutionList = 3302, kImageTypeList = 3303, kTrackbar = 3310, kHigh = 3311, kMedium = 3312,
              kLow = 3313, kDarkenFrame = 3315, kLightenFrame = 3316, kCropBox = 3318, kMapiButton = 3321,
              kAolButton = 3322;
// Rows of the image type list, which are also the numbers stored as ImageType; colour is 2.
constexpr int kBlackWhiteRow = 0, kGrayscaleRow = 1;

class ScanEmailTest : public SheetTest {
 protected:
  std::string Capabilities() override { return SheetTest::Capabilities() + "ScanBitDepth=" + bit_depths_ + "\n"; }
  std::string ProductSections() override {
    return SheetTest::ProductSections() + "[EmailScan]\nAolEnable=" + (aol_allowed_ ? "1" : "0") + "\n";
  }
  std::string DevIni() {
    char path[MAX_PATH] = "";
    EXPECT_GE(vdiGetDevIniFileName(client_, path, sizeof path), 0);
    return root_.HostPath(path);
  }
  void Store(const std::string& keys) {
    // The old file goes first, so a key the case leaves out is absent and the sheet's default
    // shows. The temporary stream is closed at the end of its statement, before a sheet can read
    // the file.
    std::filesystem::remove(DevIni());
    std::ofstream(DevIni()) << "[ScanToEmail]\n" << keys;
  }
  std::string Crudini(const std::string& key) {
    // A missing key gives an empty string, because crudini's complaint goes to /dev/null; the
    // closing newline is cut for plain comparison.
    std::string out = lumaro::test::ShellOutput("crudini --get '" + DevIni() + "' ScanToEmail " + key + " 2>/dev/null");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  std::string Stored() {
    std::string all;
    for (const char* key : {"Resolution", "ImageType", "Brightness", "Compression", "Crop"})
      all += std::string(all.empty() ? "" : " ") + key + "=" + Crudini(key);
    return all;
  }
  // Shows the text of the selected row. The base's three-argument version is named in full because
  // this overload hides it.
  static std::string ComboText(HWND page, int id) { return SheetTest::ComboText(page, id, ComboIndex(page, id)); }
  // Gives 0 when no button is checked, as in black and white.
  static int CheckedCompression(HWND page) {
    for (int id : {kHigh, kMedium, kLow})
      if (Checked(page, id)) return id;
    return 0;
  }
  static bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }

  std::string bit_depths_ = "1,8,24";
  bool aol_allowed_ = true;
};

class MonochromeScanEmailTest : public ScanEmailTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, since Capabilities() reads the member at the time it is called;
    // without depth 24 the image type list has no colour.
    bit_depths_ = "1,8";
    ScanEmailTest::SetUp();
  }
};

// Resolution 1 is 100 x 100, which the black and white list of 3 rows lacks, so the choice falls
// to 150 x 150. That is row 0 of the short list and is stored as 0, while the same text is row 2
// of the full list.
TEST_F(ScanEmailTest, BlackAndWhiteTakesTheLowResolutionsCompressionAndCropAway) {
  Store("Resolution=1\nImageType=2\nCompression=2\n");
  CScanEmailProp sheet(client_, "Scan to Email", nullptr, 0, true);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_ScanPage.m_hWnd;
    EXPECT_EQ(ComboCount(page, kResolutionList), 5);
    EXPECT_EQ(ComboText(page, kResolutionList), "100 x 100");
    EXPECT_EQ(ComboCount(page, kImageTypeList), 3);
    EXPECT_EQ(ComboText(page, kImageTypeList), "Color");
    EXPECT_EQ(CheckedCompression(page), kLow);
    EXPECT_TRUE(Checked(page, kCropBox));
    Picture(hwnd, "SCANMAIL-SETTINGS.PNG");
    ChooseRow(page, kImageTypeList, kBlackWhiteRow);
    EXPECT_EQ(ComboCount(page, kResolutionList), 3);
    EXPECT_EQ(ComboText(page, kResolutionList), "150 x 150") << "the lowest left";
    EXPECT_EQ(CheckedCompression(page), 0);
    EXPECT_FALSE(Enabled(page, kMedium));
    EXPECT_FALSE(Checked(page, kCropBox));
    EXPECT_FALSE(Enabled(page, kCropBox));
    Picture(hwnd, "SCANMAIL-BLACKWHITE.PNG");
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  ASSERT_EQ(run, IDOK);
  sheet.WriteAllPages();
  // Compression -1 means none is chosen; Brightness was not in the INI and comes out as its
  // default 2.
  EXPECT_EQ(Stored(), "Resolution=0 ImageType=0 Brightness=2 Compression=-1 Crop=0");

  // Opened again in black and white: grayscale gives back the low
  // resolutions and the compression saved at the switch (none this time: Medium).
  CScanEmailProp again(client_, "Scan to Email", nullptr, 0, false);
  Run(again, [&](HWND hwnd) {
    HWND page = again.m_ScanPage.m_hWnd;
    EXPECT_EQ(ComboCount(page, kResolutionList), 3);
    EXPECT_FALSE(Enabled(page, kCropBox));
    // The stored 0 was read as row 0 of the short list, 150 x 150; in the full list that text is
    // row 2, hence Resolution=2 below. This switch also enables the crop box, so the box is
    // clicked afterwards.
    ChooseRow(page, kImageTypeList, kGrayscaleRow);
    EXPECT_EQ(ComboCount(page, kResolutionList), 5);
    EXPECT_EQ(ComboText(page, kResolutionList), "150 x 150") << "the same resolution";
    EXPECT_EQ(CheckedCompression(page), kMedium);
    EXPECT_TRUE(Enabled(page, kCropBox));
    lumaro::dialog::ClickDlgItem(page, kCropBox);
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(again.PageCount(), 1) << "one page asked for";
  again.WriteAllPages();
  EXPECT_EQ(Stored(), "Resolution=2 ImageType=1 Brightness=2 Compression=1 Crop=1");
}

// The defaults show both in the controls and in what is written: resolution 9 becomes 2, image
// type 7 becomes 2, brightness -3 becomes 2 and compression 5 becomes 1. Crop 3 shows as checked
// and is written as 1.
TEST_F(ScanEmailTest, ValuesOutsideTheirListsCountAsTheirDefaults) {
  Store("Resolution=9\nImageType=7\nBrightness=-3\nCompression=5\nCrop=3\nClient=4\n");
  CScanEmailProp sheet(client_, "Scan to Email", nullptr, 0, true);
  Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_ScanPage.m_hWnd;
    EXPECT_EQ(ComboText(page, kResolutionList), "150 x 150");
    EXPECT_EQ(ComboText(page, kImageTypeList), "Color");
    EXPECT_EQ(SendDlgItemMessage(page, kTrackbar, TBM_GETPOS, 0, 0), 2);
    EXPECT_EQ(CheckedCompression(page), kMedium);
    EXPECT_TRUE(Checked(page, kCropBox));
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  sheet.WriteAllPages();
  EXPECT_EQ(Stored(), "Resolution=2 ImageType=2 Brightness=2 Compression=1 Crop=1");
  EXPECT_EQ(Crudini("Client"), "-1") << "no mail client in this root";
}

TEST_F(ScanEmailTest, TheTrackbarTakesThePlaceholdersPlaceOnThePageAndInTheTabOrder) {
  CScanEmailProp sheet(client_, "Scan to Email", nullptr, 0, false);
  Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_ScanPage.m_hWnd;
    HWND bar = GetDlgItem(page, kTrackbar);
    char kind[32] = "";
    GetClassName(bar, kind, sizeof kind);
    EXPECT_STREQ(kind, TRACKBAR_CLASS);
    // Tab follows the order of the sibling windows, so the bar's neighbours decide when the
    // keyboard reaches it.
    EXPECT_EQ(GetWindow(bar, GW_HWNDPREV), GetDlgItem(page, kLightenFrame)) << "after what came before the placeholder";
    EXPECT_EQ(GetWindow(bar, GW_HWNDNEXT), GetDlgItem(page, kDarkenFrame));
    RECT r{}, lighten{};
    GetWindowRect(bar, &r);
    GetWindowRect(GetDlgItem(page, kLightenFrame), &lighten);
    EXPECT_GT(r.left, lighten.right) << "right of the lighten picture";
    SetFocus(GetDlgItem(page, kImageTypeList));
    lumaro::dialog::PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), bar) << "Tab from the image type reaches the brightness";
    // Nothing is stored beforehand, so the bar starts at the default 2 and one step right gives
    // the 3 read back below.
    lumaro::dialog::PressKey(VK_RIGHT);
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  sheet.WriteAllPages();
  EXPECT_EQ(Crudini("Brightness"), "3") << "one step darker";
}

// Without colour the list has 3 rows and row + 2 is stored: 4 shows row 2, 300 x 300, and is
// written back as 4. A stored 1 would be row -1, so the default row 0, 150 x 150, is taken and
// written as 2. Image type 2 does not exist here and becomes grayscale, 1.
TEST_F(MonochromeScanEmailTest, WithoutColourTheStoredResolutionIsThePositionPlusTwo) {
  struct Case {
    const char* what;
    const char* stored;
    const char* shown;
    const char* written;
  };
  const Case cases[] = {
      {"the highest", "Resolution=4\n", "300 x 300", "Resolution=4 ImageType=1 Brightness=2 Compression=1 Crop=1"},
      {"a colour device's lowest is out of the list", "Resolution=1\nImageType=2\n", "150 x 150",
       "Resolution=2 ImageType=1 Brightness=2 Compression=1 Crop=1"},
  };
  for (const Case& c : cases) {
    Store(c.stored);
    CScanEmailProp sheet(client_, "Scan to Email", nullptr, 0, false);
    Run(sheet, [&](HWND hwnd) {
      HWND page = sheet.m_ScanPage.m_hWnd;
      EXPECT_EQ(ComboCount(page, kResolutionList), 3) << c.what;
      EXPECT_EQ(ComboText(page, kResolutionList), c.shown) << c.what;
      EXPECT_EQ(ComboCount(page, kImageTypeList), 2) << c.what << ": no colour";
      EXPECT_EQ(ComboText(page, kImageTypeList), "Grayscale") << c.what;
      lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    });
    sheet.WriteAllPages();
    EXPECT_EQ(Stored(), c.written) << c.what;
  }
  // Black and white leaves the list alone without colour.
  Store("Resolution=4\n");
  CScanEmailProp sheet(client_, "Scan to Email", nullptr, 0, false);
  Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_ScanPage.m_hWnd;
    // Both image types share the 3 rows here, so the chosen row survives the switch, and black and
    // white is stored with the same + 2: row 2 gives 4.
    ChooseRow(page, kImageTypeList, kBlackWhiteRow);
    EXPECT_EQ(ComboCount(page, kResolutionList), 3);
    EXPECT_EQ(ComboText(page, kResolutionList), "300 x 300");
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  sheet.WriteAllPages();
  EXPECT_EQ(Stored(), "Resolution=4 ImageType=0 Brightness=2 Compression=-1 Crop=0");
}

TEST_F(ScanEmailTest, TheEmailProgramAmongTheClientsTheSystemHas) {
  struct Case {
    const char* what;
    bool mapi, aol, allowed;
    const char* stored;
    bool mapi_enabled, aol_enabled;
    // Control id of the button that should be checked; 0 when neither should be.
    int checked;
    const char* written;
  };
  const Case cases[] = {
      {"neither client: both greyed, none chosen", false, false, true, "0", false, false, 0, "-1"},
      {"America Online alone, allowed: its method chooses it", false, true, true, "-1", false, true, kAolButton, "1"},
      {"MAPI alone: a stored America Online is dropped", true, false, true, "1", true, false, kMapiButton, "0"},
      {"both, mailing through America Online not allowed: MAPI whatever was stored", true, true, false, "1", true, true,
       kMapiButton, "0"},
      {"both allowed, the device's choice 1: America Online", true, true, true, "1", true, true, kAolButton, "1"},
      {"both allowed, the device's choice 0: MAPI", true, true, true, "0", true, true, kMapiButton, "0"},
  };
  SetRegDefaultDevID(12345);
  for (const Case& c : cases) {
    // The cases share one root, so the America Online of the case before is taken out first.
    mailprobe::test::RemoveAol();
    mailprobe::test::InstallMapi(root_, c.mapi, c.mapi);
    if (c.aol) {
      ASSERT_TRUE(mailprobe::test::InstallAol(root_, "C:\\Program Files\\America Online 4.0", "4.00"));
    }
    // ProductSections() reads this member, so it is set before the product INI is written, and the
    // INI before the sheet is made.
    aol_allowed_ = c.allowed;
    WriteProductIni(ProductSections());
    Store(std::string("Client=") + c.stored + "\n");
    CScanEmailProp sheet(client_, "Scan to Email", nullptr, 1, true);
    Run(sheet, [&](HWND hwnd) {
      HWND page = sheet.m_SoftwarePage.m_hWnd;
      EXPECT_EQ(Enabled(page, kMapiButton), c.mapi_enabled) << c.what;
      EXPECT_EQ(Enabled(page, kAolButton), c.aol_enabled) << c.what;
      EXPECT_EQ(Checked(page, kMapiButton), c.checked == kMapiButton) << c.what;
      EXPECT_EQ(Checked(page, kAolButton), c.checked == kAolButton) << c.what;
      // True for one case alone, so the picture is taken once.
      if (c.mapi && c.aol && c.allowed && c.checked == kAolButton) Picture(hwnd, "SCANMAIL-SOFTWARE.PNG");
      lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    });
    sheet.WriteAllPages();
    EXPECT_EQ(Crudini("Client"), c.written) << c.what;
  }
}

}  // namespace
}  // namespace propdeck::test
