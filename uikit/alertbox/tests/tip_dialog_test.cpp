// The tip dialog exports: the caller's picture on alertbox's template, the
// stored state per client, and the caller's resource module kept.
#include <cstring>

#include "uikit/alertbox/tests/fixture.h"
#include "uikit/widgetlib/did_you_know_dialog.h"

namespace alertbox::test {
namespace {

// Runs the exported tip dialog calls with a picture from a separate module and checks what is
// shown and what is remembered. SetUp points the registry at the product INI file and loads the
// picture module; the dialog then keeps each client's state in that file, where Stored reads it
// back. A modal responder works the dialog while the call blocks and counts how often one
// appeared.
constexpr UINT kTipPicture = 300;
constexpr int kCheckBox = 12861;

class TipDialogTest : public AlertboxTest {
 protected:
  // The registry value must be in place before a dialog is opened, because it leads to the INI
  // file that Stored reads.
  void SetUp() override {
    HKEY env;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Corvatek\\Lumaro Series B\\Env", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &env, nullptr),
              ERROR_SUCCESS);
    // The length includes the terminating null, as a REG_SZ value requires.
    RegSetValueEx(env, "ProdIniFile", 0, REG_SZ, reinterpret_cast<const BYTE*>(kProdInfo), std::strlen(kProdInfo) + 1);
    RegCloseKey(env);
    tips_ = LoadLibrary("abtips.dll");
    ASSERT_TRUE(tips_);
  }
  void TearDown() override {
    FreeLibrary(tips_);
    AlertboxTest::TearDown();
  }
  static std::string Stored(const char* client) {
    char value[16] = "";
    GetPrivateProfileString("DYK Clients", client, "<none>", value, sizeof value, kProdInfo);
    return value;
  }
  HMODULE tips_;
};

TEST_F(TipDialogTest, TheCallersPictureOnAlertboxsTemplate) {
  HINSTANCE before = AfxGetResourceHandle();
  int shown = 0;
  lumaro::dialog::SetModalResponder([&](HWND d) {
    ++shown;
    // FromHandlePermanent finds only an object already attached to the handle, so the cast shows
    // that the real dialog class is behind the window.
    auto* tip = dynamic_cast<CDidYouKnowDialog*>(CWnd::FromHandlePermanent(d));
    ASSERT_TRUE(tip);
    EXPECT_EQ(TextOf(d), "Did You Know");
    EXPECT_EQ(ItemText(d, kCheckBox), "Don't show this\nbox again.");
    EXPECT_EQ(ItemText(d, 9), "More Information...");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 9)));  // no help link: as the template has it
    ASSERT_TRUE(tip->m_pPictureWnd && tip->m_pPictureWnd->m_hWnd);
    RECT client{};
    GetClientRect(d, &client);
    RECT picture = ItemRect(d, tip->m_pPictureWnd->m_hWnd);
    EXPECT_EQ(picture.top, 0);
    EXPECT_EQ(picture.right - picture.left, 320);
    // Half of the 320-pixel width is taken from the client's middle: a client 400 wide puts the
    // picture at 200 - 160 = 40.
    EXPECT_EQ(picture.left, client.right / 2 - 160);  // centred at the top
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
    Picture(d, "tip_dialog");
    lumaro::dialog::ClickDlgItem(d, kCheckBox);
    lumaro::dialog::ClickDlgItem(d, IDOK);
  });
  EXPECT_EQ(DidYouKnowDialog(tips_, kTipPicture, HWND(), 0, "Homebase", 0), IDOK);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Stored("Homebase"), "1");
  // The call makes the caller's module the resource module while it runs and must restore the
  // former one.
  EXPECT_EQ(AfxGetResourceHandle(), before);
  // Turned off now: the next call shows nothing.
  EXPECT_EQ(DidYouKnowDialog(tips_, kTipPicture, HWND(), 0, "Homebase", 0), IDCANCEL);
  EXPECT_EQ(shown, 1);
}

TEST_F(TipDialogTest, TheExFormTakesItsDeviceTemplateAndCheckBox) {
  int shown = 0;
  lumaro::dialog::SetModalResponder([&](HWND d) {
    ++shown;
    lumaro::dialog::ClickDlgItem(d, IDOK);
  });
  // A template that does not exist: nothing is shown.
  EXPECT_EQ(DidYouKnowDialogEx(tips_, kTipPicture, HWND(), 0, "Fax", 0, 3, 5799, kCheckBox), -1);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(DidYouKnowDialogEx(tips_, kTipPicture, HWND(), kTipNoCheckBox, "Fax", 0, 3, 5700, kCheckBox), IDOK);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Stored("Fax"), "0");
}

}  // namespace
}  // namespace alertbox::test
