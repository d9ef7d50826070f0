// The locate and settings dialogs as a person uses them, shown when the
// product INI's identity is incomplete and the real source cannot repair
// it: browse for a source (answered by the file dialog responder), open the
// settings, pick and type, OK. Both dialogs are written as PNG.
#include <gtest/gtest.h>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/common_dialogs.h"
#include "scan/twainshim/tests/redirector_fixture.h"

namespace twainshim::test {
namespace {

constexpr int kSettingsButton = 2000, kPathEdit = 2001, kBrowseButton = 2002, kProductNameEdit = 2004;
constexpr int kLanguageCombo = 2008, kCountryCombo = 2009;
constexpr const char* kRecordingSource = "C:\\Program Files\\Lumaro\\shimsrc.dll";

std::string ItemText(HWND dialog, int id) {
  char text[300] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

LPARAM SelectedCode(HWND dialog, int id) {
  LRESULT item = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
  return item == CB_ERR ? -1 : SendDlgItemMessage(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(item), 0);
}

class DialogsTest : public RedirectorTest {
 protected:
  // An identity without a product name whose source cannot answer.
  void WriteBrokenIdentity(const std::string& data_source, const std::string& entry) {
    Keys keys = CompleteIdentity();
    keys.erase("ProductName");
    keys["DataSource"] = data_source;
    keys["DSEntryPoint"] = entry;
    WriteIdentity(keys);
    WritePrivateProfileString(kSection, "ProductName", nullptr, kProdInfo);
  }
  void TearDown() override {
    lumaro::dialog::SetFileDialogResponder(nullptr);
    RedirectorTest::TearDown();
  }
};

TEST_F(DialogsTest, BrowsingTakesAnotherSourcesIdentityAndRefusesTheCurrentPath) {
  struct Case {
    const char* what;
    std::string data_source, entry, chosen;
    const char* product;  // what the identity answers after OK
    const char* path;     // what the dialog shows after the browse
  } cases[] = {
      {"another source", "missing.dll", "DS_Entry", kRecordingSource, "Recording Source",
       "c:\\program files\\lumaro\\shimsrc.dll"},
      {"the current path", kRecordingSource, "NoSuchEntry", "c:\\program files\\lumaro\\shimsrc.dll", "",
       kRecordingSource},
  };
  for (const Case& c : cases) {
    WriteBrokenIdentity(c.data_source, c.entry);
    std::string title;
    DWORD flags = 0;
    lumaro::dialog::SetFileDialogResponder([&](const OPENFILENAME& ofn, bool) -> std::optional<std::string> {
      title = ofn.lpstrTitle ? ofn.lpstrTitle : "";
      flags = ofn.Flags;
      return c.chosen;
    });
    std::string shown;
    lumaro::dialog::SetModalResponder([&](HWND dialog) {
      lumaro::dialog::ClickDlgItem(dialog, kBrowseButton);
      shown = ItemText(dialog, kPathEdit);
      if (std::string(c.what) == "another source")
        lumaro::dialog::WriteWindowImage(dialog, TWAINSHIM_PICTURES "/twainshim_locate.png");
      lumaro::dialog::ClickDlgItem(dialog, IDOK);
    });
    Load();
    TW_IDENTITY identity{};
    EXPECT_EQ(Get(identity), TWRC_SUCCESS) << c.what << ": OK gives the dialog's identity";
    EXPECT_STREQ(identity.ProductName, c.product) << c.what;
    EXPECT_EQ(shown, c.path) << c.what;
    EXPECT_EQ(title, "Locate the TWAIN data source") << c.what;
    EXPECT_EQ(flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_LONGNAMES | OFN_NONETWORKBUTTON),
              OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_LONGNAMES | OFN_NONETWORKBUTTON)
        << c.what;
    EXPECT_EQ(ProductIni("DataSource"), c.path) << c.what << ": written at OK";
    EXPECT_EQ(ProductIni("DSEntryPoint"), c.entry) << c.what;
    EXPECT_EQ(ProductIni("ProductName"), c.product) << c.what;
    Unload();
  }
}

TEST_F(DialogsTest, TheSettingsShowTheIdentityAndWriteBackWhatIsTyped) {
  WriteBrokenIdentity("missing.dll", "DS_Entry");
  LPARAM language = -1, country = -1;
  int settings_shown = 0;
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    if (GetDlgItem(dialog, kLanguageCombo)) {
      ++settings_shown;
      language = SelectedCode(dialog, kLanguageCombo);
      country = SelectedCode(dialog, kCountryCombo);
      lumaro::dialog::Click(GetDlgItem(dialog, kProductNameEdit));
      lumaro::dialog::TypeText("Typed Source");
      lumaro::dialog::WriteWindowImage(dialog, TWAINSHIM_PICTURES "/twainshim_settings.png");
      lumaro::dialog::ClickDlgItem(dialog, IDOK);
    } else {
      lumaro::dialog::ClickDlgItem(dialog, kSettingsButton);  // the locate dialog ends with the settings' OK
    }
  });
  Load();
  TW_IDENTITY identity{};
  ASSERT_EQ(Get(identity), TWRC_SUCCESS);
  EXPECT_EQ(settings_shown, 1);
  EXPECT_EQ(language, 13);
  EXPECT_EQ(country, 1);
  EXPECT_STREQ(identity.ProductName, "Typed Source");
  EXPECT_EQ(ProductIni("ProductName"), "Typed Source");
  EXPECT_EQ(ProductIni("Manufacturer"), "Lumaro");
  EXPECT_EQ(RawIniValue("VersionLanguage"), "13     ; English (USA)");
  EXPECT_EQ(ProductIni("DataSource"), "C:\\Program Files\\Lumaro\\missing.dll") << "the path the dialog showed";
}

// Cancel leaves the identity failed and the INI as it was.
TEST_F(DialogsTest, CancelLeavesTheIniAlone) {
  WriteBrokenIdentity("missing.dll", "DS_Entry");
  Load();
  TW_IDENTITY identity{};
  EXPECT_EQ(Get(identity), TWRC_FAILURE);
  EXPECT_EQ(dialogs_shown_, 1);
  EXPECT_EQ(ProductIni("ProductName"), "<missing>");
}

}  // namespace
}  // namespace twainshim::test
